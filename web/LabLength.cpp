// The strategy lab's own line when its length is not the scene's: a table of its own at that
// length (solved in the worker, or the midpoint rule) and its map. The scene's table stays as it is.

#include "web/StrategyMap.h"

#include "world/StrategyTable.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

using namespace tarvik;

namespace {

struct OwnLine {
    int positions { 0 };
    std::vector<std::int32_t> table {};
    std::vector<std::uint8_t> map {};
    double range { 1.0 };
};

OwnLine& TheLine()
{
    static OwnLine line;
    return line;
}

std::size_t CellsOf(int positions)
{
    return static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions);
}

}

extern "C" {

// A table of positions^2 cells for the lab's line, the midpoint rule in it; the page may write
// another table over it. Null for a length below 1.
EMSCRIPTEN_KEEPALIVE std::int32_t* tarvik_lab_own_table(int positions)
{
    if (positions < 1)
        return nullptr;
    OwnLine& line = TheLine();
    line.positions = positions;
    line.table.resize(CellsOf(positions));
    FillMidpoint(line.table.data(), positions);
    return line.table.data();
}

// The map of the lab's own table as RGBA bytes; tarvik_lab_own_map_range() gives its scale's end.
EMSCRIPTEN_KEEPALIVE std::uint8_t const* tarvik_lab_own_map()
{
    OwnLine& line = TheLine();
    line.map.resize(CellsOf(line.positions) * 4);
    line.range = FillStrategyMap(line.table.data(), line.positions, line.map.data());
    return line.map.data();
}
EMSCRIPTEN_KEEPALIVE double tarvik_lab_own_map_range() { return TheLine().range; }
}
