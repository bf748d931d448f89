#pragma once

#include "app/framework/CommandTarget.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarvik {

class Document;
class FrameWindow;
class View;

// Window style bits, as the resource and frame code have always named them. The add-to-title and
// prefix-title bits are the framework's own frame styles, in the low word that Windows leaves to
// the class.
inline constexpr std::uint32_t kStyleCaption = 0x00C00000;
inline constexpr std::uint32_t kStyleSysMenu = 0x00080000;
inline constexpr std::uint32_t kStyleThickFrame = 0x00040000;
inline constexpr std::uint32_t kStyleMinimizeBox = 0x00020000;
inline constexpr std::uint32_t kStyleMaximizeBox = 0x00010000;
inline constexpr std::uint32_t kStyleAddToTitle = 0x00008000;
inline constexpr std::uint32_t kStylePrefixTitle = 0x00004000;
inline constexpr std::uint32_t kExStyleClientEdge = 0x00000200;

// A coordinate or length of a frame left to the window system.
inline constexpr int kUseDefault = INT_MIN;

// Where and how a frame is created, for PreCreateWindow to adjust: the outer frame's geometry,
// decorations included, in the scene's units (the screen's pixels at the scene's scale, see
// ScaleFitting), its styles and its window name (UTF-8).
struct CreateStruct {
    int x { kUseDefault };
    int y { kUseDefault };
    int cx { kUseDefault };
    int cy { kUseDefault };
    std::uint32_t style { kStyleCaption | kStyleSysMenu | kStyleThickFrame | kStyleMinimizeBox
        | kStyleMaximizeBox | kStyleAddToTitle | kStylePrefixTitle };
    std::uint32_t exStyle { 0 };
    std::string name;
};

// The largest scale up to `scale`, and at least 1, at which `units` (a frame's far corner from the
// screen's origin, in the scene's units) still lies within `pixels` (the screen's room for it, in
// device pixels). A frame keeps its size in the scene's units, as large as the scene at the screen's
// scale, unless that would not fit on the screen.
double ScaleFitting(double scale, int unitsWide, int unitsHigh, int pixelsWide, int pixelsHigh);
// The same for the frame `cs` creates, its far corner from the screen's origin; what it leaves to
// the window system counts as 0.
double ScaleFitting(double scale, CreateStruct const& cs, int pixelsWide, int pixelsHigh);

// The frame `cs` at `scale`: its place and size in device pixels, what it leaves to the window
// system left to it.
CreateStruct ScaledBy(CreateStruct cs, double scale);

// A menu item as the frame shows it now, its texts in the user's language: a separator (id 0), a
// command and the keys that run it, or a place of the recent files.
struct MenuItemShown {
    int id { 0 };
    std::string text;
    std::string keys;
    bool enabled { false };
    // False for a recent file's place that no file takes, and for their place holder while one does.
    bool shown { true };
};

struct MenuShown {
    std::string text;
    std::vector<MenuItemShown> items;
};

// What a frame needs of its platform's window: each platform has one (qt/FrameWidget,
// win32/FrameHwnd). It carries out the menus and accelerators through FrameWindow::RouteCommand.
class FramePeer {
public:
    explicit FramePeer(FrameWindow& frame)
        : m_frame(frame)
    {
    }
    virtual ~FramePeer() = default;

    FramePeer(FramePeer const&) = delete;
    FramePeer& operator=(FramePeer const&) = delete;

    FrameWindow& Shown() const { return m_frame; }

    // Creates the hidden window as `cs` asks, at the largest scale that fits its screen, with the
    // menu, accelerators and icon of `resourceId` and `view` filling its client area; runs the
    // view's OnCreate. False when either could not be created.
    virtual bool Create(int resourceId, CreateStruct const& cs, View& view) = 0;
    virtual void SetTitle(std::string const& title) = 0;
    // Greys what no target on the route enables and lists the recent files, where the menus show
    // them at once.
    virtual void UpdateMenus() = 0;

private:
    FrameWindow& m_frame;
};

// Each platform's window for `frame`.
std::unique_ptr<FramePeer> MakeFramePeer(FrameWindow& frame);

// The frame base: a top-level window with the menu, accelerators and icon of one resource id, its
// view filling the client area, and the route of commands: view, document, frame, application.
class FrameWindow : public CommandTarget {
public:
    FrameWindow();
    // Over a peer of `makePeer`'s instead of the platform's window.
    explicit FrameWindow(std::unique_ptr<FramePeer> (*makePeer)(FrameWindow&));
    ~FrameWindow() override;

    FrameWindow(FrameWindow const&) = delete;
    FrameWindow& operator=(FrameWindow const&) = delete;

    // Fills in what the framework needs: the client edge, the prefix style with the title style.
    virtual bool PreCreateWindow(CreateStruct& cs);
    // Creates the window from `resourceId` with `view` inside it on `document`. False when either
    // could not be created.
    bool LoadFrame(int resourceId, std::unique_ptr<View> view, Document* document);

    View* GetActiveView() const { return m_view.get(); }
    // The frame as PreCreateWindow left it.
    CreateStruct const& Created() const { return m_cs; }

    // "<application> - <document title>" (or the other way round with the prefix style).
    void OnUpdateFrameTitle();

    // Runs a command along the route; does nothing when no enabled handler maps it.
    void RouteCommand(int id);
    // Whether a target on the route maps the command and enables it.
    bool IsCommandEnabled(int id) const;
    // The program's menus as they are to be shown now: each command enabled where the route
    // enables it; the recent files' place holder, greyed, while the list is empty, followed by a
    // place for each file the list can hold.
    std::vector<MenuShown> Menus() const;
    void UpdateMenus();

    FramePeer& Peer() const { return *m_peer; }

private:
    std::vector<CommandTarget*> Route() const;
    // Each platform's part: the application's title and the document's, UTF-8.
    std::string AppTitle() const;
    std::string DocumentTitle() const;

    CreateStruct m_cs;
    Document* m_document { nullptr };
    std::unique_ptr<View> m_view;
    // Gone before the view, as the view's window is a child of the frame's.
    std::unique_ptr<FramePeer> m_peer;
};

}
