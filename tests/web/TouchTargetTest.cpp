#include "web/TouchTarget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tarvik {
namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 200;

std::unique_ptr<World> IdleWorld(int beanA, int beanB, int walker)
{
    auto world = std::make_unique<World>();
    world->m_beanA = beanA;
    world->m_beanB = beanB;
    world->m_walker = walker;
    world->m_mode = ModeIdle;
    world->m_speed = 7;
    return world;
}

// What the world's own press at (x, y) does, as a mode and a speed, the world left as it was.
std::pair<std::int32_t, std::int32_t> PressEffect(World& world, int x, int y)
{
    std::int32_t const mode = world.m_mode;
    std::int32_t const speed = world.m_speed;
    world.PointerDown(x, y);
    std::pair const effect { world.m_mode, world.m_speed };
    world.m_mode = mode;
    world.m_speed = speed;
    return effect;
}

bool Hits(World& world, int x, int y)
{
    return PressEffect(world, x, y) != std::pair { world.m_mode, world.m_speed };
}

// Every pixel of the client area: the world hits it exactly when the nearest hit point of its
// centre, at radius 0, is the pixel itself; and every point found within a radius is one that
// the world hits. So the areas here are the world's, pixel for pixel.
void ExpectAreasAreTheWorlds(World& world, double radius)
{
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::optional<HitPoint> const exact = NearestHitPoint(world, x + 0.5, y + 0.5, 0.0);
            bool const hit = Hits(world, x, y);
            ASSERT_EQ(exact.has_value(), hit) << x << "," << y;
            if (exact) {
                ASSERT_TRUE(exact->m_x == x && exact->m_y == y) << x << "," << y;
            }
            std::optional<HitPoint> const near = NearestHitPoint(world, x + 0.5, y + 0.5, radius);
            if (near) {
                ASSERT_TRUE(Hits(world, near->m_x, near->m_y)) << x << "," << y;
            }
        }
    }
}

TEST(TouchTarget, AreasArePixelForPixelTheWorldsHitTests)
{
    for (auto const& [a, b, w] : { std::tuple { 100, 700, 400 }, { 0, 899, 0 }, { 450, 453, 899 } }) {
        SCOPED_TRACE(testing::Message() << a << " " << b << " " << w);
        auto world = IdleWorld(a, b, w);
        ExpectAreasAreTheWorlds(*world, 20.0);
        world->m_mode = ModePlaying;
        ExpectAreasAreTheWorlds(*world, 20.0);
        world->m_mode = ModeDragWalker; // a drag whose release was never seen tests the buttons too
        ExpectAreasAreTheWorlds(*world, 20.0);
    }
}

// A press `distance` pixels from an item grabs it through the world's own operation, and one
// just beyond the radius grabs nothing.
TEST(TouchTarget, APressWithinTheRadiusGrabsTheNearestItem)
{
    constexpr double kRadius = 24.0;
    struct Case {
        char const* item;
        std::int32_t mode;
        double x, y;                // the press
        std::int32_t expectedMode;  // after the world's press at the hit point
        std::int32_t expectedSpeed;
    };
    // Beans at 100 and 700, walker at 400: bean A's area is x 140..145, y 77..82.
    Case const cases[] = {
        { "bean A from above", ModeIdle, 142.5, 77 - 20.0, ModeDragBeanA, 7 },
        { "bean A from the left", ModeIdle, 140 - 20.0, 79.5, ModeDragBeanA, 7 },
        { "bean B from the right", ModeIdle, 746 + 20.0, 79.5, ModeDragBeanB, 7 },
        { "walker from the left", ModeIdle, 415 - 20.0, 150, ModeDragWalker, 7 },
        { "walker from above", ModeIdle, 442, 85 - 10.0, ModeDragWalker, 7 },
        { "Go from below", ModeIdle, 368, 50 + 20.0, ModePlaying, 7 },
        { "Go from the left", ModeIdle, 341 - 20.0, 25, ModePlaying, 7 },
        { "plus from the left", ModePlaying, 301 - 20.0, 25, ModePlaying, 15 },
        { "minus from the right", ModePlaying, 436 + 20.0, 25, ModePlaying, 3 },
        { "Stop from below", ModePlaying, 600, 50 + 20.0, ModeIdle, 7 },
        { "Stop from the right", ModePlaying, 672 + 20.0, 10, ModeIdle, 7 },
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.item);
        auto world = IdleWorld(100, 700, 400);
        world->m_mode = c.mode;
        std::optional<HitPoint> const point = NearestHitPoint(*world, c.x, c.y, kRadius);
        ASSERT_TRUE(point.has_value());
        EXPECT_LE(std::hypot(point->m_x + 0.5 - c.x, point->m_y + 0.5 - c.y), 21.0) << "the area's nearest pixel";
        world->PointerDown(point->m_x, point->m_y);
        EXPECT_EQ(world->m_mode, c.expectedMode);
        EXPECT_EQ(world->m_speed, c.expectedSpeed);
    }
    auto world = IdleWorld(100, 700, 400);
    EXPECT_FALSE(NearestHitPoint(*world, 142.5, 77 - 24.01, kRadius).has_value());
    EXPECT_TRUE(NearestHitPoint(*world, 142.5, 77 - 24.0, kRadius).has_value());
    EXPECT_FALSE(NearestHitPoint(*world, 800, 30, kRadius).has_value()) << "nothing near";
}

TEST(TouchTarget, TheNearerItemWinsAndOverlappingBeansGoToBeanB)
{
    // Bean A at 100 (area from 140), the walker's box from x 115 below row 84: a press at
    // (142, 90) is 7 rows below the bean and inside the walker's box.
    auto world = IdleWorld(100, 700, 100);
    std::optional<HitPoint> point = NearestHitPoint(*world, 142.5, 90.5, 24);
    ASSERT_TRUE(point.has_value());
    world->PointerDown(point->m_x, point->m_y);
    EXPECT_EQ(world->m_mode, ModeDragWalker);
    // 3 rows below the bean and 5 above the walker's box.
    world = IdleWorld(100, 700, 100);
    point = NearestHitPoint(*world, 142.5, 85.0 - 0.5, 24);
    ASSERT_TRUE(point.has_value());
    world->PointerDown(point->m_x, point->m_y);
    EXPECT_EQ(world->m_mode, ModeDragWalker) << "the walker's box begins one row nearer";

    world = IdleWorld(100, 103, 400);
    point = NearestHitPoint(*world, 144.5, 60, 24);
    ASSERT_TRUE(point.has_value());
    world->PointerDown(point->m_x, point->m_y);
    EXPECT_EQ(world->m_mode, ModeDragBeanB);
}

}
}
