/*
 * Scans the bean pairs in row order, weighs the table's choice against the nearer bean's at one
 * walker for each pair where their thresholds differ, then sorts what it found.
 */
#include "web/NearerBean.h"

#include "world/StrategyTable.h"

#include <algorithm>
#include <tuple>

namespace tarvik {

std::vector<NearerBeanDeparture> FindNearerBeanDepartures(std::int32_t const* table, int positions, ValueTable const& values)
{
    std::vector<NearerBeanDeparture> found;
    for (int a = 0; a < positions; ++a) {
        // Adjacent beans have no walker strictly between them, so b starts at a + 2.
        for (int b = a + 2; b < positions; ++b) {
            int const threshold = EffectiveThreshold(table[CellIndex(positions, a, b)], a, b);
            int const midpoint = MidpointThreshold(a, b);
            if (threshold == midpoint)
                continue;
            // Walkers below a threshold take the left bean: w - a steps, then h(a, b); the right
            // bean costs b - w steps, then h(b, a).
            double const afterLeft = values[StateIndex(positions, a, b)];
            double const afterRight = values[StateIndex(positions, b, a)];
            // Threshold 7 with midpoint 5 gives walkers 5 to 6; threshold 3 gives 3 to 4.
            NearerBeanDeparture departure { a, b, threshold, midpoint, std::min(threshold, midpoint), std::max(threshold, midpoint) - 1, 0.0 };
            int const w = departure.ShownWalker();
            double const left = (w - a) + afterLeft;
            double const right = (b - w) + afterRight;
            // Above the midpoint the table sends these walkers left, so the left cost is
            // subtracted.
            departure.stepsSaved = threshold > midpoint ? right - left : left - right;
            found.push_back(departure);
        }
    }
    std::stable_sort(found.begin(), found.end(), [](NearerBeanDeparture const& x, NearerBeanDeparture const& y) {
        // Swapping x and y sorts descending; full ties keep the loops' order, by a, then b.
        return std::make_tuple(y.Positions(), y.stepsSaved) < std::make_tuple(x.Positions(), x.stepsSaved);
    });
    return found;
}

}
