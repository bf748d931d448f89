#include "app/framework/qt/ViewWidget.h"

#include "scene/Layout.h"
#include "scene/qt/QtText.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QWindow>

#include <cmath>
#include <memory>

namespace tarvik {

namespace {

// Ratios within this of an integer are that integer: Qt derives them from dots per inch in
// floating point.
constexpr qreal kRatioTolerance = 1.0 / 1024;
// As far as a position rounded to whole units may lie from the exact one.
constexpr qreal kHalfUnit = 0.5 + kRatioTolerance;

constexpr KeyName kKeys[] {
    { Qt::Key_Space, KeyCode::Space },
    { Qt::Key_Return, KeyCode::Return },
    { Qt::Key_Enter, KeyCode::Return },
    { Qt::Key_Plus, KeyCode::Plus },
    { Qt::Key_Equal, KeyCode::Equal },
    { Qt::Key_Minus, KeyCode::Minus },
    { Qt::Key_Up, KeyCode::Up },
    { Qt::Key_Down, KeyCode::Down },
    { Qt::Key_Left, KeyCode::Left },
    { Qt::Key_Right, KeyCode::Right },
    { Qt::Key_Home, KeyCode::Home },
    { Qt::Key_End, KeyCode::End },
};

KeyPress KeyPressOf(QKeyEvent const& event)
{
    return { KeyCodeIn(kKeys, event.key()), event.modifiers().testFlag(Qt::ShiftModifier),
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0,
        event.isAutoRepeat() };
}

FocusCause CauseOf(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
        return FocusCause::Tab;
    case Qt::BacktabFocusReason:
        return FocusCause::Backtab;
    case Qt::MouseFocusReason:
        return FocusCause::Pointer;
    default:
        return FocusCause::Returned;
    }
}

// The window went inactive, or a menu or box took the keyboard for a while.
bool LeavesForGood(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
        && reason != Qt::MenuBarFocusReason;
}

}

ViewWidget::ViewWidget(View& view)
    : ViewPeer(view)
{
    InstallQtText();
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kEdgeWidth);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    // Tab reaches the view and a click gives it the focus.
    setFocusPolicy(Qt::StrongFocus);
}

std::unique_ptr<ViewPeer> MakeViewPeer(View& view)
{
    return std::make_unique<ViewWidget>(view);
}

ViewWidget* WidgetOf(View* view)
{
    return view ? static_cast<ViewWidget*>(&view->Peer()) : nullptr;
}

ViewPeer::Screen ViewWidget::ScreenShown() const
{
    // Texts at the desktop's own resolution, in its units.
    return { SceneScaleFor(devicePixelRatioF()), logicalDpiY() };
}

std::pair<int, int> ViewWidget::ClientUnits() const
{
    // At the screen's own scale a unit is a unit of the desktop. Below it, the contents' device
    // pixels hold this many of the scene's units.
    qreal const ratio = devicePixelRatioF();
    QSize const contents = contentsRect().size();
    double const scale = Shown().Client().Scale();
    bool const own = scale == SceneScaleFor(ratio);
    auto const units = [&](int length) {
        return own ? length : UnitOf(static_cast<int>(std::floor(length * ratio + kRatioTolerance)), scale);
    };
    return { units(contents.width()), units(contents.height()) };
}

// Qt paints only in its own paint events: the image drawn outside one shows in the next.
void ViewWidget::Repaint(Refresh)
{
    update(contentsRect());
}

void ViewWidget::NotifyDescriptionChanged()
{
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void ViewWidget::StartTimer(int id, int milliseconds)
{
    m_timers[id].start(milliseconds, this);
}

void ViewWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // The window may have moved to a screen of another ratio since the last paint.
    Shown().FollowScreenScale();
    Shown().Paint();
    QPainter painter(this);
    // The image has the screen's pixels already: nothing is to be filtered on the way.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // One image pixel to each device pixel, at whatever ratio and whatever scale the scene was
    // drawn at: nothing is resampled on the way.
    QImage const shown = QImageView(Shown().Client().Image(), devicePixelRatioF());
    painter.setClipRect(contentsRect());
    // Below the screen's scale the units' pixels may fall short of the contents by a pixel or so:
    // that strip stays white.
    if (Shown().Client().Scale() != SceneScaleFor(devicePixelRatioF()))
        painter.fillRect(contentsRect(), Qt::white);
    painter.drawImage(contentsRect().topLeft(), shown);
}

void ViewWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Shown().FitClient();
}

void ViewWidget::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    if (auto* window = this->window()->windowHandle())
        window->installEventFilter(this);
}

bool ViewWidget::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto const* mouse = static_cast<QMouseEvent const*>(event);
        m_windowPointer = WindowPointer { event->type(), mouse->timestamp(), mouse->position() };
        break;
    }
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

QPoint ViewWidget::DevicePixel(QMouseEvent const* event) const
{
    // A position between units (a device pixel at a ratio above 1) belongs to the unit it lies in;
    // Qt rounds it for the widget, so it is taken from the window's own event where that is this one.
    QPointF position = event->position();
    if (m_windowPointer.type == event->type() && m_windowPointer.timestamp == event->timestamp()) {
        QPointF const exact = mapFrom(window(), m_windowPointer.position);
        if (std::abs(exact.x() - position.x()) <= kHalfUnit && std::abs(exact.y() - position.y()) <= kHalfUnit)
            position = exact;
    }
    // The device pixel under the pointer, counted from the one where the client image starts (the
    // painter puts the image's corner on the device pixel nearest the client area's).
    qreal const ratio = devicePixelRatioF();
    QPointF const inWindow = mapTo(window(), position);
    QPointF const corner = mapTo(window(), QPointF(contentsRect().topLeft()));
    auto const device = [&](qreal pointer, qreal start) {
        return static_cast<int>(std::floor(pointer * ratio + kRatioTolerance)) - static_cast<int>(std::lround(start * ratio));
    };
    return { device(inWindow.x(), corner.x()), device(inWindow.y(), corner.y()) };
}

// Qt keeps sending moves and the release to the pressed widget even outside it; those belong
// to other windows here, so they do not reach the handlers. Only the left button's reach them.
void ViewWidget::DeliverMouse(QMouseEvent const* event, Pointer pointer) const
{
    if (event->type() == QEvent::MouseMove || event->button() == Qt::LeftButton) {
        QPoint const pixel = DevicePixel(event);
        DeliverPointer(pointer, pixel.x(), pixel.y());
    }
}

void ViewWidget::mousePressEvent(QMouseEvent* event)
{
    DeliverMouse(event, Pointer::Down);
    QFrame::mousePressEvent(event);
}

void ViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    DeliverMouse(event, Pointer::Move);
    QFrame::mouseMoveEvent(event);
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    DeliverMouse(event, Pointer::Up);
    QFrame::mouseReleaseEvent(event);
}

// Qt delivers the second press of a double click as this event alone; its default would turn
// it into a press. Here it goes to its own handler.
void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    DeliverMouse(event, Pointer::DoubleClick);
    event->accept();
}

void ViewWidget::timerEvent(QTimerEvent* event)
{
    for (auto const& [id, timer] : m_timers) {
        if (timer.timerId() == event->timerId()) {
            DeliverTimer(id);
            return;
        }
    }
    QFrame::timerEvent(event);
}

void ViewWidget::keyPressEvent(QKeyEvent* event)
{
    if (DeliverKeyDown(KeyPressOf(*event)))
        event->accept();
    else
        QFrame::keyPressEvent(event);
}

void ViewWidget::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    DeliverSetFocus(CauseOf(event->reason()));
}

void ViewWidget::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    DeliverKillFocus(LeavesForGood(event->reason()));
}

bool ViewWidget::focusNextPrevChild(bool next)
{
    if (DeliverTabKey(next))
        return true;
    // With no other control to go to, the focus comes round to the view again: as if it arrived.
    if (!QFrame::focusNextPrevChild(next) || QApplication::focusWidget() == this)
        DeliverSetFocus(next ? FocusCause::Tab : FocusCause::Backtab);
    return true;
}

}
