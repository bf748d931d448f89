// The built program in a real X server of its own, bare and under real window managers: start,
// answer the boxes with the keyboard, read the frame's place and the screen, click "Go", leave
// with Alt+F4. Every wait is for a condition on the screen or in the X server, never a fixed
// time: the machines that run this are shared and loaded.
#include "scene/Layout.h"
#include "scene/Scene.h"
#include "scene/qt/QtText.h"
#include "tests/support/SceneInk.h"
#include "world/World.h"

#include <QtTest>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <optional>
#include <sys/stat.h>

using namespace tarvik;
using namespace tarvik::testing;

namespace {

constexpr QSize kScreen { 1280, 600 };
// Room for the frame at twice its size.
constexpr QSize kHighDpiScreen { 2560, 1200 };
// A common laptop screen, narrower than the frame at 1.5.
constexpr QSize kSmallScreen { 1366, 768 };
constexpr QRect kFrame { 0, 240, 1000, 240 };
constexpr int kEdgeWidth = 2;
constexpr int kDesktopTries = 3;
constexpr int kRuleRow = 80;
constexpr int kRuleEnd = 942;
constexpr int kMinimumRun = 500;
constexpr int kBeanRow = 79;
constexpr int kLineTop = 54;
constexpr int kLineBottom = 82;
constexpr int kShaftRow = 110;
constexpr QPoint kGo { 368, 25 };
// Bounds on waiting for something that should happen, generous for a loaded machine.
constexpr int kTimeoutMs = 60000;
constexpr int kToolTimeoutMs = 30000;
// How long a key press may take to show its effect before it is taken as lost and pressed again.
constexpr int kRetryMs = 3000;
constexpr int kPollMs = 50;

QString const kHelpTitle = QStringLiteral("Tarvik");
QString const kFrameTitle = QStringLiteral("Tarvik - 无标题");
QString const kNoWindowManager = QStringLiteral("none");

QString Tarvik() { return QString::fromLocal8Bit(qgetenv("TARVIK_BINARY")); }
QString BuildDir() { return QString::fromLocal8Bit(qgetenv("TARVIK_BUILD_DIR")); }
QString CMake() { return QString::fromLocal8Bit(qgetenv("TARVIK_CMAKE")); }

// Runs a tool to its end; its standard output, trimmed.
QString Run(QProcessEnvironment const& environment, QString const& program, QStringList const& arguments)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// A small file's text, trimmed; empty when it cannot be read.
QString ReadText(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).trimmed() : QString();
}

// Polls `condition` until it holds or the time is up.
template <typename Condition>
bool WaitFor(Condition condition, int timeoutMs = kTimeoutMs)
{
    QDeadlineTimer const deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(kPollMs);
    }
    return true;
}

// An X server of its own, with a window manager and a session bus when asked for. Everything it
// starts is stopped by process id when it goes, also when a check failed half-way.
class Desktop {
public:
    // `xftDpi`, when not 0, is the Xft.dpi resource of the X server, as a high-DPI desktop sets it.
    explicit Desktop(QString windowManager, QSize screen = kScreen, int xftDpi = 0)
        : m_windowManager(std::move(windowManager))
        , m_screen(screen)
        , m_xftDpi(xftDpi)
    {
    }
    Desktop(Desktop const&) = delete;
    Desktop& operator=(Desktop const&) = delete;
    ~Desktop() { Stop(); }

