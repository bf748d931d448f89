#pragma once

#include "app/framework/CommandTarget.h"
#include "app/framework/Input.h"
#include "scene/ClientArea.h"
#include "scene/Layout.h"

#include <memory>
#include <string_view>
#include <utility>

namespace tarvik {

class Document;
class View;

// The scene's scale at a screen's device pixel ratio: the ratio itself, whole or not (one within a
// rounding error of a whole number is that number, as toolkits derive ratios in floating point).
double SceneScaleFor(double devicePixelRatio);
// The scene's scale at a screen's pixels per inch: exactly dpi / 96 (1.25 at 120, 1.5 at 144),
// at least 1.
double SceneScaleForDpi(int dpi);
// The resolution that point sizes are taken at on a screen of `dpi`: the design's 96, as the
// scale makes texts larger; a screen of fewer keeps its own, as its scale stays 1.
int TextDpiFor(int dpi);

// What a view needs of its platform's window: each platform has one (qt/ViewWidget,
// win32/ViewHwnd). It translates the platform's input into the view's handlers (the Deliver
// members below) and paints with View::Paint.
class ViewPeer {
public:
    explicit ViewPeer(View& view)
        : m_view(view)
    {
    }
    virtual ~ViewPeer() = default;

    ViewPeer(ViewPeer const&) = delete;
    ViewPeer& operator=(ViewPeer const&) = delete;

    View& Shown() const { return m_view; }

    // The screen the window is on: the scene's scale there, and the resolution that point sizes
    // are taken at.
    struct Screen {
        double scale { 1 };
        int textDpi { 0 };
    };
    // How much of the window is to be shown anew: the client image as it was drawn, outside any
    // paint and at once where the platform can; or all of it painted, its pixels cleared first
    // with `Erase`.
    enum class Refresh { Drawn, Draw, Erase };
    // What the left button did (or the pointer, moving), as the view's handlers hear it.
    enum class Pointer { Down, Move, Up, DoubleClick };

    // The client area's size in the scene's units at the view's scale, from the window's pixels.
    virtual std::pair<int, int> ClientUnits() const = 0;
    virtual Screen ScreenShown() const = 0;
    virtual void Repaint(Refresh refresh) = 0;
    // Starts (or starts again) the timer `id`, which then calls OnTimer every `milliseconds`.
    virtual void StartTimer(int id, int milliseconds) = 0;
    virtual void NotifyDescriptionChanged() = 0;

protected:
    bool DeliverCreate() const;
    // The pointer at the device pixel (x, y), counted from the client image's corner: to the
    // handler with the unit that pixel lies in, when that is inside the client area.
    void DeliverPointer(Pointer pointer, int x, int y) const;
    void DeliverTimer(int id) const;
    bool DeliverKeyDown(KeyPress const& press) const;
    bool DeliverTabKey(bool forward) const;
    void DeliverSetFocus(FocusCause cause) const;
    void DeliverKillFocus(bool forGood) const;

private:
    View& m_view;
};

// Each platform's window for `view`.
std::unique_ptr<ViewPeer> MakeViewPeer(View& view);

// The view base: a child window with a sunken edge whose client pixels are an image kept between
// paints. A repaint asked for with erase clears it to white and draws it anew; any change of size
// or scale does the same. Client coordinates are the scene's units: the image is drawn at the
// screen's scale, or at a lower limit that its frame sets to fit a small screen. Only the left
// button is reported, only inside the client area, and the second press of a double click as a
// double click of its own. It takes the keyboard focus from Tab and from a click, and hands its keys
// and focus changes to the handlers below.
class View : public CommandTarget {
public:
    View();
    // Over a peer of `makePeer`'s instead of the platform's window.
    explicit View(std::unique_ptr<ViewPeer> (*makePeer)(View&));
    ~View() override;

    Document* GetDocument() const { return m_document; }
    void SetDocument(Document* document) { m_document = document; }

    // Runs once the view is part of its frame, before the frame is shown. False stops the frame.
    virtual bool OnCreate();
    // The document changed (New, Open): repaint everything.
    virtual void OnUpdate() { Invalidate(true); }

    ClientArea& Client() { return m_client; }

    // The scene is drawn at no more than `scale`, however fine the screen: a frame that would not
    // fit on its screen at the screen's scale is made smaller, and the scene with it.
    void LimitScale(double scale);
    // Takes the screen's scale (up to the limit) when it changed: the whole client area anew.
    void FollowScreenScale();
    // Sizes the client area to the window's and draws it anew.
    void FitClient();

    // The next paint draws the whole client area, cleared to white first when `erase` is set.
    void Invalidate(bool erase);
    // Shows what was drawn onto the client image outside a paint.
    void ShowClient();
    // The peer's paint: draws what is pending onto the client image, which it then shows.
    void Paint();

    void SetTimer(int id, int milliseconds);

    // A modal box owned by the view, one OK button, through the application's prompts. UTF-8.
    void ShowMessage(std::string_view text, std::string_view caption);
    // Tells screen readers that the view's description (what it shows, in words) changed.
    void NotifyDescriptionChanged();

    ViewPeer& Peer() const { return *m_peer; }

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
    // `forGood`: the focus went to another control, not for a while to a menu, a box or another window.
    virtual void OnKillFocus(bool /*forGood*/) {}

private:
    friend class ViewPeer;

    Document* m_document { nullptr };
    ClientArea m_client;
    double m_scaleLimit { kMaxScale };
    bool m_drawPending { true };
    bool m_erasePending { true };
    std::unique_ptr<ViewPeer> m_peer;
};

}
