// The strategy lab's side of the page's module: the map of the table in use, the beans and the
// walker set from the lab through the world's own operations, and the race of two worlds.

#include "web/PageWorld.h"
#include "web/Race.h"
#include "web/StrategyMap.h"
#include "web/WorldDrags.h"

#include <emscripten.h>

#include <array>
#include <memory>
#include <vector>

using namespace tarvik;

namespace {

constexpr int kLanes = 2;
constexpr int kTableLane = 0;
constexpr int kMidpointLane = 1;

bool IsPosition(int value)
{
    return value >= 0 && value < kPositions;
}

struct Lab {
    std::vector<std::uint8_t> map = std::vector<std::uint8_t>(static_cast<std::size_t>(kPositions) * kPositions * 4);
    double range { 1.0 };
    std::array<std::unique_ptr<RaceLane>, kLanes> lanes {};
};

Lab& TheLab()
{
    static Lab lab;
    return lab;
}

RaceLane& Lane(int lane)
{
    return *TheLab().lanes.at(static_cast<std::size_t>(lane));
}

}

extern "C" {

EMSCRIPTEN_KEEPALIVE int tarvik_lab_positions() { return kPositions; }

// The table in use, kPositions^2 cells, for the worker and for the map's pointing.
EMSCRIPTEN_KEEPALIVE std::int32_t const* tarvik_lab_table() { return PageWorld().Table(); }

// The map of the table in use as RGBA bytes; tarvik_lab_map_range() gives its scale's end.
EMSCRIPTEN_KEEPALIVE std::uint8_t const* tarvik_lab_map()
{
    Lab& lab = TheLab();
    lab.range = FillStrategyMap(PageWorld().Table(), kPositions, lab.map.data());
    return lab.map.data();
}
EMSCRIPTEN_KEEPALIVE double tarvik_lab_map_range() { return TheLab().range; }

// The midpoint rule as the table in use; the scene needs a full repaint.
EMSCRIPTEN_KEEPALIVE int tarvik_lab_use_midpoint()
{
    FillMidpoint(PageWorld().Table(), kPositions);
    return RedrawAll;
}

// Drags of the scene's items; RedrawNone when the world is not idle or a position is off the line.
EMSCRIPTEN_KEEPALIVE int tarvik_lab_drag_beans(int a, int b)
{
    return IsPosition(a) && IsPosition(b) ? DragBeansTo(PageWorld(), a, b) : RedrawNone;
}

EMSCRIPTEN_KEEPALIVE int tarvik_lab_drag_walker(int walker)
{
    return IsPosition(walker) ? DragWalkerTo(PageWorld(), walker) : RedrawNone;
}

// The race: lane 0 plays the table in use (copied at the start), lane 1 the midpoint rule.
EMSCRIPTEN_KEEPALIVE void tarvik_race_start(unsigned seed, int speed)
{
    Lab& lab = TheLab();
    for (int lane = 0; lane < kLanes; ++lane) {
        if (!lab.lanes[lane])
            lab.lanes[lane] = std::make_unique<RaceLane>();
        lab.lanes[lane]->Start(seed, speed, lane == kTableLane ? PageWorld().Table() : nullptr);
    }
    static_assert(kMidpointLane == kLanes - 1);
}

// One tick of both worlds; the redraw of lane i in bits 2i and 2i + 1.
EMSCRIPTEN_KEEPALIVE int tarvik_race_tick()
{
    int redraws = 0;
    for (int lane = 0; lane < kLanes; ++lane)
        redraws |= Lane(lane).Tick() << (2 * lane);
    return redraws;
}

EMSCRIPTEN_KEEPALIVE void tarvik_race_set_speed(int speed)
{
    for (int lane = 0; lane < kLanes; ++lane)
        Lane(lane).GetWorld().m_speed = speed;
}

// A lane drawn at the page's scale, as the scene is: 0, changing nothing, for a scale out of range.
EMSCRIPTEN_KEEPALIVE int tarvik_race_set_scale(int lane, int scale) { return Lane(lane).Session().SetScale(scale) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void tarvik_race_draw_all(int lane) { Lane(lane).Session().DrawAll(); }
EMSCRIPTEN_KEEPALIVE void tarvik_race_draw_walker_band(int lane) { Lane(lane).Session().DrawWalkerBand(); }
// A race's world: its image's size at its scale and the rows a walker band redraw changes.
EMSCRIPTEN_KEEPALIVE std::uint8_t const* tarvik_race_rgba(int lane) { return Lane(lane).Session().Rgba(); }
EMSCRIPTEN_KEEPALIVE int tarvik_race_width(int lane) { return Lane(lane).Session().Client().Image().Width(); }
EMSCRIPTEN_KEEPALIVE int tarvik_race_height(int lane) { return Lane(lane).Session().Client().Image().Height(); }
EMSCRIPTEN_KEEPALIVE int tarvik_race_band_first_row(int lane) { return Lane(lane).Session().BandFirstPixelRow(); }
EMSCRIPTEN_KEEPALIVE int tarvik_race_band_last_row(int lane) { return Lane(lane).Session().BandLastPixelRow(); }
EMSCRIPTEN_KEEPALIVE double tarvik_race_steps(int lane) { return static_cast<double>(Lane(lane).Session().Steps()); }
EMSCRIPTEN_KEEPALIVE double tarvik_race_eaten(int lane) { return static_cast<double>(Lane(lane).Session().Eaten()); }
EMSCRIPTEN_KEEPALIVE int tarvik_race_bean_a(int lane) { return Lane(lane).GetWorld().m_beanA; }
EMSCRIPTEN_KEEPALIVE int tarvik_race_bean_b(int lane) { return Lane(lane).GetWorld().m_beanB; }
EMSCRIPTEN_KEEPALIVE int tarvik_race_walker(int lane) { return Lane(lane).GetWorld().m_walker; }
EMSCRIPTEN_KEEPALIVE int tarvik_race_placed_count(int lane) { return static_cast<int>(Lane(lane).Placed().size()); }
EMSCRIPTEN_KEEPALIVE std::int32_t const* tarvik_race_placed(int lane) { return Lane(lane).Placed().data(); }
}
