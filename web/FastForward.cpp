/*
 * Measures how many steps a strategy table saves per bean against the midpoint rule.
 * FastForwardRace runs StepsPerBean twice from one seed, once with the table and once with null
 * for the midpoint rule, then sums each run and hands both to PairBeans. The results are paired by
 * index, so both runs must place their beans in the same order. Each run has a world of its own,
 * and nothing is kept between calls.
 */
#include "web/FastForward.h"

#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace tarvik {

namespace {

LaneCounts CountsOf(std::vector<std::int32_t> const& steps)
{
    // The 64-bit start value makes the whole sum 64-bit; a 32-bit one could overflow on long runs.
    return { static_cast<std::int64_t>(steps.size()), std::accumulate(steps.begin(), steps.end(), std::int64_t { 0 }) };
}

}

std::vector<std::int32_t> StepsPerBean(std::uint32_t seed, std::int64_t beans, std::int32_t const* table)
{
    auto world = std::make_unique<World>();
    world->SeedGenerator(seed);
    // The window's start, as the race's lanes and tarvik-strategy simulate have it: bean A, bean B,
    // the walker.
    world->m_beanA = world->PlaceBean();
    // Each placement draws from the seeded generator, so changing the order of these three calls
    // would change the race for a given seed.
    world->m_beanB = world->PlaceBean();
    world->m_walker = world->PlaceBean();
    if (table)
        std::copy_n(table, kPositions * kPositions, world->Table());
    else
        FillMidpoint(world->Table(), kPositions);
    world->m_mode = ModePlaying;
    // One step a tick: a tick that eats asks for the whole scene, and it has eaten exactly one bean.
    world->m_speed = 1;

    std::vector<std::int32_t> steps;
    // A negative count reserves nothing, and the loop below then returns an empty list.
    steps.reserve(static_cast<std::size_t>(std::max<std::int64_t>(beans, 0)));
    std::int32_t sinceLast = 0;
    while (static_cast<std::int64_t>(steps.size()) < beans) {
        // Counted before the walk so that the eating step is included: a bean eaten on the seventh
        // tick gives 7.
        ++sinceLast;
        if (world->WalkTick() == RedrawAll) {
            steps.push_back(sinceLast);
            sinceLast = 0;
        }
    }
    return steps;
}

PairedDifference PairBeans(std::vector<std::int32_t> const& table, std::vector<std::int32_t> const& midpoint)
{
    std::size_t const count = std::min(table.size(), midpoint.size());
    PairedDifference result;
    // Too few pairs give an all-zero result, whose batches of 0 tells it from a computed one.
    if (count < static_cast<std::size_t>(kMinFastForwardBeans))
        return result;
    // Positive when the table is faster: 12 midpoint steps against 10 table steps give 2.
    auto const difference = [&](std::size_t n) { return static_cast<double>(midpoint[n] - table[n]); };
    auto const n = static_cast<double>(count);

    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        sum += difference(i);
    double const mean = sum / n;
    double squares = 0.0;
    double lagged = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        double const deviation = difference(i) - mean;
        squares += deviation * deviation;
        // The last difference has no successor, so there is one product fewer than there are
        // squares.
        if (i + 1 < count)
            lagged += deviation * (difference(i + 1) - mean);
    }
    result.mean = mean;
    result.plainHalfWidth = 1.959964 * std::sqrt(squares / (n - 1.0) / n);
    // Identical differences have no spread, and the test avoids dividing zero by zero.
    result.lagOneCorrelation = squares > 0.0 ? lagged / squares : 0.0;

    // Batches of whole beans, as equal as the count allows; each batch's mean weighs the same.
    result.batches = kFastForwardBatches;
    double batchSquares = 0.0;
    for (int batch = 0; batch < kFastForwardBatches; ++batch) {
        // Multiplying before dividing spreads the remainder: 120 pairs give batches starting at 0,
        // 2, 4 and 7, so sizes of 2 or 3. The minimum of 100 pairs puts at least two in each
        // batch, so the division by its size is sound.
        std::size_t const first = count * static_cast<std::size_t>(batch) / kFastForwardBatches;
        std::size_t const last = count * static_cast<std::size_t>(batch + 1) / kFastForwardBatches;
        double batchSum = 0.0;
        for (std::size_t i = first; i < last; ++i)
            batchSum += difference(i);
        double const deviation = batchSum / static_cast<double>(last - first) - mean;
        batchSquares += deviation * deviation;
    }
    double const batches = kFastForwardBatches;
    // The spread of the 50 batch means, with 49 degrees of freedom, sets the width, so correlation
    // inside a batch is taken into account.
    double const halfWidth = kStudentT975Of49 * std::sqrt(batchSquares / (batches - 1.0) / batches);
    result.lower = mean - halfWidth;
    result.upper = mean + halfWidth;
    return result;
}

FastForwardResult FastForwardRace(std::uint32_t seed, std::int64_t beans, std::int32_t const* table)
{
    // Raised before either run, so both lists are equally long and PairBeans has enough pairs.
    beans = std::max(beans, kMinFastForwardBeans);
    std::vector<std::int32_t> const tableSteps = StepsPerBean(seed, beans, table);
    std::vector<std::int32_t> const midpointSteps = StepsPerBean(seed, beans, nullptr);
    return { CountsOf(tableSteps), CountsOf(midpointSteps), PairBeans(tableSteps, midpointSteps) };
}

}
