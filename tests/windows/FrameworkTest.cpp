// The Win32 framework's parts that need no window: the recent-file list in the
// registry, and what Save and Save As write.

#include "app/framework/RecentFileList.h"
#include "app/framework/win32/Application.h"
#include "app/framework/win32/Document.h"
#include "app/framework/win32/Profile.h"
#include "app/framework/win32/Unicode.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace tarvik {
namespace {

// The list's bookkeeping is tested with the shared framework; here the Windows peers under it: the
// registry as its store and Windows' file names (letters without case).
TEST(RecentFiles, NewestFirstAtMostFourAndKeptInTheRegistry)
{
    std::wstring const organisation = L"Tarvik tests " + std::to_wstring(std::random_device {}());
    Profile const profile(organisation, L"Tarvik");
    ProfileStore store(profile);
    RecentFileList list(4, "Recent File List", "File");
    for (auto const* name : { "C:\\a.txt", "C:\\b.txt", "C:\\c.txt", "C:\\d.txt", "C:\\e.txt", "C:\\B.TXT" })
        list.Add(name);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.At(0), "C:\\B.TXT");
    EXPECT_EQ(list.At(1), "C:\\e.txt");
    EXPECT_EQ(list.At(3), "C:\\c.txt");
    EXPECT_EQ(list.MenuText(0), "&1 C:\\B.TXT");
    list.WriteList(store);
    EXPECT_EQ(profile.GetString(L"Recent File List", L"File1"), L"C:\\B.TXT");

    RecentFileList shorter(4, "Recent File List", "File");
    shorter.Add("C:\\文档\\R&D.txt");
    shorter.WriteList(store);
    EXPECT_EQ(profile.GetString(L"Recent File List", L"File1"), L"C:\\文档\\R&D.txt");
    EXPECT_EQ(profile.GetString(L"Recent File List", L"File2"), std::nullopt);
    RecentFileList read(4, "Recent File List", "File");
    read.ReadList(store);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.MenuText(0), "&1 C:\\文档\\R&&D.txt");
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"software\\" + organisation).c_str());
}

// An application with no windows, whose Save As answers with `m_saveAs`.
class ScriptedPrompts : public Prompts {
public:
    void ShowMessage(std::string_view text, std::string_view) override { m_messages.push_back(Widen(text)); }
    std::string AskSaveFileName(std::string const&) override { return Narrow(m_saveAs); }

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
