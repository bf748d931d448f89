#include "AppTesting.h"

#include "scene/Scene.h"
#include "world/StateSentence.h"
#include "world/StrategyTable.h"

#include <QAccessible>
#include <QStyleHints>

using namespace tarvik;
using namespace tarvik::testing;

namespace {

constexpr QPoint kGo { 368, 25 };
constexpr QPoint kPlus { 314, 25 };
constexpr QPoint kMinus { 422, 25 };
constexpr QPoint kStop { 600, 25 };
constexpr QPoint kNowhere { 700, 60 };
constexpr int kBeanRow = 79;
constexpr int kShaftRow = 110;

QPoint BeanPoint(int position) { return { ClientXOf(position), kBeanRow }; }
QPoint WalkerPoint(int position) { return { ClientXOf(position), kShaftRow }; }

// One step of a pointer session, in client coordinates.
struct PointerStep {
    enum Kind { Press, Move, Release, Click } kind;
    QPoint at;
};

struct KeyStroke {
    int key;
    Qt::KeyboardModifiers modifiers { Qt::NoModifier };
};

struct State {
    int beanA, beanB, walker, speed, mode;
    bool operator==(State const&) const = default;
};

State StateOf(CTarvikView const* view)
{
    return { view->m_beanA, view->m_beanB, view->m_walker, view->m_speed, view->m_mode };
}

char const* Describe(State const& s)
{
    static QByteArray text;
    text = QStringLiteral("beans %1,%2 walker %3 speed %4 mode %5").arg(s.beanA).arg(s.beanB).arg(s.walker).arg(s.speed).arg(s.mode).toUtf8();
    return text.constData();
}

}

Q_DECLARE_METATYPE(QList<KeyStroke>)
Q_DECLARE_METATYPE(QList<PointerStep>)

// The view's keys against the mouse, through the real widgets on Qt's offscreen platform.
class KeysTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Sandbox> m_sandbox;
    std::unique_ptr<Session> m_session;
    CTarvikView* m_view { nullptr };
    ViewWidget* m_widget { nullptr };
    QWindow* m_window { nullptr };

    void Do(PointerStep const& step)
    {
        QPoint const at = WindowPoint(m_view, step.at);
        switch (step.kind) {
        case PointerStep::Press:
            QTest::mousePress(m_window, Qt::LeftButton, {}, at);
            break;
        case PointerStep::Move:
            QTest::mouseMove(m_window, at);
            break;
        case PointerStep::Release:
            QTest::mouseRelease(m_window, Qt::LeftButton, {}, at);
            break;
        case PointerStep::Click:
            QTest::mouseClick(m_window, Qt::LeftButton, {}, at);
            // Far apart in time, so that the next click is no double click.
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
            break;
        }
    }

    void Key(KeyStroke const& stroke) { QTest::keyClick(m_widget, static_cast<Qt::Key>(stroke.key), stroke.modifiers); }

    // Beans at 100 and 800 (the midpoint line at 450), the walker at 400, idle; a full repaint.
    void Arrange(int speed = kStartSpeed)
    {
        m_view->m_beanA = 100;
        m_view->m_beanB = 800;
        m_view->m_walker = 400;
        m_view->m_speed = speed;
        m_view->m_mode = ModeIdle;
        m_view->Invalidate(true);
        Shown(m_view);
    }

    // The scene as drawn headless from the same world: the design's pixels.
    QImage DesignPixels()
    {
        auto world = std::make_unique<World>(*static_cast<World*>(m_view));
        PixelImage const image
            = RenderScene(*world, m_view->Client().Width(), m_view->Client().Height(), m_view->Client().DpiY());
        return QImage(reinterpret_cast<uchar const*>(image.Data()), image.Width(), image.Height(), image.BytesPerLine(),
            QImage::Format_RGB32)
            .copy();
    }

    // Pixels that differ, outside `ignore`.
    static int Differences(QImage const& a, QImage const& b, Box const& ignore = {})
    {
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                count += a.pixel(x, y) != b.pixel(x, y) && !ignore.Contains(x, y);
        return count;
    }

