#pragma once

#include "world/Geometry.h"

#include <cstddef>
#include <cstdint>

namespace tarvik::fuzz {

inline constexpr std::uint8_t kFullSizeSelector = 1;

// The first byte picks the table size: one in sixteen the real line, the others a small table
// that the fuzzer fills with few bytes and checks quickly. The rest is the file.
inline int PositionsFor(std::uint8_t selector)
{
    return (selector & 0x0F) == kFullSizeSelector ? kPositions : 2 + (selector >> 4) * 3 + (selector & 0x0F) % 3;
}


}
