// The Win32 framework's parts that need no window: the command line, the recent-file list in the
// registry, and what Save and Save As write.

#include "app/framework/win32/Application.h"
#include "app/framework/win32/CommandLine.h"
#include "app/framework/win32/Document.h"
#include "app/framework/win32/Profile.h"
#include "app/framework/win32/RecentFileList.h"
#include "app/framework/win32/Unicode.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace tarvik {
namespace {

TEST(CommandLine, NoArgumentAFileAndASeed)
{
    struct Case {
        std::vector<std::wstring> arguments;
        CommandLineInfo::Action action;
        std::wstring fileName;
        std::optional<std::uint32_t> seed;
    };
    using enum CommandLineInfo::Action;
    Case const cases[] = {
        { {}, Run, L"", std::nullopt },
        { { L"C:\\文档\\a b.txt" }, Run, L"C:\\文档\\a b.txt", std::nullopt },
        { { L"--seed", L"1" }, Run, L"", 1u },
        { { L"--seed=4294967295", L"x" }, Run, L"x", 4294967295u },
        { { L"--", L"--seed" }, Run, L"--seed", std::nullopt },
        { { L"--seed" }, Error, L"", std::nullopt },
        { { L"--seed", L"4294967296" }, Error, L"", std::nullopt },
        { { L"--seed", L"-1" }, Error, L"", std::nullopt },
        { { L"/p", L"x" }, Error, L"", std::nullopt },
        { { L"a", L"b" }, Error, L"", std::nullopt },
    };
    for (auto const& test : cases) {
        CommandLineInfo const info = ParseCommandLine(test.arguments);
        EXPECT_EQ(info.action, test.action) << test.arguments.size();
        if (test.action == Run) {
            EXPECT_EQ(info.fileName, test.fileName);
            EXPECT_EQ(info.seed, test.seed);
        } else {
            EXPECT_FALSE(info.error.empty());
        }
    }
}

TEST(RecentFiles, NewestFirstAtMostFourAndKeptInTheRegistry)
{
    std::wstring const organisation = L"Tarvik tests " + std::to_wstring(std::random_device {}());
    Profile const profile(organisation, L"Tarvik");
    RecentFileList list(4, L"Recent File List", L"File");
    for (auto const* name : { L"C:\\a.txt", L"C:\\b.txt", L"C:\\c.txt", L"C:\\d.txt", L"C:\\e.txt", L"C:\\B.TXT" })
        list.Add(name);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.At(0), L"C:\\B.TXT");
    EXPECT_EQ(list.At(1), L"C:\\e.txt");
    EXPECT_EQ(list.At(3), L"C:\\c.txt");
    EXPECT_EQ(list.MenuText(0), L"&1 C:\\B.TXT");
    list.WriteList(profile);
    EXPECT_EQ(profile.GetString(L"Recent File List", L"File1"), L"C:\\B.TXT");

    RecentFileList shorter(4, L"Recent File List", L"File");
    shorter.Add(L"C:\\R&D.txt");
    shorter.WriteList(profile);
    EXPECT_EQ(profile.GetString(L"Recent File List", L"File2"), std::nullopt);
    RecentFileList read(4, L"Recent File List", L"File");
    read.ReadList(profile);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.MenuText(0), L"&1 C:\\R&&D.txt");
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"software\\" + organisation).c_str());
}

TEST(RecentFiles, LongPathsShortenedAroundTheName)
{
    EXPECT_EQ(AbbreviateName(L"C:\\short.txt", 30), L"C:\\short.txt");
    EXPECT_EQ(AbbreviateName(L"C:\\one\\two\\three\\four\\five\\file.txt", 30), L"C:\\...\\four\\five\\file.txt");
    EXPECT_EQ(AbbreviateName(L"C:\\x\\a-very-long-file-name-indeed-here.txt", 30), L"a-very-long-file-name-indee...");
}

// An application with no windows, whose Save As answers with `m_saveAs`.
class ScriptedPrompts : public Prompts {
public:
    void ShowMessageBox(WindowHandle, std::wstring const& text, std::wstring const&) override { m_messages.push_back(text); }
    std::wstring AskSaveFileName(WindowHandle, std::wstring const&) override { return m_saveAs; }

    std::wstring m_saveAs;
    std::vector<std::wstring> m_messages;
};

class Saving : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path() / ("tarvik-save-" + std::to_string(random()));
        std::filesystem::create_directory(m_folder);
        auto prompts = std::make_unique<ScriptedPrompts>();
        m_prompts = prompts.get();
        m_app.SetPrompts(std::move(prompts));
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::wstring Write(std::wstring const& name, std::string const& bytes)
    {
        std::filesystem::path const path = m_folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.wstring();
    }
    static std::string Read(std::wstring const& path)
    {
        std::ifstream file(std::filesystem::path(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    Application m_app;
    ScriptedPrompts* m_prompts { nullptr };
    std::filesystem::path m_folder;
};

TEST_F(Saving, SaveAsWritesAnEmptyFileAndSaveLeavesTheOpenedFileAlone)
{
    Document document;
    std::wstring error;
    std::wstring const opened = Write(L"用户的.txt", "the user's bytes");
    ASSERT_TRUE(document.OnOpenDocument(opened, error)) << Narrow(error);
    document.SetPathName(opened, false);
    EXPECT_EQ(document.Title(), L"用户的.txt");

    document.OnFileSave();
    EXPECT_EQ(Read(opened), "the user's bytes");

    m_prompts->m_saveAs = opened;
    document.OnFileSaveAs();
    EXPECT_EQ(Read(opened), "the user's bytes");

    std::wstring const copy = (m_folder / L"copy.txt").wstring();
    m_prompts->m_saveAs = copy;
    document.OnFileSaveAs();
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(Read(copy), "");
    EXPECT_EQ(document.Title(), L"copy.txt");
    EXPECT_TRUE(m_prompts->m_messages.empty());
}

TEST_F(Saving, FailuresAreToldAndCancelWritesNothing)
{
    Document document;
    m_prompts->m_saveAs = L"";
    document.OnFileSaveAs();
    EXPECT_TRUE(m_prompts->m_messages.empty());
    EXPECT_TRUE(std::filesystem::is_empty(m_folder));

    m_prompts->m_saveAs = m_folder.wstring();
    document.OnFileSaveAs();
    ASSERT_EQ(m_prompts->m_messages.size(), 1u);
    EXPECT_NE(m_prompts->m_messages[0].find(L"这是一个文件夹。"), std::wstring::npos);

    std::wstring error;
    EXPECT_FALSE(document.OnOpenDocument((m_folder / L"missing.txt").wstring(), error));
    EXPECT_FALSE(error.empty());
}

}
}
