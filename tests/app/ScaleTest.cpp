// The view on a screen of more than one device pixel to the unit (QT_SCALE_FACTOR, as the test's
// environment sets it, whole or not): the scene drawn at the ratio itself and shown pixel for
// pixel, every tick one width, and pointer positions back in units by the scene's rounding rule.
#include "AppTesting.h"

#include "scene/Layout.h"
#include "scene/Scene.h"

#include <cmath>

using namespace tarvik;
using namespace tarvik::testing;

namespace {

constexpr int kBeanRow = 79;
constexpr int kShaftRow = 110;
// Rows 78 and 79 hold every tick, short ones too.
constexpr int kTickRow = 78;

}

class ScaleTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Sandbox> m_sandbox;
    std::unique_ptr<Session> m_session;
    CTarvikView* m_view { nullptr };
    ViewWidget* m_widget { nullptr };
    qreal m_ratio { 1 };
    quint64 m_timestamp { 0 };

    void Arrange()
    {
        m_view->m_beanA = 100;
        m_view->m_beanB = 800;
        m_view->m_walker = 400;
        m_view->m_mode = ModeIdle;
        m_view->Invalidate(true);
    }

    // A press, move or release at a point of the client area given in units, fractions and all,
    // as a screen of several pixels to the unit reports them to the window (which passes it on to
    // the widget rounded to whole units).
    void Send(QEvent::Type type, QPointF client)
    {
        QWidget* const frame = m_session->Window();
        QPointF const inWindow = m_widget->mapTo(frame, client + m_widget->contentsRect().topLeft());
        Qt::MouseButtons const buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, inWindow, frame->mapToGlobal(inWindow),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        event.setTimestamp(++m_timestamp);
        QCoreApplication::sendEvent(frame->windowHandle(), &event);
    }

    // The client point (in the widget's units, fractional) in the middle of device pixel `k` of
    // unit (x, y): the painter puts the client image's corner on the device pixel nearest the
    // client area's corner, and unit x covers pixels round(s x) .. round(s (x + 1)) - 1 from there.
    QPointF DevicePixelOf(int x, int y, int k = 0)
    {
        QWidget* const frame = m_session->Window();
        QPointF const corner = m_widget->mapTo(frame, QPointF(m_widget->contentsRect().topLeft()));
        auto const along = [&](int unit, qreal start) {
            qreal const device = std::round(start * m_ratio) + DeviceOf(unit, m_ratio) + k + 0.5;
            return device / m_ratio - start;
        };
        return QPointF(along(x, corner.x()), along(y, corner.y()));
    }

    // What the scene looks like for the view's world, at the view's size, dpi and scale.
    PixelImage Expected()
    {
        return RenderScene(*m_view, m_view->Client().Width(), m_view->Client().Height(), m_view->Client().DpiY(),
            m_view->Client().Scale());
    }

    // Empty when the screen shows the scene as rendered, else how it differs.
    QString DifferenceFromTheRenderedScene()
    {
        QImage shown = Shown(m_view);
        PixelImage const expected = Expected();
        if (shown.size() != QSize(expected.Width(), expected.Height()))
            return QStringLiteral("%1 x %2 shown").arg(shown.width()).arg(shown.height());
        int differing = 0;
        QPoint first;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != expected.Pixel(x, y) && differing++ == 0)
                    first = QPoint(x, y);
        if (differing == 0)
            return {};
        return QStringLiteral("%1 pixels differ, the first at %2, %3").arg(differing).arg(first.x()).arg(first.y());
    }

