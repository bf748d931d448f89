// The recent-file list's bookkeeping and the shortening of its names, over a store and file names
// of the test's own, in both platforms' ways of writing paths.

#include "app/framework/RecentFileList.h"
#include "FrameworkTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvik {
namespace {

using testing::MapStore;

// Paths relative to "/work", compared as they are or, like Windows, without case.
class TestFileNames final : public FileNames {
public:
    TestFileNames(char separator, bool ignoreCase)
        : m_separator(separator)
        , m_ignoreCase(ignoreCase)
    {
    }

    std::string FullPath(std::string const& path) const override
    {
        // A path counts as full when it begins with the separator or holds a colon, which covers
        // "C:\a.txt"; otherwise the folder is put in front, so "x.txt" becomes "/work/x.txt". Dots
        // are not resolved.
        return path.starts_with(m_separator) || path.find(':') != std::string::npos ? path : "/work/" + path;
    }
    bool SameFile(std::string const& a, std::string const& b) const override
    {
        return m_ignoreCase ? Lower(a) == Lower(b) : a == b;
    }
    std::string NativePath(std::string const& path) const override { return path; }
    char Separator() const override { return m_separator; }

private:
    static std::string Lower(std::string text)
    {
        // Folds ASCII letters only: 'A' is 65 and becomes 97, 'a'. The bytes of other UTF-8
        // characters lie outside that range and pass unchanged.
        std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
        return text;
    }

    char m_separator;
    bool m_ignoreCase;
};

TEST(AbbreviateName, KeepsTheRootAndTheLastFoldersThatFit)
{
    struct Case {
        char const* path;
        char separator;
        char const* shown;
    };
    // The shortened rows show a limit of 30 characters. "C:\...\four\five\file.txt" has 25, and
    // putting "three\" back would make 31. When even the root, the dots and the name are too long
    // together, the name stands alone: "averyverylongfilename1234.txt" has 29 and fits, but with
    // "/.../" before it there would be 34. A name that is itself too long keeps 27 characters and
    // gets three dots.
    Case const cases[] {
        { "/home/u/a.txt", '/', "/home/u/a.txt" },
        { "/home/user/projects/tarvik/data/notes.txt", '/', "/.../tarvik/data/notes.txt" },
        { "/a/b/averyverylongfilename1234.txt", '/', "averyverylongfilename1234.txt" },
        { "/a/averyveryverylongfilename1234567.txt", '/', "averyveryverylongfilename12..." },
        { "C:\\short.txt", '\\', "C:\\short.txt" },
        { "C:\\one\\two\\three\\four\\five\\file.txt", '\\', "C:\\...\\four\\five\\file.txt" },
        { "C:\\x\\a-very-long-file-name-indeed-here.txt", '\\', "a-very-long-file-name-indee..." },
        // Characters count, not bytes: 28 characters in 72 bytes fit, and a cut never splits one.
        { "/文档/一二三四五六七八九十一二三四五六七八九十.txt", '/', "/文档/一二三四五六七八九十一二三四五六七八九十.txt" },
        { "/一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一.txt", '/', "一二三四五六七八九十一二三四五六七八九十一二三四五六七..." },
        { "/home/user/projects/文档/数据/notes.txt", '/', "/.../projects/文档/数据/notes.txt" },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.path);
        std::string const shown = AbbreviateName(test.path, RecentFileList::kDisplayLength, test.separator);
        EXPECT_EQ(shown, test.shown);
    }
}

TEST(RecentFileList, NewestFirstWithoutRepeatsAtMostItsCapacity)
{
    struct Case {
        char const* name;
        TestFileNames names;
        std::vector<std::string> added;
        std::vector<std::string> kept;
    };
    // Five names go into a list of four, so adding "/e" pushes out "/a". A repeat takes the newest
    // spelling: "C:\A.TXT" replaces "C:\a.txt" where case is ignored. "x.txt" is kept as
    // "/work/x.txt", so adding that full path next gives no second entry.
    Case const cases[] {
        { "newest first, the oldest dropped", { '/', false }, { "/a", "/b", "/c", "/d", "/e" }, { "/e", "/d", "/c", "/b" } },
        { "a file again moves to the front", { '/', false }, { "/a", "/b", "/a" }, { "/a", "/b" } },
        { "names made full", { '/', false }, { "x.txt", "/work/x.txt" }, { "/work/x.txt" } },
        { "case matters here", { '/', false }, { "/a", "/A" }, { "/A", "/a" } },
        { "not on Windows", { '\\', true }, { "C:\\a.txt", "C:\\b.txt", "C:\\A.TXT" }, { "C:\\A.TXT", "C:\\b.txt" } },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        RecentFileList list(4, "Recent File List", "File", test.names);
        for (auto const& path : test.added)
            list.Add(path);
        std::vector<std::string> kept;
        for (int index = 0; index < list.Count(); ++index)
            kept.push_back(list.At(index));
        EXPECT_EQ(kept, test.kept);
    }
}

TEST(RecentFileList, MenuTextsNumberedWithTheirAmpersandsDoubled)
{
    TestFileNames const names { '/', false };
    RecentFileList list(4, "Recent File List", "File", names);
    for (auto const* path : { "/home/user/projects/tarvik/data/notes.txt", "/R&D/a&b.txt" })
        list.Add(path);
    // Index 0 is the path added last, and the number shown is the index plus one. The single
    // ampersand marks the digit as the menu's access key; those in the path are doubled so that
    // the menu shows them as plain characters.
    EXPECT_EQ(list.MenuText(0), "&1 /R&&D/a&&b.txt");
    EXPECT_EQ(list.MenuText(1), "&2 /.../tarvik/data/notes.txt");
}

TEST(RecentFileList, KeptInTheStoreAndReadBack)
{
    TestFileNames const names { '/', false };
    MapStore store;
    RecentFileList list(4, "Recent File List", "File", names);
    for (auto const* path : { "/a", "/b", "/c" })
        list.Add(path);
    list.WriteList(store);
    EXPECT_EQ(store.m_entries, (std::map<std::string, std::string> {
        { "Recent File List/File1", "/c" }, { "Recent File List/File2", "/b" }, { "Recent File List/File3", "/a" } }));

    // A shorter list removes the entries it no longer has; empty entries are skipped on reading.
    RecentFileList shorter(4, "Recent File List", "File", names);
    shorter.Add("/文档/d");
    // The store still holds File2 and File3 from the longer list. File3 is overwritten below, so
    // it is File2 that proves the removal: left behind, its "/b" would be read back as a third
    // name.
    shorter.WriteList(store);
    store.m_entries["Recent File List/File3"] = "";
    // Placed after the empty entry, so reading has to go on past the gap instead of stopping
    // there.
    store.m_entries["Recent File List/File4"] = "/e";
    RecentFileList read(4, "Recent File List", "File", names);
    read.ReadList(store);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.At(0), "/文档/d");
    EXPECT_EQ(read.At(1), "/e");

    // Removing out of range changes nothing.
    read.Remove(5);
    read.Remove(-1);
    // Takes out the newest, and the one after it moves up to index 0.
    read.Remove(0);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.At(0), "/e");
}

}
}
