/*
 * Starts the application and checks what the user meets before the frame shows, and which world
 * the view begins with. The first test runs InitInstance with its real message boxes: a timer
 * answers each box from inside that call and records what it saw, and the checks come after. The
 * other two tests go through a Session, which records its messages instead. Expected beans and
 * walker come from a separate World given the same seed, so no positions are written down here.
 */
#include "AppTesting.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <ctime>

using namespace tarvik;
using namespace tarvik::testing;

// The real boxes, answered by a timer while they wait for the user.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void helpBoxComesBeforeTheFrame()
    {
        Sandbox sandbox;
        CTarvikApp app;
        struct Seen {
            QString caption;
            QString text;
            int buttons { 0 };
            bool frameVisible { true };
        };
        QList<Seen> seen;
        std::time_t helpClosedAt = 0;
        QTimer answer;
        // InitInstance waits inside each box, but the box's own event loop still runs this timer,
        // so the box can be answered from within the call.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            bool frameVisible = false;
            for (auto* widget : QApplication::topLevelWidgets())
                frameVisible = frameVisible || (dynamic_cast<FrameWidget*>(widget) && widget->isVisible());
            // Recorded before the click, because the click closes the box and lets the start go
            // on.
            seen.append({ box->windowTitle(), box->text(), static_cast<int>(box->buttons().size()), frameVisible });
            if (seen.size() == 1)
                helpClosedAt = std::time(nullptr);
            box->button(QMessageBox::Ok)->click();
        });
        answer.start(20);
        QVERIFY(app.InitInstance());
        std::time_t const returnedAt = std::time(nullptr);
        answer.stop();

        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0].caption, QStringLiteral("Tarvik"));
        QCOMPARE(seen[0].text, QString::fromStdString(HelpText()));
        QCOMPARE(seen[0].buttons, 1);
        QVERIFY(!seen[0].frameVisible);
        // The missing-file box, while the frame is still hidden.
        QCOMPARE(seen[1].caption, QStringLiteral("Tarvik"));
        QCOMPARE(seen[1].text, QString::fromStdString(MissingFileMessage()));
        QVERIFY(!seen[1].frameVisible);
        QVERIFY(WidgetOf(app.MainWindow())->isVisible());

        // The beans come from the clock read after the help box closed.
        auto* view = static_cast<CTarvikView*>(app.MainWindow()->GetActiveView());
        bool matched = false;
        // The clock counts whole seconds and may turn over between the click and the seeding, so
        // each second in the range is tried: closed at 100 and returned at 102 tries 100, 101 and
        // 102.
        for (std::time_t second = helpClosedAt; second <= returnedAt && !matched; ++second) {
            auto world = std::make_unique<World>();
            world->SeedGenerator(static_cast<std::uint32_t>(second));
            world->InitWorld(nullptr);
            matched = world->m_beanA == view->m_beanA && world->m_beanB == view->m_beanB && world->m_walker == view->m_walker;
        }
        QVERIFY(matched);
        QCOMPARE(view->m_mode, ModeIdle);
        QCOMPARE(view->m_speed, kStartSpeed);
        WidgetOf(app.MainWindow())->close();
        app.ExitInstance();
    }

    void seedOptionGivesTheSameBeans()
    {
        Sandbox sandbox;
        Session session(12345);
        QVERIFY(session.Start());
        auto world = std::make_unique<World>();
        world->SeedGenerator(12345);
        world->InitWorld(nullptr);
        QCOMPARE(session.View()->m_beanA, world->m_beanA);
        QCOMPARE(session.View()->m_beanB, world->m_beanB);
        QCOMPARE(session.View()->m_walker, world->m_walker);
        // This sandbox was given no solution file, so the missing-file message follows the help
        // text.
        QCOMPARE(session.Prompts().messages.size(), 2);
    }

    void solutionFileInTheCurrentFolderIsRead()
    {
        Sandbox sandbox;
        QFile solution(sandbox.Path(QStringLiteral("solution.txt")));
        QVERIFY(solution.open(QIODevice::WriteOnly));
        for (int row = 1; row < kPositions; ++row)
            solution.write(QByteArray(row, '0') + '\n');
        solution.close();
        Session session;
        QVERIFY(session.Start());
        // Only the help box: the file was there.
        QCOMPARE(session.Prompts().messages.size(), 1);
        // The file holds nothing but zeros, so the 700 for two equal positions below cannot have
        // been read from it.
        QCOMPARE(session.View()->m_threshold[500][700], 0);
        QCOMPARE(session.View()->m_threshold[700][700], 700);
    }
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
