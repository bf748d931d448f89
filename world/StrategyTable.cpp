#include "StrategyTable.h"
#include "TextLineReader.h"

#include <algorithm>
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

namespace {

// Rows are decoded into the lower triangle, where every write is sequential, and mirrored to the
// upper triangle a band at a time while the band is still in cache: the mirror of one row is a
// column, and writing columns cell by cell costs a cache miss per cell.
constexpr int kMirrorBand = 16;

// Cells [k][j] = [j][k] for the rows j in [first, last) and every k < j.
void MirrorRows(std::int32_t* table, int positions, int first, int last)
{
    for (int k = 0; k < last - 1; ++k) {
        std::int32_t* target = table + static_cast<std::ptrdiff_t>(k) * positions;
        for (int j = std::max(first, k + 1); j < last; ++j)
            target[j] = table[static_cast<std::ptrdiff_t>(j) * positions + k];
    }
}

// row[k] = start + the sum of codes[0..k] minus '0' each. The sums of each group of eight are
// formed apart from the running value, so that the chain from one cell to the next carries one
// addition per group rather than one per cell.
void DecodeRow(char const* codes, int count, std::int32_t start, std::int32_t* row)
{
    constexpr int kGroup = 8;
    std::int32_t value = start;
    int k = 0;
    for (; k + kGroup <= count; k += kGroup) {
        std::int32_t partial[kGroup];
        std::int32_t sum = 0;
        for (int i = 0; i < kGroup; ++i) {
            sum += static_cast<signed char>(codes[k + i]) - '0';
            partial[i] = sum;
        }
        for (int i = 0; i < kGroup; ++i)
            row[k + i] = value + partial[i];
        value += sum;
    }
    for (; k < count; ++k) {
        value += static_cast<signed char>(codes[k]) - '0';
        row[k] = value;
    }
}

}

int ReadStrategyTable(std::FILE* file, std::int32_t* table, int positions)
{
    auto const cell = [&](int r, int c) -> std::int32_t& { return table[static_cast<std::ptrdiff_t>(r) * positions + c]; };

    // One line buffer for the whole file: a row's read takes at most positions-1 characters.
    std::vector<char> line(static_cast<std::size_t>(positions));
    TextLineReader reader(file);

    cell(0, 0) = 0;
    int mirrored = 1;
    for (int j = 1; j < positions; ++j) {
        cell(j, j) = j;
        int const delivered = reader.ReadLine(line.data(), positions);
        int const beforeLineEnd = (delivered > 0 && line[delivered - 1] == '\n') ? delivered - 1 : delivered;
        if (delivered == 0 || beforeLineEnd < j) {
            MirrorRows(table, positions, mirrored, j);
            FillMidpointFromRow(table, positions, j);
            return j;
        }
        DecodeRow(line.data(), j, cell(j - 1, 0), &cell(j, 0));
        if (j + 1 - mirrored == kMirrorBand) {
            MirrorRows(table, positions, mirrored, j + 1);
            mirrored = j + 1;
        }
    }
    MirrorRows(table, positions, mirrored, positions);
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
