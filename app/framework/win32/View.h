#pragma once

#include "app/framework/CommandTarget.h"
#include "app/framework/Input.h"
#include "app/framework/win32/Handles.h"
#include "scene/ClientArea.h"

#include <cstdint>
#include <string_view>

namespace tarvik {

class Document;

// The scene's scale at a screen's pixels per inch: the nearest whole multiple of 96, at least 1.
int SceneScaleForDpi(int dpi);
// The scale for this screen (the process is DPI-aware: the system's pixels per inch).
int ScreenSceneScale();

// The view base: a child window of the window class the scene relies on (white class background,
// redrawn whole on any change of size, double clicks as their own message, arrow cursor), with a
// sunken client edge. Its client pixels are an image kept between paints: a repaint asked for
// with erase clears it to white and draws it anew, as the class background would; every paint
// shows the image. The image is drawn at the screen's scene scale; client coordinates are the
// scene's units (pixels divided by the scale), and texts keep their true size on the screen.
// It takes the keyboard focus from a click and from its frame, and hands its keys and focus
// changes to the handlers below.
class View : public CommandTarget {
public:
    // The window class, as the design names the framework's class for frames and views.
    static constexpr wchar_t const kWindowClass[] = L"AfxFrameOrView100su";

    View();
    ~View() override;

    View(View const&) = delete;
    View& operator=(View const&) = delete;

    // Creates the window inside `parent`, attached to `document`; runs OnCreate. False (and no
    // window) when OnCreate refuses.
    bool Create(WindowHandle parent, Document* document);
    WindowHandle Handle() const { return m_window; }

    Document* GetDocument() const { return m_document; }

    // Runs while the window is being created, once the view has its document, before the frame
    // is shown. False stops the creation.
    virtual bool OnCreate();
    // The document changed (New, Open): repaint everything.
    virtual void OnUpdate() { Invalidate(true); }

    ClientArea& Client() { return m_client; }

    // The next paint draws the whole client area, cleared to white first when `erase` is set.
    void Invalidate(bool erase);
    // Shows what was drawn onto the client image at once, outside any paint.
    void ShowClient();

    void SetTimer(int id, int milliseconds);

    // A modal box owned by the view, one OK button, through the application's prompts. UTF-8.
    void ShowMessage(std::string_view text, std::string_view caption);
    // Tells screen readers that the view's description (what it shows, in words) changed.
    void NotifyDescriptionChanged();

    // The window procedure's work: true when handled, with `result` to return. Public for the procedure only.
    bool HandleMessage(WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result);

protected:
    virtual void OnDraw() = 0;
    virtual void OnLButtonDown(Point) {}
    virtual void OnMouseMove(Point) {}
    virtual void OnLButtonUp(Point) {}
    // The second press of a double click, which comes instead of a press.
    virtual void OnLButtonDblClk(Point) {}
    virtual void OnTimer(int) {}
    // A key while the view has the focus (Tab and Shift+Tab excepted): true when it was used.
    virtual bool OnKeyDown(KeyPress const&) { return false; }
    // Tab (`forward`) or Shift+Tab inside the view: true keeps the focus here, false passes it on.
    virtual bool OnTabKey(bool) { return false; }
    virtual void OnSetFocus(FocusCause) {}
    // `forGood`: the focus went to another control, not for a while to a box or another window.
    virtual void OnKillFocus(bool /*forGood*/) {}

private:
    void Paint();
    void Resize(int width, int height);
    Point ClientPoint(std::intptr_t lParam) const;
    bool KeyDown(std::uintptr_t key, std::intptr_t lParam);

    WindowHandle m_window { nullptr };
    Document* m_document { nullptr };
    ClientArea m_client;
    bool m_drawPending { true };
    bool m_erasePending { true };
    FocusCause m_focusCause { FocusCause::Returned };
};

}
