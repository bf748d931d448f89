#pragma once

#include "app/framework/win32/View.h"
#include "world/World.h"

#include <string_view>

namespace tarvik {

// The one working window: it owns the world, animates it every 30 ms and hands it the left
// mouse button. The world is 3.24 MB, so the view lives on the heap.
class CTarvikView : public View, public World {
public:
    static constexpr int kAnimationTimer = 1;
    static constexpr int kAnimationPeriodMs = 30;

    bool OnCreate() override;

    // Shows a modal box owned by this view, one OK button.
    void ShowMessage(std::string_view text, std::string_view caption);

protected:
    void OnDraw() override;
    void OnLButtonDown(MousePoint point) override;
    void OnMouseMove(MousePoint point) override;
    void OnLButtonUp(MousePoint point) override;
    void OnTimer(int id) override;

private:
    void CarryOut(Redraw redraw);
};

// The help text shown at start, UTF-8.
std::string_view HelpText();

}
