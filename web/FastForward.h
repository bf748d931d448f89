#pragma once

#include <cstdint>
#include <vector>

namespace tarvik {

// The race far ahead, off the page: its two worlds (the table in use and the midpoint rule) start
// from one seed as the race's lanes do and walk one step a tick until each has eaten `beans`
// beans. The generator's values come in the same order in both, so the n-th bean placed lies at
// the same position in both worlds: bean n's steps in one world and in the other form a pair.

struct LaneCounts {
    std::int64_t beans { 0 };
    std::int64_t steps { 0 };
};

// The midpoint rule's mean steps per bean minus the table's (the steps the table saves per bean),
// over paired beans, with a 95 % interval by batch means: a bean's steps depend on where the last
// one left the walker and on the bean left waiting, so neighbouring beans' differences are
// correlated and the plain normal interval over single beans would be too narrow. The plain
// interval and the lag-1 correlation are kept to show it.
struct PairedDifference {
    double mean { 0.0 };
    double lower { 0.0 };
    double upper { 0.0 };
    int batches { 0 };
    double plainHalfWidth { 0.0 };
    double lagOneCorrelation { 0.0 };
};

struct FastForwardResult {
    LaneCounts table {};
    LaneCounts midpoint {};
    PairedDifference difference {};
};

// Batches of the batch means, and Student's t for their degrees of freedom at 97.5 %.
inline constexpr int kFastForwardBatches = 50;
inline constexpr double kStudentT975Of49 = 2.00958;
inline constexpr std::int64_t kMinFastForwardBeans = kFastForwardBatches * 2;

// The steps each bean took, eating step included, over `beans` beans of a world started from
// `seed` with `table` (kPositions^2 cells; the midpoint rule when null).
std::vector<std::int32_t> StepsPerBean(std::uint32_t seed, std::int64_t beans, std::int32_t const* table);

// Mean, interval and the plain figures of `midpoint[n] - table[n]` (equal lengths, at least
// kMinFastForwardBeans).
PairedDifference PairBeans(std::vector<std::int32_t> const& table, std::vector<std::int32_t> const& midpoint);

// Both worlds from `seed`; `beans` is raised to kMinFastForwardBeans.
FastForwardResult FastForwardRace(std::uint32_t seed, std::int64_t beans, std::int32_t const* table);

}
