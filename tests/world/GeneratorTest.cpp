#include "world/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace tarvik;

TEST(CRand, MatchesTheCLibrarySequence)
{
    CRand rand;
    rand.Seed(1);
    std::vector<int> values;
    for (int i = 0; i < 5; ++i)
        values.push_back(rand.Next());
    EXPECT_EQ(values, (std::vector<int> { 41, 18467, 6334, 26500, 19169 }));
}
