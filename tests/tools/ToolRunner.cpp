#include "ToolRunner.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik {

namespace {

std::string const& ScratchDirectory()
{
    static std::string const directory = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvik-tools-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(ScratchDirectory()); });
        return pattern;
    }();
    return directory;
}

}

std::string ScratchPath(std::string const& name)
{
    return ScratchDirectory() + "/" + name;
}

void WriteFile(std::string const& path, std::string const& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ToolRun RunToolInto(std::string const& arguments, std::string const& target)
{
    std::string const err = ScratchPath("stderr");
    std::string const command = std::string("'") + TARVIK_STRATEGY_TOOL + "' " + arguments + " >'" + target + "' 2>'" + err + "'";
    int const raw = std::system(command.c_str());
    ToolRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = ReadFile(err);
    return run;
}

ToolRun RunTool(std::string const& arguments)
{
    std::string const out = ScratchPath("stdout");
    ToolRun run = RunToolInto(arguments, out);
    run.out = ReadFile(out);
    return run;
}

QJsonObject ParseJson(std::string const& text)
{
    QJsonParseError error {};
    QJsonDocument const document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    EXPECT_TRUE(document.isObject()) << text;
    return document.object();
}

}
