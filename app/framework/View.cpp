#include "app/framework/View.h"

#include "res/Resource.h"
#include "scene/qt/QtText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

namespace tarvik {

View::View(QWidget* parent)
    : QFrame(parent)
{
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
    m_client.SetDpiY(logicalDpiY());
    return true;
}

void View::Invalidate(bool erase)
{
    m_drawPending = true;
    m_erasePending = m_erasePending || erase;
    update(contentsRect());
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
    if (m_drawPending) {
        m_drawPending = false;
        if (m_erasePending)
            m_client.EraseWhite();
        m_erasePending = false;
        OnDraw();
    }
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), QImageView(m_client.Image()));
}

void View::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    QSize const size = contentsRect().size();
    if (size.width() > 0 && size.height() > 0 && size != QSize(m_client.Width(), m_client.Height()))
        m_client.Resize(size.width(), size.height());
    Invalidate(true);
}

std::optional<QPoint> View::ClientPoint(QMouseEvent const* event) const
{
    QPoint const point = event->position().toPoint() - contentsRect().topLeft();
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
            OnLButtonDown(*point);
    }
    QFrame::mousePressEvent(event);
}

void View::mouseMoveEvent(QMouseEvent* event)
{
    if (auto const point = ClientPoint(event))
        OnMouseMove(*point);
    QFrame::mouseMoveEvent(event);
}

void View::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (auto const point = ClientPoint(event))
            OnLButtonUp(*point);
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
    if (OnKeyDown(*event))
        event->accept();
    else
        QFrame::keyPressEvent(event);
}

void View::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    OnSetFocus(event->reason());
}

void View::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    OnKillFocus(event->reason());
}

bool View::focusNextPrevChild(bool next)
{
    if (OnTabKey(next))
        return true;
    // With no other control to go to, the focus comes round to the view again: as if it arrived.
    if (!QFrame::focusNextPrevChild(next) || QApplication::focusWidget() == this)
        OnSetFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}
