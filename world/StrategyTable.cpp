#include "StrategyTable.h"
#include "TextLineReader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// registers, stored once along the columns as they come and once, transposed, along the rows.
// The four rows' running sums share one chain of vector additions.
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

// The codes of columns k..k+3 of the band's four lines, one column a vector (lane i, row j0 + i).
// With SSE2 the sixteen characters are loaded, transposed and widened together
// rather than one at a time.
struct BandCodes {
    Int4 column[kBand];
};

BandCodes LoadCodes(char const* lines, std::ptrdiff_t stride, int k)
{
    auto const line = [&](int i) { return lines + i * stride + k; };
#if defined(__SSE2__)
    auto const word = [&](int i) {
        std::int32_t w;
        std::memcpy(&w, line(i), sizeof w);
        return w;
    };
    __m128i const rows = _mm_setr_epi32(word(0), word(1), word(2), word(3));
    // Two rounds of interleaving halves turn the 4 x 4 bytes from rows into columns.
    __m128i const half = _mm_unpacklo_epi8(rows, _mm_srli_si128(rows, 8));
    __m128i const columns = _mm_unpacklo_epi8(half, _mm_srli_si128(half, 8));
    // Each byte doubled to the top of its 32-bit lane, shifted down with its sign, then taken from
    // '0' in 32 bits: any byte is a code, and in 8 bits the difference would wrap.
    __m128i const low = _mm_unpacklo_epi8(columns, columns);
    __m128i const high = _mm_unpackhi_epi8(columns, columns);
    auto const widen = [](__m128i v) { return reinterpret_cast<Int4>(_mm_srai_epi32(v, 24)) - '0'; };
    return { {
        widen(_mm_unpacklo_epi16(low, low)),
        widen(_mm_unpackhi_epi16(low, low)),
        widen(_mm_unpacklo_epi16(high, high)),
        widen(_mm_unpackhi_epi16(high, high)),
    } };
#else
    BandCodes codes;
    for (int c = 0; c < kBand; ++c)
        codes.column[c] = Int4 { Code(line(0)[c]), Code(line(1)[c]), Code(line(2)[c]), Code(line(3)[c]) };
    return codes;
#endif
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
    // Lane i runs along row j0 + i: one addition per column gives a column of the band, which is
    // the mirror's row segment as it stands; four of them transposed give the rows' segments.
    Int4 carry { start[0], start[1], start[2], start[3] };
    // Columns every row of the band has: row j0 has j0 cells.
    for (; k + kBand <= j0; k += kBand) {
        BandCodes const codes = LoadCodes(lines, positions, k);
        Int4 const v0 = carry + codes.column[0];
        Int4 const v1 = v0 + codes.column[1];
        Int4 const v2 = v1 + codes.column[2];
        Int4 const v3 = v2 + codes.column[3];
        carry = v3;
        Store4(at(k, j0), v0);
        Store4(at(k + 1, j0), v1);
        Store4(at(k + 2, j0), v2);
        Store4(at(k + 3, j0), v3);
        Int4 const t0 = __builtin_shufflevector(v0, v1, 0, 4, 1, 5);
        Int4 const t1 = __builtin_shufflevector(v0, v1, 2, 6, 3, 7);
        Int4 const t2 = __builtin_shufflevector(v2, v3, 0, 4, 1, 5);
        Int4 const t3 = __builtin_shufflevector(v2, v3, 2, 6, 3, 7);
        Store4(at(j0, k), __builtin_shufflevector(t0, t2, 0, 1, 4, 5));
        Store4(at(j0 + 1, k), __builtin_shufflevector(t0, t2, 2, 3, 6, 7));
        Store4(at(j0 + 2, k), __builtin_shufflevector(t1, t3, 0, 1, 4, 5));
        Store4(at(j0 + 3, k), __builtin_shufflevector(t1, t3, 2, 3, 6, 7));
    }
    // The rest of each row goes on from its last cell.
    for (int i = 0; i < kBand; ++i)
        start[i] = carry[i];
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
