#include "BandDecoder.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define TARVIK_AVX2_DECODER 1
#include <immintrin.h>
#endif

namespace tarvik {

#if TARVIK_AVX2_DECODER

namespace {

constexpr int kEightRows = 8;

// Built for AVX2 whatever the build's baseline; chosen only where the processor has it.
#define TARVIK_AVX2 __attribute__((target("avx2")))
#define TARVIK_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

TARVIK_AVX2_INLINE __m128i LoadEightBytes(char const* from)
{
    std::int64_t bytes;
    std::memcpy(&bytes, from, sizeof bytes);
    return _mm_cvtsi64_si128(bytes);
}

// Columns k..k+7 of the band's eight lines, one column a vector (lane i, row j0 + i), as codes.
struct EightColumns {
    __m256i column[kEightRows];
};

TARVIK_AVX2_INLINE EightColumns LoadEightColumns(char const* const* lines, int k)
{
    __m128i row[kEightRows];
    #pragma GCC unroll 8
    for (int i = 0; i < kEightRows; ++i)
        row[i] = LoadEightBytes(lines[i] + k);
    // Three rounds of interleaving turn the 8 x 8 bytes from rows into columns, two a register.
    __m128i const r01 = _mm_unpacklo_epi8(row[0], row[1]);
    __m128i const r23 = _mm_unpacklo_epi8(row[2], row[3]);
    __m128i const r45 = _mm_unpacklo_epi8(row[4], row[5]);
    __m128i const r67 = _mm_unpacklo_epi8(row[6], row[7]);
    __m128i const c0123a = _mm_unpacklo_epi16(r01, r23);
    __m128i const c4567a = _mm_unpackhi_epi16(r01, r23);
    __m128i const c0123b = _mm_unpacklo_epi16(r45, r67);
    __m128i const c4567b = _mm_unpackhi_epi16(r45, r67);
    __m128i const pairs[4] = {
        _mm_unpacklo_epi32(c0123a, c0123b),
        _mm_unpackhi_epi32(c0123a, c0123b),
        _mm_unpacklo_epi32(c4567a, c4567b),
        _mm_unpackhi_epi32(c4567a, c4567b),
    };
    // Widened with their sign and taken from '0' in 32 bits: any byte is a code, and in 8 bits the
    // difference would wrap.
    __m256i const zero = _mm256_set1_epi32('0');
    EightColumns codes;
    #pragma GCC unroll 8
    for (int p = 0; p < 4; ++p) {
        codes.column[2 * p] = _mm256_sub_epi32(_mm256_cvtepi8_epi32(pairs[p]), zero);
        codes.column[2 * p + 1] = _mm256_sub_epi32(_mm256_cvtepi8_epi32(_mm_unpackhi_epi64(pairs[p], pairs[p])), zero);
    }
    return codes;
}

TARVIK_AVX2_INLINE void Store(std::int32_t* to, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), v);
}

TARVIK_AVX2 void DecodeEightRows(std::int32_t* table, int positions, int j0, char const* const* lines)
{
    auto const at = [&](int r, int c) { return table + static_cast<std::ptrdiff_t>(r) * positions + c; };
    // Each row starts on the first cell of the row above.
    alignas(32) std::int32_t start[kEightRows];
    start[0] = *at(j0 - 1, 0);
    for (int i = 1; i < kEightRows; ++i)
        start[i] = start[i - 1] + Code(lines[i - 1][0]);
    __m256i carry = _mm256_load_si256(reinterpret_cast<__m256i const*>(start));

    // Columns every row of the band has: row j0 has j0 cells.
    int k = 0;
    for (; k + kEightRows <= j0; k += kEightRows) {
        EightColumns const codes = LoadEightColumns(lines, k);
        __m256i v[kEightRows];
        #pragma GCC unroll 8
        for (int c = 0; c < kEightRows; ++c) {
            carry = _mm256_add_epi32(carry, codes.column[c]);
            v[c] = carry;
            Store(at(k + c, j0), v[c]);
        }
        // The 8 x 8 transpose: pairs, then quadruples within each half, then the halves.
        __m256i t[kEightRows];
        #pragma GCC unroll 8
        for (int p = 0; p < kEightRows; p += 2) {
            t[p] = _mm256_unpacklo_epi32(v[p], v[p + 1]);
            t[p + 1] = _mm256_unpackhi_epi32(v[p], v[p + 1]);
        }
        __m256i u[kEightRows];
        #pragma GCC unroll 8
        for (int q = 0; q < kEightRows; q += 4) {
            u[q] = _mm256_unpacklo_epi64(t[q], t[q + 2]);
            u[q + 1] = _mm256_unpackhi_epi64(t[q], t[q + 2]);
            u[q + 2] = _mm256_unpacklo_epi64(t[q + 1], t[q + 3]);
            u[q + 3] = _mm256_unpackhi_epi64(t[q + 1], t[q + 3]);
        }
        #pragma GCC unroll 8
        for (int i = 0; i < 4; ++i) {
            Store(at(j0 + i, k), _mm256_permute2x128_si256(u[i], u[i + 4], 0x20));
            Store(at(j0 + i + 4, k), _mm256_permute2x128_si256(u[i], u[i + 4], 0x31));
        }
    }
    // The rest of each row goes on from its last cell.
    _mm256_store_si256(reinterpret_cast<__m256i*>(start), carry);
    for (int i = 0; i < kEightRows; ++i)
        DecodeRow(table, positions, j0 + i, lines[i], k, start[i]);
}

}

BandDecoder const* Avx2BandDecoder()
{
    static BandDecoder const decoder { .name = "EightRowsAvx2", .rows = kEightRows, .decode = DecodeEightRows };
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? &decoder : nullptr;
}

#else

BandDecoder const* Avx2BandDecoder()
{
    return nullptr;
}

#endif

}
