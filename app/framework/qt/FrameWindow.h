#pragma once

#include "app/framework/CommandTarget.h"
#include "app/framework/qt/FrameExtents.h"

#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace tarvik {

class View;

// Window style bits, as the resource and frame code have always named them.
inline constexpr std::uint32_t kStyleCaption = 0x00C00000;
inline constexpr std::uint32_t kStyleSysMenu = 0x00080000;
inline constexpr std::uint32_t kStyleThickFrame = 0x00040000;
inline constexpr std::uint32_t kStyleMinimizeBox = 0x00020000;
inline constexpr std::uint32_t kStyleMaximizeBox = 0x00010000;
inline constexpr std::uint32_t kStyleAddToTitle = 0x00008000;
inline constexpr std::uint32_t kStylePrefixTitle = 0x00004000;

// Where and how a frame is created, for PreCreateWindow to adjust. Geometry is the outer frame's,
// decorations included, in the desktop's units (device-independent pixels).
struct CreateStruct {
    int x { 0 };
    int y { 0 };
    int cx { 0 };
    int cy { 0 };
    std::uint32_t style { kStyleCaption | kStyleSysMenu | kStyleThickFrame | kStyleMinimizeBox
        | kStyleMaximizeBox | kStyleAddToTitle | kStylePrefixTitle };
    // The window's name, UTF-8.
    std::string name;
};

// The frame base: a main window with the menu and accelerators of one resource id, the view as
// its central widget, and the route of commands: view, document, frame, application.
class FrameWindow : public QMainWindow, public CommandTarget {
public:
    FrameWindow();

    virtual bool PreCreateWindow(CreateStruct& cs);
    // Builds the menu, the accelerators and the window from `resourceId`.
    bool LoadFrame(int resourceId);

    void SetActiveView(View* view);
    View* GetActiveView() const { return m_view; }

    // "<application> - <document title>" (or the other way round with the prefix style).
    void OnUpdateFrameTitle();

    // Runs a command along the route; does nothing when no enabled handler maps it.
    void RouteCommand(int id);
    // Greys each menu item that no target enables; refreshes the recent files.
    void UpdateMenus();

    QAction* FindAction(int id) const;
    std::vector<QAction*> const& RecentFileActions() const { return m_recentActions; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::vector<CommandTarget*> Route() const;
    std::optional<bool> IsEnabledOnRoute(int id) const;
    static void SetItemText(QAction& action, QString text);
    void BuildMenu();
    void BuildAccelerators();
    void UpdateRecentFileMenu();
    // Sizes and places the window so that its outer frame, decorations included, has the created
    // geometry (in the desktop's units, so its device pixels at the screen's ratio). Runs once,
    // when the decorations, in device pixels, are known.
    void FitFrameGeometry(QMargins decorations);
    // The created geometry's corner and size (in the scene's units) in the desktop's units, at the
    // frame's scale.
    QPoint UnitsOfCorner() const;
    QSize UnitsOfSize() const;

    CreateStruct m_cs;
    // The screen's scale, or the largest below it at which the frame fits on the screen.
    double m_scale { 1 };
    View* m_view { nullptr };
    std::vector<QAction*> m_actions;
    QAction* m_recentPlaceholder { nullptr };
    std::vector<QAction*> m_recentActions;
    std::unique_ptr<FrameExtentsWatcher> m_extents;
    bool m_shown { false };
    bool m_fitted { false };
};

}