    // Empty when the desktop is up, else why not. Should a window manager still end at once on a
    // loaded machine, what is tested is the program on the desktop, so the desktop gets a few
    // tries, each logged.
    QString Start()
    {
        QString failure;
        for (int attempt = 0; attempt < kDesktopTries; ++attempt) {
            failure = StartOnce();
            if (failure.isEmpty())
                return {};
            qWarning("desktop, try %d: %s", attempt + 1, qPrintable(failure));
            Stop();
        }
        return failure;
    }

private:
    QString StartOnce()
    {
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        QDir(m_dir.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        m_environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("runtime")));
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.filePath(QStringLiteral("cache")));

        // Xvfb picks a free display itself and writes its number when it is ready. Without
        // -noreset it starts afresh whenever its last client leaves, as the probes below do, and a
        // window manager or the program connecting in that moment is turned away.
        QString const displayFile = m_dir.filePath(QStringLiteral("display"));
        QFile::remove(displayFile); // left by an earlier try
        m_xvfb.setProcessEnvironment(m_environment);
        m_xvfb.start(QStringLiteral("sh"), { QStringLiteral("-c"),
            QStringLiteral("exec Xvfb -displayfd 3 -screen 0 %1x%2x24 -nolisten tcp -noreset 3>\"$0\"").arg(m_screen.width()).arg(m_screen.height()),
            displayFile });
        if (!m_xvfb.waitForStarted())
            return QStringLiteral("Xvfb did not start");
        if (!WaitFor([&] { return QFileInfo(displayFile).size() > 0 || m_xvfb.state() == QProcess::NotRunning; })
            || m_xvfb.state() == QProcess::NotRunning)
            return QStringLiteral("Xvfb gave no display");
        QFile file(displayFile);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot read the display number");
        m_display = QLatin1Char(':') + QString::fromLatin1(file.readAll()).trimmed();
        m_environment.insert(QStringLiteral("DISPLAY"), m_display);
        if (!WaitFor([&] { return ServerAnswers() || m_xvfb.state() == QProcess::NotRunning; }) || !ServerAnswers())
            return QStringLiteral("Xvfb on %1 does not answer (%2)").arg(m_display, XvfbState());
        if (m_xftDpi > 0) {
            QString const resources = m_dir.filePath(QStringLiteral("resources"));
            QFile file(resources);
            if (!file.open(QIODevice::WriteOnly) || file.write(QStringLiteral("Xft.dpi: %1\n").arg(m_xftDpi).toLatin1()) < 0)
                return QStringLiteral("cannot write the X resources");
            file.close();
            Tool(QStringLiteral("xrdb"), { QStringLiteral("-nocpp"), QStringLiteral("-merge"), resources });
            if (!Tool(QStringLiteral("xrdb"), { QStringLiteral("-query") }).contains(QStringLiteral("Xft.dpi:\t%1").arg(m_xftDpi)))
                return QStringLiteral("xrdb did not set Xft.dpi");
        }
        if (m_windowManager == kNoWindowManager)
            return {};

        if (QStandardPaths::findExecutable(m_windowManager).isEmpty())
            return m_windowManager + QStringLiteral(" is not installed (scripts/install-deps installs it)");
        if (m_windowManager != QStringLiteral("openbox")) {
            // The GNOME and Xfce window managers want a session bus.
            QString const bus = Run(m_environment, QStringLiteral("dbus-daemon"),
                { QStringLiteral("--session"), QStringLiteral("--fork"), QStringLiteral("--print-address=1"), QStringLiteral("--print-pid=1") });
            QStringList const lines = bus.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (lines.size() != 2)
                return QStringLiteral("dbus-daemon did not start");
            m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), lines[0].trimmed());
            m_busPid = lines[1].trimmed().toLongLong();
        }
        QStringList arguments;
        if (m_windowManager == QStringLiteral("xfwm4"))
            arguments << QStringLiteral("--compositor=off");
        QString const log = m_dir.filePath(QStringLiteral("window-manager.log"));
        m_manager.setProcessEnvironment(m_environment);
        m_manager.setStandardOutputFile(QProcess::nullDevice());
        m_manager.setStandardErrorFile(log);
        m_manager.start(m_windowManager, arguments);
        if (!m_manager.waitForStarted())
            return m_windowManager + QStringLiteral(" did not start");
        // A window manager announces itself on the root window once it manages the screen.
        auto const managing = [&] {
            return Tool(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK") })
                .contains(QStringLiteral("window id"));
        };
        if (WaitFor([&] { return managing() || m_manager.state() == QProcess::NotRunning; }) && managing())
            return {};
        return QStringLiteral("%1 did not take the screen on %2 (%3; %4; it said: %5)")
            .arg(m_windowManager, m_display,
                m_manager.state() == QProcess::NotRunning ? QStringLiteral("it ended with status %1").arg(m_manager.exitCode())
                                                          : QStringLiteral("it still runs"),
                XvfbState(), ReadText(log));
    }

