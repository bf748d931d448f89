/*
 * Joins a view and a document to a platform window, the peer, and keeps that window's title and
 * menus current. LoadFrame stores the creation settings and the view, then has the peer create the
 * window; title and menu updates are passed to the peer afterwards. Running a command and asking
 * whether it is enabled walk the same route, so the menus agree with what a command will do.
 */
#include "app/framework/FrameWindow.h"

#include "app/framework/Application.h"
#include "app/framework/Document.h"
#include "app/framework/View.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "scene/Layout.h"
#include "world/Translate.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

std::string MenuText(std::string_view text)
{
    // The copy supplies the terminating null that a string_view may lack, and it lives until
    // Translate has returned.
    return Translate(Text { res::kMenuContext, std::string(text).c_str() });
}

}

std::string FrameWindow::AppTitle() const
{
    return Application::Instance()->AppTitle();
}

std::string FrameWindow::DocumentTitle() const
{
    return m_document ? m_document->Title() : std::string();
}

// For 1000 units on 1500 pixels a scale of 2 comes down to 1.5. On 800 pixels the quotient is 0.8,
// which the last clamp raises to 1, so such a frame reaches past the screen. A direction whose
// units are 0 or less sets no limit.
double ScaleFitting(double scale, int unitsWide, int unitsHigh, int pixelsWide, int pixelsHigh)
{
    double fitting = ClampScale(scale);
    if (unitsWide > 0 && pixelsWide > 0)
        fitting = std::min(fitting, static_cast<double>(pixelsWide) / unitsWide);
    if (unitsHigh > 0 && pixelsHigh > 0)
        fitting = std::min(fitting, static_cast<double>(pixelsHigh) / unitsHigh);
    // round(s x) may round up: step down to a scale whose far corner lies inside.
    while (fitting > 1.0 && ((unitsWide > 0 && DeviceOf(unitsWide, fitting) > pixelsWide)
                                || (unitsHigh > 0 && DeviceOf(unitsHigh, fitting) > pixelsHigh)))
        fitting = std::nextafter(fitting, 0.0);
    return ClampScale(fitting);
}

double ScaleFitting(double scale, CreateStruct const& cs, int pixelsWide, int pixelsHigh)
{
    // The default marker is INT_MIN, and adding two of them would overflow. With x 100 and cx 800
    // the far corner is 900; with x left to the system it is 800.
    auto const given = [](int units) { return units == kUseDefault ? 0 : units; };
    return ScaleFitting(scale, given(cs.x) + given(cs.cx), given(cs.y) + given(cs.cy), pixelsWide, pixelsHigh);
}

CreateStruct ScaledBy(CreateStruct cs, double scale)
{
    for (int* length : { &cs.x, &cs.y, &cs.cx, &cs.cy }) {
        // The marker has to stay exactly INT_MIN, or the peer would take it for a real coordinate.
        if (*length != kUseDefault)
            *length = DeviceOf(*length, scale);
    }
    return cs;
}

FrameWindow::FrameWindow()
    : FrameWindow(MakeFramePeer)
{
}

// The peer is made while the frame is still under construction: it may keep the reference, but a
// derived frame's part does not exist yet.
FrameWindow::FrameWindow(std::unique_ptr<FramePeer> (*makePeer)(FrameWindow&))
    : m_peer(makePeer(*this))
{
}

// Defined here because the header only declares View, and destroying the unique_ptr needs the
// complete type.
FrameWindow::~FrameWindow() = default;

bool FrameWindow::PreCreateWindow(CreateStruct& cs)
{
    // The prefix bit comes back whenever the title bit is set, so an override that wants the
    // application's name first must clear it after calling this.
    if (cs.style & kStyleAddToTitle)
        cs.style |= kStylePrefixTitle;
    cs.exStyle |= kExStyleClientEdge;
    return true;
}

bool FrameWindow::LoadFrame(int resourceId, std::unique_ptr<View> view, Document* document)
{
    CreateStruct cs;
    if (!view || !PreCreateWindow(cs))
        return false;
    // Settings, document and view are in place before the peer's Create, since that runs the
    // view's OnCreate, which may already ask for them.
    m_cs = cs;
    m_document = document;
    m_view = std::move(view);
    m_view->SetDocument(document);
    if (!m_peer->Create(resourceId, m_cs, *m_view)) {
        m_view.reset();
        return false;
    }
    UpdateMenus();
    return true;
}

void FrameWindow::OnUpdateFrameTitle()
{
    if (!(m_cs.style & kStyleAddToTitle))
        return;
    std::string const appTitle = AppTitle();
    std::string const documentTitle = DocumentTitle();
    if (documentTitle.empty())
        m_peer->SetTitle(appTitle);
    else if (m_cs.style & kStylePrefixTitle)
        m_peer->SetTitle(documentTitle + " - " + appTitle);
    else
        m_peer->SetTitle(appTitle + " - " + documentTitle);
}

std::vector<CommandTarget*> FrameWindow::Route() const
{
    std::vector<CommandTarget*> route;
    if (m_view) {
        route.push_back(m_view.get());
        if (m_view->GetDocument())
            route.push_back(m_view->GetDocument());
    }
    // The cast lets const queries share this route with RouteCommand, which runs handlers that may
    // change the frame.
    route.push_back(const_cast<FrameWindow*>(this));
    if (Application* const app = Application::Instance())
        route.push_back(app);
    return route;
}

bool FrameWindow::IsCommandEnabled(int id) const
{
    // The first target that maps the command decides, even with false: a command the view disables
    // stays disabled though the document would enable it.
    for (auto* target : Route()) {
        if (auto enabled = target->IsEnabled(id))
            return *enabled;
    }
    return false;
}

void FrameWindow::RouteCommand(int id)
{
    for (auto* target : Route()) {
        if (target->OnCmdMsg(id))
            return;
    }
}

std::vector<MenuShown> FrameWindow::Menus() const
{
    Application* const app = Application::Instance();
    bool const noRecentFiles = !app || app->RecentFiles().IsEmpty();
    std::vector<MenuShown> menus;
    for (auto const& popup : res::MainMenu()) {
        MenuShown& menu = menus.emplace_back(MenuShown { MenuText(popup.text), {} });
        for (auto const& item : popup.items) {
            bool const recent = item.id == ID_FILE_MRU_FILE1;
            // A command's text names its keys after a tab ("新建(&N)\tCtrl+N").
            std::string const text = item.id == 0 ? std::string() : MenuText(item.text);
            // Split after translation, so a translated text must keep its tab. Without one the
            // whole text is the label and the keys are empty.
            std::size_t const tab = text.find('\t');
            menu.items.push_back({ item.id, text.substr(0, tab), tab == std::string::npos ? std::string() : text.substr(tab + 1),
                item.id != 0 && !recent && IsCommandEnabled(item.id), !recent || noRecentFiles });
            // The places follow their place holder with consecutive ids, the first sharing the
            // holder's id. With room for 4 files and 1 in the list, the holder is hidden, the
            // first place is shown and enabled, and the other 3 are hidden.
            for (int index = 0; recent && app && index < app->RecentFiles().Capacity(); ++index) {
                bool const used = index < app->RecentFiles().Count();
                menu.items.push_back({ ID_FILE_MRU_FILE1 + index, used ? app->RecentFiles().MenuText(index) : std::string(), {}, used, used });
            }
        }
    }
    return menus;
}

void FrameWindow::UpdateMenus()
{
    m_peer->UpdateMenus();
}

}
