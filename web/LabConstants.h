#pragma once

namespace tarvik {

// As tarvik-strategy's solve and evaluate: the lab's mean is known to within this, and the page
// takes a mean within it of the optimum for the optimum.
inline constexpr double kLabTolerance = 1e-9;

}