public:
    // Window manager, the services the bus started for it, the bus, the X server: each stopped
    // by its process id and waited for, so that nothing writes into the folder once it goes.
    void Stop()
    {
        Terminate(m_manager);
        if (m_busPid > 0) {
            for (qint64 service : BusServicePids())
                StopProcess(service);
            StopProcess(m_busPid);
            m_busPid = 0;
        }
        Terminate(m_xvfb);
    }

    bool HasWindowManager() const { return m_windowManager != kNoWindowManager; }
    QString Display() const { return m_display; }
    QProcessEnvironment Environment() const { return m_environment; }
    QString TempPath(QString const& name) const { return m_dir.filePath(name); }

    QString Tool(QString const& program, QStringList const& arguments) const { return Run(m_environment, program, arguments); }

    // The windows on screen whose title is exactly `title`.
    QStringList VisibleWindows(QString const& title) const
    {
        return Tool(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$') })
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Gives a window the keyboard, through the window manager when there is one.
    void Focus(QString const& window) const
    {
        Tool(QStringLiteral("xdotool"),
            { HasWindowManager() ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"), QStringLiteral("--sync"), window });
    }
    bool HasFocus(QString const& window) const
    {
        return Tool(QStringLiteral("xdotool"), { QStringLiteral("getwindowfocus") }).toULongLong() == window.toULongLong();
    }
    void Key(QString const& key) const { Tool(QStringLiteral("xdotool"), { QStringLiteral("key"), key }); }
    void Click(QPoint at) const
    {
        Tool(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                            QStringLiteral("click"), QStringLiteral("1") });
    }
    void Drag(QPoint from, QPoint to) const
    {
        Tool(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                                            QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                                            QString::number(to.x()), QString::number(to.y()), QStringLiteral("mouseup"),
                                            QStringLiteral("1") });
    }

    // A window's rectangle on the screen, without what the window manager put around it.
    std::optional<QRect> WindowRect(QString const& window) const
    {
        QString const info = Tool(QStringLiteral("xwininfo"), { QStringLiteral("-id"), window });
        auto value = [&](QString const& label) -> std::optional<int> {
            auto const match = QRegularExpression(QRegularExpression::escape(label) + QStringLiteral(":\\s*(-?\\d+)")).match(info);
            return match.hasMatch() ? std::optional<int>(match.captured(1).toInt()) : std::nullopt;
        };
        auto const x = value(QStringLiteral("Absolute upper-left X")), y = value(QStringLiteral("Absolute upper-left Y"));
        auto const width = value(QStringLiteral("Width")), height = value(QStringLiteral("Height"));
        if (!x || !y || !width || !height)
            return std::nullopt;
        return QRect(*x, *y, *width, *height);
    }

    // The decorations as the window manager reports them; nothing until it has.
    std::optional<QMargins> FrameExtents(QString const& window) const
    {
        QString const property = Tool(QStringLiteral("xprop"), { QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS") });
        auto const match = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(property);
        if (!match.hasMatch())
            return std::nullopt;
        return QMargins(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt(), match.captured(4).toInt());
    }

    // The window manager's frame: the ancestor of `window` that is a child of the root window.
    QString FrameWindowOf(QString const& window) const
    {
        QString current = window;
        for (int depth = 0; depth < 8; ++depth) {
            QString const tree = Tool(QStringLiteral("xwininfo"), { QStringLiteral("-tree"), QStringLiteral("-id"), current });
            auto const root = QRegularExpression(QStringLiteral("Root window id: (0x[0-9a-f]+)")).match(tree);
            auto const parent = QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-f]+)")).match(tree);
            if (!root.hasMatch() || !parent.hasMatch())
                return {};
            if (parent.captured(1) == root.captured(1))
                return current;
            current = parent.captured(1);
        }
        return {};
    }

    QImage Screenshot() const
    {
        QString const file = m_dir.filePath(QStringLiteral("screen.png"));
        QFile::remove(file);
        Tool(QStringLiteral("import"), { QStringLiteral("-window"), QStringLiteral("root"), file });
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

private:
    static void Terminate(QProcess& process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(kToolTimeoutMs)) {
            process.kill();
            process.waitForFinished();
        }
    }

    // A process that is not a child of this one: gone once it is no more or a zombie.
    static bool IsGone(qint64 pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        QByteArray const fields = stat.readAll();
        qsizetype const end = fields.lastIndexOf(')');
        return end < 0 || fields.mid(end + 2, 1) == "Z";
    }

    static void StopProcess(qint64 pid)
    {
        ::kill(static_cast<pid_t>(pid), SIGTERM);
        if (!WaitFor([&] { return IsGone(pid); }, kToolTimeoutMs)) {
            ::kill(static_cast<pid_t>(pid), SIGKILL);
            WaitFor([&] { return IsGone(pid); }, kToolTimeoutMs);
        }
    }

    // The processes of the services that the session bus started (xfwm4's settings daemon).
    QList<qint64> BusServicePids() const
    {
        auto ask = [&](QString const& method, QStringList const& arguments) {
            return Tool(QStringLiteral("dbus-send"), QStringList { QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                                         QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                         QStringLiteral("org.freedesktop.DBus.") + method }
                                                         + arguments);
        };
        QList<qint64> pids;
        auto names = QRegularExpression(QStringLiteral("string \"([^\":][^\"]*)\"")).globalMatch(ask(QStringLiteral("ListNames"), {}));
        while (names.hasNext()) {
            QString const name = names.next().captured(1);
            if (name == QStringLiteral("org.freedesktop.DBus"))
                continue;
            auto const pid = QRegularExpression(QStringLiteral("uint32 (\\d+)"))
                                 .match(ask(QStringLiteral("GetConnectionUnixProcessID"), { QStringLiteral("string:") + name }));
            if (pid.hasMatch() && !pids.contains(pid.captured(1).toLongLong()))
                pids.append(pid.captured(1).toLongLong());
        }
        return pids;
    }

    bool ServerAnswers() const
    {
        QProcess probe;
        probe.setProcessEnvironment(m_environment);
        probe.start(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK") });
        return probe.waitForFinished(kToolTimeoutMs) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    }

    QString XvfbState() const
    {
        return m_xvfb.state() == QProcess::NotRunning ? QStringLiteral("Xvfb ended with status %1").arg(m_xvfb.exitCode())
                                                      : QStringLiteral("Xvfb runs");
    }

    QString m_windowManager;
    QSize m_screen;
    int m_xftDpi { 0 };
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
    QProcess m_xvfb;
    QProcess m_manager;
    qint64 m_busPid { 0 };
    QString m_display;
};

// The program, run in its own folder (without solution.txt) on a desktop; killed if still
// running at the end of the test.
class Program {
public:
    Program(Desktop const& desktop, QStringList const& arguments, QProcessEnvironment environment,
        QString const& binary = Tarvik())
    {
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(desktop.TempPath(QString()));
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(binary, arguments);
    }
    Program(Desktop const& desktop, QStringList const& arguments)
        : Program(desktop, arguments, desktop.Environment())
    {
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    bool Started() { return m_process.waitForStarted(); }
    bool Running() const { return m_process.state() != QProcess::NotRunning; }
    bool Ended() const { return m_process.state() == QProcess::NotRunning; }
    bool EndedNormally(int status) const
    {
        return Ended() && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == status;
    }
    int ExitCode() const { return m_process.exitCode(); }

private:
    QProcess m_process;
};

// The client origin on screen, from the right end of the ruler's baseline (x 942, row 80, each
// unit `scale` pixels): the one long black run with white on either end, looked for inside the
// frame's own window only.
std::optional<QPoint> ClientOrigin(QImage const& screen, QRect const& within, double scale = 1)
{
    QRgb const black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    QRect const area = within.intersected(screen.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        for (int x = area.left(); x < area.right(); ++x) {
            run = screen.pixel(x, y) == black ? run + 1 : 0;
            if (run >= kMinimumRun && screen.pixel(x + 1, y) == white)
                return QPoint(x - DeviceOf(kRuleEnd + 1, scale) + 1, y - DeviceOf(kRuleRow, scale));
        }
    }
    return std::nullopt;
}

std::optional<int> WalkerShaft(QImage const& screen, QPoint origin)
{
    int const y = origin.y() + kShaftRow;
    if (y < 0 || y >= screen.height())
        return std::nullopt;
    for (int x = std::max(origin.x(), 0); x < origin.x() + kPositions + kOriginX + 2 && x + 1 < screen.width(); ++x) {
        if (screen.pixel(x, y) == qRgb(0, 0, 0) && screen.pixel(x + 1, y) == qRgb(0, 0, 0))
            return x - origin.x() - kOriginX;
    }
    return std::nullopt;
}

QByteArray Describe(std::optional<QRect> const& rect)
{
    if (!rect)
        return "nothing";
    return QStringLiteral("%1 x %2 at (%3, %4)").arg(rect->width()).arg(rect->height()).arg(rect->x()).arg(rect->y()).toUtf8();
}

// The red line stands at `line` from top to bottom, one pixel wide.
bool ShowsLine(QImage const& screen, QPoint origin, int line)
{
    int const x = origin.x() + ClientXOf(line);
    for (int y = kLineTop; y <= kLineBottom; ++y) {
        if (screen.pixel(x, origin.y() + y) != qRgb(255, 0, 0))
            return false;
    }
    return screen.pixel(x + 1, origin.y() + kLineTop) != qRgb(255, 0, 0);
}

}

class EndToEndTest : public QObject {
    Q_OBJECT

private:
    // Answers the boxes titled "Tarvik" with Enter, one after the other, until `done`. A key
    // pressed while a box is still settling can be lost on a loaded machine, so a box that stays
    // is pressed again; a late press may then answer the next box too, which is why this counts
    // no boxes. False when the time is up or the program ended first.
    template <typename Done>
    static bool AnswerBoxesUntil(Desktop const& desktop, Program const& program, Done done)
    {
        QDeadlineTimer const deadline(kTimeoutMs);
        while (!done()) {
            if (deadline.hasExpired() || program.Ended())
                return false;
            QStringList const boxes = desktop.VisibleWindows(kHelpTitle);
            if (boxes.isEmpty()) {
                QTest::qWait(kPollMs);
                continue;
            }
            QString const box = boxes.first();
            desktop.Focus(box);
            if (!desktop.HasFocus(box)) {
                QTest::qWait(kPollMs);
                continue;
            }
            desktop.Key(QStringLiteral("Return"));
            WaitFor([&] { return !desktop.VisibleWindows(kHelpTitle).contains(box) || done(); }, kRetryMs);
        }
        return true;
    }

    // Presses Alt+F4 on the frame until the program ends: false if it does not.
    static bool CloseWithAltF4(Desktop const& desktop, Program const& program, QString const& frame)
    {
        QDeadlineTimer const deadline(kTimeoutMs);
        while (!program.Ended() && !deadline.hasExpired()) {
            desktop.Focus(frame);
            if (!desktop.HasFocus(frame)) {
                QTest::qWait(kPollMs);
                continue;
            }
            desktop.Key(QStringLiteral("alt+F4"));
            WaitFor([&] { return program.Ended(); }, kRetryMs);
        }
        return program.Ended();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(Tarvik()).isExecutable(), "TARVIK_BINARY names the built program");
        // The scene as the program draws it, for comparison with the screen.
        InstallQtText();
    }

    void version()
    {
        QProcess tarvik;
        tarvik.start(Tarvik(), { QStringLiteral("--version") });
        QVERIFY(tarvik.waitForFinished(kTimeoutMs));
        QCOMPARE(QString::fromLocal8Bit(tarvik.readAllStandardOutput()).trimmed(), QStringLiteral("Tarvik 1.0 (1.0.0.1)"));
        tarvik.start(Tarvik(), { QStringLiteral("--no-such-option") });
        QVERIFY(tarvik.waitForFinished(kTimeoutMs));
        QCOMPARE(tarvik.exitCode(), 2);
        QVERIFY(tarvik.readAllStandardError().contains("no-such-option"));
        // Qt's own options are Qt's, whatever comes with them.
        tarvik.start(Tarvik(), { QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--version") });
        QVERIFY(tarvik.waitForFinished(kTimeoutMs));
        QCOMPARE(tarvik.exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(tarvik.readAllStandardOutput()).trimmed(), QStringLiteral("Tarvik 1.0 (1.0.0.1)"));
    }

    void playsAndQuits_data()
    {
        QTest::addColumn<QString>("windowManager");
        for (char const* manager : { "none", "metacity", "openbox", "xfwm4" })
            QTest::newRow(manager) << QString::fromLatin1(manager);
    }

    void playsAndQuits()
    {
        QFETCH(QString, windowManager);
        Desktop desktop(windowManager);
        QString const failure = desktop.Start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        Program tarvik(desktop, { QStringLiteral("--seed"), QStringLiteral("1") });
        QVERIFY(tarvik.Started());

        // The help box comes first, before the frame.
        QVERIFY(WaitFor([&] { return !desktop.VisibleWindows(kHelpTitle).isEmpty() || tarvik.Ended(); }));
        QVERIFY(desktop.VisibleWindows(kFrameTitle).isEmpty());
        // Then the missing-file box (no solution.txt here), also titled "Tarvik"; then the frame.
        QVERIFY(AnswerBoxesUntil(desktop, tarvik, [&] { return !desktop.VisibleWindows(kFrameTitle).isEmpty(); }));
        QString const frame = desktop.VisibleWindows(kFrameTitle).value(0);
        QVERIFY(!frame.isEmpty());

        // The outer rectangle, decorations included, once the window manager has framed it.
        auto outer = [&]() -> std::optional<QRect> {
            auto const client = desktop.WindowRect(frame);
            if (!client)
                return std::nullopt;
            if (!desktop.HasWindowManager())
                return client;
            auto const extents = desktop.FrameExtents(frame);
            return extents ? std::optional<QRect>(client->marginsAdded(*extents)) : std::nullopt;
        };
        WaitFor([&] { return outer() == kFrame; });
        auto const shown = outer();
        QVERIFY2(shown == kFrame, "outer frame " + Describe(shown));
        QString const frameWindow = desktop.FrameWindowOf(frame);
        QVERIFY(!frameWindow.isEmpty());
        auto const framed = desktop.WindowRect(frameWindow);
        QVERIFY(framed);
        // Some window managers (metacity) add invisible borders for resizing around what is seen.
        QVERIFY2(framed->contains(kFrame), "frame window " + Describe(framed));
        if (desktop.HasWindowManager())
            QVERIFY(frameWindow != frame);

        auto expected = std::make_unique<World>();
        expected->SeedGenerator(1);
        expected->InitWorld(nullptr);
        expected->LoadStrategyTable(nullptr, "");
        int const line = MidpointThreshold(expected->m_beanA, expected->m_beanB);

        // The first full paint: ruler, red line and walker where the seed puts them.
        QRect const client = desktop.WindowRect(frame).value_or(QRect());
        std::optional<QPoint> origin;
        QImage before;
        WaitFor([&] {
            before = desktop.Screenshot();
            origin = ClientOrigin(before, client);
            return origin && ShowsLine(before, *origin, line) && WalkerShaft(before, *origin) == expected->m_walker;
        });
        QVERIFY2(origin, "the ruler is on the screen");
        QVERIFY(ShowsLine(before, *origin, line));
        QCOMPARE(WalkerShaft(before, *origin), std::optional<int>(expected->m_walker));
        QVERIFY(client.contains(*origin + QPoint(kOriginX + kPositions, kShaftRow)));

        desktop.Click(*origin + kGo);
        std::optional<int> walker;
        WaitFor([&] {
            walker = WalkerShaft(desktop.Screenshot(), *origin);
            return walker && *walker != expected->m_walker;
        });
        QVERIFY(walker);
        QVERIFY2(*walker != expected->m_walker, "the walker moved");

        QVERIFY2(CloseWithAltF4(desktop, tarvik, frame), "Alt+F4 ends the program");
        QVERIFY(tarvik.EndedNormally(0));
    }

    // A desktop at 1.25, 1.5 or twice the resolution, by its Xft.dpi or by QT_SCALE_FACTOR: the
    // frame that many times as large in pixels, the scene exactly `render --scale` of the same
    // state with nothing in it meeting what it should not, and a drag that lands where the pointer
    // let go. On a screen too small for that the frame takes the largest scale `s` below the
    // screen's `ratio` at which it fits (1366 pixels wide for 1000 units: 1.366), draws the scene
    // at it, and lies whole on the screen with both ends of the ruler in reach.
    void atTheScreensScale_data()
    {
        QTest::addColumn<QString>("windowManager");
        QTest::addColumn<int>("xftDpi");
        QTest::addColumn<QString>("scaleFactor");
        QTest::addColumn<QSize>("screenSize");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("s");
        QTest::newRow("metacity, Xft.dpi 192") << QStringLiteral("metacity") << 192 << QString() << kHighDpiScreen << 2.0 << 2.0;
        QTest::newRow("openbox, Xft.dpi 192") << QStringLiteral("openbox") << 192 << QString() << kHighDpiScreen << 2.0 << 2.0;
        QTest::newRow("xfwm4, Xft.dpi 192") << QStringLiteral("xfwm4") << 192 << QString() << kHighDpiScreen << 2.0 << 2.0;
        QTest::newRow("metacity, QT_SCALE_FACTOR 2") << QStringLiteral("metacity") << 0 << QStringLiteral("2") << kHighDpiScreen << 2.0 << 2.0;
        QTest::newRow("metacity, Xft.dpi 120") << QStringLiteral("metacity") << 120 << QString() << kHighDpiScreen << 1.25 << 1.25;
        QTest::newRow("metacity, Xft.dpi 144") << QStringLiteral("metacity") << 144 << QString() << kHighDpiScreen << 1.5 << 1.5;
        QTest::newRow("metacity, QT_SCALE_FACTOR 1.25") << QStringLiteral("metacity") << 0 << QStringLiteral("1.25") << kHighDpiScreen << 1.25 << 1.25;
        QTest::newRow("openbox, QT_SCALE_FACTOR 1.5") << QStringLiteral("openbox") << 0 << QStringLiteral("1.5") << kHighDpiScreen << 1.5 << 1.5;
        QTest::newRow("metacity, QT_SCALE_FACTOR 1.5, 1366 x 768") << QStringLiteral("metacity") << 0 << QStringLiteral("1.5") << kSmallScreen << 1.5 << 1.366;
        QTest::newRow("openbox, Xft.dpi 144, 1366 x 768") << QStringLiteral("openbox") << 144 << QString() << kSmallScreen << 1.5 << 1.366;
    }

    void atTheScreensScale()
    {
        QFETCH(QString, windowManager);
        QFETCH(int, xftDpi);
        QFETCH(QString, scaleFactor);
        QFETCH(QSize, screenSize);
        QFETCH(double, ratio);
        QFETCH(double, s);
        Desktop desktop(windowManager, screenSize, xftDpi);
        QString const failure = desktop.Start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QProcessEnvironment environment = desktop.Environment();
        if (!scaleFactor.isEmpty())
            environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scaleFactor);
        Program tarvik(desktop, { QStringLiteral("--seed"), QStringLiteral("1") }, environment);
        QVERIFY(tarvik.Started());
        QVERIFY(AnswerBoxesUntil(desktop, tarvik, [&] { return !desktop.VisibleWindows(kFrameTitle).isEmpty(); }));
        QString const frame = desktop.VisibleWindows(kFrameTitle).value(0);
        QVERIFY(!frame.isEmpty());

        // 1000 x 240 at (0, 240) in the desktop's units: at 2, 2000 x 480 at (0, 480) in pixels. The
        // window is a whole number of units, so beside decorations that make no whole number of
        // units the outer frame comes out up to a unit short.
        QMargins extents;
        auto outer = [&]() -> std::optional<QRect> {
            auto const client = desktop.WindowRect(frame);
            auto const reported = desktop.FrameExtents(frame);
            if (!client || !reported)
                return std::nullopt;
            extents = *reported;
            return client->marginsAdded(extents);
        };
        // At a whole scale, exactly; at a fractional one Qt also rounds the window's device edges
        // from its units on its own, so the frame may come out up to two pixels short of the
        // design's size, never larger, at exactly its place (within a pixel below the screen's
        // ratio, where the place is no whole number of units).
        bool const whole = s == std::floor(s);
        bool const fitted = s != ratio;
        auto fittedSize = [&](int units, int decorations) {
            return qRound(std::floor((DeviceOf(units, s) - decorations) / ratio + 1.0 / 1024) * ratio) + decorations;
        };
        auto expectedFrame = [&] {
            return QRect(DeviceOf(kFrame.x(), s), DeviceOf(kFrame.y(), s), fittedSize(kFrame.width(), extents.left() + extents.right()),
                fittedSize(kFrame.height(), extents.top() + extents.bottom()));
        };
        auto near = [&](std::optional<QRect> const& frame) {
            QSize const design(DeviceOf(kFrame.width(), s), DeviceOf(kFrame.height(), s));
            QPoint const offset = frame ? frame->topLeft() - expectedFrame().topLeft() : QPoint();
            return frame && std::abs(offset.x()) <= (fitted ? 1 : 0) && std::abs(offset.y()) <= (fitted ? 1 : 0)
                && frame->width() <= design.width() && frame->height() <= design.height()
                && design.width() - frame->width() <= 2 && design.height() - frame->height() <= 2;
        };
        WaitFor([&] { return whole ? outer() == expectedFrame() : near(outer()); });
        auto const shown = outer();
        QByteArray const geometry = "outer frame " + Describe(shown)
            + QStringLiteral(", extents %1, %2, %3, %4").arg(extents.left()).arg(extents.right()).arg(extents.top()).arg(extents.bottom()).toUtf8();
        QVERIFY2(whole ? shown == expectedFrame() : near(shown), geometry);
        QVERIFY2(QRect(QPoint(0, 0), screenSize).contains(*shown), "the frame lies on the screen: " + geometry);
        double const slack = whole ? 1 : 2;
        QVERIFY(std::abs(shown->width() - s * kFrame.width()) <= slack && std::abs(shown->height() - s * kFrame.height()) <= slack);
        qInfo("%s: %s", QTest::currentDataTag(), geometry.constData());

        auto expected = std::make_unique<World>();
        expected->SeedGenerator(1);
        expected->InitWorld(nullptr);
        expected->LoadStrategyTable(nullptr, "");

        // The client area lies inside the view's edge, which runs round the window's bottom part.
        QRect const window = desktop.WindowRect(frame).value_or(QRect());
        std::optional<QPoint> origin;
        QImage screen;
        auto clientUnits = [&] {
            return QSize(UnitOf(window.right() + 1 - DeviceOf(kEdgeWidth, ratio) - origin->x(), s),
                UnitOf(window.bottom() + 1 - DeviceOf(kEdgeWidth, ratio) - origin->y(), s));
        };
        // Empty when the screen shows the scene of `world` at scale 2 pixel for pixel.
        auto difference = [&](World& world) -> QString {
            QSize const units = clientUnits();
            PixelImage const image = RenderScene(world, units.width(), units.height(), kDefaultDpi, s);
            int differing = 0;
            QPoint first;
            for (int y = 0; y < image.Height(); ++y)
                for (int x = 0; x < image.Width(); ++x)
                    if (screen.pixel(*origin + QPoint(x, y)) != image.Pixel(x, y) && differing++ == 0)
                        first = QPoint(x, y);
            return differing == 0 ? QString() : QStringLiteral("%1 pixels of %2 x %3 differ, the first at %4, %5")
                .arg(differing).arg(image.Width()).arg(image.Height()).arg(first.x()).arg(first.y());
        };
        WaitFor([&] {
            screen = desktop.Screenshot();
            origin = ClientOrigin(screen, window, s);
            return origin && difference(*expected).isEmpty();
        });
        QVERIFY2(origin, "the ruler is on the screen");
        QCOMPARE(origin->x(), window.x() + DeviceOf(kEdgeWidth, ratio));
        QCOMPARE(difference(*expected), QString());
        QSize const units = clientUnits();
        QVERIFY2(units.height() > kBandCentreY + kBandPenWidth / 2, qPrintable(QStringLiteral("client area %1 x %2 units").arg(units.width()).arg(units.height())));
        {
            TextRecorder recorder;
            PixelImage const image = RenderScene(*expected, units.width(), units.height(), kDefaultDpi, s);
            std::vector<std::string> const faults = Overlaps(recorder.Texts(), image, image.Rect(), s);
            QVERIFY2(faults.empty(), faults.empty() ? "" : faults.front().c_str());
        }

        // Bean A taken at its middle and let go on the last pixel of another position's column,
        // which is still that position.
        int const target = expected->m_beanA < kPositions / 2 ? expected->m_beanA + 300 : expected->m_beanA - 300;
        QVERIFY(std::abs(expected->m_beanA - expected->m_beanB) > 6 && std::abs(target - expected->m_beanB) > 6);
        desktop.Drag(*origin + QPoint(DeviceOf(ClientXOf(expected->m_beanA) + 1, s) - 1, DeviceOf(kBeanRow + 1, s) - 1),
            *origin + QPoint(DeviceOf(ClientXOf(target) + 1, s) - 1, DeviceOf(kShaftRow, s)));
        expected->m_beanA = target;
        WaitFor([&] {
            screen = desktop.Screenshot();
            return difference(*expected).isEmpty();
        });
        QCOMPARE(difference(*expected), QString());

        // Then to the ruler's last position, on its column's last pixel: the right end is in reach.
        int const last = kPositions - 1;
        QVERIFY(std::abs(last - expected->m_beanB) > 6);
        QPoint const lastPixel = *origin + QPoint(DeviceOf(ClientXOf(last) + 1, s) - 1, DeviceOf(kShaftRow, s));
        QVERIFY2(QRect(QPoint(0, 0), screenSize).contains(lastPixel), "the ruler's right end is on the screen");
        desktop.Drag(*origin + QPoint(DeviceOf(ClientXOf(target) + 1, s) - 1, DeviceOf(kBeanRow + 1, s) - 1), lastPixel);
        expected->m_beanA = last;
        WaitFor([&] {
            screen = desktop.Screenshot();
            return difference(*expected).isEmpty();
        });
        QCOMPARE(difference(*expected), QString());

        QVERIFY2(CloseWithAltF4(desktop, tarvik, frame), "Alt+F4 ends the program");
        QVERIFY(tarvik.EndedNormally(0));
    }

    // -platform and -display reach Qt: the program comes up on the display named, whatever the
    // environment says.
    void qtOptionsReachQt()
    {
        Desktop desktop(kNoWindowManager);
        QString const failure = desktop.Start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QProcessEnvironment environment = desktop.Environment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        Program tarvik(desktop,
            { QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--seed"), QStringLiteral("1"),
                QStringLiteral("-display"), desktop.Display() },
            environment);
        QVERIFY(tarvik.Started());
        QVERIFY(WaitFor([&] { return !desktop.VisibleWindows(kHelpTitle).isEmpty() || tarvik.Ended(); }));
        QVERIFY(tarvik.Running());
    }

    void aFileThatCannotBeOpenedEndsTheStart()
    {
        Desktop desktop(kNoWindowManager);
        QString const failure = desktop.Start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        Program tarvik(desktop, { desktop.TempPath(QStringLiteral("absent.txt")) });
        QVERIFY(tarvik.Started());
        QVERIFY(WaitFor([&] { return !desktop.VisibleWindows(kHelpTitle).isEmpty() || tarvik.Ended(); }));
        AnswerBoxesUntil(desktop, tarvik, [&] { return tarvik.Ended(); });
        QVERIFY(WaitFor([&] { return tarvik.Ended(); }));
        QVERIFY(tarvik.ExitCode() != 0);
        QVERIFY(desktop.VisibleWindows(kFrameTitle).isEmpty());
    }

    // A FIFO would keep open() waiting for a writer: it is refused at once with the box that a
    // folder gets, and the program ends when the box is answered.
    void aFifoIsRefusedAtOnce()
    {
        Desktop desktop(kNoWindowManager);
        QString const failure = desktop.Start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QString const fifo = desktop.TempPath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        Program tarvik(desktop, { fifo });
        QVERIFY(tarvik.Started());
        QVERIFY(WaitFor([&] { return !desktop.VisibleWindows(kHelpTitle).isEmpty() || tarvik.Ended(); }));
        QVERIFY2(tarvik.Running(), "the box is up");
        QElapsedTimer answered;
        QVERIFY(AnswerBoxesUntil(desktop, tarvik, [&] {
            if (!answered.isValid() && desktop.VisibleWindows(kHelpTitle).isEmpty())
                answered.start();
            return tarvik.Ended();
        }));
        qInfo("the program ended %lld ms after its box closed", answered.isValid() ? answered.elapsed() : 0LL);
        QVERIFY(tarvik.EndedNormally(1));
        QVERIFY(desktop.VisibleWindows(kFrameTitle).isEmpty());
    }

    // Installed under a prefix of its own and started from a folder without solution.txt, the
    // program reads the table installed with it: no missing-file box, the red line of that table.
    void anInstalledProgramUsesItsOwnTable()
    {
        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        QProcess install;
        install.setProcessChannelMode(QProcess::ForwardedChannels);
        install.start(CMake(), { QStringLiteral("--install"), BuildDir(), QStringLiteral("--prefix"), prefix.path() });
        QVERIFY(install.waitForFinished(kTimeoutMs));
        QCOMPARE(install.exitCode(), 0);
        QString const table = prefix.filePath(QStringLiteral("share/tarvik/solution.txt"));
        QString const binary = prefix.filePath(QStringLiteral("bin/tarvik"));
        QVERIFY(QFileInfo(table).isFile());

        auto expected = std::make_unique<World>();
        expected->SeedGenerator(1);
        expected->InitWorld(nullptr);
        expected->LoadStrategyTable(nullptr, QFile::encodeName(table).constData());
        int const line = expected->Threshold();
        QVERIFY2(line != MidpointThreshold(expected->m_beanA, expected->m_beanB), "the test tells the tables apart");

        Desktop desktop(kNoWindowManager);
        QString const failure = desktop.Start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(!QFileInfo::exists(desktop.TempPath(QStringLiteral("solution.txt"))));
        Program tarvik(desktop, { QStringLiteral("--seed"), QStringLiteral("1") }, desktop.Environment(), binary);
        QVERIFY(tarvik.Started());
        // The help box, then at once the frame: a missing-file box would come between, before it.
        QVERIFY(WaitFor([&] { return !desktop.VisibleWindows(kHelpTitle).isEmpty() || tarvik.Ended(); }));
        QString const help = desktop.VisibleWindows(kHelpTitle).value(0);
        QVERIFY(!help.isEmpty());
        QString other;
        QVERIFY(AnswerBoxesUntil(desktop, tarvik, [&] {
            for (QString const& box : desktop.VisibleWindows(kHelpTitle))
                if (box != help)
                    other = box;
            return !other.isEmpty() || !desktop.VisibleWindows(kFrameTitle).isEmpty();
        }));
        QVERIFY2(other.isEmpty(), "no second box");
        QString const frame = desktop.VisibleWindows(kFrameTitle).value(0);
        QRect const client = desktop.WindowRect(frame).value_or(QRect());
        std::optional<QPoint> origin;
        WaitFor([&] {
            QImage const screen = desktop.Screenshot();
            origin = ClientOrigin(screen, client);
            return origin && ShowsLine(screen, *origin, line);
        });
        QVERIFY2(origin, "the ruler is on the screen");
        QVERIFY2(ShowsLine(desktop.Screenshot(), *origin, line), "the installed table's red line");
        QVERIFY(CloseWithAltF4(desktop, tarvik, frame));
    }
};

// A QGuiApplication (on the offscreen platform) for the scene's texts.
QTEST_MAIN(EndToEndTest)
#include "EndToEndTest.moc"
