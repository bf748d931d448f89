#include "app/framework/qt/View.h"

#include "app/framework/qt/Application.h"

#include "res/Resource.h"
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

namespace tarvik {

namespace {

// Ratios within this of an integer are that integer: Qt derives them from dots per inch in
// floating point.
constexpr qreal kRatioTolerance = 1.0 / 1024;
// As far as a position rounded to whole units may lie from the exact one.
constexpr qreal kHalfUnit = 0.5 + kRatioTolerance;

// How far an image may be padded to reach a size that scales to whole pixels.
constexpr int kMostPadding = 64;

// The first length from `length` on that `factor` turns into a whole number of pixels; `length`
// itself when none comes within kMostPadding.
int WholeScalingLength(int length, qreal factor)
{
    for (int padded = length; padded < length + kMostPadding; ++padded) {
        qreal const scaled = padded * factor;
        if (std::abs(scaled - std::round(scaled)) < kRatioTolerance)
            return padded;
    }
    return length;
}

// The image averaged down by `factor` (below 1), each pixel of the result the mean of the same
// share of the image wherever it lies: padded with white first to a size that the factor turns
// into whole pixels, as averaging to a rounded size would stretch the shares unevenly.
QImage AveragedDown(QImage const& image, qreal factor)
{
    QSize const padded(WholeScalingLength(image.width(), factor), WholeScalingLength(image.height(), factor));
    QImage source = image;
    if (padded != image.size()) {
        source = QImage(padded, image.format());
        source.fill(Qt::white);
        QPainter(&source).drawImage(0, 0, image);
    }
    return source.scaled((QSizeF(padded) * factor).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

Point PointOf(QPoint point)
{
    return { point.x(), point.y() };
}

KeyCode KeyCodeOf(int key)
{
    switch (key) {
    case Qt::Key_Space:
        return KeyCode::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyCode::Return;
    case Qt::Key_Plus:
        return KeyCode::Plus;
    case Qt::Key_Equal:
        return KeyCode::Equal;
    case Qt::Key_Minus:
        return KeyCode::Minus;
    case Qt::Key_Up:
        return KeyCode::Up;
    case Qt::Key_Down:
        return KeyCode::Down;
    case Qt::Key_Left:
        return KeyCode::Left;
    case Qt::Key_Right:
        return KeyCode::Right;
    case Qt::Key_Home:
        return KeyCode::Home;
    case Qt::Key_End:
        return KeyCode::End;
    default:
        return KeyCode::Other;
    }
}

KeyPress KeyPressOf(QKeyEvent const& event)
{
    return { KeyCodeOf(event.key()), event.modifiers().testFlag(Qt::ShiftModifier),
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

int SceneScaleFor(qreal devicePixelRatio)
{
    return ClampScale(static_cast<int>(std::ceil(devicePixelRatio - kRatioTolerance)));
}

View::View(QWidget* parent)
    : QFrame(parent)
{
    InstallQtText();
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kEdgeWidth);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    // Tab reaches the view and a click gives it the focus.
    setFocusPolicy(Qt::StrongFocus);
    // No split panes: the pane commands are there and do nothing.
    MapCommand(ID_NEXT_PANE, [] {}, [] { return false; });
    MapCommand(ID_PREV_PANE, [] {}, [] { return false; });
}

bool View::OnCreate()
{
    // Point sizes at the desktop's own resolution, in its units: the scale makes them larger.
    m_client.SetDpiY(logicalDpiY());
    FollowScreenScale();
    return true;
}

void View::FollowScreenScale()
{
    int const scale = SceneScaleFor(devicePixelRatioF());
    if (scale == m_client.Scale())
        return;
    m_client.SetScale(scale);
    m_drawPending = true;
    m_erasePending = true;
}

void View::Invalidate(bool erase)
{
    m_drawPending = true;
    m_erasePending = m_erasePending || erase;
    update(contentsRect());
}

void View::ShowMessage(std::string_view text, std::string_view caption)
{
    Application::Instance()->GetPrompts().ShowMessage(this,
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
        QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void View::NotifyDescriptionChanged()
{
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void View::SetTimer(int id, int milliseconds)
{
    for (auto const& [qtId, ownId] : m_timerIds) {
        if (ownId == id) {
            killTimer(qtId);
            m_timerIds.erase(qtId);
            break;
        }
    }
    m_timerIds[startTimer(milliseconds)] = id;
}

void View::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // The window may have moved to a screen of another ratio since the last paint.
    FollowScreenScale();
    if (m_drawPending) {
        m_drawPending = false;
        if (m_erasePending)
            m_client.EraseWhite();
        m_erasePending = false;
        OnDraw();
    }
    QPainter painter(this);
    // The image has the screen's pixels already: nothing is to be filtered on the way.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipRect(contentsRect());
    painter.drawImage(contentsRect().topLeft(), ShownImage());
}

QImage View::ShownImage() const
{
    qreal const ratio = devicePixelRatioF();
    // One image pixel to each device pixel.
    if (std::abs(ratio - m_client.Scale()) < kRatioTolerance)
        return QImageView(m_client.Image(), m_client.Scale());
    // A fractional ratio: the larger image averaged down to the screen's pixels, so that every
    // line keeps the same weight wherever it falls between them. What lies past the client area
    // is cut off by the painter.
    QImage shown = AveragedDown(QImageView(m_client.Image()), ratio / m_client.Scale());
    shown.setDevicePixelRatio(ratio);
    return shown;
}

void View::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    QSize const size = contentsRect().size();
    if (size.width() > 0 && size.height() > 0 && size != QSize(m_client.Width(), m_client.Height()))
        m_client.Resize(size.width(), size.height());
    Invalidate(true);
}

void View::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    if (auto* window = this->window()->windowHandle())
        window->installEventFilter(this);
}

bool View::eventFilter(QObject* watched, QEvent* event)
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

std::optional<QPoint> View::ClientPoint(QMouseEvent const* event) const
{
    // A position between units (a device pixel at a ratio above 1) belongs to the unit it lies in;
    // Qt rounds it for the widget, so it is taken from the window's own event where that is this one.
    QPointF position = event->position();
    if (m_windowPointer.type == event->type() && m_windowPointer.timestamp == event->timestamp()) {
        QPointF const exact = mapFrom(window(), m_windowPointer.position);
        if (std::abs(exact.x() - position.x()) <= kHalfUnit && std::abs(exact.y() - position.y()) <= kHalfUnit)
            position = exact;
    }
    QPoint const point = QPoint(static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y())))
        - contentsRect().topLeft();
    if (!ClientRect().contains(point))
        return std::nullopt;
    return point;
}

// Qt keeps sending moves and the release to the pressed widget even outside it; those belong
// to other windows here, so they do not reach the handlers.
void View::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (auto const point = ClientPoint(event))
            OnLButtonDown(PointOf(*point));
    }
    QFrame::mousePressEvent(event);
}

void View::mouseMoveEvent(QMouseEvent* event)
{
    if (auto const point = ClientPoint(event))
        OnMouseMove(PointOf(*point));
    QFrame::mouseMoveEvent(event);
}

void View::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (auto const point = ClientPoint(event))
            OnLButtonUp(PointOf(*point));
    }
    QFrame::mouseReleaseEvent(event);
}

// Qt delivers the second press of a double click as this event alone; its default would turn
// it into a press. Here it does nothing.
void View::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->ignore();
}

void View::timerEvent(QTimerEvent* event)
{
    auto const timer = m_timerIds.find(event->timerId());
    if (timer == m_timerIds.end()) {
        QFrame::timerEvent(event);
        return;
    }
    OnTimer(timer->second);
}

void View::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyDown(KeyPressOf(*event)))
        event->accept();
    else
        QFrame::keyPressEvent(event);
}

void View::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    OnSetFocus(CauseOf(event->reason()));
}

void View::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    OnKillFocus(LeavesForGood(event->reason()));
}

bool View::focusNextPrevChild(bool next)
{
    if (OnTabKey(next))
        return true;
    // With no other control to go to, the focus comes round to the view again: as if it arrived.
    if (!QFrame::focusNextPrevChild(next) || QApplication::focusWidget() == this)
        OnSetFocus(next ? FocusCause::Tab : FocusCause::Backtab);
    return true;
}

}
