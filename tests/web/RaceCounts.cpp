// Plays the world as the page's race does, natively and one step at a time, and prints what the
// browser tests compare with the race's worlds: "EATEN BEAN_A BEAN_B WALKER".
// Usage: race_counts SEED STEPS TABLE, TABLE a solution file or "midpoint".

#include "world/World.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SEED STEPS TABLE|midpoint\n", argv[0]);
        return 2;
    }
    auto world = std::make_unique<tarvik::World>();
    world->SeedGenerator(static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)));
    world->InitWorld(tarvik::MessagePrompt {});
    if (std::string(argv[3]) == "midpoint")
        tarvik::FillMidpoint(world->Table(), tarvik::kPositions);
    else
        world->LoadStrategyTable(tarvik::MessagePrompt {}, argv[3]);
    world->m_mode = tarvik::ModePlaying;
    world->m_speed = 1;

    long long const steps = std::atoll(argv[2]);
    long long eaten = 0;
    for (long long step = 0; step < steps; ++step)
        eaten += world->WalkTick() == tarvik::RedrawAll;
    std::printf("%lld %d %d %d\n", eaten, world->m_beanA, world->m_beanB, world->m_walker);
    return 0;
}
