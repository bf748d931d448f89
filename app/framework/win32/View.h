#pragma once

#include "app/framework/CommandTarget.h"
#include "app/framework/win32/Handles.h"
#include "scene/ClientArea.h"

#include <cstdint>

namespace tarvik {

class Document;

// A pointer position in client pixels, each coordinate as the message carried it (signed 16-bit).
struct MousePoint {
    int m_x { 0 };
    int m_y { 0 };
};

// The view base: a child window of the window class the scene relies on (white class background,
// redrawn whole on any change of size, double clicks as their own message, arrow cursor), with a
// sunken client edge. Its client pixels are an image kept between paints: a repaint asked for
// with erase clears it to white and draws it anew, as the class background would; every paint
// shows the image.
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

    // The window procedure's work: true when handled, with `result` to return. Public for the procedure only.
    bool HandleMessage(WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result);

protected:
    virtual void OnDraw() = 0;
    virtual void OnLButtonDown(MousePoint) {}
    virtual void OnMouseMove(MousePoint) {}
    virtual void OnLButtonUp(MousePoint) {}
    virtual void OnTimer(int) {}

private:
    void Paint();
    void Resize(int width, int height);

    WindowHandle m_window { nullptr };
    Document* m_document { nullptr };
    ClientArea m_client;
    bool m_drawPending { true };
    bool m_erasePending { true };
};

}
