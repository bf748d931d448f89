#pragma once

#include "app/framework/FrameWindow.h"
#include "app/framework/qt/FrameExtents.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class QAction;

namespace tarvik {

// A frame's window on Qt: a main window with the menu and accelerators of one resource id and the
// view's widget as its central widget. Its geometry is the outer frame's, decorations included,
// in the desktop's units (device-independent pixels) at the frame's scale.
class FrameWidget : public QMainWindow, public FramePeer {
public:
    explicit FrameWidget(FrameWindow& frame);
    ~FrameWidget() override;

    bool Create(int resourceId, CreateStruct const& cs, View& view) override;
    void SetTitle(std::string const& title) override;
    // Greys each menu item that no target enables; refreshes the recent files.
    void UpdateMenus() override;

    QAction* FindAction(int id) const;
    // The recent files' places, shown or not.
    std::vector<QAction*> RecentFileActions() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenu();
    void BuildAccelerators();
    // Sizes and places the window so that its outer frame, decorations included, has the created
    // geometry (in the desktop's units, so its device pixels at the screen's ratio). Runs once,
    // when the decorations, in device pixels, are known.
    void FitFrameGeometry(QMargins decorations);
    // The window, moved to another screen, at the largest scale up to that screen's at which its
    // outer frame fits there, where it was put.
    void FollowScreen();
    // The size that keeps the outer frame, with `decorations` in device pixels, within the created size.
    QSize SizeWithin(QMargins decorations) const;
    // The created geometry's corner and size in the desktop's units.
    QPoint UnitsOfCorner() const;
    QSize UnitsOfSize() const;

    // The frame as created, in device pixels: its units at the screen's scale, or at the largest
    // below it at which it fits on the screen.
    CreateStruct m_created;
    // The frame's geometry in the scene's units, to be scaled again on another screen.
    CreateStruct m_units;
    std::vector<QAction*> m_actions;
    std::unique_ptr<FrameExtentsWatcher> m_extents;
    bool m_shown { false };
    bool m_fitted { false };
};

// The Qt window of `frame`, for the platform's own code and the tests that drive it; null for none.
FrameWidget* WidgetOf(FrameWindow* frame);

}
