#include "StrategyTable.h"
#include "TextLineReader.h"

#include <vector>

namespace tarvik {

void FillMidpoint(std::int32_t* table, int positions)
{
    for (int i = 0; i < positions; ++i) {
        std::int32_t* row = table + static_cast<std::ptrdiff_t>(i) * positions;
        for (int j = 0; j < positions; ++j)
            row[j] = MidpointThreshold(i, j);
    }
}

void FillMidpointFromRow(std::int32_t* table, int positions, int fromRow)
{
    auto const cell = [&](int r, int c) -> std::int32_t& { return table[static_cast<std::ptrdiff_t>(r) * positions + c]; };
    for (int j = fromRow; j < positions; ++j) {
        for (int k = 0; k <= j; ++k)
            cell(j, k) = cell(k, j) = MidpointThreshold(j, k);
    }
}

int ReadStrategyTable(std::FILE* file, std::int32_t* table, int positions)
{
    auto const cell = [&](int r, int c) -> std::int32_t& { return table[static_cast<std::ptrdiff_t>(r) * positions + c]; };

    // One line buffer for the whole file: a row's read takes at most positions-1 characters.
    std::vector<char> line(static_cast<std::size_t>(positions));
    TextLineReader reader(file);

    cell(0, 0) = 0;
    for (int j = 1; j < positions; ++j) {
        cell(j, j) = j;
        int const delivered = reader.ReadLine(line.data(), positions);
        int const beforeLineEnd = (delivered > 0 && line[delivered - 1] == '\n') ? delivered - 1 : delivered;
        if (delivered == 0 || beforeLineEnd < j) {
            FillMidpointFromRow(table, positions, j);
            return j;
        }
        std::int32_t value = cell(j - 1, 0);
        std::int32_t* row = &cell(j, 0);
        for (int k = 0; k < j; ++k) {
            value += static_cast<signed char>(line[k]) - '0';
            row[k] = value;
            cell(k, j) = value;
        }
    }
    return 0;
}

std::string MissingFileMessage()
{
    return "找不到“solution.txt”，无法查看最佳策略。\n\n将为您演示默认的吃豆策略。";
}

std::string IncompleteFileMessage(int firstIncompleteRow)
{
    return "“solution.txt”不完整，从第 " + std::to_string(firstIncompleteRow)
        + " 行起缺少数据。\n\n这些行将使用默认的吃豆策略。";
}

}
