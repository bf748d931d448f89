#pragma once

#include "world/MessagePrompt.h"
#include "world/World.h"

#include <cstddef>
#include <span>

namespace tarvik {

// What became of a table the user opened.
inline constexpr int kTableReplaced = 0;
inline constexpr int kTableUnreadable = -1;

// The largest table the page takes: a complete one is 405 kB; anything far larger is refused unread.
inline constexpr std::size_t kMaxTableBytes = 1024 * 1024;

// Reads the solution file at `path` into a table of its own and puts it in the world's place
// only when it is complete, so that a wrong file never spoils the table in use. Returns
// kTableReplaced, kTableUnreadable, or the first incomplete row (from 1), the world unchanged.
int ReplaceStrategyTable(World& world, char const* path);

// The same for a table handed over as the file's bytes, read by the same reader.
int ReplaceStrategyTable(World& world, std::span<char const> bytes);

// The bundled table at the start, as LoadStrategyTable reads solution.txt but from its bytes: a
// complete table, or an incomplete one with its message, or (no bytes) the missing file's
// message and the midpoint rule.
void LoadStrategyTable(World& world, std::span<char const> const* bytes, MessagePrompt const& messageBox);

}
