#pragma once

#include <cstdint>
#include <string>

namespace tarvik {

// The solution format: line j (1..N-1) holds j characters, each adding its code minus '0' to its
// left neighbour (the first to the cell above). Any threshold in a pair's effective class acts the
// same, so the encoder picks, near the given thresholds, values whose steps are digits 0..9; only
// where no choice allows that does it use other printable characters (' ' adds -16, '~' adds 78).
struct EncodedTable {
    enum Status {
        PlainDigits,
        PrintableCharacters,
        // Some step lies outside what a printable character can carry.
        NotRepresentable,
    };
    Status status { NotRepresentable };
    std::string text {};
    // Where encoding failed: the row that no choice could complete.
    int failedRow { 0 };
};

EncodedTable EncodeStrategyTable(std::int32_t const* table, int positions);

}
