#pragma once

#include "app/framework/View.h"
#include "world/World.h"

namespace tarvik {

// The one working window: it owns the world, animates it every 30 ms and hands it the left
// mouse button. The world is 3.24 MB, so the view lives on the heap, as widgets do.
class CTarvikView : public View, public World {
public:
    static constexpr int kAnimationTimer = 1;
    static constexpr int kAnimationPeriodMs = 30;

    explicit CTarvikView(QWidget* parent = nullptr);

    bool OnCreate() override;

    // Shows a modal box owned by this view, one OK button.
    void ShowMessage(std::string_view text, std::string_view caption);

    void OnTimer(int id) override;

protected:
    void OnDraw() override;
    void OnLButtonDown(QPoint point) override;
    void OnMouseMove(QPoint point) override;
    void OnLButtonUp(QPoint point) override;

private:
    void CarryOut(Redraw redraw);
};

// The help text shown at start.
QString HelpText();

}
