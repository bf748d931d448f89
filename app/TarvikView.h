#pragma once

#include "app/framework/View.h"

#include <QElapsedTimer>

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

    // The state in words, as screen readers are told it.
    QString const& StateText() const { return m_stateText; }
    // Space, "+" or "-" from elsewhere than the keyboard (the accessibility actions).
    void ClickButton(Key key);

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
    // Tells screen readers of a new state: at once after the user's changes, while playing at
    // most once a second.
    void UpdateStateText(bool byUser);

    static constexpr int kStateTextPeriodMs = 1000;

    Keyboard m_keyboard {};
    QString m_stateText {};
    QElapsedTimer m_stateTextAge {};
};

// The table installed with the program, found from the program's own folder (so that an
// installation under any prefix finds its own).
QString InstalledTablePath();

// The help text shown at start.
QString HelpText();

}
