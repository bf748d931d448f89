/*
 * Feeds arbitrary bytes to ReadStrategyTable and aborts as soon as a property of the result fails.
 * The first byte picks the table size and the rest is read as the file. The first decoder's table
 * is the reference: the other decoders must match it cell by cell, and then its own diagonal,
 * symmetry and midpoint rows are checked.
 */
#include "FuzzInput.h"
#include "world/BandDecoder.h"
#include "world/StrategyTable.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

using namespace tarvik;

namespace {

// Decoded values stay far from this: a file holds at most ~400,000 steps of at most 176.
constexpr std::int32_t kUnwritten = std::numeric_limits<std::int32_t>::min();

[[noreturn]] void Fail(char const* what, int a, int b)
{
    std::fprintf(stderr, "%s at [%d][%d]\n", what, a, b);
    std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    int const positions = fuzz::PositionsFor(data[0]);
    static std::vector<std::int32_t> table;
    // The table is static to reuse its memory, so each input must reset every cell, or values from
    // the last one would hide unwritten cells.
    table.assign(static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions), kUnwritten);

    // fmemopen refuses an empty buffer: give it one spare byte and a size of zero.
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    bytes.push_back(0);
    // Each call opens its own stream, so every decoder starts at the file's first byte.
    auto const read = [&](std::vector<std::int32_t>& into, BandDecoder const& decoder) {
        std::FILE* file = fmemopen(bytes.data(), size - 1, "rb");
        if (!file)
            std::abort();
        int const incompleteRow = ReadStrategyTable(file, into.data(), positions, decoder);
        std::fclose(file);
        return incompleteRow;
    };
    int const incomplete = read(table, BandDecoders().front());

    // Every other way of decoding this machine has gives the same table.
    static std::vector<std::int32_t> other;
    for (BandDecoder const& decoder : BandDecoders().subspan(1)) {
        other.assign(table.size(), kUnwritten);
        int const otherIncomplete = read(other, decoder);
        if (otherIncomplete != incomplete)
            Fail("another decoder's incomplete row (ours, theirs)", incomplete, otherIncomplete);
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (other[i] != table[i])
                Fail("another decoder's cell", static_cast<int>(i) / positions, static_cast<int>(i) % positions);
        }
    }

    // 0 stands for no incomplete row, as the midpoint check below takes it, so a reported row lies
    // in 1 .. positions - 1.
    if (incomplete < 0 || incomplete >= positions)
        Fail("incomplete row out of range", incomplete, 0);
    auto const cell = [&](int a, int b) { return table[static_cast<std::size_t>(a * positions + b)]; };
    for (int a = 0; a < positions; ++a) {
        if (cell(a, a) != a)
            Fail("diagonal", a, a);
        // Half the table is enough, as each step also reads the mirrored cell.
        for (int b = 0; b <= a; ++b) {
            if (cell(a, b) == kUnwritten || cell(b, a) == kUnwritten)
                Fail("unwritten cell", a, b);
            if (cell(a, b) != cell(b, a))
                Fail("asymmetric", a, b);
            if (incomplete != 0 && a >= incomplete && cell(a, b) != MidpointThreshold(a, b))
                Fail("incomplete row without the midpoint rule", a, b);
        }
    }
    return 0;
}
