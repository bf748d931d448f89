#include "app/framework/qt/FrameWidget.h"

#include "app/framework/qt/Application.h"
#include "app/framework/qt/ViewWidget.h"
#include "res/Resource.h"
#include "res/Resources.h"

#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace tarvik {

namespace {

// Sizes within this of a whole number of units are that number: ratios are floating point.
constexpr qreal kWholeUnitTolerance = 1.0 / 1024;

// A length in whole units, rounded down.
int WholeUnits(qreal length)
{
    return static_cast<int>(std::floor(length + kWholeUnitTolerance));
}

Qt::WindowFlags WindowFlagsOf(std::uint32_t style)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if ((style & kStyleCaption) == kStyleCaption)
        flags |= Qt::WindowTitleHint;
    // A frame can always be closed from the keyboard (Alt+F4). Window managers on X11 honour the
    // key only for windows whose hints allow closing, and Qt allows it with the close button: so
    // the close button comes with every frame, where the window manager shows one at all.
    flags |= Qt::WindowCloseButtonHint;
    // The other buttons of the caption come with the system menu only.
    if (style & kStyleSysMenu) {
        flags |= Qt::WindowSystemMenuHint;
        if (style & kStyleMinimizeBox)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style & kStyleMaximizeBox)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

// Qt has no size of its own for a frame: where the frame leaves its geometry to the system, this.
constexpr int kDefaultWidth = 1000;
constexpr int kDefaultHeight = 240;

int OrDefault(int value, int fallback)
{
    return value == kUseDefault ? fallback : value;
}

// The largest scale up to the screen's at which `units` fit in `room` (device-independent
// pixels) on a screen of `ratio` device pixels to the unit.
double FittingScale(CreateStruct const& units, QSizeF room, qreal ratio)
{
    return ScaleFitting(SceneScaleFor(ratio), units, WholeUnits(room.width() * ratio), WholeUnits(room.height() * ratio));
}

}

FrameWidget::FrameWidget(FrameWindow& frame)
    : FramePeer(frame)
{
    // Alt+F4 closes the frame also where no window manager binds it.
    auto* close = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    close->setContext(Qt::WindowShortcut);
    QObject::connect(close, &QShortcut::activated, this, [this] { this->close(); });
}

FrameWidget::~FrameWidget()
{
    // The view's widget belongs to its view, which outlives this window.
    if (QWidget* view = takeCentralWidget())
        view->setParent(nullptr);
}

std::unique_ptr<FramePeer> MakeFramePeer(FrameWindow& frame)
{
    return std::make_unique<FrameWidget>(frame);
}

FrameWidget* WidgetOf(FrameWindow* frame)
{
    return frame ? static_cast<FrameWidget*>(&frame->Peer()) : nullptr;
}

bool FrameWidget::Create(int resourceId, CreateStruct const& cs, View& view)
{
    m_units = cs;
    m_units.x = OrDefault(cs.x, 0);
    m_units.y = OrDefault(cs.y, 0);
    m_units.cx = OrDefault(cs.cx, kDefaultWidth);
    m_units.cy = OrDefault(cs.cy, kDefaultHeight);
    setWindowIcon(QtApplication::LoadIcon(resourceId));
    setWindowFlags(WindowFlagsOf(cs.style));
    SetTitle(cs.name);
    // The frame keeps its size in the scene's units, as large as the scene at the screen's scale,
    // unless that would not fit on the screen: then at the largest scale that does. Its corner
    // counts from the desktop's.
    QRect const available = screen()->availableGeometry();
    double const scale = FittingScale(m_units, QSizeF(available.x() + available.width(), available.y() + available.height()),
        devicePixelRatioF());
    m_created = ScaledBy(m_units, scale);
    move(UnitsOfCorner());
    resize(UnitsOfSize());
    if (!(cs.style & kStyleThickFrame))
        setFixedSize(UnitsOfSize());
    BuildMenu();
    BuildAccelerators();
    view.LimitScale(scale);
    setCentralWidget(WidgetOf(&view));
    return view.OnCreate();
}

void FrameWidget::SetTitle(std::string const& title)
{
    // Qt reads "[*]" in a title as the place of the modified mark; "[*][*]" shows it as it is.
    setWindowTitle(QString::fromStdString(title).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

QAction* FrameWidget::FindAction(int id) const
{
    for (auto* action : m_actions) {
        if (action->data().toInt() == id)
            return action;
    }
    return nullptr;
}

void FrameWidget::BuildMenu()
{
    for (auto const& shown : Shown().Menus()) {
        QMenu* menu = menuBar()->addMenu(QString::fromStdString(shown.text));
        for (auto const& item : shown.items) {
            QAction* action = item.id == 0 ? menu->addSeparator() : menu->addAction(QString());
            int const id = item.id;
            action->setData(id);
            if (id != 0)
                QObject::connect(action, &QAction::triggered, this, [this, id] { Shown().RouteCommand(id); });
            m_actions.push_back(action);
        }
        QObject::connect(menu, &QMenu::aboutToShow, this, [this] { Shown().UpdateMenus(); });
    }
}

void FrameWidget::BuildAccelerators()
{
    for (auto const& accelerator : res::MainAccelerators()) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromUtf8(accelerator.key)), this);
        shortcut->setContext(Qt::WindowShortcut);
        int const id = accelerator.command;
        QObject::connect(shortcut, &QShortcut::activated, this, [this, id] { Shown().RouteCommand(id); });
    }
}

