/*
 * Drives the program's main window through Qt Test and compares its caption, geometry, menus,
 * shortcuts and dialogs with fixed expectations. Each test gets a new sandbox and session, so no
 * document or recorded prompt passes from one test to the next. Tests act through key events or
 * RouteCommand, then read the outcome from the widgets, the view's fields or the session's
 * prompts. Answers to file prompts are queued before the command that asks for them.
 */
#include "AppTesting.h"

#include "app/AboutDlg.h"
#include "app/framework/qt/DialogWindow.h"
#include "res/Resource.h"

#include <QAccessible>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

using namespace tarvik;
using namespace tarvik::testing;

namespace {

// One expected menu row. An id of 0 stands for a separator, whose text and enabled state are not
// compared.
struct Item {
    int id;
    char const* text;
    bool enabled;
};

struct Expected {
    char const* popup;
    QList<Item> items;
};

class BlankView final : public View {
protected:
    void OnDraw() override {}
};

// A frame of the given style and name over the program's document.
class StyledFrame final : public FrameWindow {
public:
    StyledFrame(std::uint32_t style, std::string name)
        : m_style(style)
        , m_name(std::move(name))
    {
    }

    bool PreCreateWindow(CreateStruct& cs) override
    {
        // The base runs first so that whatever it fills in cannot overwrite the style, name and
        // geometry set below.
        if (!FrameWindow::PreCreateWindow(cs))
            return false;
        cs.x = cs.y = 0;
        cs.cx = CMainFrame::kWidth;
        cs.cy = CMainFrame::kHeight;
        cs.style = m_style;
        cs.name = m_name;
        return true;
    }

private:
    std::uint32_t m_style;
    std::string m_name;
};

}

class FrameTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Sandbox> m_sandbox;
    std::unique_ptr<Session> m_session;
    FrameWidget* m_frame { nullptr };

    // The defaulted comparison takes in every field, so a field added here also counts in the
    // before and after checks. State() fills the struct by position, and as all fields are int, a
    // wrong order there would still compile.
    struct WorldState {
        int beanA, beanB, walker, speed, mode;
        bool operator==(WorldState const&) const = default;
    };
    WorldState State() const
    {
        auto* view = m_session->View();
        return { view->m_beanA, view->m_beanB, view->m_walker, view->m_speed, view->m_mode };
    }

