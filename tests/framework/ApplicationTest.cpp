// The application's part that is the same on every platform: its commands, the settings it keeps,
// the recent files' upkeep and the start from the command line, over a platform without windows.

#include "FrameworkTesting.h"

#include "app/framework/DocTemplate.h"
#include "app/framework/Document.h"
#include "app/framework/FrameWindow.h"
#include "app/framework/View.h"
#include "res/Resource.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing::TempFolder;
using testing::TestApplication;

// A template whose frame cannot be made: a file that cannot be read fails before it is asked for.
std::unique_ptr<DocTemplate> WindowlessTemplate()
{
    return std::make_unique<DocTemplate>(IDR_MAINFRAME, [] { return std::make_unique<Document>(); },
        []() -> std::unique_ptr<FrameWindow> { return nullptr; }, []() -> std::unique_ptr<View> { return nullptr; });
}

TEST(Application, TheCommandsItTakes)
{
    TestApplication app;
    app.Platform().settings.WriteString("Recent File List", "File1", "a.txt");
    app.Platform().settings.WriteString("Recent File List", "File2", "b.txt");
    app.LoadStdProfileSettings(4);
    struct Case {
        char const* name;
        int command;
        // Nothing: not the application's.
        std::optional<bool> enabled;
    };
    Case const cases[] {
        { "New", ID_FILE_NEW, true },
        { "Open", ID_FILE_OPEN, true },
        { "Exit", ID_APP_EXIT, true },
        { "a recent file on the list", ID_FILE_MRU_FILE1 + 1, true },
        { "a recent file's place not taken", ID_FILE_MRU_FILE1 + 2, false },
        { "the last recent file's place", ID_FILE_MRU_LAST, false },
        { "Save is the document's", ID_FILE_SAVE, std::nullopt },
        { "About is the program's own", ID_APP_ABOUT, std::nullopt },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(app.IsEnabled(test.command), test.enabled);
    }
    // A recent file's place not taken is the application's, and does nothing.
    EXPECT_TRUE(app.OnCmdMsg(ID_FILE_MRU_FILE1 + 2));
    EXPECT_EQ(app.RecentFiles().Count(), 2);
    EXPECT_TRUE(app.Asked().messages.empty());
}

TEST(Application, SettingsAreReadAtTheStartAndWrittenAsTheyChange)
{
    TestApplication app;
    auto& settings = app.Platform().settings;
    settings.WriteString("Recent File List", "File1", "/kept/a.txt");
    settings.WriteString("Settings", "PreviewPages", "3");
    // Before the settings are read, nothing is kept.
    app.AddToRecentFileList("/early.txt");
    EXPECT_EQ(settings.GetString("Recent File List", "File1"), "/kept/a.txt");

    app.SetRegistryKey("组织");
    app.LoadStdProfileSettings(2);
    EXPECT_EQ(app.Platform().calls, std::vector<std::string> { "move settings of 组织" });
    EXPECT_EQ(app.Platform().openedAs, "组织/Tarvik");
    EXPECT_EQ(app.PreviewPages(), 3);
    ASSERT_EQ(app.RecentFiles().Count(), 1);

    // As the platform writes full paths.
    std::string const b = PlatformFileNames().FullPath("b.txt"), c = PlatformFileNames().FullPath("c.txt");
    app.AddToRecentFileList(b);
    app.AddToRecentFileList(c);
    // Written at once, at most two.
    EXPECT_EQ(settings.GetString("Recent File List", "File1"), c);
    EXPECT_EQ(settings.GetString("Recent File List", "File2"), b);
    EXPECT_EQ(settings.GetString("Recent File List", "File3"), std::nullopt);
    settings.m_entries.clear();
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(settings.GetString("Recent File List", "File1"), c);
    EXPECT_EQ(settings.GetString("Settings", "PreviewPages"), "3");
}

TEST(Application, NoSettingsWrittenThatWereNeverRead)
{
    TestApplication app;
    app.AddToRecentFileList("/a.txt");
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_TRUE(app.Platform().settings.m_entries.empty());
    EXPECT_EQ(app.Platform().openedAs, "");

    // Nor a number of pages that was never set.
    TestApplication read;
    read.LoadStdProfileSettings(4);
    read.ExitInstance();
    EXPECT_EQ(read.Platform().settings.GetString("Settings", "PreviewPages"), std::nullopt);
}

// A recent file that cannot be opened any more is told once and leaves the list, and the store.
TEST(Application, ARecentFileThatIsGoneLeavesTheList)
{
    TempFolder folder;
    TestApplication app;
    app.LoadStdProfileSettings(4);
    app.AddDocTemplate(WindowlessTemplate());
    for (char const* name : { "1.txt", "2.txt", "3.txt" })
        app.AddToRecentFileList(folder.Path(name));
    ASSERT_TRUE(app.OnCmdMsg(ID_FILE_MRU_FILE1 + 1));
    ASSERT_EQ(app.Asked().messages.size(), 1u);
    EXPECT_EQ(app.Asked().messages[0].find("无法打开“"), 0u) << app.Asked().messages[0];
    EXPECT_NE(app.Asked().messages[0].find("2.txt"), std::string::npos);
    ASSERT_EQ(app.RecentFiles().Count(), 2);
    EXPECT_EQ(app.RecentFiles().At(0), folder.Path("3.txt"));
    EXPECT_EQ(app.RecentFiles().At(1), folder.Path("1.txt"));
    auto const& settings = app.Platform().settings;
    EXPECT_EQ(settings.GetString("Recent File List", "File2"), folder.Path("1.txt"));
    EXPECT_EQ(settings.GetString("Recent File List", "File3"), std::nullopt);
}

TEST(Application, AFileOnTheCommandLineThatCannotBeOpenedStopsTheStart)
{
    TempFolder folder;
    TestApplication app;
    app.AddDocTemplate(WindowlessTemplate());
    CommandLineInfo info;
    info.fileName = folder.Path("absent.txt");
    EXPECT_FALSE(app.ProcessShellCommand(info));
    ASSERT_EQ(app.Asked().messages.size(), 1u);
    EXPECT_NE(app.Asked().messages[0].find("absent.txt"), std::string::npos);
    EXPECT_EQ(app.Asked().captions[0], app.AppName());
    EXPECT_EQ(app.MainWindow(), nullptr);
    // Without a window nothing is shown or closed.
    app.ShowMainWindow();
    EXPECT_TRUE(app.OnCmdMsg(ID_APP_EXIT));
    EXPECT_EQ(app.Platform().calls, std::vector<std::string> {});
}

TEST(Application, OpenAsksForAFileAndACancelOpensNothing)
{
    TestApplication app;
    app.AddDocTemplate(WindowlessTemplate());
    EXPECT_TRUE(app.OnCmdMsg(ID_FILE_OPEN));
    EXPECT_TRUE(app.Asked().messages.empty());
    EXPECT_EQ(app.GetDocTemplate()->GetDocument(), nullptr);
}

TEST(Application, ItsNamesItsPeerAndItsEnd)
{
    TestApplication app;
    EXPECT_EQ(Application::Instance(), &app);
    EXPECT_EQ(app.AppName(), "Tarvik");
    // Without a template, the main frame's document string.
    EXPECT_EQ(app.AppTitle(), "Tarvik");
    ASSERT_TRUE(app.InitInstance());
    app.SetAppID("Tarvik.AppID.NoVersion");
    EXPECT_EQ(app.Platform().calls, (std::vector<std::string> { "start", "app id Tarvik.AppID.NoVersion" }));
    // The loop's status is the process's.
    app.Platform().status = 7;
    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(app.ExitInstance(), 7);
}

}
}
