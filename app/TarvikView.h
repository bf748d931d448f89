#pragma once

#include "app/framework/View.h"
#include "world/Keyboard.h"
#include "world/World.h"

namespace tarvik {

// The one working window: it owns the world, animates it every 30 ms and hands it the left
// mouse button and the keyboard. The world is 3.24 MB, so the view lives on the heap, as widgets do.
class CTarvikView : public View, public World {
public:
    static constexpr int kAnimationTimer = 1;
    static constexpr int kAnimationPeriodMs = 30;

    explicit CTarvikView(QWidget* parent = nullptr);

    bool OnCreate() override;

    // Shows a modal box owned by this view, one OK button.
    void ShowMessage(std::string_view text, std::string_view caption);

    void OnTimer(int id) override;

    Keyboard const& GetKeyboard() const { return m_keyboard; }

protected:
    void OnDraw() override;
    void OnLButtonDown(QPoint point) override;
    void OnMouseMove(QPoint point) override;
    void OnLButtonUp(QPoint point) override;
    bool OnKeyDown(QKeyEvent const& event) override;
    bool OnTabKey(bool forward) override;
    void OnSetFocus(Qt::FocusReason reason) override;
    void OnKillFocus(Qt::FocusReason reason) override;

private:
    void CarryOut(Redraw redraw);
    void DrawMark();

    Keyboard m_keyboard {};
};

// The table installed with the program, found from the program's own folder (so that an
// installation under any prefix finds its own).
QString InstalledTablePath();

// The help text shown at start.
QString HelpText();

}
