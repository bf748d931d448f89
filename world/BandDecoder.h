#pragma once

#include <cstdint>
#include <span>

namespace tarvik {

// A table's rows are decoded several at a time. A row's mirror is a column, and writing a column
// cell by cell costs a cache miss per cell; decoding a band of rows side by side gives square
// tiles in registers, stored once along the columns as they come and once, transposed, along
// the rows. The band's running sums share one chain of vector additions, a row a lane.
struct BandDecoder {
    char const* name { nullptr }; // an identifier, for tests and benchmarks
    int rows { 0 };
    // Rows firstRow..firstRow+rows-1 of `table` from their lines (lines[i] holding at least its
    // row's characters); row firstRow - 1 is already decoded.
    void (*decode)(std::int32_t* table, int positions, int firstRow, char const* const* lines) { nullptr };
};

// The decoders this machine can run, the fastest first.
std::span<BandDecoder const> BandDecoders();

// One character's code: its signed value minus '0'.
inline int Code(char c)
{
    return static_cast<signed char>(c) - '0';
}

// Row j from column `from` on: t[j][k] = t[j][k - 1] + code, starting on `value` (the cell left of
// `from`, or for column 0 the first cell of the row above); both halves.
void DecodeRow(std::int32_t* table, int positions, int j, char const* line, int from, std::int32_t value);

// Eight rows with AVX2, or nullptr when the processor or the build has no AVX2.
BandDecoder const* Avx2BandDecoder();

}
