// A document's files as every platform opens and saves them: which files Save and Save As write,
// what a document is named after, and how a failure is told. Real files in a folder of the
// test's own, through the platform's own file system.

#include "FrameworkTesting.h"

#include "app/framework/Document.h"
#include "res/Resource.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing::TempFolder;
using testing::TestApplication;

constexpr char kOwnBytes[] = "bytes the document never read";
constexpr char kOtherBytes[] = "another file's bytes";
constexpr char kOwnName[] = "用户的.txt";

class DocumentFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.Write(kOwnName, kOwnBytes);
        m_folder.Write("other.txt", kOtherBytes);
        m_folder.MakeFolder("folder");
        m_app.SetRegistryKey("Tests");
        m_app.LoadStdProfileSettings(4);
    }

    // The document as it is after opening `kOwnName`.
    void Open(Document& document)
    {
        std::string error;
        ASSERT_TRUE(document.OnOpenDocument(m_folder.Path(kOwnName), error)) << error;
        document.SetPathName(m_folder.Path(kOwnName));
    }

    TempFolder m_folder;
    TestApplication m_app;
};

TEST_F(DocumentFiles, SaveAndSaveAsWriteOnlyWhatTheUserChose)
{
    struct Case {
        char const* name;
        bool opened;
        int command;
        // The name Save As is answered with, in the folder; empty: cancelled.
        std::string answer;
        // What the document is called then, and the files' bytes.
        std::string title;
        std::string own;
        std::string other;
        std::string written {};
        std::string writtenBytes {};
    };
    std::string const untitled = Document::UntitledName();
    Case const cases[] {
        // It holds only what it read: written back, the file would be wiped.
        { "Save of the opened file leaves it alone", true, ID_FILE_SAVE, "", kOwnName, kOwnBytes, kOtherBytes },
        { "Save As onto the opened file leaves it alone", true, ID_FILE_SAVE_AS, kOwnName, kOwnName, kOwnBytes, kOtherBytes },
        { "the opened file by another way there is still the same file", true, ID_FILE_SAVE_AS,
            std::string("folder/../") + kOwnName, kOwnName, kOwnBytes, kOtherBytes },
        { "Save As to a new name writes it and names the document after it", true, ID_FILE_SAVE_AS, "copy.txt", "copy.txt",
            kOwnBytes, kOtherBytes, "copy.txt", "" },
        // The dialog has asked before replacing it.
        { "Save As onto another file replaces that one", true, ID_FILE_SAVE_AS, "other.txt", "other.txt", kOwnBytes, "" },
        { "Save of an untitled document asks for a name", false, ID_FILE_SAVE, "new.txt", "new.txt", kOwnBytes,
            kOtherBytes, "new.txt", "" },
        { "a cancelled Save As writes nothing", true, ID_FILE_SAVE_AS, "", kOwnName, kOwnBytes, kOtherBytes },
        { "a cancelled Save of an untitled document writes nothing", false, ID_FILE_SAVE, "", untitled, kOwnBytes,
            kOtherBytes },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        Document document;
        document.SetTitle(untitled);
        if (test.opened)
            Open(document);
        auto& prompts = m_app.Asked();
        prompts.Clear();
        if (!test.answer.empty())
            prompts.saveAnswers.push_back(m_folder.Path(test.answer));
        EXPECT_TRUE(document.OnCmdMsg(test.command));
        // Save asks only when there is no file yet, suggesting what there is.
        bool const asks = test.command == ID_FILE_SAVE_AS || !test.opened;
        EXPECT_EQ(prompts.suggestions.size(), asks ? 1u : 0u);
        if (asks) {
            EXPECT_EQ(prompts.suggestions[0], test.opened ? m_folder.Path(kOwnName) : untitled);
        }
        EXPECT_EQ(document.Title(), test.title);
        EXPECT_EQ(m_folder.Read(kOwnName), test.own);
        EXPECT_EQ(m_folder.Read("other.txt"), test.other);
        if (!test.written.empty()) {
            EXPECT_EQ(m_folder.Read(test.written), test.writtenBytes);
            EXPECT_EQ(document.PathName(), m_folder.Path(test.written));
            // The newest of the recent files.
            EXPECT_EQ(m_app.RecentFiles().At(0), m_folder.Path(test.written));
        }
        EXPECT_EQ(prompts.messages, std::vector<std::string> {});
        m_folder.Write("other.txt", kOtherBytes);
    }
}

