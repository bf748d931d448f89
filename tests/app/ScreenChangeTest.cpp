// The frame moved to screens of other ratios and sizes (three-screens.json, Qt's offscreen
// platform): the scene follows each screen's scale, up to the largest at which the frame still
// fits there, and the frame takes its size at that scale.
#include "AppTesting.h"

#include "scene/Layout.h"

#include <QScreen>

using namespace tarvik;
using namespace tarvik::testing;

class ScreenChangeTest : public QObject {
    Q_OBJECT

private slots:
    void TheSceneFollowsTheScreenAndTheFrameFitsIt()
    {
        Sandbox sandbox;
        Session session;
        QVERIFY(session.Start());
        FrameWidget* const frame = session.Window();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        QCOMPARE(frame->screen()->name(), QStringLiteral("Plain"));
        QCOMPARE(session.View()->Client().Scale(), 1.0);
        struct Case {
            char const* screen;
            double scale;
        };
        Case const cases[] {
            // Twice as sharp, and room for the frame at twice the size.
            { "Sharp", 2.0 },
            // 900 x 600 at 1.5: the frame's 1000 units fit in 1350 pixels at 1.35 and no more.
            { "Small", 1.35 },
            { "Plain", 1.0 },
        };
        for (auto const& test : cases) {
            QScreen* screen = nullptr;
            for (QScreen* each : QGuiApplication::screens()) {
                if (each->name() == QLatin1String(test.screen))
                    screen = each;
            }
            QVERIFY(screen);
            frame->move(screen->availableGeometry().topLeft());
            QTRY_COMPARE(frame->screen(), screen);
            QTRY_COMPARE(session.View()->Client().Scale(), test.scale);
            // The frame's outer size, in the screen's device pixels, is its units at that scale.
            qreal const ratio = screen->devicePixelRatio();
            QRect const outer = frame->frameGeometry();
            QCOMPARE(qRound(outer.width() * ratio), DeviceOf(1000, test.scale));
            QVERIFY(screen->availableGeometry().contains(outer));
        }
    }
};

QTEST_MAIN(ScreenChangeTest)
#include "ScreenChangeTest.moc"
