#include "tools/CommandError.h"
#include "tools/Commands.h"
#include "tools/GuiSession.h"
#include "tools/Options.h"
#include "tools/OutputFile.h"
#include "tools/TableFile.h"

#include "scene/Scene.h"
#include "scene/qt/QtText.h"
#include "world/World.h"

#include <algorithm>
#include <map>
#include <memory>

namespace tarvik {

namespace {

constexpr int kMinDpi = 24;
constexpr int kMaxDpi = 1200;

struct RenderOptions {
    std::string solution {};
    std::vector<int> beans { 225, 675 };
    int walker { 400 };
    Mode mode { ModeIdle };
    ImageSize size { 1000, 200 };
    int dpi { kDefaultDpi };
    std::string output {};
};

void RunRender(RenderOptions const& options)
{
    auto world = std::make_unique<World>();
    if (options.solution.empty()) {
        FillMidpoint(world->Table(), kPositions);
    } else {
        std::vector<std::int32_t> const table = ReadTableFile(options.solution, kPositions);
        std::copy(table.begin(), table.end(), world->Table());
    }
    OutputFile const output(options.output);
    world->m_beanA = options.beans[0];
    world->m_beanB = options.beans[1];
    world->m_walker = options.walker;
    world->m_mode = options.mode;
    world->m_speed = kStartSpeed;

    GuiSession session;
    SavePng(ToQImage(RenderScene(*world, options.size.width, options.size.height, options.dpi)), output);
}

}

void AddRenderCommand(CLI::App& app)
{
    auto options = std::make_shared<RenderOptions>();
    CLI::App* command = app.add_subcommand("render", "Draw the scene as the window shows it, into a PNG");
    command->add_option("--solution", options->solution, "Table in the solution format (default: the midpoint rule)")->type_name("FILE");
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
    command->add_option("--mode", options->mode, "Interaction mode: idle, playing, drag-a, drag-b or drag-walker")
        ->transform(CLI::CheckedTransformer(modes, CLI::ignore_case))
        ->default_str("idle");
    AddSizeOption(*command, options->size, "Image size in pixels");
    command->add_option("--dpi", options->dpi, "Vertical pixels per inch for the text")->check(CLI::Range(kMinDpi, kMaxDpi))->capture_default_str();
    AddOutputOption(*command, options->output, "PNG file to write (- for standard output)", "PNG")->required();
    command->callback([options] { RunRender(*options); });
}

}
