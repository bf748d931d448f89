// The view on a screen of more than one device pixel to the unit (QT_SCALE_FACTOR, as the test's
// environment sets it): the scene drawn at the next whole scale, shown pixel for pixel at a whole
// ratio and averaged down at a fractional one, and pointer positions back in units.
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
        QWidget* const frame = m_session->Frame();
        QPointF const inWindow = m_view->mapTo(frame, client + m_view->contentsRect().topLeft());
        Qt::MouseButtons const buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, inWindow, frame->mapToGlobal(inWindow),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        event.setTimestamp(++m_timestamp);
        QCoreApplication::sendEvent(frame->windowHandle(), &event);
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
        QVERIFY(QTest::qWaitForWindowExposed(m_session->Frame()));
        Arrange();
    }

    void cleanup()
    {
        m_session.reset();
        m_sandbox.reset();
    }

    // The scale is the next whole number at or above the ratio; point sizes stay at the desktop's
    // own resolution in its units, so texts grow by the scale alone.
    void theSceneIsDrawnAtTheNextWholeScale()
    {
        QCOMPARE(m_view->devicePixelRatioF(), m_ratio);
        QCOMPARE(m_view->Client().Scale(), static_cast<int>(std::ceil(m_ratio)));
        QCOMPARE(m_view->Client().DpiY(), kDefaultDpi);
        QCOMPARE(m_view->Client().Width(), m_view->contentsRect().width());
        QCOMPARE(m_view->Client().Height(), m_view->contentsRect().height());
        QImage const shown = Shown(m_view);
        QCOMPARE(shown.size(), (QSizeF(m_view->contentsRect().size()) * m_ratio).toSize());
    }

    // At a whole ratio the screen shows the scene's pixels one for one, after a full repaint and
    // after a walker band redraw.
    void aWholeRatioShowsTheScenePixelForPixel()
    {
        if (m_ratio != std::floor(m_ratio))
            QSKIP("a fractional ratio");
        QCOMPARE(DifferenceFromTheRenderedScene(), QString());
        Send(QEvent::MouseButtonPress, QPointF(ClientXOf(400) + 0.5, kShaftRow + 0.5));
        QCOMPARE(m_view->m_mode, ModeDragWalker);
        Send(QEvent::MouseMove, QPointF(ClientXOf(650) + 0.5, kShaftRow));
        QCOMPARE(m_view->m_walker, 650);
        QCOMPARE(DifferenceFromTheRenderedScene(), QString());
        Send(QEvent::MouseButtonRelease, QPointF(ClientXOf(650), kShaftRow));
        m_view->m_mode = ModePlaying;
        m_view->Invalidate(true);
        QCOMPARE(DifferenceFromTheRenderedScene(), QString());
    }

    // At a fractional ratio the scene, drawn at the next whole scale, is averaged down: every tick
    // of the ruler carries the same ink wherever it falls between device pixels.
    void aFractionalRatioGivesEveryTickTheSameWeight()
    {
        if (m_ratio == std::floor(m_ratio))
            QSKIP("a whole ratio");
        QImage const shown = Shown(m_view).convertToFormat(QImage::Format_Grayscale8);
        int const row = static_cast<int>(std::ceil(kTickRow * m_ratio));
        QVERIFY(std::floor((kTickRow + 2) * m_ratio) > row); // the row lies within rows 78..79
        QList<double> weights;
        for (int i = 0; i <= 100; ++i) {
            int const unit = kOriginX + kTickSpacing * i;
            auto const near = [unit](int column) { return unit >= column - 3 && unit <= column + 4; };
            if (near(ClientXOf(m_view->m_beanA)) || near(ClientXOf(m_view->m_beanB)) || unit == ClientXOf(m_view->Threshold()))
                continue; // under a bean or the red line
            double ink = 0;
            for (int x = static_cast<int>(std::floor((unit - 1) * m_ratio)); x <= static_cast<int>(std::ceil((unit + 2) * m_ratio)); ++x)
                ink += (255 - qGray(shown.pixel(x, row))) / 255.0;
            weights.append(ink);
        }
        auto const [lightest, darkest] = std::minmax_element(weights.begin(), weights.end());
        QVERIFY2(*darkest - *lightest < 0.05, qPrintable(QStringLiteral("tick ink from %1 to %2").arg(*lightest).arg(*darkest)));
        QVERIFY(std::abs(*lightest - m_ratio) < 0.05);
    }

    // A pointer position between units belongs to the unit it lies in: a bean dragged to a point
    // half a unit right of a position lands on that position, not the next.
    void aDragLandsOnThePositionUnderThePointer()
    {
        Send(QEvent::MouseButtonPress, QPointF(ClientXOf(100) + 0.75, kBeanRow + 0.5));
        QCOMPARE(m_view->m_mode, ModeDragBeanA);
        for (qreal const fraction : { 0.0, 0.5, 0.9 }) {
            Send(QEvent::MouseMove, QPointF(ClientXOf(300) + fraction, 150));
            QCOMPARE(m_view->m_beanA, 300);
        }
        Send(QEvent::MouseMove, QPointF(ClientXOf(300) - 0.25, 150));
        QCOMPARE(m_view->m_beanA, 299);
        Send(QEvent::MouseMove, QPointF(ClientXOf(301) + 0.5, 150));
        QCOMPARE(m_view->m_beanA, 301);
        Send(QEvent::MouseButtonRelease, QPointF(ClientXOf(301) + 0.5, 150));
        QCOMPARE(m_view->m_mode, ModeIdle);
        // Just left of the client area is outside it.
        Send(QEvent::MouseButtonPress, QPointF(-0.5, 25));
        Send(QEvent::MouseButtonRelease, QPointF(-0.5, 25));
        QCOMPARE(m_view->m_mode, ModeIdle);
    }
};

QTEST_MAIN(ScaleTest)
#include "ScaleTest.moc"