private slots:
    void init()
    {
        m_sandbox = std::make_unique<Sandbox>();
        m_session = std::make_unique<Session>();
        QVERIFY(m_session->Start());
        m_view = m_session->View();
        m_widget = m_session->Widget();
        m_window = m_session->Window()->windowHandle();
        QVERIFY(QTest::qWaitForWindowExposed(m_session->Window()));
    }

    void cleanup()
    {
        m_session.reset();
        m_sandbox.reset();
    }

    void theViewTakesTheFocus()
    {
        QCOMPARE(m_widget->focusPolicy(), Qt::StrongFocus);
        m_widget->clearFocus();
        QVERIFY(!m_widget->hasFocus());
        Do({ PointerStep::Click, kNowhere });
        QVERIFY(m_widget->hasFocus());
        QVERIFY(!m_view->GetKeyboard().ShowsMark());
    }

    void keysDoWhatThePointerDoes_data()
    {
        QTest::addColumn<QList<KeyStroke>>("keys");
        QTest::addColumn<QList<PointerStep>>("pointer");
        QTest::addColumn<bool>("positionsStill"); // false where "+" lets the walker go

        using P = PointerStep;
        QTest::newRow("right moves bean A") << QList<KeyStroke> { { Qt::Key_Right } }
                                            << QList<P> { { P::Press, BeanPoint(100) }, { P::Move, BeanPoint(101) }, { P::Release, BeanPoint(101) } }
                                            << true;
        QTest::newRow("shift+left moves ten") << QList<KeyStroke> { { Qt::Key_Left, Qt::ShiftModifier } }
                                              << QList<P> { { P::Press, BeanPoint(100) }, { P::Move, BeanPoint(90) }, { P::Release, BeanPoint(90) } }
                                              << true;
        QTest::newRow("tab, end: bean B to 899") << QList<KeyStroke> { { Qt::Key_Tab }, { Qt::Key_End } }
                                                 << QList<P> { { P::Press, BeanPoint(800) }, { P::Move, BeanPoint(899) }, { P::Release, BeanPoint(899) } }
                                                 << true;
        QTest::newRow("bean B past bean A") << QList<KeyStroke> { { Qt::Key_Down }, { Qt::Key_Home }, { Qt::Key_Right, Qt::ShiftModifier } }
                                            << QList<P> { { P::Press, BeanPoint(800) }, { P::Move, BeanPoint(0) }, { P::Move, BeanPoint(10) }, { P::Release, BeanPoint(10) } }
                                            << true;
        QTest::newRow("up, home: the walker to 0") << QList<KeyStroke> { { Qt::Key_Up }, { Qt::Key_Home } }
                                                   << QList<P> { { P::Press, WalkerPoint(400) }, { P::Move, WalkerPoint(0) }, { P::Release, WalkerPoint(0) } }
                                                   << true;
        QTest::newRow("the walker step by step") << QList<KeyStroke> { { Qt::Key_Backtab }, { Qt::Key_Right }, { Qt::Key_Right }, { Qt::Key_Left, Qt::ShiftModifier } }
                                                 << QList<P> { { P::Press, WalkerPoint(400) }, { P::Move, WalkerPoint(401) }, { P::Move, WalkerPoint(402) }, { P::Move, WalkerPoint(392) }, { P::Release, WalkerPoint(392) } }
                                                 << true;
        QTest::newRow("space, plus, minus, space") << QList<KeyStroke> { { Qt::Key_Space }, { Qt::Key_Plus }, { Qt::Key_Plus }, { Qt::Key_Minus }, { Qt::Key_Space } }
                                                   << QList<P> { { P::Click, kGo }, { P::Click, kPlus }, { P::Click, kPlus }, { P::Click, kMinus }, { P::Click, kStop } }
                                                   << false;
        QTest::newRow("enter, keypad plus, =, enter") << QList<KeyStroke> { { Qt::Key_Enter, Qt::KeypadModifier }, { Qt::Key_Plus, Qt::KeypadModifier }, { Qt::Key_Equal }, { Qt::Key_Return } }
                                                      << QList<P> { { P::Click, kGo }, { P::Click, kPlus }, { P::Click, kPlus }, { P::Click, kStop } }
                                                      << false;
        QTest::newRow("keypad minus to 0") << QList<KeyStroke> { { Qt::Key_Space }, { Qt::Key_Minus, Qt::KeypadModifier }, { Qt::Key_Minus }, { Qt::Key_Minus }, { Qt::Key_Space } }
                                           << QList<P> { { P::Click, kGo }, { P::Click, kMinus }, { P::Click, kMinus }, { P::Click, kMinus }, { P::Click, kStop } }
                                           << true;
        // Playing, a key moves nothing, as a press on an item drags nothing.
        QTest::newRow("no moves while playing") << QList<KeyStroke> { { Qt::Key_Space }, { Qt::Key_Right }, { Qt::Key_End }, { Qt::Key_Space } }
                                                << QList<P> { { P::Click, kGo }, { P::Press, BeanPoint(100) }, { P::Move, BeanPoint(899) }, { P::Release, BeanPoint(899) }, { P::Click, kStop } }
                                                << true;
    }

    // The same state after the keys as after the mouse; on screen the same pixels but for the
    // mark's border. At speed 0 nothing moves by itself.
    void keysDoWhatThePointerDoes()
    {
        QFETCH(QList<KeyStroke>, keys);
        QFETCH(QList<PointerStep>, pointer);
        QFETCH(bool, positionsStill);

        Arrange(0);
        for (auto const& step : pointer)
            Do(step);
        State const byPointer = StateOf(m_view);
        QImage const pointerPixels = Shown(m_view);

        Arrange(0);
        m_widget->clearFocus();
        m_widget->setFocus(Qt::TabFocusReason);
        QVERIFY(m_view->GetKeyboard().ShowsMark());
        for (auto const& stroke : keys)
            Key(stroke);
        State const byKeys = StateOf(m_view);
        if (!positionsStill) {
            // The clicks took longer than the keys: the walker went further.
            QCOMPARE(byKeys.speed, byPointer.speed);
            QCOMPARE(byKeys.mode, byPointer.mode);
            return;
        }
        QVERIFY2(byKeys == byPointer, Describe(byKeys));
        QImage const keyPixels = Shown(m_view);
        Box const mark = FocusMarkBox(*m_view, m_view->GetKeyboard().Picked(), m_view->Client());
        QCOMPARE(Differences(keyPixels, pointerPixels, mark), 0);
        QVERIFY(Differences(keyPixels, pointerPixels) > 0);
    }

    // Without a key, the pixels are the design's, whatever the mouse did and wherever the focus is;
    // after a key the mark shows, and with the focus gone it goes.
    void theMarkShowsOnlyAfterAKey()
    {
        Arrange();
        QCOMPARE(Differences(Shown(m_view), DesignPixels()), 0);
        Do({ PointerStep::Click, kNowhere });
        QVERIFY(m_widget->hasFocus());
        Do({ PointerStep::Press, BeanPoint(100) });
        Do({ PointerStep::Move, BeanPoint(200) });
        Do({ PointerStep::Release, BeanPoint(200) });
        QCOMPARE(Differences(Shown(m_view), DesignPixels()), 0);

        Key({ Qt::Key_Right });
        QCOMPARE(m_view->m_beanA, 201);
        QImage const marked = Shown(m_view);
        Box const mark = FocusMarkBox(*m_view, PickBeanA, m_view->Client());
        QCOMPARE(Differences(marked, DesignPixels(), mark), 0);
        QVERIFY(Differences(marked, DesignPixels()) > 10);
        // The mark follows the picked item and the walker's redraws.
        Key({ Qt::Key_Up });
        Key({ Qt::Key_Left, Qt::ShiftModifier });
        QCOMPARE(m_view->m_walker, 390);
        QImage const walkerMarked = Shown(m_view);
        Box const walkerMark = FocusMarkBox(*m_view, PickWalker, m_view->Client());
        QCOMPARE(Differences(walkerMarked, DesignPixels(), walkerMark), 0);
        QVERIFY(Differences(walkerMarked, DesignPixels()) > 10);

        m_widget->clearFocus();
        QCOMPARE(Differences(Shown(m_view), DesignPixels()), 0);
        // The focus back by a click: no mark until a key.
        Do({ PointerStep::Click, kNowhere });
        QCOMPARE(Differences(Shown(m_view), DesignPixels()), 0);
    }

    // From a fresh start (the view has the focus, no item is marked) the first Tab picks bean A;
    // then Tab goes bean B, walker; past the walker, with no other control in the frame, the focus
    // comes round to the view and bean A again. The menu's accelerators still work.
    void tabGoesRoundAndTheAcceleratorsStay()
    {
        Arrange();
        QVERIFY(m_widget->hasFocus());
        QVERIFY(!m_view->GetKeyboard().ShowsMark());
        QList<Pick> picked;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(m_widget, Qt::Key_Tab);
            QVERIFY(m_widget->hasFocus());
            QVERIFY(m_view->GetKeyboard().ShowsMark());
            picked.append(m_view->GetKeyboard().Picked());
        }
        QCOMPARE(picked, (QList<Pick> { PickBeanA, PickBeanB, PickWalker, PickBeanA }));
        QTest::keyClick(m_widget, Qt::Key_Backtab);
        QCOMPARE(m_view->GetKeyboard().Picked(), PickWalker);

        // Ctrl+S on the untitled document asks for a name, as before.
        QTest::keyClick(m_session->Window(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_session->Prompts().suggestions.size(), 1);
        QCOMPARE(StateOf(m_view), (State { 100, 800, 400, kStartSpeed, ModeIdle }));
    }

    // The view is a named canvas whose description is the state in words, with the shown
    // buttons as actions; every change a user makes shows at once, playing at most about once a
    // second. (The events that tell a screen reader go out only with one listening: the AT-SPI
    // test sees those.)
    void screenReadersReadTheState()
    {
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(m_widget);
        QVERIFY(view);
        QCOMPARE(view->role(), QAccessible::Canvas);
        QCOMPARE(view->text(QAccessible::Name), QStringLiteral("豆子、kovra 和红线表示的最佳策略"));
        QVERIFY(view->state().focusable);
        QCOMPARE(view->parent()->object(), m_session->Window());
        auto description = [&] { return view->text(QAccessible::Description); };

        Arrange(0);
        m_widget->setFocus(Qt::TabFocusReason);
        Key({ Qt::Key_Right });
        // The picked item belongs to the description once the keyboard marks it.
        QCOMPARE(description(), QStringLiteral("豆子在 101 和 800，kovra 在 400，红线在 451：kovra 朝左边的豆子走；速度 0；已停止；已选中豆子 A，在 101"));

        QAccessibleActionInterface* actions = view->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QStringLiteral("Go")));
        QVERIFY(!actions->actionNames().contains(QStringLiteral("Stop")));
        QCOMPARE(actions->keyBindingsForAction(QStringLiteral("Go")), QStringList { QStringLiteral("Space") });
        actions->doAction(QStringLiteral("Go"));
        QCOMPARE(m_view->m_mode, ModePlaying);
        QVERIFY(description().contains(QStringLiteral("速度 0；正在播放；已选中豆子 A")));
        QVERIFY(!actions->actionNames().contains(QStringLiteral("Go")));
        for (QString const& name : { QStringLiteral("Stop"), QStringLiteral("+"), QStringLiteral("-") })
            QVERIFY(actions->actionNames().contains(name));
        actions->doAction(QStringLiteral("+"));
        QCOMPARE(m_view->m_speed, 1);
        QVERIFY2(description().contains(QStringLiteral("速度 1；正在播放")), qPrintable(description()));

        // Playing at speed 1 the walker moves every tick; the description follows about once a second.
        QStringList seen { description() };
        QElapsedTimer clock;
        clock.start();
        while (m_view->m_walker > 360 && clock.elapsed() < 20000) {
            QTest::qWait(10);
            if (description() != seen.last())
                seen.append(description());
        }
        qint64 const elapsed = clock.elapsed();
        QVERIFY(m_view->m_walker <= 360);
        QVERIFY2(seen.size() >= 2 && seen.size() <= elapsed / 1000 + 2,
            qPrintable(QStringLiteral("%1 texts in %2 ms").arg(seen.size()).arg(elapsed)));

        actions->doAction(QStringLiteral("Stop"));
        QCOMPARE(m_view->m_mode, ModeIdle);
        QCOMPARE(description(), QString::fromStdString(StateSentence(*m_view, PickBeanA)));
        QVERIFY(description().contains(QStringLiteral("已停止；")));
        // A hidden button's action does nothing.
        actions->doAction(QStringLiteral("+"));
        QCOMPARE(m_view->m_speed, 1);
    }
};

QTEST_MAIN(KeysTest)
#include "KeysTest.moc"