// Qt shows an item's keys from its shortcut, in a column of their own, and screen readers then hear
// the name without the keys, which they are told apart. The frame's accelerators carry out the
// keys; the item's own shortcut works only inside its open menu, so no key runs twice.
void FrameWidget::UpdateMenus()
{
    std::size_t index = 0;
    for (auto const& menu : Shown().Menus()) {
        for (auto const& item : menu.items) {
            QAction& action = *m_actions[index++];
            if (item.id == 0)
                continue;
            action.setText(QString::fromStdString(item.text));
            action.setShortcut(QKeySequence(QString::fromStdString(item.keys)));
            action.setShortcutContext(Qt::WidgetShortcut);
            action.setEnabled(item.enabled);
            action.setVisible(item.shown);
        }
    }
}

std::vector<QAction*> FrameWidget::RecentFileActions() const
{
    // The places after their place holder, which has the first one's id.
    std::vector<QAction*> places;
    for (auto* action : m_actions) {
        int const id = action->data().toInt();
        if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST)
            places.push_back(action);
    }
    if (!places.empty())
        places.erase(places.begin());
    return places;
}

// Runs before the window is mapped: from here on no report of the decorations is missed.
void FrameWidget::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (auto* window = windowHandle())
        QObject::connect(window, &QWindow::screenChanged, this, [this] { FollowScreen(); });
    // Qt gives every window that may be closed the window menu as well; a frame without the system
    // menu style keeps only the close function. The native window has its flags by now and is
    // not yet on screen.
    if (auto* window = windowHandle(); window && !(m_created.style & kStyleSysMenu))
        window->setFlags(window->flags() & ~Qt::WindowSystemMenuHint);
    if (FrameExtentsWatcher::Available() && windowHandle()) {
        // X11: the window manager reports its decorations when it has framed the window, which
        // may be long after this; without a window manager they never come and none are needed.
        m_extents = std::make_unique<FrameExtentsWatcher>(windowHandle(), [this](QMargins extents) {
            FitFrameGeometry(extents);
        });
        if (auto const extents = m_extents->Read())
            FitFrameGeometry(*extents);
        return;
    }
    // Elsewhere Qt knows the decorations once the window is on screen.
    QTimer::singleShot(0, this, [this] {
        QRect const outer = frameGeometry(), inner = geometry();
        QMargins const units(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom());
        FitFrameGeometry(units * devicePixelRatioF());
    });
}

void FrameWidget::FitFrameGeometry(QMargins decorations)
{
    if (m_fitted || decorations.isNull())
        return;
    m_fitted = true;
    // Decorations come in device pixels, which at a ratio above 1 need not make whole units, while
    // Qt sizes windows in whole units: the window then gets the largest size whose outer frame
    // stays within the created one (one pixel short of it at ratio 2 beside decorations of an odd
    // number of pixels).
    resize(SizeWithin(decorations));
    // Placed by its outer corner, which the window manager keeps where asked: moving the widget
    // would place it by Qt's idea of the decorations, which may not yet have caught up.
    if (auto* window = windowHandle())
        window->setFramePosition(UnitsOfCorner());
    else
        move(UnitsOfCorner());
}

QSize FrameWidget::SizeWithin(QMargins decorations) const
{
    qreal const ratio = devicePixelRatioF();
    return QSize(WholeUnits((m_created.cx - decorations.left() - decorations.right()) / ratio),
        WholeUnits((m_created.cy - decorations.top() - decorations.bottom()) / ratio));
}

void FrameWidget::FollowScreen()
{
    // Where the user put it, the frame's size alone has to fit the screen it is on now.
    CreateStruct size = m_units;
    size.x = 0;
    size.y = 0;
    qreal const ratio = devicePixelRatioF();
    double const scale = FittingScale(size, screen()->availableGeometry().size(), ratio);
    CreateStruct const scaled = ScaledBy(m_units, scale);
    m_created.cx = scaled.cx;
    m_created.cy = scaled.cy;
    if (View* view = Shown().GetActiveView())
        view->LimitScale(scale);
    // A maximised or full-screen frame keeps the screen's size.
    if (isMaximized() || isFullScreen())
        return;
    if (!(m_created.style & kStyleThickFrame))
        setFixedSize(UnitsOfSize());
    // The decorations as Qt knows them by now, in device pixels.
    QMargins const frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    resize(SizeWithin(frame * ratio));
}

QPoint FrameWidget::UnitsOfCorner() const
{
    qreal const ratio = devicePixelRatioF();
    return QPoint(qRound(m_created.x / ratio), qRound(m_created.y / ratio));
}

QSize FrameWidget::UnitsOfSize() const
{
    // Never larger than the created size: the frame must stay within the screen.
    qreal const ratio = devicePixelRatioF();
    return QSize(WholeUnits(m_created.cx / ratio), WholeUnits(m_created.cy / ratio));
}

}
