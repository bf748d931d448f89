#pragma once

namespace tarvik {

// The text buttons' hit areas: exclusive x bounds, above row kButtonBottom.
struct ButtonArea {
    int left;
    int right;
};

inline constexpr int kButtonBottom = 50;
inline constexpr ButtonArea kPlusButton { 300, 328 };
inline constexpr ButtonArea kMinusButton { 408, 436 };
inline constexpr ButtonArea kStopButton { 560, 672 };
inline constexpr ButtonArea kGoButton { 340, 396 };

constexpr bool Hits(ButtonArea area, int x, int y)
{
    return area.left < x && x < area.right && y < kButtonBottom;
}

// A point well inside the area, where a click on the button lands.
constexpr int CentreX(ButtonArea area) { return (area.left + area.right) / 2; }
inline constexpr int kButtonCentreY = kButtonBottom / 2;

}
