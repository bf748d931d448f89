/*
 * Runs the tool in two ways: through a shell, with its output redirected to scratch files that are
 * read back afterwards, or as the child of a pseudo-terminal whose output is read as it comes. The
 * shell runners all end in Run, which builds the command line and collects standard error; those
 * that want standard output read its file themselves. Both files have fixed names in one scratch
 * folder, so each run overwrites the last one's and runs must follow one another, never overlap.
 */
#include "ToolRunner.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <csignal>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik {

namespace {

// Made on first use and removed when the program ends: the folder's name lives in the same
// object that removes it, so it cannot be gone before the removal reads it.
class ScratchFolder {
public:
    ScratchFolder()
    {
        // mkdtemp replaces the six X in place, so the member ends up holding the folder's real
        // name.
        m_path = (std::filesystem::temp_directory_path() / "tarvik-tools-XXXXXX").string();
        if (!mkdtemp(m_path.data()))
            std::abort();
    }
    ~ScratchFolder()
    {
        // The overload with an error code does not throw on a failed removal, which in a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(ScratchFolder const&) = delete;
    ScratchFolder& operator=(ScratchFolder const&) = delete;

    std::string const& Path() const { return m_path; }

private:
    std::string m_path;
};

std::string const& ScratchDirectory()
{
    static ScratchFolder const folder;
    return folder.Path();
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

namespace {

ToolRun Run(std::string const& directory, std::string const& arguments, std::string const& target, int timeLimit = kDefaultTimeLimit,
    std::string const& lang = kToolLanguage)
{
    std::string const err = ScratchPath("stderr");
    // LC_ALL and LC_MESSAGES would override LANG, so they are cleared. At the limit timeout asks
    // the tool to stop, and five seconds later kills it. The arguments stay unquoted: the shell
    // splits them and obeys redirections in them, such as "evaluate - </dev/null".
    std::string command = "env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG='" + lang + "' timeout -k 5 " + std::to_string(timeLimit) + " '"
        + TARVIK_STRATEGY_TOOL + "' " + arguments + " >'" + target + "' 2>'" + err + "'";
    if (!directory.empty())
        command = "cd '" + directory + "' && " + command;
    int const raw = std::system(command.c_str());
    ToolRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = ReadFile(err);
    return run;
}

}

ToolRun RunToolInto(std::string const& arguments, std::string const& target)
{
    return Run({}, arguments, target);
}

ToolRun RunToolIn(std::string const& directory, std::string const& arguments, int timeLimit)
{
    std::string const out = ScratchPath("stdout");
    ToolRun run = Run(directory, arguments, out, timeLimit);
    run.out = ReadFile(out);
    return run;
}

ToolRun RunToolInLanguage(std::string const& lang, std::string const& arguments)
{
    std::string const out = ScratchPath("stdout");
    ToolRun run = Run({}, arguments, out, kDefaultTimeLimit, lang);
    run.out = ReadFile(out);
    return run;
}

ToolRun RunTool(std::string const& arguments)
{
    return RunToolIn({}, arguments);
}

TerminalRun RunToolOnTerminal(std::vector<std::string> const& arguments, std::string const& interruptOn, std::string const& term)
{
    // execv takes pointers to writable characters, so the words are copied; `tool` and `words`
    // must stay unchanged while argv points into them.
    std::vector<char*> argv;
    std::string tool = TARVIK_STRATEGY_TOOL;
    argv.push_back(tool.data());
    std::vector<std::string> words = arguments;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    TerminalRun run;
    int terminal = -1;
    pid_t const child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child < 0) {
        ADD_FAILURE() << "forkpty failed";
        return run;
    }
    if (child == 0) {
        // Set after the fork, so the test program's own environment stays as it was.
        setenv("TARVIK_PROGRESS_DELAY", "0", 1);
        setenv("TERM", term.c_str(), 1);
        setenv("LANG", kToolLanguage, 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        unsetenv("LANGUAGE");
        execv(argv[0], argv.data());
        // Reached only if execv fails. _exit skips the static destructors, which in this copy of
        // the process would remove the parent's scratch folder.
        _exit(127);
    }
    bool interrupted = interruptOn.empty();
    char buffer[4096];
    while (true) {
        ssize_t const count = read(terminal, buffer, sizeof buffer);
        // The terminal reports EIO once the tool has closed its side.
        if (count <= 0)
            break;
        run.output.append(buffer, static_cast<std::size_t>(count));
        // The whole output is searched, since a read may end in the middle of the text.
        if (!interrupted && run.output.find(interruptOn) != std::string::npos) {
            kill(child, SIGINT);
            interrupted = true;
        }
    }
    close(terminal);
    int raw = 0;
    // Waiting comes after the reading: a tool blocked on a full terminal would never exit.
    waitpid(child, &raw, 0);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

QJsonObject ParseJson(std::string const& text)
{
    QJsonParseError error {};
    // A parse error fails the test but does not stop it; the caller then gets an empty object.
    QJsonDocument const document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    EXPECT_TRUE(document.isObject()) << text;
    return document.object();
}

}
