#pragma once

#include "app/framework/CommandTarget.h"
#include "app/framework/win32/Handles.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class Document;
class View;

// Window style bits, as the resource and frame code have always named them. The last two are the
// framework's own frame styles, in the low word that Windows leaves to the class.
inline constexpr std::uint32_t kStyleCaption = 0x00C00000;
inline constexpr std::uint32_t kStyleSysMenu = 0x00080000;
inline constexpr std::uint32_t kStyleThickFrame = 0x00040000;
inline constexpr std::uint32_t kStyleMinimizeBox = 0x00020000;
inline constexpr std::uint32_t kStyleMaximizeBox = 0x00010000;
inline constexpr std::uint32_t kStyleAddToTitle = 0x00008000;
inline constexpr std::uint32_t kStylePrefixTitle = 0x00004000;
inline constexpr std::uint32_t kExStyleClientEdge = 0x00000200;

// Where and how a frame is created, for PreCreateWindow to adjust: the outer frame's geometry in
// the scene's units (screen pixels at the screen's scene scale, see SceneScaleForDpi), the styles
// CreateWindowEx gets, and the window name (UTF-8).
struct CreateStruct {
    int x { 0 };
    int y { 0 };
    int cx { 0 };
    int cy { 0 };
    std::uint32_t style { kStyleCaption | kStyleSysMenu | kStyleThickFrame | kStyleMinimizeBox
        | kStyleMaximizeBox | kStyleAddToTitle | kStylePrefixTitle };
    std::uint32_t exStyle { 0 };
    std::string name;
};

// The frame base: a top-level window with the menu, accelerators and icon of one resource id, its
// view filling the client area, and the route of commands: view, document, frame, application.
class FrameWindow : public CommandTarget {
public:
    FrameWindow();
    ~FrameWindow() override;

    FrameWindow(FrameWindow const&) = delete;
    FrameWindow& operator=(FrameWindow const&) = delete;

    // Fills in what the framework needs: the client edge, the prefix style with the title style.
    virtual bool PreCreateWindow(CreateStruct& cs);
    // Creates the window from `resourceId`; `view` is created inside it on `document`. False when
    // either could not be created.
    bool LoadFrame(int resourceId, std::unique_ptr<View> view, Document* document);

    WindowHandle Handle() const { return m_window; }
    AcceleratorHandle Accelerators() const { return m_accelerators; }
    View* GetActiveView() const { return m_view.get(); }
    CreateStruct const& Created() const { return m_cs; }

    // "<application> - <document title>" (or the other way round with the prefix style).
    void OnUpdateFrameTitle();

    // Runs a command along the route; does nothing when no enabled handler maps it.
    void RouteCommand(int id);
    // Greys each item of `popup` that no target enables.
    void UpdateMenu(MenuHandle popup);
    // The recent files in place of the menu's place holder, or the place holder, greyed.
    void UpdateRecentFileMenu();

    // The window procedure's work: true when handled, with `result` to return.
    bool HandleMessage(WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
        std::intptr_t& result);

private:
    std::vector<CommandTarget*> Route() const;
    // WM_DPICHANGED: the frame at the new screen's scale where Windows suggests.
    void FollowDpi(int dpi, std::intptr_t suggestedRect);
    std::optional<bool> IsEnabledOnRoute(int id) const;

    CreateStruct m_cs;
    // The geometry as PreCreateWindow gave it, in units, and the scale and dpi of the frame's screen.
    CreateStruct m_units;
    double m_scale { 1 };
    int m_dpi { 96 };
    WindowHandle m_window { nullptr };
    AcceleratorHandle m_accelerators { nullptr };
    std::unique_ptr<View> m_view;
    Document* m_document { nullptr };
    std::wstring m_recentPlaceholder;
};

}
