#include "StrategyTable.h"
#include "TextLineReader.h"

#include <algorithm>
#include <cstring>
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

// Rows are read and decoded four at a time. A row's mirror is a column, and writing a column
// cell by cell costs a cache miss per cell; decoding four rows side by side gives 4 x 4 tiles in
// registers, stored once along the rows and once, transposed, along the columns. The four
// running sums are also four independent chains of additions instead of one.
constexpr int kBand = 4;

#if defined(__has_builtin)
#if __has_builtin(__builtin_shufflevector)
#define TARVIK_VECTOR_TILES 1
#endif
#endif

int Code(char c)
{
    return static_cast<signed char>(c) - '0';
}

// Row j from its line: t[j][k] = t[j][k - 1] + code, the first cell on t[j - 1][0]; both halves.
void DecodeRow(std::int32_t* table, int positions, int j, char const* line, int from, std::int32_t value)
{
    std::int32_t* row = table + static_cast<std::ptrdiff_t>(j) * positions;
    for (int k = from; k < j; ++k) {
        value += Code(line[k]);
        row[k] = value;
        table[static_cast<std::ptrdiff_t>(k) * positions + j] = value;
    }
}

#if TARVIK_VECTOR_TILES
using Int4 = std::int32_t __attribute__((vector_size(16)));

void Store4(std::int32_t* to, Int4 v)
{
    std::memcpy(to, &v, sizeof v);
}

// Cells k..k+3 of a row on top of `carry` (every lane the cell before them).
Int4 RunningSums(char const* line, int k, Int4 carry)
{
    Int4 const zero {};
    Int4 steps { Code(line[k]), Code(line[k + 1]), Code(line[k + 2]), Code(line[k + 3]) };
    steps += __builtin_shufflevector(zero, steps, 0, 4, 5, 6);
    steps += __builtin_shufflevector(zero, steps, 0, 1, 4, 5);
    return steps + carry;
}

Int4 LastLane(Int4 v)
{
    return __builtin_shufflevector(v, v, 3, 3, 3, 3);
}
#endif

// Rows j0..j0+3 from their lines (line i at lines + i * positions).
void DecodeBand(std::int32_t* table, int positions, int j0, char const* lines)
{
    auto const at = [&](int r, int c) { return table + static_cast<std::ptrdiff_t>(r) * positions + c; };
    auto const line = [&](int i) { return lines + static_cast<std::ptrdiff_t>(i) * positions; };
    // Each row starts on the first cell of the row above.
    std::int32_t start[kBand];
    start[0] = *at(j0 - 1, 0);
    for (int i = 1; i < kBand; ++i)
        start[i] = start[i - 1] + Code(line(i - 1)[0]);

    int k = 0;
#if TARVIK_VECTOR_TILES
    Int4 c0 = Int4 {} + start[0];
    Int4 c1 = Int4 {} + start[1];
    Int4 c2 = Int4 {} + start[2];
    Int4 c3 = Int4 {} + start[3];
    // Columns every row of the band has: row j0 has j0 cells.
    for (; k + kBand <= j0; k += kBand) {
        Int4 const r0 = RunningSums(line(0), k, c0);
        Int4 const r1 = RunningSums(line(1), k, c1);
        Int4 const r2 = RunningSums(line(2), k, c2);
        Int4 const r3 = RunningSums(line(3), k, c3);
        c0 = LastLane(r0);
        c1 = LastLane(r1);
        c2 = LastLane(r2);
        c3 = LastLane(r3);
        Store4(at(j0, k), r0);
        Store4(at(j0 + 1, k), r1);
        Store4(at(j0 + 2, k), r2);
        Store4(at(j0 + 3, k), r3);
        Int4 const t0 = __builtin_shufflevector(r0, r1, 0, 4, 1, 5);
        Int4 const t1 = __builtin_shufflevector(r0, r1, 2, 6, 3, 7);
        Int4 const t2 = __builtin_shufflevector(r2, r3, 0, 4, 1, 5);
        Int4 const t3 = __builtin_shufflevector(r2, r3, 2, 6, 3, 7);
        Store4(at(k, j0), __builtin_shufflevector(t0, t2, 0, 1, 4, 5));
        Store4(at(k + 1, j0), __builtin_shufflevector(t0, t2, 2, 3, 6, 7));
        Store4(at(k + 2, j0), __builtin_shufflevector(t1, t3, 0, 1, 4, 5));
        Store4(at(k + 3, j0), __builtin_shufflevector(t1, t3, 2, 3, 6, 7));
    }
    // The rest of each row goes on from its last cell.
    if (k > 0) {
        start[0] = c0[0];
        start[1] = c1[0];
        start[2] = c2[0];
        start[3] = c3[0];
    }
#endif
    for (int i = 0; i < kBand; ++i)
        DecodeRow(table, positions, j0 + i, line(i), k, start[i]);
}

}

int ReadStrategyTable(std::FILE* file, std::int32_t* table, int positions)
{
    auto const cell = [&](int r, int c) -> std::int32_t& { return table[static_cast<std::ptrdiff_t>(r) * positions + c]; };

    // A line buffer per row of a band: a row's read takes at most positions-1 characters.
    std::vector<char> lines(static_cast<std::size_t>(kBand) * static_cast<std::size_t>(positions));
    TextLineReader reader(file);

    cell(0, 0) = 0;
    for (int j0 = 1; j0 < positions; j0 += kBand) {
        int const band = std::min(kBand, positions - j0);
        // The band's lines, in file order; rows before an incomplete one are decoded as usual.
        for (int i = 0; i < band; ++i) {
            int const j = j0 + i;
            cell(j, j) = j;
            char* line = lines.data() + static_cast<std::ptrdiff_t>(i) * positions;
            int const delivered = reader.ReadLine(line, positions);
            int const beforeLineEnd = (delivered > 0 && line[delivered - 1] == '\n') ? delivered - 1 : delivered;
            if (delivered == 0 || beforeLineEnd < j) {
                for (int done = 0; done < i; ++done)
                    DecodeRow(table, positions, j0 + done, lines.data() + static_cast<std::ptrdiff_t>(done) * positions, 0, cell(j0 + done - 1, 0));
                FillMidpointFromRow(table, positions, j);
                return j;
            }
        }
        if (band == kBand) {
            DecodeBand(table, positions, j0, lines.data());
        } else {
            for (int i = 0; i < band; ++i)
                DecodeRow(table, positions, j0 + i, lines.data() + static_cast<std::ptrdiff_t>(i) * positions, 0, cell(j0 + i - 1, 0));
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
