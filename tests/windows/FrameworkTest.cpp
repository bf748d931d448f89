// The Win32 framework's parts that need no window: the recent-file list in the
// registry, how file failures are told in our own words, and the usage.

#include "app/framework/RecentFileList.h"
#include "app/framework/CommandLine.h"
#include "app/framework/win32/Application.h"
#include "app/framework/win32/CommandLine.h"
#include "app/framework/Document.h"
#include "app/framework/win32/DocumentFiles.h"
#include "app/framework/win32/Language.h"
#include "app/framework/win32/Profile.h"
#include "app/framework/win32/Unicode.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace tarvik {
namespace {

// What the registry itself holds under the program's key, read past the store.
std::wstring KeyOf(std::string const& organisation, wchar_t const* section)
{
    return L"software\\" + Widen(organisation) + L"\\Tarvik\\" + section;
}

std::optional<std::wstring> RegistryText(std::string const& organisation, wchar_t const* section, wchar_t const* entry)
{
    wchar_t text[256] {};
    DWORD bytes = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, KeyOf(organisation, section).c_str(), entry, RRF_RT_REG_SZ, nullptr, text, &bytes)
        != ERROR_SUCCESS)
        return std::nullopt;
    return text;
}

std::optional<DWORD> RegistryNumber(std::string const& organisation, wchar_t const* section, wchar_t const* entry)
{
    DWORD value = 0;
    DWORD bytes = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, KeyOf(organisation, section).c_str(), entry, RRF_RT_REG_DWORD, nullptr, &value, &bytes)
        != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// The list's bookkeeping is tested with the shared framework; here the Windows peers under it: the
// registry as its store and Windows' file names (letters without case).
TEST(RecentFiles, NewestFirstAtMostFourAndKeptInTheRegistry)
{
    std::string const organisation = "Tarvik tests " + std::to_string(std::random_device {}());
    ProfileStore store(organisation, "Tarvik");
    RecentFileList list(4, "Recent File List", "File");
    for (auto const* name : { "C:\\a.txt", "C:\\b.txt", "C:\\c.txt", "C:\\d.txt", "C:\\e.txt", "C:\\B.TXT" })
        list.Add(name);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.At(0), "C:\\B.TXT");
    EXPECT_EQ(list.At(1), "C:\\e.txt");
    EXPECT_EQ(list.At(3), "C:\\c.txt");
    EXPECT_EQ(list.MenuText(0), "&1 C:\\B.TXT");
    list.WriteList(store);
    EXPECT_EQ(RegistryText(organisation, L"Recent File List", L"File1"), L"C:\\B.TXT");

    RecentFileList shorter(4, "Recent File List", "File");
    shorter.Add("C:\\文档\\R&D.txt");
    shorter.WriteList(store);
    EXPECT_EQ(RegistryText(organisation, L"Recent File List", L"File1"), L"C:\\文档\\R&D.txt");
    EXPECT_EQ(RegistryText(organisation, L"Recent File List", L"File2"), std::nullopt);
    RecentFileList read(4, "Recent File List", "File");
    read.ReadList(store);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.MenuText(0), "&1 C:\\文档\\R&&D.txt");
    // Numbers as the registry's own (a DWORD), as earlier versions kept them.
    EXPECT_EQ(store.GetInt("Settings", "PreviewPages"), std::nullopt);
    store.WriteInt("Settings", "PreviewPages", 3);
    EXPECT_EQ(RegistryNumber(organisation, L"Settings", L"PreviewPages"), 3u);
    EXPECT_EQ(store.GetInt("Settings", "PreviewPages"), 3);
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"software\\" + Widen(organisation)).c_str());
}

class Saving : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path() / ("tarvik-save-" + std::to_string(random()));
        std::filesystem::create_directory(m_folder);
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
    std::filesystem::path m_folder;
};

