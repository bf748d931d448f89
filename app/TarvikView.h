#pragma once

#include "app/framework/View.h"
#include "scene/PlaySession.h"
#include "world/Keyboard.h"
#include "world/World.h"

#include <string>

namespace tarvik {

// The one working window: it owns the world, animates it every 30 ms and hands it the left
// mouse button and the keyboard, through the play session that every front end shares. The
// world is 3.24 MB, so the view lives on the heap.
class CTarvikView : public View, public World, private PlayScreen {
public:
    static constexpr int kAnimationTimer = 1;
    static constexpr int kAnimationPeriodMs = 30;

    CTarvikView();

    bool OnCreate() override;

    void OnTimer(int id) override;

    Keyboard const& GetKeyboard() const { return m_play.GetKeyboard(); }

    // The state in words, as screen readers are told it (UTF-8).
    std::string const& StateText() const { return m_play.StateText(); }
    // Space, "+" or "-" from elsewhere than the keyboard (the accessibility actions).
    void ClickButton(Key key);

protected:
    void OnDraw() override;
    void OnLButtonDown(Point point) override;
    void OnMouseMove(Point point) override;
    void OnLButtonUp(Point point) override;
    void OnLButtonDblClk(Point point) override;
    bool OnKeyDown(KeyPress const& press) override;
    bool OnTabKey(bool forward) override;
    void OnSetFocus(FocusCause cause) override;
    void OnKillFocus(bool forGood) override;

private:
    void InvalidateAll() override { Invalidate(true); }
    void ShowBand() override { ShowClient(); }

    void CarryOut(Redraw redraw) { m_play.CarryOut(redraw); }
    Keyboard& Keys() { return m_play.GetKeyboard(); }
    // Tells screen readers of a new state: at once after the user's changes, while playing at
    // most once a second.
    void UpdateStateText(bool byUser);

    PlaySession m_play { *this, Client() };
};

// The table installed with the program, found from the program's own folder (so that an
// installation under any prefix finds its own), as the C library opens it; empty where the
// edition installs none apart from the one in its working folder.
std::string InstalledTablePath();

// The help text shown at start, in the user's language (UTF-8).
std::string HelpText();

}