// A folder is refused in our own words; what the system refuses is told with the system's reason,
// in a box that names the file and the program.
TEST_F(DocumentFiles, FailuresAreToldAndChangeNothing)
{
    struct Case {
        char const* name;
        bool save;
        std::string path;
        // Our words for it; empty where they are the platform's.
        std::string reason;
    };
    std::string const folderReason = "这是一个文件夹。";
    Case const cases[] {
        { "open a folder", false, "folder", folderReason },
        { "save onto a folder", true, "folder", folderReason },
        { "open a file that is not there", false, "missing.txt", "" },
        { "open a file in a folder that is not there", false, "nowhere/a.txt", "" },
        { "save into a folder that is not there", true, "nowhere/a.txt", "" },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        std::string const path = m_folder.Path(test.path);
        Document document;
        Open(document);
        std::string error;
        bool const done = test.save ? document.OnSaveDocument(path, error) : document.OnOpenDocument(path, error);
        EXPECT_FALSE(done);
        if (test.reason.empty())
            EXPECT_FALSE(error.empty());
        else
            EXPECT_EQ(error, test.reason);
        if (!test.save)
            continue;
        // Through Save As: one box, and the document keeps its name.
        auto& prompts = m_app.Asked();
        prompts.Clear();
        prompts.saveAnswers.push_back(path);
        document.OnFileSaveAs();
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0], "无法保存“" + path + "”。\n\n" + error);
        EXPECT_EQ(prompts.captions[0], "Tarvik");
        EXPECT_EQ(document.Title(), kOwnName);
        EXPECT_EQ(document.PathName(), m_folder.Path(kOwnName));
    }
    EXPECT_EQ(m_folder.Read("nowhere/a.txt"), "<missing>");
    EXPECT_EQ(m_folder.Read(kOwnName), kOwnBytes);
}

// A file opened to write takes its path's place only when committed: until then, and when it is
// dropped, the old file stands, and nothing else is left beside it.
TEST_F(DocumentFiles, AFileIsReplacedOnlyWhenCommitted)
{
    std::vector<std::string> const names = m_folder.Names();
    for (bool const commit : { false, true }) {
        SCOPED_TRACE(commit ? "committed" : "dropped");
        std::string error;
        auto file = PlatformDocumentFiles().OpenToWrite(m_folder.Path(kOwnName), error);
        ASSERT_TRUE(file) << error;
        file->Write("the new bytes");
        EXPECT_EQ(m_folder.Read(kOwnName), kOwnBytes);
        if (commit) {
            EXPECT_TRUE(file->Commit(error)) << error;
        }
        file.reset();
        EXPECT_EQ(m_folder.Read(kOwnName), commit ? "the new bytes" : kOwnBytes);
        EXPECT_EQ(m_folder.Names(), names);
    }
    // A new file the same way.
    std::string error;
    auto file = PlatformDocumentFiles().OpenToWrite(m_folder.Path("新的.txt"), error);
    ASSERT_TRUE(file) << error;
    file->Write("made");
    EXPECT_EQ(m_folder.Read("新的.txt"), "<missing>");
    EXPECT_TRUE(file->Commit(error)) << error;
    EXPECT_EQ(m_folder.Read("新的.txt"), "made");
}

// What the document reads is its file, from the start; what it writes, the new file.
TEST_F(DocumentFiles, SerializeReadsAndWritesTheFile)
{
    class Copying : public Document {
    public:
        void Serialize(Archive& archive) override
        {
            if (archive.IsStoring()) {
                archive.Write(m_bytes);
                return;
            }
            m_bytes.clear();
            char buffer[4];
            while (std::size_t const read = archive.Read(buffer, sizeof buffer))
                m_bytes.append(buffer, read);
        }
        void Change() { m_bytes += "!"; }

        std::string m_bytes;
    };
    Copying document;
    Open(document);
    EXPECT_EQ(document.m_bytes, kOwnBytes);
    m_app.Asked().saveAnswers.push_back(m_folder.Path("copy.txt"));
    document.OnFileSaveAs();
    EXPECT_EQ(m_folder.Read("copy.txt"), kOwnBytes);
    EXPECT_EQ(document.Title(), "copy.txt");
}

TEST_F(DocumentFiles, ANewDocumentHasNoFile)
{
    Document document;
    Open(document);
    ASSERT_TRUE(document.OnNewDocument());
    EXPECT_EQ(document.PathName(), "");
    EXPECT_FALSE(document.IsModified());
}

}
}
