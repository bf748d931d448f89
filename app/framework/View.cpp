/*
 * Keeps a view's client image at the right scale and size, and passes the peer's events to the
 * view's handlers. Invalidate only records what is pending and asks the peer for a repaint; the
 * drawing is done when Paint is called. A new scale is set before FitClient asks for the size,
 * because the peer counts its units at the view's scale.
 */
#include "app/framework/View.h"

#include "app/framework/Application.h"
#include "res/Resource.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// Ratios within this of an integer are that integer.
constexpr double kRatioTolerance = 1.0 / 1024;

}

double SceneScaleFor(double devicePixelRatio)
{
    // 1.9995 is 0.0005 from 2, within the tolerance of about 0.00098, and becomes 2; 1.25 stays as
    // it is.
    double const whole = std::round(devicePixelRatio);
    return ClampScale(std::abs(devicePixelRatio - whole) < kRatioTolerance ? whole : devicePixelRatio);
}

double SceneScaleForDpi(int dpi)
{
    // Divided as doubles: in integers 120 / 96 would be 1 instead of 1.25.
    return ClampScale(static_cast<double>(dpi) / kDefaultDpi);
}

int TextDpiFor(int dpi)
{
    return std::min(dpi, kDefaultDpi);
}

bool ViewPeer::DeliverCreate() const { return m_view.OnCreate(); }

void ViewPeer::DeliverPointer(Pointer pointer, int x, int y) const
{
    double const scale = m_view.Client().Scale();
    Point const point { UnitOf(x, scale), UnitOf(y, scale) };
    // This holds for releases too, so a handler can get a press without the release that ends it.
    if (point.m_x < 0 || point.m_y < 0 || point.m_x >= m_view.Client().Width() || point.m_y >= m_view.Client().Height())
        return;
    switch (pointer) {
    case Pointer::Down:
        m_view.OnLButtonDown(point);
        break;
    case Pointer::Move:
        m_view.OnMouseMove(point);
        break;
    case Pointer::Up:
        m_view.OnLButtonUp(point);
        break;
    case Pointer::DoubleClick:
        m_view.OnLButtonDblClk(point);
        break;
    }
}

void ViewPeer::DeliverTimer(int id) const { m_view.OnTimer(id); }
bool ViewPeer::DeliverKeyDown(KeyPress const& press) const { return m_view.OnKeyDown(press); }
bool ViewPeer::DeliverTabKey(bool forward) const { return m_view.OnTabKey(forward); }
void ViewPeer::DeliverSetFocus(FocusCause cause) const { m_view.OnSetFocus(cause); }
void ViewPeer::DeliverKillFocus(bool forGood) const { m_view.OnKillFocus(forGood); }

View::View()
    : View(MakeViewPeer)
{
}

// m_peer is the last member: the others are ready when makePeer gets the view, and they outlive
// the peer. A derived class's handlers cannot be reached yet at that point.
View::View(std::unique_ptr<ViewPeer> (*makePeer)(View&))
    : m_peer(makePeer(*this))
{
    // No split panes: the pane commands are there and do nothing.
    MapCommand(ID_NEXT_PANE, [] {}, [] { return false; });
    MapCommand(ID_PREV_PANE, [] {}, [] { return false; });
}

View::~View() = default;

bool View::OnCreate()
{
    // Point sizes at the screen's resolution for texts: the scale makes them larger.
    m_client.SetDpiY(m_peer->ScreenShown().textDpi);
    FollowScreenScale();
    return true;
}

void View::LimitScale(double scale)
{
    m_scaleLimit = ClampScale(scale);
    FollowScreenScale();
}

void View::FollowScreenScale()
{
    // Both values are read anew each time, so raising the limit lets a finer scale return.
    double const scale = std::min(m_peer->ScreenShown().scale, m_scaleLimit);
    if (scale == m_client.Scale())
        return;
    m_client.SetScale(scale);
    FitClient();
}

void View::FitClient()
{
    // A window with no size yet leaves the image as it was. The redraw follows even at an
    // unchanged size, since the scale may be new.
    auto const [width, height] = m_peer->ClientUnits();
    if (width > 0 && height > 0 && (width != m_client.Width() || height != m_client.Height()))
        m_client.Resize(width, height);
    Invalidate(true);
}

void View::Invalidate(bool erase)
{
    m_drawPending = true;
    // An erase once asked for lasts until the next paint, even if a call without erase follows.
    // The flags are set before Repaint, so a paint made during that call finds them.
    m_erasePending = m_erasePending || erase;
    m_peer->Repaint(erase ? ViewPeer::Refresh::Erase : ViewPeer::Refresh::Draw);
}

void View::ShowClient()
{
    m_peer->Repaint(ViewPeer::Refresh::Drawn);
}

void View::Paint()
{
    if (!m_drawPending)
        return;
    // Both flags are cleared before OnDraw, so an Invalidate made while drawing stays pending for
    // the next paint.
    m_drawPending = false;
    if (m_erasePending)
        m_client.EraseWhite();
    m_erasePending = false;
    OnDraw();
}

void View::SetTimer(int id, int milliseconds)
{
    m_peer->StartTimer(id, milliseconds);
}

void View::ShowMessage(std::string_view text, std::string_view caption)
{
    Application::Instance()->GetPrompts().ShowMessage(text, caption);
}

void View::NotifyDescriptionChanged()
{
    m_peer->NotifyDescriptionChanged();
}

}
