#pragma once

#include "world/World.h"

namespace tarvik {

// What became of a table the user opened.
inline constexpr int kTableReplaced = 0;
inline constexpr int kTableUnreadable = -1;

// Reads the solution file at `path` into a table of its own and puts it in the world's place
// only when it is complete, so that a wrong file never spoils the table in use. Returns
// kTableReplaced, kTableUnreadable, or the first incomplete row (from 1), the world unchanged.
int ReplaceStrategyTable(World& world, char const* path);

}
