#pragma once

#include "app/framework/CommandTarget.h"
#include "app/framework/Input.h"
#include "app/framework/win32/Handles.h"
#include "scene/ClientArea.h"

#include <cstdint>
#include <string_view>

namespace tarvik {

class Document;

// The scene's scale at a screen's pixels per inch: exactly dpi / 96 (1.25 at 120, 1.5 at 144),
// at least 1.
double SceneScaleForDpi(int dpi);
// The largest scale up to `scale`, and at least 1, at which `units` (a window's far corner, in
// the scene's units) still lies within `pixels` (the screen's work area).
double ScaleFitting(double scale, int unitsWide, int unitsHigh, int pixelsWide, int pixelsHigh);
// The resolution that point sizes are taken at on a screen of `dpi`: the design's 96, as the
// scale makes texts larger; a screen of fewer keeps its own, as its scale stays 1.
int TextDpiFor(int dpi);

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
    // The scale the scene is drawn at, chosen by the frame for the screen of `dpi` it is on; the
    // whole client area is drawn anew at it.
    void SetScale(double scale, int dpi);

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
    // Set once the frame has chosen the scale; until then the view takes its screen's.
    bool m_scaleChosen { false };
    FocusCause m_focusCause { FocusCause::Returned };
};

}