private slots:
    void initTestCase()
    {
        m_ratio = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        QVERIFY(m_ratio > 1);
    }

    void init()
    {
        m_sandbox = std::make_unique<Sandbox>();
        m_session = std::make_unique<Session>();
        QVERIFY(m_session->Start());
        m_view = m_session->View();
        m_widget = m_session->Widget();
        QVERIFY(QTest::qWaitForWindowExposed(m_session->Window()));
        Arrange();
    }

    void cleanup()
    {
        m_session.reset();
        m_sandbox.reset();
    }

    // The scale is the ratio itself; point sizes stay at the desktop's own resolution in its
    // units, so texts grow by the scale alone.
    void theSceneIsDrawnAtTheRatio()
    {
        QCOMPARE(m_widget->devicePixelRatioF(), m_ratio);
        QCOMPARE(m_view->Client().Scale(), m_ratio);
        QCOMPARE(m_view->Client().DpiY(), kDefaultDpi);
        QCOMPARE(m_view->Client().Width(), m_widget->contentsRect().width());
        QCOMPARE(m_view->Client().Height(), m_widget->contentsRect().height());
        QCOMPARE(m_view->Client().Image().Width(), DeviceOf(m_widget->contentsRect().width(), m_ratio));
    }

    // The screen shows the scene's pixels one for one, after a full repaint and after a walker
    // band redraw, whole ratio or not.
    void theScreenShowsTheScenePixelForPixel()
    {
        QCOMPARE(DifferenceFromTheRenderedScene(), QString());
        Send(QEvent::MouseButtonPress, DevicePixelOf(ClientXOf(400), kShaftRow));
        QCOMPARE(m_view->m_mode, ModeDragWalker);
        Send(QEvent::MouseMove, DevicePixelOf(ClientXOf(650), kShaftRow));
        QCOMPARE(m_view->m_walker, 650);
        QCOMPARE(DifferenceFromTheRenderedScene(), QString());
        Send(QEvent::MouseButtonRelease, DevicePixelOf(ClientXOf(650), kShaftRow));
        m_view->m_mode = ModePlaying;
        m_view->Invalidate(true);
        QCOMPARE(DifferenceFromTheRenderedScene(), QString());
    }

    // Every tick of the ruler is the same whole number of device pixels wide, where the rounding
    // rule puts its column: nothing is averaged between pixels.
    void everyTickHasOneWidth()
    {
        QImage const shown = Shown(m_view);
        int const row = DeviceOf(kTickRow + 1, m_ratio);
        int const width = ThinLineWidth(m_ratio);
        QList<int> starts;
        QList<int> widths;
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, row) != qRgb(0, 0, 0))
                continue;
            if (!starts.isEmpty() && starts.last() + widths.last() == x) {
                ++widths.last();
            } else {
                starts.append(x);
                widths.append(1);
            }
        }
        QList<int> expectedStarts;
        for (int i = 0; i <= 100; ++i) {
            int const unit = kOriginX + kTickSpacing * i;
            auto const near = [unit](int column) { return unit >= column - 4 && unit <= column + 5; };
            if (near(ClientXOf(m_view->m_beanA)) || near(ClientXOf(m_view->m_beanB)) || std::abs(unit - ClientXOf(m_view->Threshold())) <= 1)
                continue; // under a bean or beside the red line
            expectedStarts.append(DeviceOf(unit, m_ratio));
        }
        QList<int> found;
        for (int i = 0; i < starts.size(); ++i) {
            if (expectedStarts.contains(starts[i])) {
                QCOMPARE(widths[i], width);
                found.append(starts[i]);
            }
        }
        QCOMPARE(found, expectedStarts);
    }

    // A pointer anywhere in a position's device pixels is that position: a bean dragged to the
    // first or the last device pixel of a column lands on that column's position, not a neighbour.
    void aDragLandsOnThePositionUnderThePointer()
    {
        Send(QEvent::MouseButtonPress, DevicePixelOf(ClientXOf(100), kBeanRow));
        QCOMPARE(m_view->m_mode, ModeDragBeanA);
        int const last = DeviceOf(ClientXOf(300) + 1, m_ratio) - DeviceOf(ClientXOf(300), m_ratio) - 1;
        for (int k : { 0, last }) {
            Send(QEvent::MouseMove, DevicePixelOf(ClientXOf(300), 150, k));
            QCOMPARE(m_view->m_beanA, 300);
        }
        Send(QEvent::MouseMove, DevicePixelOf(ClientXOf(300), 150, -1));
        QCOMPARE(m_view->m_beanA, 299);
        Send(QEvent::MouseMove, DevicePixelOf(ClientXOf(301), 150));
        QCOMPARE(m_view->m_beanA, 301);
        Send(QEvent::MouseButtonRelease, DevicePixelOf(ClientXOf(301), 150));
        QCOMPARE(m_view->m_mode, ModeIdle);
        // Just left of the client area is outside it.
        Send(QEvent::MouseButtonPress, DevicePixelOf(0, 25, -1));
        Send(QEvent::MouseButtonRelease, DevicePixelOf(0, 25, -1));
        QCOMPARE(m_view->m_mode, ModeIdle);
    }
};

QTEST_MAIN(ScaleTest)
#include "ScaleTest.moc"
