/*
 * Draws one still of the scene from command-line values and saves it as a PNG, without a window.
 * Registration binds the options to a shared struct, and the callback passes them to a function
 * that fills a World with a table, the two beans, the walker and the mode. The scene renderer
 * turns that World into an image, which goes to the PNG writer. Sizes are given in the window's
 * units, and the scale turns them into device pixels.
 */
#include "tools/CommandError.h"
#include "tools/Commands.h"
#include "tools/Options.h"
#include "tools/OutputFile.h"
#include "tools/PngFile.h"
#include "tools/TableFile.h"
#include "tools/TextSession.h"

#include "scene/Layout.h"
#include "scene/Scene.h"
#include "world/World.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

namespace tarvik {

namespace {

constexpr int kMinDpi = 24;
constexpr int kMaxDpi = 1200;
// Screens come at up to three or four device pixels to the unit; beyond that a picture is only
// larger, not sharper for anyone.
constexpr double kMaxRenderScale = 4;

struct RenderOptions {
    std::string solution {};
    TableRules rules {};
    std::vector<int> beans { 225, 675 };
    int walker { 400 };
    Mode mode { ModeIdle };
    ImageSize size { 1000, 200 };
    int dpi { kDefaultDpi };
    double scale { 1 };
    std::string output {};
};

// 1 to kMaxRenderScale, whole or not; not a number is no scale either.
CLI::Validator ScaleRange()
{
    return CLI::Validator(
        [](std::string& input) -> std::string {
            char* end = nullptr;
            double const value = std::strtod(input.c_str(), &end);
            // Text with a number in front, such as "2x", gets past this test with the value 2; the
            // conversion to double refuses it afterwards.
            if (end == input.c_str())
                return {}; // not a number at all: the conversion says so
            // Written as a negated range so that NaN, which fails both comparisons, is refused as
            // well.
            if (!(value >= 1.0 && value <= kMaxRenderScale))
                return "Value " + input + " not in range 1 to " + std::to_string(static_cast<int>(kMaxRenderScale));
            return {};
        },
        "SCALE in [1 - 4]");
}

void RunRender(RenderOptions const& options)
{
    // The --size check bounds the sides before scaling, so the scaled ones are tested again:
    // 5000x200 passes there, but at scale 4 its width becomes 20000, over the limit of 16384. This
    // comes before the table is read or an image is made.
    ImageSize const pixels { DeviceOf(options.size.width, options.scale), DeviceOf(options.size.height, options.scale) };
    if (pixels.width > kMaxImageSide || pixels.height > kMaxImageSide)
        throw UsageError("--size times --scale gives a " + std::to_string(pixels.width) + "x" + std::to_string(pixels.height)
            + " image; its sides may be at most " + std::to_string(kMaxImageSide));

    auto world = std::make_unique<World>();
    if (options.solution.empty()) {
        FillMidpoint(world->Table(), kPositions);
    } else {
        // The table is read for exactly kPositions, the same count the midpoint fill uses, because
        // the copy into the World does no bounds check of its own.
        std::vector<std::int32_t> const table = ReadTableFile(options.solution, kPositions, options.rules);
        std::copy(table.begin(), table.end(), world->Table());
    }
    // Checks the target before the rendering, so a bad path fails early.
    OutputFile const output(options.output);
    // Both indexes exist: the default has two entries, and the option is declared with
    // expected(2).
    world->m_beanA = options.beans[0];
    world->m_beanB = options.beans[1];
    world->m_walker = options.walker;
    world->m_mode = options.mode;
    world->m_speed = kStartSpeed;

    TextSession const session;
    SavePng(RenderScene(*world, options.size.width, options.size.height, options.dpi, options.scale), output);
}

}

void AddRenderCommand(CLI::App& app)
{
    // The options refer to fields of this struct, which are filled after the function returns; the
    // callback shares ownership so that they still exist then.
    auto options = std::make_shared<RenderOptions>();
    CLI::App* command = app.add_subcommand("render", "Draw the scene as the window shows it, into a PNG");
    command->add_option("--solution", options->solution, "Table in the solution format, - for standard input (default: the midpoint rule)")->type_name("FILE");
    AddTableRulesOptions(*command, options->rules);
    command->add_option("--beans", options->beans, "Positions of bean A and bean B")
        ->expected(2)
        ->check(CLI::Range(0, kPositions - 1))
        ->type_name("A B")
        ->capture_default_str();
    command->add_option("--walker", options->walker, "Position of the walker")->check(CLI::Range(0, kPositions - 1))->capture_default_str();
    std::map<std::string, Mode> const modes {
        { "idle", ModeIdle },
        { "playing", ModePlaying },
        { "drag-a", ModeDragBeanA },
        { "drag-b", ModeDragBeanB },
        { "drag-walker", ModeDragWalker },
    };
    // The transformer swaps the name for its Mode before it is stored, in either case, so "Drag-A"
    // works too. The default text is written by hand and has to match the initial mode in
    // RenderOptions.
    command->add_option("--mode", options->mode, "Interaction mode: idle, playing, drag-a, drag-b or drag-walker")
        ->transform(CLI::CheckedTransformer(modes, CLI::ignore_case))
        ->type_name("MODE")
        ->default_str("idle");
    AddSizeOption(*command, options->size, "Size of the client area in the window's units (pixels at scale 1)");
    command->add_option("--dpi", options->dpi, "Vertical pixels per inch for the text at scale 1")->check(CLI::Range(kMinDpi, kMaxDpi))->capture_default_str();
    command->add_option("--scale", options->scale,
                "Device pixels to the unit, as on a high-DPI screen (1.25 for 120 dpi, 1.5 for 144): the picture at that many times the resolution")
        ->check(ScaleRange())
        ->type_name("S")
        ->capture_default_str();
    AddOutputOption(*command, options->output, "PNG file to write (- for standard output)", "PNG")->required();
    command->callback([options] { RunRender(*options); });
}

}
