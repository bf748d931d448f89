// The system's file names over real files: the same file however its path is written, different
// files told apart, names of files not there compared as the platform compares them.

#include "app/framework/RecentFileList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

bool Exact(std::string const& a, std::string const& b) { return a == b; }
bool WithoutCase(std::string const& a, std::string const& b)
{
    auto const lower = [](std::string text) {
        for (char& c : text)
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
        return text;
    };
    return lower(a) == lower(b);
}

std::string Utf8(fs::path const& path)
{
    std::u8string const text = path.u8string();
    return std::string(text.begin(), text.end());
}

// A folder of its own with a.txt, b.txt and 文档.txt, made the current folder while the test runs.
class FileNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_before = fs::current_path();
        m_folder = fs::temp_directory_path() / ("tarvik-names-" + std::to_string(std::random_device {}()));
        fs::create_directories(m_folder / "sub");
        for (char const* name : { "a.txt", "b.txt" })
            std::ofstream(m_folder / name) << name;
        std::ofstream(m_folder / fs::path(u8"文档.txt")) << "text";
        fs::current_path(m_folder);
        // As the system spells it.
        m_folder = fs::current_path();
    }
    void TearDown() override
    {
        fs::current_path(m_before);
        fs::remove_all(m_folder);
    }

    std::string Full(std::string const& name) const
    {
        return Utf8(m_folder / fs::path(std::u8string(name.begin(), name.end())));
    }

    fs::path m_before;
    fs::path m_folder;
};

TEST_F(FileNamesTest, TheSameFileHoweverItsPathIsWritten)
{
    SystemFileNames const names(Exact, false);
    struct Case {
        std::string a;
        std::string b;
        bool same;
    };
    Case const cases[] {
        { "a.txt", Full("a.txt"), true },
        { "sub/../a.txt", "./a.txt", true },
        { "文档.txt", Full("文档.txt"), true },
        { "a.txt", "b.txt", false },
        { "a.txt", "gone.txt", false },
        // Not there: the same full path, written either way.
        { "gone.txt", "sub/../gone.txt", true },
        { "gone.txt", "GONE.TXT", false },
    };
    for (auto const& c : cases)
        EXPECT_EQ(names.SameFile(c.a, c.b), c.same) << c.a << " / " << c.b;
    // Names of files not there as the platform compares them.
    EXPECT_TRUE(SystemFileNames(WithoutCase, false).SameFile("gone.txt", "GONE.TXT"));
}

TEST_F(FileNamesTest, FullPathsAndThePathsShownToTheUser)
{
    char const separator = static_cast<char>(fs::path::preferred_separator);
    std::string const nested = std::string("sub") + separator + "x.txt";
    SystemFileNames const given(Exact, false), full(Exact, true);
    EXPECT_EQ(given.Separator(), separator);
    EXPECT_EQ(given.FullPath("sub/../sub/./x.txt"), Full(nested));
    EXPECT_EQ(given.FullPath("文档.txt"), Full("文档.txt"));
    EXPECT_EQ(given.FullPath(Full("a.txt")), Full("a.txt"));
    EXPECT_EQ(given.NativePath("sub/x.txt"), nested);
    EXPECT_EQ(full.NativePath("sub/x.txt"), Full(nested));
}

}
}
