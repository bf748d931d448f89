#include "BandDecoder.h"

#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvik {

void DecodeRow(std::int32_t* table, int positions, int j, char const* line, int from, std::int32_t value)
{
    std::int32_t* row = table + static_cast<std::ptrdiff_t>(j) * positions;
    for (int k = from; k < j; ++k) {
        value += Code(line[k]);
        row[k] = value;
        table[static_cast<std::ptrdiff_t>(k) * positions + j] = value;
    }
}

namespace {

constexpr int kFourRows = 4;

using Int4 = std::int32_t __attribute__((vector_size(16)));

void Store4(std::int32_t* to, Int4 v)
{
    std::memcpy(to, &v, sizeof v);
}

// The codes of columns k..k+3 of the band's four lines, one column a vector (lane i, row j0 + i).
// With SSE2 the sixteen characters are loaded, transposed and widened together rather than one
// at a time.
struct FourColumns {
    Int4 column[kFourRows];
};

FourColumns LoadFourColumns(char const* const* lines, int k)
{
    auto const line = [&](int i) { return lines[i] + k; };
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
    FourColumns codes;
    for (int c = 0; c < kFourRows; ++c)
        codes.column[c] = Int4 { Code(line(0)[c]), Code(line(1)[c]), Code(line(2)[c]), Code(line(3)[c]) };
    return codes;
#endif
}

void DecodeFourRows(std::int32_t* table, int positions, int j0, char const* const* lines)
{
    auto const at = [&](int r, int c) { return table + static_cast<std::ptrdiff_t>(r) * positions + c; };
    // Each row starts on the first cell of the row above.
    Int4 carry;
    carry[0] = *at(j0 - 1, 0);
    for (int i = 1; i < kFourRows; ++i)
        carry[i] = carry[i - 1] + Code(lines[i - 1][0]);

    // Columns every row of the band has: row j0 has j0 cells. A column's addition gives the
    // mirror's row segment as it stands; four of them transposed give the rows' segments.
    int k = 0;
    for (; k + kFourRows <= j0; k += kFourRows) {
        FourColumns const codes = LoadFourColumns(lines, k);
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
    for (int i = 0; i < kFourRows; ++i)
        DecodeRow(table, positions, j0 + i, lines[i], k, carry[i]);
}

std::vector<BandDecoder> AvailableDecoders()
{
    std::vector<BandDecoder> decoders;
    if (BandDecoder const* avx2 = Avx2BandDecoder())
        decoders.push_back(*avx2);
    decoders.push_back({ .name = "FourRows", .rows = kFourRows, .decode = DecodeFourRows });
    return decoders;
}

}

std::span<BandDecoder const> BandDecoders()
{
    static std::vector<BandDecoder> const decoders = AvailableDecoders();
    return decoders;
}

}
