// The built program in a real X server of its own: start, answer both boxes with the keyboard,
// click "Go", read the screen, leave with Alt+F4.
#include "world/World.h"

#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

#include <optional>

using namespace tarvik;

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 600;
constexpr int kRuleRow = 80;
constexpr int kRuleEnd = 942;
constexpr int kMinimumRun = 500;
constexpr int kLineTop = 54;
constexpr int kLineBottom = 82;
constexpr int kShaftRow = 110;
constexpr QPoint kGo { 368, 25 };
constexpr int kTimeoutMs = 15000;
constexpr int kRetryMs = 2500;

QString Tarvik() { return QString::fromLocal8Bit(qgetenv("TARVIK_BINARY")); }

}

class EndToEndTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QProcess m_xvfb;
    QString m_display;

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return environment;
    }

    QString Run(QString const& program, QStringList const& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.start(program, arguments);
        if (!process.waitForFinished(kTimeoutMs)) {
            process.kill();
            process.waitForFinished();
        }
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }

    // The windows on screen whose title is exactly `title`.
    QStringList VisibleWindows(QString const& title)
    {
        QString const found = Run(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$') });
        return found.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString WaitForWindow(QString const& title)
    {
        QDeadlineTimer deadline(kTimeoutMs);
        while (!deadline.hasExpired()) {
            QStringList const windows = VisibleWindows(title);
            if (!windows.isEmpty())
                return windows.first();
            QTest::qWait(50);
        }
        return {};
    }

    // Gives a box the keyboard and presses Enter; returns when it has gone.
    bool AnswerBox(QString const& title)
    {
        QString const box = WaitForWindow(title);
        if (box.isEmpty())
            return false;
        // A key pressed while the box is still settling can be lost on a loaded machine: press
        // again, slowly enough that a late first press cannot also answer the next box.
        QDeadlineTimer deadline(kTimeoutMs);
        while (!deadline.hasExpired() && VisibleWindows(title).contains(box)) {
            Run(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("--sync"), box });
            Run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
            QDeadlineTimer const settle(kRetryMs);
            while (!settle.hasExpired() && VisibleWindows(title).contains(box))
                QTest::qWait(50);
        }
        return !VisibleWindows(title).contains(box);
    }

    QImage Screenshot()
    {
        QString const file = m_dir.filePath(QStringLiteral("screen.png"));
        QFile::remove(file);
        Run(QStringLiteral("import"), { QStringLiteral("-window"), QStringLiteral("root"), file });
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

    // The client origin on screen, from the right end of the ruler's baseline (x 942, row 80): the
    // one long black run with white on either end (the bare root window is black too; the beans
    // break the line).
    static std::optional<QPoint> ClientOrigin(QImage const& screen)
    {
        QRgb const black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
        for (int y = 0; y < screen.height(); ++y) {
            int run = 0;
            for (int x = 0; x + 1 < screen.width(); ++x) {
                run = screen.pixel(x, y) == black ? run + 1 : 0;
                if (run >= kMinimumRun && screen.pixel(x + 1, y) == white)
                    return QPoint(x - kRuleEnd, y - kRuleRow);
            }
        }
        return std::nullopt;
    }

    static std::optional<int> WalkerShaft(QImage const& screen, QPoint origin)
    {
        for (int x = origin.x(); x < origin.x() + kPositions + kOriginX + 2; ++x) {
            if (screen.pixel(x, origin.y() + kShaftRow) == qRgb(0, 0, 0) && screen.pixel(x + 1, origin.y() + kShaftRow) == qRgb(0, 0, 0))
                return x - origin.x() - kOriginX;
        }
        return std::nullopt;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(QFileInfo(Tarvik()).isExecutable(), "TARVIK_BINARY names the built program");
        // Xvfb picks a free display itself and writes its number when it is ready.
        QString const displayFile = m_dir.filePath(QStringLiteral("display"));
        m_xvfb.start(QStringLiteral("sh"), { QStringLiteral("-c"),
            QStringLiteral("exec Xvfb -displayfd 3 -screen 0 %1x%2x24 -nolisten tcp 3>\"$0\"").arg(kScreenWidth).arg(kScreenHeight),
            displayFile });
        QVERIFY(m_xvfb.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(displayFile).size() > 0, kTimeoutMs);
        QFile file(displayFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_display = QLatin1Char(':') + QString::fromLatin1(file.readAll()).trimmed();
    }

    void cleanupTestCase()
    {
        m_xvfb.terminate();
        m_xvfb.waitForFinished(5000);
    }

    void version()
    {
        QProcess tarvik;
        tarvik.start(Tarvik(), { QStringLiteral("--version") });
        QVERIFY(tarvik.waitForFinished(kTimeoutMs));
        QCOMPARE(QString::fromLocal8Bit(tarvik.readAllStandardOutput()).trimmed(), QStringLiteral("Tarvik 1.0.0.1"));
        tarvik.start(Tarvik(), { QStringLiteral("--no-such-option") });
        QVERIFY(tarvik.waitForFinished(kTimeoutMs));
        QCOMPARE(tarvik.exitCode(), 2);
        QVERIFY(tarvik.readAllStandardError().contains("no-such-option"));
    }

    void playsAndQuits()
    {
        QProcess tarvik;
        tarvik.setProcessEnvironment(Environment());
        tarvik.setWorkingDirectory(m_dir.path());
        tarvik.start(Tarvik(), { QStringLiteral("--seed"), QStringLiteral("1") });
        QVERIFY(tarvik.waitForStarted());
        auto stop = qScopeGuard([&] {
            if (tarvik.state() != QProcess::NotRunning) {
                tarvik.kill();
                tarvik.waitForFinished();
            }
        });

        // The help box, then the missing-file box (no solution.txt here), both titled "Tarvik".
        QVERIFY(AnswerBox(QStringLiteral("Tarvik")));
        QVERIFY(AnswerBox(QStringLiteral("Tarvik")));
        QString const frame = WaitForWindow(QStringLiteral("Tarvik - 无标题"));
        QVERIFY(!frame.isEmpty());
        QTest::qWait(300);

        auto expected = std::make_unique<World>();
        expected->SeedGenerator(1);
        expected->InitWorld(nullptr);
        expected->LoadStrategyTable(nullptr, "");
        int const line = MidpointThreshold(expected->m_beanA, expected->m_beanB);

        QImage const before = Screenshot();
        auto const origin = ClientOrigin(before);
        QVERIFY2(origin, "the ruler is on the screen");
        for (int y = kLineTop; y <= kLineBottom; ++y)
            QCOMPARE(before.pixel(origin->x() + ClientXOf(line), origin->y() + y), qRgb(255, 0, 0));
        QVERIFY(before.pixel(origin->x() + ClientXOf(line) + 1, origin->y() + kLineTop) != qRgb(255, 0, 0));
        QCOMPARE(WalkerShaft(before, *origin), std::optional<int>(expected->m_walker));

        Run(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QString::number(origin->x() + kGo.x()),
            QString::number(origin->y() + kGo.y()), QStringLiteral("click"), QStringLiteral("1") });
        QTest::qWait(500);
        QImage const after = Screenshot();
        auto const walker = WalkerShaft(after, *origin);
        QVERIFY(walker);
        QVERIFY2(*walker != expected->m_walker, "the walker moved");

        Run(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("--sync"), frame });
        Run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("alt+F4") });
        QVERIFY(tarvik.waitForFinished(kTimeoutMs));
        QCOMPARE(tarvik.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tarvik.exitCode(), 0);
    }

    void aFileThatCannotBeOpenedEndsTheStart()
    {
        QProcess tarvik;
        tarvik.setProcessEnvironment(Environment());
        tarvik.setWorkingDirectory(m_dir.path());
        tarvik.start(Tarvik(), { m_dir.filePath(QStringLiteral("absent.txt")) });
        QVERIFY(tarvik.waitForStarted());
        QVERIFY(AnswerBox(QStringLiteral("Tarvik")));
        QVERIFY(tarvik.waitForFinished(kTimeoutMs));
        QVERIFY(tarvik.exitCode() != 0);
    }
};

QTEST_GUILESS_MAIN(EndToEndTest)
#include "EndToEndTest.moc"
