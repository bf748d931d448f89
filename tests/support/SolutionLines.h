#pragma once

#include "world/Geometry.h"
#include "world/StrategyTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvik::test {

// The solution-file lines (without line ends) that encode `table` for `positions` positions,
// as long as every step between neighbours is a digit.
inline std::vector<std::string> EncodeLines(std::int32_t const* table, int positions)
{
    auto const cell = [&](int r, int c) { return table[r * positions + c]; };
    std::vector<std::string> lines;
    for (int j = 1; j < positions; ++j) {
        std::string line;
        for (int k = 0; k < j; ++k) {
            int const left = k == 0 ? cell(j - 1, 0) : cell(j, k - 1);
            line.push_back(static_cast<char>('0' + cell(j, k) - left));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

inline std::string JoinLines(std::vector<std::string> const& lines, std::string const& lineEnd)
{
    std::string bytes;
    for (auto const& line : lines)
        bytes += line + lineEnd;
    return bytes;
}

// The 899 lines of the midpoint rule: "1", "01", "101", ...
inline std::vector<std::string> MidpointLines()
{
    std::vector<std::int32_t> table(kPositions * kPositions);
    FillMidpoint(table.data(), kPositions);
    return EncodeLines(table.data(), kPositions);
}

}