private slots:
    // Qt Test runs this before each test function and again for each data row, so the three
    // caption rows get three separate sessions.
    void init()
    {
        // The sandbox exists before the session starts and, in cleanup, outlives it.
        m_sandbox = std::make_unique<Sandbox>();
        m_session = std::make_unique<Session>();
        QVERIFY(m_session->Start());
        m_frame = m_session->Window();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    }

    // One FrameTest object serves all tests. Without these resets, the next init would build its
    // new sandbox while the old one was still alive.
    void cleanup()
    {
        m_session.reset();
        m_sandbox.reset();
    }

    // The caption puts the document's title after the program's, or before it with the prefix
    // style; a frame without the add-to-title style keeps its own name.
    void captionOfEachTitleStyle_data()
    {
        // The column names and types must match the QFETCH lines, and each row must stream its
        // values in this order and with these types.
        QTest::addColumn<std::uint32_t>("style");
        QTest::addColumn<QString>("caption");
        QTest::newRow("document after") << (kStyleCaption | kStyleAddToTitle) << QStringLiteral("Tarvik - 无标题");
        QTest::newRow("document first") << (kStyleCaption | kStyleAddToTitle | kStylePrefixTitle) << QStringLiteral("无标题 - Tarvik");
        QTest::newRow("own name") << kStyleCaption << QStringLiteral("Framed");
    }

    void captionOfEachTitleStyle()
    {
        QFETCH(std::uint32_t, style);
        QFETCH(QString, caption);
        StyledFrame frame(style, "Framed");
        // This is a second frame beside the session's own, over the same untitled document. Being
        // a local, it is gone before cleanup destroys the session.
        QVERIFY(frame.LoadFrame(IDR_MAINFRAME, std::make_unique<BlankView>(), m_session->Doc()));
        frame.OnUpdateFrameTitle();
        QCOMPARE(WidgetOf(&frame)->windowTitle(), caption);
    }

    void geometryStyleAndCaption()
    {
        // The window manager may place and decorate the window after it is exposed, so the
        // comparison is retried. The rectangle is x, y, width and height: rows 240 to 479 of the
        // screen.
        QTRY_COMPARE(m_frame->frameGeometry(), QRect(0, 240, 1000, 240));
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("Tarvik - 无标题"));
        // What the window system is told.
        Qt::WindowFlags const flags = m_frame->windowHandle()->flags();
        // This hint turns off Qt's default title bar hints, so the ones that are wanted must be
        // set one by one.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        for (auto const absent : { Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint })
            QVERIFY(!flags.testFlag(absent));
        // Window managers let Alt+F4 close only windows whose hints allow closing.
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        // Resizable.
        QVERIFY(m_frame->minimumSize() != m_frame->maximumSize());
        QCOMPARE(m_frame->centralWidget(), m_session->Widget());
    }

    void menuTextsIdsAndStates()
    {
        QList<Expected> const expected {
            { "文件(&F)",
                { { ID_FILE_NEW, "新建(&N)\tCtrl+N", true }, { ID_FILE_OPEN, "打开(&O)...\tCtrl+O", true },
                    { ID_FILE_SAVE, "保存(&S)\tCtrl+S", true }, { ID_FILE_SAVE_AS, "另存为(&A)...", true }, { 0, "", false },
                    { ID_FILE_MRU_FILE1, "最近的文件", false }, { 0, "", false }, { ID_APP_EXIT, "退出(&X)", true } } },
            { "编辑(&E)",
                { { ID_EDIT_UNDO, "撤消(&U)\tCtrl+Z", false }, { 0, "", false }, { ID_EDIT_CUT, "剪切(&T)\tCtrl+X", false },
                    { ID_EDIT_COPY, "复制(&C)\tCtrl+C", false }, { ID_EDIT_PASTE, "粘贴(&P)\tCtrl+V", false } } },
            { "帮助(&H)", { { ID_HELP, "使用说明(&H)\tF1", true }, { ID_APP_ABOUT, "关于 Tarvik(&A)...", true } } },
        };
        QList<QAction*> const popups = m_frame->menuBar()->actions();
        // A failed QCOMPARE leaves the test, which keeps the indexing into expected below within
        // range. The item count is checked for the same reason.
        QCOMPARE(popups.size(), expected.size());
        for (int p = 0; p < popups.size(); ++p) {
            QCOMPARE(popups[p]->text(), QString::fromUtf8(expected[p].popup));
            QList<QAction*> shown;
            // Hidden actions are dropped, so an index into shown can differ from the action's
            // place in the menu.
            for (auto* action : popups[p]->menu()->actions()) {
                if (action->isVisible())
                    shown.append(action);
            }
            QCOMPARE(shown.size(), expected[p].items.size());
            for (int i = 0; i < shown.size(); ++i) {
                Item const& item = expected[p].items[i];
                QCOMPARE(shown[i]->isSeparator(), item.id == 0);
                if (item.id == 0)
                    continue;
                QCOMPARE(shown[i]->data().toInt(), item.id);
                // The key after the tab is the action's shortcut, shown by Qt in the same column;
                // a screen reader hears the name alone and the key as the item's shortcut.
                QKeySequence const key = shown[i]->shortcut();
                // For example, "新建(&N)" with the shortcut Ctrl+N gives "新建(&N)\tCtrl+N", while an
                // action without a shortcut gives its bare text.
                QString const text = shown[i]->text() + (key.isEmpty() ? QString() : QLatin1Char('\t') + key.toString());
                QCOMPARE(text, QString::fromUtf8(item.text));
                QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(popups[p]->menu());
                QVERIFY(menu);
                // The accessible children follow the menu's full action list, hidden ones
                // included, so the position is looked up there instead of using i.
                QAccessibleInterface* entry = menu->child(static_cast<int>(popups[p]->menu()->actions().indexOf(shown[i])));
                QVERIFY(entry);
                QVERIFY(!entry->text(QAccessible::Name).contains(QLatin1Char('\t')));
                // Only the ampersand goes: "新建(&N)" is heard as "新建(N)". The removal works on a
                // returned copy, not on the action.
                QCOMPARE(entry->text(QAccessible::Name), shown[i]->text().remove(QLatin1Char('&')));
                QCOMPARE(shown[i]->isEnabled(), item.enabled);
            }
        }
    }

    void acceleratorsOfEditAndPanesDoNothing()
    {
        auto* view = m_session->View();
        WorldState const before = State();
        QString const title = m_frame->windowTitle();
        for (auto const& key : { QKeySequence("Ctrl+Z"), QKeySequence("Ctrl+X"), QKeySequence("Ctrl+C"), QKeySequence("Ctrl+V"),
                 QKeySequence("Alt+Backspace"), QKeySequence("Shift+Del"), QKeySequence("Ctrl+Ins"), QKeySequence("Shift+Ins"),
                 QKeySequence("F6"), QKeySequence("Shift+F6") })
            QTest::keySequence(m_frame, key);
        QVERIFY(State() == before);
        QCOMPARE(m_frame->windowTitle(), title);
        QVERIFY(m_frame->isVisible());
        QVERIFY(m_session->Prompts().suggestions.isEmpty());
        Q_UNUSED(view);
    }

    void fileAcceleratorsRunTheirCommands()
    {
        QString const file = m_sandbox->Path(QStringLiteral("notes.txt"));
        m_session->Prompts().openAnswers.append(file);
        // The temporary QFile closes at the end of this statement, leaving an empty file for
        // Ctrl+O to open.
        QFile(file).open(QIODevice::WriteOnly);
        QTest::keySequence(m_frame, QKeySequence("Ctrl+O"));
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("Tarvik - notes.txt"));
        QTest::keySequence(m_frame, QKeySequence("Ctrl+N"));
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("Tarvik - 无标题"));
        // The document is untitled again after Ctrl+N, so saving needs a name. The name has no
        // extension, and the file must appear under exactly that name.
        m_session->Prompts().saveAnswers.append(m_sandbox->Path(QStringLiteral("saved")));
        QTest::keySequence(m_frame, QKeySequence("Ctrl+S"));
        QVERIFY(QFileInfo::exists(m_sandbox->Path(QStringLiteral("saved"))));
    }

    void aboutBox()
    {
        QString caption, first, second, button;
        QSize size;
        bool iconShown = false;
        // The about box runs its own event loop inside RouteCommand, so the checks are queued
        // beforehand and fire once that loop is running. The captured locals stay valid because
        // RouteCommand returns only after the box closes.
        QTimer::singleShot(0, [&] {
            auto* about = dynamic_cast<DialogWindow*>(QApplication::activeModalWidget());
            QVERIFY(about);
            // Casting the address gives null for another dialog type, where casting the reference
            // would throw.
            QVERIFY(dynamic_cast<CAboutDlg*>(&about->Shown()));
            caption = about->windowTitle();
            auto const labels = about->findChildren<QLabel*>();
            // The label with a picture is the icon. Of the others, the first text found goes to
            // first and a later one to second.
            for (auto* label : labels) {
                if (!label->pixmap().isNull())
                    iconShown = true;
                else if (first.isEmpty())
                    first = label->text();
                else
                    second = label->text();
            }
            auto* ok = about->findChild<QPushButton*>();
            button = ok->text();
            QVERIFY(ok->isDefault());
            size = about->size();
            // Return presses the default button and closes the box, so everything read from it
            // must be read before this.
            QTest::keyClick(about, Qt::Key_Return);
        });
        m_session->Frame()->RouteCommand(ID_APP_ABOUT);
        QCOMPARE(caption, QStringLiteral("关于 Tarvik"));
        QCOMPARE(first, QStringLiteral("Tarvik，1.0 版"));
        QVERIFY(!second.isEmpty());
        QCOMPARE(button, QStringLiteral("确定"));
        QVERIFY(iconShown);
        QFont font = QApplication::font();
        font.setPointSize(9);
        // Dialog units scale with the font, so the expected pixel size is worked out from the 9
        // point application font instead of being written as constants.
        DialogUnits const units = DialogUnitsOf(font);
        QCOMPARE(size, QSize(units.X(170), units.Y(62)));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // The help box of the start comes again from the Help menu and from F1, owned by the view.
    void helpShowsTheStartHelpAgain()
    {
        auto& messages = m_session->Prompts().messages;
        // Starting the session may already have recorded messages, so only those added from here
        // on are compared: one from the command and one from F1.
        qsizetype const before = messages.size();
        WorldState const state = State();
        m_session->Frame()->RouteCommand(ID_HELP);
        QTest::keySequence(m_frame, QKeySequence("F1"));
        QCOMPARE(messages.size(), before + 2);
        for (qsizetype index = before; index < messages.size(); ++index) {
            QCOMPARE(messages[index].text, QString::fromStdString(HelpText()));
            QCOMPARE(messages[index].caption, QStringLiteral("Tarvik"));
        }
        QVERIFY(State() == state);
    }

    void exitClosesWithoutAsking()
    {
        m_session->Frame()->RouteCommand(ID_APP_EXIT);
        QVERIFY(!m_frame->isVisible());
        // The count runs from the start of the session, so one more question on exit would make it
        // three.
        QVERIFY(m_session->Prompts().messages.size() == 2);
    }

    void altF4Closes()
    {
        // The key goes straight to the widget without passing through a window manager, so the
        // program itself has to act on it.
        QTest::keyClick(m_frame, Qt::Key_F4, Qt::AltModifier);
        QVERIFY(!m_frame->isVisible());
    }
};

// This supplies main with a QApplication. The moc include below is needed because the Q_OBJECT
// class is defined in a source file.
QTEST_MAIN(FrameTest)
#include "FrameTest.moc"
