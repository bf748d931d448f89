/*
 * Gives the screen-reader layer the words and buttons of the Tarvik view. One stateless content
 * object serves every view and reads the view's mode on each call, so the buttons offered and the
 * presses accepted change together. A press goes through ClickButton, which also refreshes the
 * state text.
 */
#include "app/Accessibility.h"
#include "app/TarvikView.h"
#include "app/framework/AccessibleView.h"
#include "world/Buttons.h"
#include "world/Translate.h"

namespace tarvik {

namespace {

// The design's button words name the buttons.
constexpr char const kGo[] = "Go";
constexpr char const kStop[] = "Stop";
constexpr char const kPlus[] = "+";
constexpr char const kMinus[] = "-";

// Turns strict bounds into a half-open range: an area from 10 to 20 gives left 11 and right 20, so
// units 11 to 19 count.
AccessibleButton ButtonOf(char const* name, Text description, char const* keys, ButtonArea area)
{
    // A click lands strictly between the area's bounds, above its bottom row.
    return { name, Translate(description), keys, area.left + 1, 0, area.right, kButtonBottom };
}

class TarvikViewContent final : public AccessibleContent {
public:
    std::string Name(View&) const override
    {
        return Translate(TARVIK_TEXT("ViewAccessible", "豆子、kovra 和红线表示的最佳策略"));
    }

    std::string Description(View& view) const override { return Of(view).StateText(); }

    // Only the buttons that the scene shows, as only those take a click.
    std::vector<AccessibleButton> Buttons(View& view) const override
    {
        if (Of(view).m_mode != ModePlaying)
            return { ButtonOf(kGo, TARVIK_TEXT("ViewAccessible", "播放吃豆子动画"), "Space", kGoButton) };
        // Stop comes first because the view's own default action and keys are taken from the first
        // button.
        return { ButtonOf(kStop, TARVIK_TEXT("ViewAccessible", "停止播放"), "Space", kStopButton),
            ButtonOf(kPlus, TARVIK_TEXT("ViewAccessible", "加快"), "+", kPlusButton),
            ButtonOf(kMinus, TARVIK_TEXT("ViewAccessible", "减慢"), "-", kMinusButton) };
    }

    void Press(View& view, std::string const& button) const override
    {
        CTarvikView& tarvik = Of(view);
        bool const playing = tarvik.m_mode == ModePlaying;
        // The mode is checked again here, so a "Stop" that arrives after play has ended matches
        // nothing and is dropped.
        if (button == (playing ? kStop : kGo))
            tarvik.ClickButton(KeyGoStop);
        else if (playing && button == kPlus)
            tarvik.ClickButton(KeyFaster);
        else if (playing && button == kMinus)
            tarvik.ClickButton(KeySlower);
    }

private:
    // The cast is unchecked: each view that reaches this content must be a CTarvikView.
    static CTarvikView& Of(View& view) { return static_cast<CTarvikView&>(view); }
};

}

void InstallViewAccessibility()
{
    // Static, because the layer keeps the bare pointer after this call returns.
    static TarvikViewContent const content;
    InstallViewAccessible(&content);
    InstallPlatformAccessibility();
}

}
