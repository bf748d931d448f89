#pragma once

#include <cstdint>

namespace tarvik {

// The C library's linear congruential generator (srand/rand), kept here so that every platform
// draws the same sequence: after Seed(1) the first values are 41, 18467, 6334, 26500, 19169.
class CRand {
public:
    static constexpr int kMax = 0x7FFF;

    void Seed(std::uint32_t seed) { m_state = seed; }

    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t m_state { 1 };
};

}
