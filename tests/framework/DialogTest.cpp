// Dialog units to pixels, rounded as Windows' dialog manager rounds them (half a pixel up), so
// that a dialog laid out from its template has the same size on every platform.

#include "app/framework/Dialog.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(DialogUnits, AQuarterOfTheCharacterWidthAndAnEighthOfItsHeightRoundedHalfUp)
{
    struct Case {
        int base;
        int units;
        int x;
        int y;
    };
    for (Case const c : {
             Case { 7, 1, 2, 1 }, // 1.75 across, 0.875 down
             Case { 7, 2, 4, 2 }, // 3.5 across: half up
             Case { 7, 170, 298, 149 }, // 297.5 across, 148.75 down
             Case { 13, 4, 13, 7 }, // 6.5 down: half up
             Case { 16, 8, 32, 16 }, // whole
             Case { 13, 0, 0, 0 },
         }) {
        DialogUnits const units { c.base, c.base };
        EXPECT_EQ(units.X(c.units), c.x) << c.base << " " << c.units;
        EXPECT_EQ(units.Y(c.units), c.y) << c.base << " " << c.units;
    }
}

}
}
