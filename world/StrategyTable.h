#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tarvik {

// A threshold table for `positions` positions: positions * positions signed cells, row-major.
// For beans a < b a walker below t[a][b] heads for a, a walker at or above it for b.

inline constexpr const char* kSolutionFile = "solution.txt";

// t[i][j] = (i + j + 1) >> 1: the nearer bean, the right one on a tie.
inline constexpr std::int32_t MidpointThreshold(int i, int j) { return (i + j + 1) >> 1; }

void FillMidpoint(std::int32_t* table, int positions);

// Rows `fromRow`..positions-1 (and their mirror columns) take the midpoint rule.
void FillMidpointFromRow(std::int32_t* table, int positions, int fromRow);

// Decodes a solution file: line j (1..positions-1) carries j characters, each adding its code
// minus '0' to its left neighbour (column 0 to the cell above). The file is read as text, one
// bounded read of at most positions-1 characters per row, nothing after the last row.
// Every cell is written, the table is symmetric and its diagonal holds the positions.
// Returns the first incomplete row (the file ended, or the line was shorter than its row
// number), which with all later rows took the midpoint rule; 0 when the file was complete.
int ReadStrategyTable(std::FILE* file, std::int32_t* table, int positions);

// The same with a given way of decoding rows (the fastest this machine has by default).
struct BandDecoder;
int ReadStrategyTable(std::FILE* file, std::int32_t* table, int positions, BandDecoder const& decoder);

// The user-facing texts (UTF-8), in the language of the installed translator (world/Translate.h).
std::string MissingFileMessage();
// `fileName` is the file as the user knows it (a path or a name); rows count from 1.
std::string IncompleteFileMessage(std::string_view fileName, int firstIncompleteRow);

}
