/*
 * Drives the view with mouse events sent to its window, then checks both the view's fields and the
 * pixels it painted. A new sandbox and session are made before each test and taken down after it,
 * so no test inherits another's state. Most tests first put the beans and the walker at known
 * positions, then press, move and release in client coordinates, and read the result from a
 * picture of the view. World positions are turned into columns with ClientXOf, so those checks
 * follow the layout.
 */
#include "AppTesting.h"

#include "world/StrategyTable.h"

using namespace tarvik;
using namespace tarvik::testing;

namespace {

// Button points in client coordinates, which leave out the widget's edge: in the widget's own
// coordinates each lies 2 pixels further right and down.
constexpr QPoint kGo { 368, 25 };
constexpr QPoint kPlus { 314, 25 };
constexpr QPoint kMinus { 422, 25 };
constexpr QPoint kStop { 600, 25 };
// Client rows that serve twice: as the place to press, and as the row where pixels are read
// afterwards.
constexpr int kBeanRow = 79;
constexpr int kShaftRow = 110;

QPoint BeanPoint(int position) { return { ClientXOf(position), kBeanRow }; }

}

class ViewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Sandbox> m_sandbox;
    std::unique_ptr<Session> m_session;
    // Borrowed from m_session: these pointers hold from init until cleanup resets the session.
    CTarvikView* m_view { nullptr };
    ViewWidget* m_widget { nullptr };
    QWindow* m_window { nullptr };

    // The events go to the window and not to the widget, so Qt itself decides which widget gets
    // them. The tests of the edge and of a release outside depend on that.
    void Press(QPoint client) { QTest::mousePress(m_window, Qt::LeftButton, {}, WindowPoint(m_view, client)); }
    void Release(QPoint client) { QTest::mouseRelease(m_window, Qt::LeftButton, {}, WindowPoint(m_view, client)); }
    void Move(QPoint client) { QTest::mouseMove(m_window, WindowPoint(m_view, client)); }
    void Click(QPoint client) { QTest::mouseClick(m_window, Qt::LeftButton, {}, WindowPoint(m_view, client)); }
    void DoubleClick(QPoint client) { QTest::mouseDClick(m_window, Qt::LeftButton, {}, WindowPoint(m_view, client)); }

    // A known world: beans at 100 and 800 with the midpoint line at 450, the walker at 400.
    void Arrange(int speed = kStartSpeed)
    {
        m_view->m_beanA = 100;
        m_view->m_beanB = 800;
        m_view->m_walker = 400;
        m_view->m_speed = speed;
        m_view->m_mode = ModeIdle;
        // Setting the fields paints nothing by itself, so the whole view is marked for painting.
        m_view->Invalidate(true);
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
        // The session goes first, since it was started inside the sandbox and may still use it
        // while it ends.
        m_session.reset();
        m_sandbox.reset();
    }

    void edgeAndClientArea()
    {
        QCOMPARE(m_widget->frameWidth(), ViewWidget::kEdgeWidth);
        QCOMPARE(m_widget->contentsRect().topLeft(), QPoint(2, 2));
        QCOMPARE(m_view->Client().Width(), m_widget->contentsRect().width());
        QCOMPARE(m_view->Client().Height(), m_widget->contentsRect().height());
        // Without tracking, Qt sends a widget no moves while every button is up, and a drag left
        // set by a release outside could not go on.
        QVERIFY(m_widget->hasMouseTracking());
    }

    void firstPaintShowsTheScene()
    {
        QImage const shown = Shown(m_view);
        int const lineX = ClientXOf(m_view->Threshold());
        QCOMPARE(shown.pixel(lineX, 60), qRgb(255, 0, 0));
        QVERIFY(!IsWhite(shown, ClientXOf(m_view->m_walker), kShaftRow));
        QVERIFY(!IsWhite(shown, ClientXOf(0), 80));
    }

    void pressOnGoPlaysAndShowsStop()
    {
        Arrange(0);
        QVERIFY(IsWhite(Shown(m_view), 600, 25));
        Click(kGo);
        QCOMPARE(m_view->m_mode, ModePlaying);
        QImage const shown = Shown(m_view);
        bool stopDrawn = false;
        // The whole width is searched, since one fixed pixel could fall between the strokes of the
        // caption.
        for (int x = 561; x < 672 && !stopDrawn; ++x)
            stopDrawn = !IsWhite(shown, x, 25);
        QVERIFY(stopDrawn);
        Click(kStop);
        QCOMPARE(m_view->m_mode, ModeIdle);
    }

    void draggingABeanMovesItAndTheLine()
    {
        Arrange();
        // Takes a picture first, so that the full repaint Arrange asked for is over and the later
        // picture shows what the drag itself redraws.
        Shown(m_view);
        Press(BeanPoint(100));
        QCOMPARE(m_view->m_mode, ModeDragBeanA);
        // Row 150 is far below the bean's row 79: once a drag has begun, the bean follows the
        // pointer's column whatever its row.
        Move(QPoint(ClientXOf(300), 150));
        QCOMPARE(m_view->m_beanA, 300);
        Release(QPoint(ClientXOf(300), 150));
        QCOMPARE(m_view->m_mode, ModeIdle);
        QImage const shown = Shown(m_view);
        QVERIFY(!IsWhite(shown, ClientXOf(300) + 1, kBeanRow));
        QVERIFY(IsWhite(shown, ClientXOf(100) + 1, kBeanRow));
        // The midpoint of 300 and 800 is 550, so the line has moved 100 positions right from 450.
        QCOMPARE(shown.pixel(ClientXOf(MidpointThreshold(300, 800)), 60), qRgb(255, 0, 0));
    }

    void draggingTheWalkerRedrawsItsBand()
    {
        Arrange();
        Shown(m_view);
        Press(QPoint(ClientXOf(400), kShaftRow));
        QCOMPARE(m_view->m_mode, ModeDragWalker);
        Move(QPoint(ClientXOf(600), kShaftRow));
        QCOMPARE(m_view->m_walker, 600);
        QImage const shown = Shown(m_view);
        QVERIFY(!IsWhite(shown, ClientXOf(600), kShaftRow));
        QVERIFY(IsWhite(shown, ClientXOf(400), kShaftRow));
        Release(QPoint(ClientXOf(600), kShaftRow));
        QCOMPARE(m_view->m_mode, ModeIdle);
    }

    // Without pointer capture: what happens outside the client area is not the view's.
    void aReleaseOutsideLeavesTheDragSet()
    {
        Arrange();
        Press(BeanPoint(100));
        QCOMPARE(m_view->m_mode, ModeDragBeanA);
        // Below the client area, in the column of position 500: if the view took this move, the
        // bean would leave 100.
        QPoint const outside(ClientXOf(500), m_widget->contentsRect().height() + 5);
        Move(outside);
        QCOMPARE(m_view->m_beanA, 100);
        Release(outside);
        QCOMPARE(m_view->m_mode, ModeDragBeanA);
        // Moves with the button up still drag; the next press and release end it.
        Move(QPoint(ClientXOf(200), 150));
        QCOMPARE(m_view->m_beanA, 200);
        // The drag is still set, so this click's release ends it and nothing starts to play; the
        // second click is the one that finds "Go" working.
        Click(kGo);
        QCOMPARE(m_view->m_mode, ModeIdle);
        Click(kGo);
        QCOMPARE(m_view->m_mode, ModePlaying);
    }

    void onTheEdgeIsOutside()
    {
        Arrange();
        // Widget coordinates, edge included: column 1 lies on the edge, which is 2 pixels wide.
        // The click after it, at (370, 27), is client point (368, 25), on "Go".
        QTest::mouseClick(m_window, Qt::LeftButton, {}, m_widget->mapTo(m_widget->window(), QPoint(1, 25)));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, m_widget->mapTo(m_widget->window(), kGo + QPoint(2, 2)));
        QCOMPARE(m_view->m_mode, ModePlaying);
    }

    void onlyTheLeftButton()
    {
        Arrange();
        QTest::mouseClick(m_window, Qt::RightButton, {}, WindowPoint(m_view, kGo));
        QTest::mouseClick(m_window, Qt::MiddleButton, {}, WindowPoint(m_view, kGo));
        QCOMPARE(m_view->m_mode, ModeIdle);
    }

    // A click on "+" or "-" counts every time, however quick; a double click on a bean or the
    // walker starts one drag only.
    void everyClickOnPlusAndMinusCounts()
    {
        Arrange();
        Click(kGo);
        QCOMPARE(m_view->m_mode, ModePlaying);
        // Three quick clicks: a double click, then a press (Qt knows no triple click).
        DoubleClick(kPlus);
        // Both presses of the double click counted. The figures here fit n to 2n + 1 for "+" and
        // halving, rounded down, for "-": 31 goes to 63, then two presses take 63 to 31 and to 15.
        QCOMPARE(m_view->m_speed, 31);
        Click(kPlus);
        QCOMPARE(m_view->m_speed, 63);
        DoubleClick(kMinus);
        QCOMPARE(m_view->m_speed, 15);
        // The second press of a double click on "Stop" finds "Go" gone and starts nothing.
        DoubleClick(kStop);
        QCOMPARE(m_view->m_mode, ModeIdle);

        // A double click on a bean: one drag, started by the first press, ended by a release.
        Arrange();
        DoubleClick(BeanPoint(100));
        QCOMPARE(m_view->m_mode, ModeIdle);
        // Were a drag still set, this move would carry the bean to 300.
        Move(QPoint(ClientXOf(300), 150));
        QCOMPARE(m_view->m_beanA, 100);
    }

    void aTickWhilePlayingMovesTheWalkerOnScreen()
    {
        Arrange(1);
        Click(kGo);
        // Left of the line at 450 the walker goes towards smaller positions. Waiting until it is
        // at least three away lets its old column at 400 be seen white again.
        QTRY_VERIFY(m_view->m_walker < 398);
        QImage const shown = Shown(m_view);
        // No events are handled between the picture and this read, so no tick can move the walker
        // in between.
        int const walker = m_view->m_walker;
        QVERIFY(!IsWhite(shown, ClientXOf(walker), kShaftRow));
        QVERIFY(IsWhite(shown, ClientXOf(400), kShaftRow));
        Click(kStop);
    }

    void ticksDoNothingWhenIdle()
    {
        Arrange();
        QImage const before = Shown(m_view);
        // qWait goes on handling events, so a timer that still moved the walker would have its
        // chance to fire.
        QTest::qWait(100);
        QCOMPARE(m_view->m_walker, 400);
        QCOMPARE(Shown(m_view), before);
    }

    void aResizeRepaintsTheWholeScene()
    {
        Arrange();
        Shown(m_view);
        // Leave a stray mark that only an erase removes.
        m_view->Client().Image().SetPixel(700, 150, MakeRgb(0, 0, 0));
        m_session->Window()->resize(1100, 300);
        // The new size may reach the view through later events, so this waits until the client
        // area has followed the widget.
        QTRY_COMPARE(m_view->Client().Width(), m_widget->contentsRect().width());
        QImage const shown = Shown(m_view);
        QCOMPARE(shown.width(), m_widget->contentsRect().width());
        QVERIFY(IsWhite(shown, 700, 150));
        // The far corner belongs to the area the resize added, which has to be painted white as
        // well.
        QVERIFY(IsWhite(shown, shown.width() - 1, shown.height() - 1));
        QCOMPARE(shown.pixel(ClientXOf(450), 60), qRgb(255, 0, 0));
    }
};

QTEST_MAIN(ViewTest)
#include "ViewTest.moc"
