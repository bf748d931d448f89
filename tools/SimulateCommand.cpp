#include "tools/CommandError.h"
#include "tools/Commands.h"
#include "tools/Report.h"
#include "tools/TableFile.h"

#include "world/World.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <memory>
#include <type_traits>

namespace tarvik {

namespace {

// Batch means: the run is cut into this many batches of about equal bean counts.
constexpr int kBatches = 20;
// Student's t, 97.5% quantile, kBatches - 1 degrees of freedom.
constexpr double kStudentT975 = 2.093;
// Enough beans that every batch gets many more than one tick can eat.
constexpr std::int64_t kMinBeans = 500 * kBatches;
constexpr std::int64_t kMaxBeans = 1'000'000'000'000;

struct SimulateOptions {
    std::string file {};
    bool midpoint { false };
    std::int64_t beans { 1'000'000 };
    std::uint32_t seed { 1 };
    int speed { kStartSpeed };
    bool json { false };
};

static_assert(sizeof(CRand) == sizeof(std::uint32_t) && std::is_trivially_copyable_v<CRand>);

// The generator's state: a tick's placements are the draws between two states (its period is 2^32).
std::uint32_t StateOf(CRand const& generator)
{
    return std::bit_cast<std::uint32_t>(generator);
}

void PrintToStandardError(std::string_view text, std::string_view)
{
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

struct Batch {
    std::int64_t steps { 0 };
    std::int64_t beans { 0 };
};

void RunSimulate(SimulateOptions const& options)
{
    RequireOneTable(options.file, options.midpoint);
    if (!options.midpoint)
        OpenTableFile(options.file);

    auto world = std::make_unique<World>();
    world->SeedGenerator(options.seed);
    // The start as the window has it, then the asked table instead of ./solution.txt.
    world->InitWorld(MessageBox {});
    if (options.midpoint)
        FillMidpoint(world->Table(), kPositions);
    else
        world->LoadStrategyTable(PrintToStandardError, options.file.c_str());
    world->m_mode = ModePlaying;
    world->m_speed = options.speed;

    std::vector<Batch> batches(1);
    std::int64_t eaten = 0;
    std::int64_t steps = 0;
    while (eaten < options.beans) {
        // A tick eats at most m_speed beans; near the end single steps stop exactly at the last bean.
        // The walk is the same at any speed, since the beans are put in order after every placement.
        if (options.beans - eaten < world->m_speed)
            world->m_speed = 1;
        CRand probe = world->m_rand;
        world->WalkTick();
        std::int64_t placed = 0;
        while (StateOf(probe) != StateOf(world->m_rand)) {
            probe.Next();
            ++placed;
        }
        eaten += placed;
        steps += world->m_speed;
        batches.back().steps += world->m_speed;
        batches.back().beans += placed;
        auto const finished = static_cast<std::int64_t>(batches.size());
        if (finished < kBatches && eaten >= finished * options.beans / kBatches)
            batches.emplace_back();
    }

    double const mean = static_cast<double>(steps) / static_cast<double>(eaten);
    double sumSquares = 0.0;
    for (Batch const& batch : batches) {
        double const deviation = static_cast<double>(batch.steps) / static_cast<double>(batch.beans) - mean;
        sumSquares += deviation * deviation;
    }
    auto const count = static_cast<double>(batches.size());
    double const halfWidth = kStudentT975 * std::sqrt(sumSquares / (count - 1.0) / count);

    Report report;
    report.Add("beans", eaten);
    report.Add("steps", steps);
    report.Add("mean_steps_per_bean", mean);
    report.AddInterval("ci95", mean - halfWidth, mean + halfWidth);
    report.Print(options.json);
}

}

void AddSimulateCommand(CLI::App& app)
{
    auto options = std::make_shared<SimulateOptions>();
    CLI::App* command = app.add_subcommand("simulate", "Play the world itself with a table and measure the mean steps per bean");
    command->add_option("FILE", options->file, "Table in the solution format (900 positions)");
    command->add_flag("--midpoint", options->midpoint, "Play the midpoint rule instead of a file");
    command->add_option("--beans", options->beans, "Beans to eat")->check(CLI::Range(kMinBeans, kMaxBeans))->capture_default_str();
    command->add_option("--seed", options->seed, "Seed of the C library generator")->capture_default_str();
    command->add_option("--speed", options->speed, "Steps per tick")->check(CLI::Range(1, kMaxSpeed))->capture_default_str();
    AddJsonFlag(*command, options->json);
    command->callback([options] { RunSimulate(*options); });
}

}
