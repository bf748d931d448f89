/*
 * Runs the application inside a temporary sandbox and checks its document handling from outside:
 * window title, recent-file menu, bytes on disk, settings file and collected messages. Qt Test
 * calls init and cleanup around each test, so a test starts with a fresh Sandbox, and its local
 * Session objects are gone before that sandbox is. A test queues dialog answers in Prompts, sends
 * commands through the frame's RouteCommand, then compares the results. The answers must be queued
 * before the command that uses them. One test swaps in the real dialogs and drives them with
 * timers.
 */
#include "AppTesting.h"

#include "res/Resource.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <sys/stat.h>

using namespace tarvik;
using namespace tarvik::testing;

namespace {

QByteArray const kContent = "bytes the document never read\n";

// A failed QVERIFY here leaves only this helper, not the test that called it. The file is closed
// on return, so the bytes are on disk before the application looks at them.
void WriteFile(QString const& path, QByteArray const& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The marker keeps a file that cannot be opened apart from an empty one, which matters where a
// test expects a newly saved file to exist with no bytes.
QByteArray ReadFile(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Hidden actions are skipped, so the size of the result is the number of entries a user would see,
// in menu order.
QStringList RecentMenuTexts(FrameWidget* frame)
{
    QStringList texts;
    for (auto* action : frame->RecentFileActions()) {
        if (action->isVisible())
            texts.append(action->text());
    }
    return texts;
}

}

class DocumentTest : public QObject {
    Q_OBJECT

private:
    // Null outside a running test, so Path may be called only between init and cleanup.
    std::unique_ptr<Sandbox> m_sandbox;

    QString Path(char const* name) const { return m_sandbox->Path(QString::fromUtf8(name)); }

    struct WorldState {
        int beanA, beanB, walker, speed, mode, line;
        bool operator==(WorldState const&) const = default;
    };
    // The values fill WorldState by position and all are int, so a changed order here or in the
    // struct would still compile. The threshold is asked for through a call, so a change in what
    // it computes shows up too.
    static WorldState State(CTarvikView* view)
    {
        return { view->m_beanA, view->m_beanB, view->m_walker, view->m_speed, view->m_mode, view->Threshold() };
    }

private slots:
    void init() { m_sandbox = std::make_unique<Sandbox>(); }
    void cleanup() { m_sandbox.reset(); }

    void openAndNewChangeOnlyTheTitle()
    {
        Session session;
        QVERIFY(session.Start());
        WriteFile(Path("a.txt"), kContent);
        WorldState const before = State(session.View());
        // Only one answer is queued: the first open uses it up, and the last open of this test
        // finds none, which stands for a cancelled dialog.
        session.Prompts().openAnswers.append(Path("a.txt"));
        session.Frame()->RouteCommand(ID_FILE_OPEN);
        QCOMPARE(session.Window()->windowTitle(), QStringLiteral("Tarvik - a.txt"));
        QCOMPARE(ReadFile(Path("a.txt")), kContent);
        session.Frame()->RouteCommand(ID_FILE_NEW);
        QCOMPARE(session.Window()->windowTitle(), QStringLiteral("Tarvik - 无标题"));
        QVERIFY(State(session.View()) == before);
        // A cancelled dialog changes nothing.
        session.Frame()->RouteCommand(ID_FILE_OPEN);
        QCOMPARE(session.Window()->windowTitle(), QStringLiteral("Tarvik - 无标题"));
    }

    void saveNeverDestroysBytesTheDocumentDidNotRead()
    {
        Session session;
        QVERIFY(session.Start());
        WriteFile(Path("a.txt"), kContent);
        WorldState const before = State(session.View());
        session.Prompts().openAnswers.append(Path("a.txt"));
        session.Frame()->RouteCommand(ID_FILE_OPEN);
        // No save answer is queued, because the document already has its path from the open. The
        // document holds no text, so simply writing it out would cut the 30 bytes of a.txt to 0.
        session.Frame()->RouteCommand(ID_FILE_SAVE);
        QCOMPARE(ReadFile(Path("a.txt")), kContent);
        // Save As onto the same file: still untouched.
        session.Prompts().saveAnswers.append(Path("a.txt"));
        session.Frame()->RouteCommand(ID_FILE_SAVE_AS);
        QCOMPARE(ReadFile(Path("a.txt")), kContent);
        // Save As to a new name creates it empty and names the document after it.
        session.Prompts().saveAnswers.append(Path("b.txt"));
        session.Frame()->RouteCommand(ID_FILE_SAVE_AS);
        QCOMPARE(ReadFile(Path("b.txt")), QByteArray());
        QCOMPARE(session.Window()->windowTitle(), QStringLiteral("Tarvik - b.txt"));
        QCOMPARE(ReadFile(Path("a.txt")), kContent);
        QVERIFY(State(session.View()) == before);
    }

    // The real dialog: replacing another existing file needs the user's yes.
    void saveAsOntoAnotherFileAsksFirst()
    {
        Session session;
        QVERIFY(session.Start());
        session.App().SetPrompts(std::make_unique<Prompts>());
        WriteFile(Path("other.txt"), kContent);
        int asked = 0;
        // Must be called before RouteCommand, which blocks while the dialog is open; the timer
        // then fires inside the dialog's own event loop. The reply is captured by value because
        // this lambda has returned by that time.
        auto answer = [&](QMessageBox::StandardButton reply) {
            QTimer::singleShot(0, [&, reply] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                // This is the object name of the line edit inside Qt's own file dialog, so the
                // test depends on that dialog and not a native one.
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(Path("other.txt"));
                // Armed before accept, since accept does not return while the confirmation box is
                // up; this inner timer fires in the event loop of that box.
                QTimer::singleShot(0, [&, dialog, reply] {
                    auto* confirm = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    QVERIFY(confirm);
                    ++asked;
                    confirm->button(reply)->click();
                    // After No the file dialog stays open and RouteCommand would never return, so
                    // it is rejected in a later turn, once the click has been handled.
                    if (reply == QMessageBox::No)
                        QTimer::singleShot(0, dialog, &QDialog::reject);
                });
                // accept is protected in QFileDialog but public in QDialog; being virtual, the
                // call through the base still runs the file dialog's version, which asks about
                // replacing.
                static_cast<QDialog*>(dialog)->accept();
            });
        };
        answer(QMessageBox::No);
        session.Frame()->RouteCommand(ID_FILE_SAVE_AS);
        // Without this count the test could pass although no question was ever shown, as the file
        // is unchanged in that case as well.
        QCOMPARE(asked, 1);
        QCOMPARE(ReadFile(Path("other.txt")), kContent);
        QCOMPARE(session.Window()->windowTitle(), QStringLiteral("Tarvik - 无标题"));

        answer(QMessageBox::Yes);
        session.Frame()->RouteCommand(ID_FILE_SAVE_AS);
        QCOMPARE(asked, 2);
        QCOMPARE(ReadFile(Path("other.txt")), QByteArray());
        QCOMPARE(session.Window()->windowTitle(), QStringLiteral("Tarvik - other.txt"));
    }

    // Settings of an earlier version, under the registry key's Chinese name, move to Tarvik/ once.
    void oldSettingsMoveToAnAsciiFolder()
    {
        QString const kept = Path("kept.txt");
        WriteFile(kept, kContent);
        {
            QDir().mkpath(QFileInfo(m_sandbox->OldSettingsFile()).path());
            // The enclosing block matters: QSettings writes its values out at the latest when
            // destroyed, so the old file is complete before the session starts.
            QSettings old(m_sandbox->OldSettingsFile(), QSettings::IniFormat);
            old.setValue(QStringLiteral("Recent File List/File1"), kept);
        }
        {
            Session session;
            QVERIFY(session.Start());
            QStringList const texts = RecentMenuTexts(session.Window());
            QCOMPARE(texts.size(), 1);
            QVERIFY(texts[0].endsWith(QStringLiteral("kept.txt")));
        }
        QVERIFY(!QFileInfo::exists(m_sandbox->OldSettingsFile()));
        QVERIFY(!QFileInfo::exists(QFileInfo(m_sandbox->OldSettingsFile()).path()));
        QSettings settings(m_sandbox->SettingsFile(), QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("Recent File List/File1")).toString(), kept);

        // Settings already in the new place win over an old file that turns up again.
        {
            // The move removed the folder along with the file, so it has to be made again.
            QDir().mkpath(QFileInfo(m_sandbox->OldSettingsFile()).path());
            QSettings old(m_sandbox->OldSettingsFile(), QSettings::IniFormat);
            old.setValue(QStringLiteral("Recent File List/File1"), Path("stale.txt"));
        }
        Session again;
        QVERIFY(again.Start());
        QStringList const texts = RecentMenuTexts(again.Window());
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts[0].endsWith(QStringLiteral("kept.txt")));
    }

    void recentFilesSurviveARestart()
    {
        QStringList names;
        for (char const* name : { "1.txt", "2.txt", "3.txt", "4.txt", "5.txt" }) {
            names.append(Path(name));
            WriteFile(names.last(), kContent);
        }
        {
            Session first;
            QVERIFY(first.Start());
            QVERIFY(RecentMenuTexts(first.Window()).isEmpty());
            first.Prompts().openAnswers = names;
            for (int i = 0; i < names.size(); ++i)
                first.Frame()->RouteCommand(ID_FILE_OPEN);
            // Written as it changes, before the program ends.
            QSettings settings(m_sandbox->SettingsFile(), QSettings::IniFormat);
            // The last file opened comes first: names[4], 5.txt, is File1 while the first session
            // is still alive.
            QCOMPARE(settings.value(QStringLiteral("Recent File List/File1")).toString(), names[4]);
        }
        QSettings settings(m_sandbox->SettingsFile(), QSettings::IniFormat);
        // Five files were opened but four are kept, newest first: 5, 4, 3, 2. File4 is therefore
        // names[1], 2.txt, and 1.txt has dropped out.
        QCOMPARE(settings.value(QStringLiteral("Recent File List/File4")).toString(), names[1]);
        QVERIFY(!settings.contains(QStringLiteral("Recent File List/File5")));
        QVERIFY(!settings.contains(QStringLiteral("Settings/PreviewPages")));

        Session second;
        QVERIFY(second.Start());
        QStringList const texts = RecentMenuTexts(second.Window());
        QCOMPARE(texts.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(texts[i].startsWith(QStringLiteral("&%1 ").arg(i + 1)), qPrintable(texts[i]));
            // The 3 taken off is the prefix checked above, an ampersand, one digit and a space;
            // the limit applies to the name alone.
            QVERIFY(texts[i].size() - 3 <= RecentFileList::kDisplayLength);
            QVERIFY(texts[i].endsWith(QFileInfo(names[4 - i]).fileName()));
        }
        QVERIFY(!second.Window()->FindAction(ID_FILE_MRU_FILE1)->isVisible());

        // A recent file opens again; one that is gone is reported and dropped.
        second.Frame()->RouteCommand(ID_FILE_MRU_FILE1 + 2);
        QCOMPARE(second.Window()->windowTitle(), QStringLiteral("Tarvik - 3.txt"));
        QVERIFY(RecentMenuTexts(second.Window()).first().endsWith(QStringLiteral("3.txt")));
        QFile::remove(names[3]);
        // Counted first because starting the session may already have left messages; only the
        // increase is tested.
        int const messages = static_cast<int>(second.Prompts().messages.size());
        // The same offset now means 4.txt, the file just deleted. Dropping it leaves 3, 5, 2, and
        // the open document keeps its title.
        second.Frame()->RouteCommand(ID_FILE_MRU_FILE1 + 2);
        QCOMPARE(second.Prompts().messages.size(), messages + 1);
        QVERIFY(second.Prompts().messages.last().text.contains(QStringLiteral("4.txt")));
        QCOMPARE(RecentMenuTexts(second.Window()).size(), 3);
        QCOMPARE(second.Window()->windowTitle(), QStringLiteral("Tarvik - 3.txt"));
    }

    void commandLineFileOpensAsTheDocument()
    {
        WriteFile(Path("given.txt"), kContent);
        Session session(1, Path("given.txt"));
        QVERIFY(session.Start());
        QCOMPARE(session.Window()->windowTitle(), QStringLiteral("Tarvik - given.txt"));
        QCOMPARE(ReadFile(Path("given.txt")), kContent);
    }

    void commandLineFileThatCannotBeOpenedStopsTheStart()
    {
        Session session(1, Path("absent.txt"));
        QVERIFY(!session.Start());
        // A refused start must leave no frame behind, and the single message has to name the file.
        QVERIFY(session.Frame() == nullptr);
        QCOMPARE(session.Prompts().messages.size(), 1);
        QVERIFY(session.Prompts().messages[0].text.contains(QStringLiteral("absent.txt")));
    }

    void aFileThatIsNoRegularFileIsRefusedAtOnce_data()
    {
        // Qt Test pairs this slot with the test by its _data suffix and runs the test once per
        // row, with a new sandbox each time.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "folder" << QStringLiteral("这是一个文件夹。");
        QTest::newRow("fifo") << "fifo" << QStringLiteral("这不是普通文件。");
        QTest::newRow("device") << "device" << QStringLiteral("这不是普通文件。");
    }

    // Opening a FIFO would wait for a writer, a device may never end: neither is opened.
    void aFileThatIsNoRegularFileIsRefusedAtOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // The folder and FIFO rows create this path in the sandbox; the device row replaces it
        // with a device the system already has.
        QString path = Path("given");
        if (kind == QStringLiteral("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (kind == QStringLiteral("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            path = QStringLiteral("/dev/zero");
        Session session(1, path);
        QVERIFY(!session.Start());
        QVERIFY(session.Frame() == nullptr);
        QCOMPARE(session.Prompts().messages.size(), 1);
        // The whole text is compared, so the reason must match the kind of file: a folder has its
        // own wording, while FIFO and device share one.
        QCOMPARE(session.Prompts().messages[0].text, QStringLiteral("无法打开“%1”。\n\n%2").arg(path, reason));
    }
};

// Supplies a main with the QApplication that the windows and dialogs need. The moc include below
// is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(DocumentTest)
#include "DocumentTest.moc"
