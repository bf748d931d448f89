#include "tools/CommandError.h"
#include "tools/Commands.h"
#include "tools/Options.h"
#include "tools/ProgressLine.h"
#include "tools/Report.h"
#include "tools/TableFile.h"

#include "scene/PlaySession.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>

namespace tarvik {

namespace {

// Batch means: the run is cut into this many batches of about equal bean counts.
constexpr int kBatches = 20;
// Student's t, 97.5% quantile, for 1 .. kBatches - 1 degrees of freedom (an interrupted run has
// fewer finished batches).
constexpr double kStudentT975[kBatches - 1] = { 12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
    2.201, 2.179, 2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093 };
// Ticks between looks at the clock for the progress line.
constexpr std::int64_t kTicksPerClockLook = 4096;
// Enough beans that every batch gets many more than one tick can eat.
constexpr std::int64_t kMinBeans = 500 * kBatches;
constexpr std::int64_t kMaxBeans = 1'000'000'000'000;

struct SimulateOptions {
    std::string file {};
    bool midpoint { false };
    TableRules rules {};
    std::int64_t beans { 1'000'000 };
    std::uint32_t seed { 1 };
    int speed { kStartSpeed };
    bool json { false };
};

struct Batch {
    std::int64_t steps { 0 };
    std::int64_t beans { 0 };
};

volatile std::sig_atomic_t g_interrupted = 0;

void NoteInterrupt(int)
{
    g_interrupted = 1;
}

// Ctrl+C ends the run early instead of the process, while it lasts.
class InterruptCatcher {
public:
    InterruptCatcher()
    {
        g_interrupted = 0;
        m_previous = std::signal(SIGINT, NoteInterrupt);
    }
    ~InterruptCatcher() { std::signal(SIGINT, m_previous); }
    InterruptCatcher(InterruptCatcher const&) = delete;
    InterruptCatcher& operator=(InterruptCatcher const&) = delete;

    bool Interrupted() const { return g_interrupted != 0; }

private:
    void (*m_previous)(int) { SIG_DFL };
};

std::string SimulationProgressText(std::int64_t eaten, std::int64_t beans, std::int64_t steps, double seconds)
{
    char text[160];
    if (eaten == 0) {
        std::snprintf(text, sizeof text, "simulate: 0 of %lld beans", static_cast<long long>(beans));
        return text;
    }
    double const left = seconds * static_cast<double>(beans - eaten) / static_cast<double>(eaten);
    std::snprintf(text, sizeof text, "simulate: %lld of %lld beans, mean %.4f steps per bean, about %.0f s left", static_cast<long long>(eaten),
        static_cast<long long>(beans), static_cast<double>(steps) / static_cast<double>(eaten), left);
    return text;
}

void RunSimulate(SimulateOptions const& options)
{
    // Read once: a FIFO or a terminal gives its bytes only once.
    std::vector<std::int32_t> const table = LoadTable(options.file, options.midpoint, kPositions, options.rules);

    auto world = std::make_unique<World>();
    world->SeedGenerator(options.seed);
    // The start as the window has it, three placements (bean A, bean B, the walker), with the asked
    // table instead of the one the window would look for in the current folder.
    world->m_beanA = world->PlaceBean();
    world->m_beanB = world->PlaceBean();
    world->m_walker = world->PlaceBean();
    std::copy(table.begin(), table.end(), world->Table());
    world->m_mode = ModePlaying;
    world->m_speed = options.speed;
    // Played as the window plays it; nothing is drawn, so the client area is the smallest.
    ClientArea unseen { 1, 1 };
    PlaySession play { *world, unseen };

    std::vector<Batch> batches(1);
    std::int64_t eaten = 0;
    std::int64_t steps = 0;
    bool interrupted = false;
    {
        ProgressLine progress(options.json);
        InterruptCatcher const interrupt;
        for (std::int64_t tick = 0; eaten < options.beans; ++tick) {
            if (interrupt.Interrupted()) {
                interrupted = true;
                break;
            }
            if (tick % kTicksPerClockLook == 0 && progress.Due())
                progress.Show(SimulationProgressText(eaten, options.beans, steps, progress.Elapsed()));
            // A tick eats at most m_speed beans; near the end single steps stop exactly at the last bean.
            // The walk is the same at any speed, since the beans are put in order after every placement.
            if (options.beans - eaten < world->m_speed)
                world->m_speed = 1;
            play.Tick();
            std::int64_t const placed = play.LastEaten();
            eaten += placed;
            steps += world->m_speed;
            batches.back().steps += world->m_speed;
            batches.back().beans += placed;
            auto const finished = static_cast<std::int64_t>(batches.size());
            if (finished < kBatches && eaten >= finished * options.beans / kBatches)
                batches.emplace_back();
        }
    }
    // An interrupted run's last batch is unfinished: the interval rests on the finished ones.
    if (interrupted)
        batches.pop_back();

    Report report;
    report.Add("beans", eaten);
    report.Add("steps", steps);
    if (eaten > 0) {
        double const mean = static_cast<double>(steps) / static_cast<double>(eaten);
        report.Add("mean_steps_per_bean", mean);
        if (batches.size() >= 2) {
            double sumSquares = 0.0;
            for (Batch const& batch : batches) {
                double const deviation = static_cast<double>(batch.steps) / static_cast<double>(batch.beans) - mean;
                sumSquares += deviation * deviation;
            }
            auto const count = static_cast<double>(batches.size());
            double const halfWidth = kStudentT975[batches.size() - 2] * std::sqrt(sumSquares / (count - 1.0) / count);
            report.AddInterval("ci95", mean - halfWidth, mean + halfWidth);
        }
    }
    if (interrupted)
        report.AddFlag("partial", true);
    report.Print(options.json);
    if (interrupted)
        throw CommandInterrupted("interrupted after " + std::to_string(eaten) + " of " + std::to_string(options.beans) + " beans; the figures are partial");
}

}

void AddSimulateCommand(CLI::App& app)
{
    auto options = std::make_shared<SimulateOptions>();
    CLI::App* command = app.add_subcommand("simulate", "Play the world itself with a table and measure the mean steps per bean");
    AddTableArgument(*command, options->file, "Table in the solution format (900 positions), - for standard input");
    command->add_flag("--midpoint", options->midpoint, "Play the midpoint rule instead of a file");
    AddTableRulesOptions(*command, options->rules);
    command->add_option("--beans", options->beans, "Beans to eat")->check(CLI::Range(kMinBeans, kMaxBeans))->capture_default_str();
    command->add_option("--seed", options->seed, "Seed of the C library generator")->capture_default_str();
    command->footer("Ctrl+C stops a long run early: the figures of the beans eaten so far are printed, marked partial, "
                    "and the exit status is " + std::to_string(kExitInterrupted) + ".");
    command->add_option("--speed", options->speed, "Steps per tick")->check(CLI::Range(1, kMaxSpeed))->capture_default_str();
    AddJsonFlag(*command, options->json);
    command->callback([options] { RunSimulate(*options); });
}

}