// A box about a file speaks one language: the common failures in our own words, in the user's
// language, never the system's message (which is in the system's).
TEST_F(Saving, CommonFailuresAreToldInOurOwnWords)
{
    std::wstring const busy = Write(L"busy.txt", "kept");
    // Held open by "another program", which shares it with nobody.
    HANDLE const holder = CreateFileW(busy.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    std::wstring const readOnly = Write(L"read-only.txt", "kept");
    ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    struct Failure {
        char const* name;
        bool save;
        std::wstring path;
        wchar_t const* chinese;
        wchar_t const* english;
    };
    Failure const failures[] {
        { "open a missing file", false, (m_folder / L"missing.txt").wstring(), L"这个文件不存在。", L"The file does not exist." },
        { "open in a missing folder", false, (m_folder / L"nowhere" / L"a.txt").wstring(), L"文件所在的文件夹不存在。",
            L"The folder it is in does not exist." },
        { "save into a missing folder", true, (m_folder / L"nowhere" / L"a.txt").wstring(), L"文件所在的文件夹不存在。",
            L"The folder it is in does not exist." },
        { "open a file another program holds", false, busy, L"另一个程序正在使用这个文件。",
            L"Another program is using the file." },
        { "save onto a file another program holds", true, busy, L"另一个程序正在使用这个文件。",
            L"Another program is using the file." },
        { "save onto a read-only file", true, readOnly, L"您没有访问这个文件的权限，或者它是只读的。",
            L"You may not use this file, or it is read-only." },
        { "save a folder", true, m_folder.wstring(), L"这是一个文件夹。", L"It is a folder." },
    };
    for (bool const chinese : { true, false }) {
        InstallLanguage(chinese);
        for (auto const& failure : failures) {
            SCOPED_TRACE(failure.name);
            Document document;
            std::string error;
            bool const done = failure.save ? document.OnSaveDocument(Narrow(failure.path), error)
                                           : document.OnOpenDocument(Narrow(failure.path), error);
            EXPECT_FALSE(done);
            EXPECT_EQ(Widen(error), chinese ? failure.chinese : failure.english);
        }
        // What has no words of ours still says which error, in the user's language.
        EXPECT_EQ(Widen(ErrorReason(1234)), chinese ? L"系统错误 1234。" : L"System error 1234.");
    }
    InstallLanguage(true);
    CloseHandle(holder);
    EXPECT_EQ(Read(busy), "kept");
    EXPECT_EQ(Read(readOnly), "kept");
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The usage box: English word for word as the parser's help, or its Chinese.
TEST(Usage, InTheUsersLanguage)
{
    InstallLanguage(false);
    EXPECT_EQ(UsersHelp(), CommandLineHelp());
    InstallLanguage(true);
    std::string const chinese = UsersHelp();
    EXPECT_TRUE(chinese.starts_with("用法：tarvik")) << chinese;
    for (char const* named : { "/?", "--help", "--version", "--seed", "tarvik.exe" })
        EXPECT_NE(chinese.find(named), std::string::npos) << named;
}

// A command line that cannot be read: the parser's English sentence word for word, or its Chinese,
// each naming what was wrong.
TEST(Usage, FaultsInTheUsersLanguage)
{
    struct Fault {
        std::vector<std::string> arguments;
        char const* subject;
        char const* chinese;
    };
    Fault const faults[] {
        { { "/x" }, "/x", "无法识别的选项“/x”。" },
        { { "--seed" }, "--seed", "“--seed”后面缺少数值。" },
        { { "--seed", "x" }, "x", "--seed 需要 0 到 4294967295 之间的整数，而不是“x”。" },
        { { "a.txt", "b.txt" }, "2", "只能打开一个文件，却给出了 2 个。" },
    };
    for (auto const& fault : faults) {
        SCOPED_TRACE(fault.subject);
        CommandLineInfo const info = ParseCommandLine(fault.arguments);
        ASSERT_EQ(info.action, CommandLineInfo::Action::Error);
        EXPECT_EQ(info.faultSubject, fault.subject);
        InstallLanguage(false);
        EXPECT_EQ(UsersError(info), info.error);
        EXPECT_EQ(UsersErrorBox(info), "tarvik: " + info.error + "\n\nTry 'tarvik /?'.");
        InstallLanguage(true);
        EXPECT_EQ(UsersError(info), fault.chinese);
        EXPECT_EQ(UsersErrorBox(info), std::string("tarvik: ") + fault.chinese + "\n\n用 tarvik /? 查看用法。");
    }
}

}
}
