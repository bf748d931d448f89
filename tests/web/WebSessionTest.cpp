#include "web/WebSession.h"

#include "scene/Scene.h"
#include "world/StrategyTable.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cstring>
#include <vector>

namespace tarvik {
namespace {

void StartPlaying(World& world, int speed)
{
    FillMidpoint(world.Table(), kPositions);
    world.SeedGenerator(1);
    world.m_beanA = 700;
    world.m_beanB = 20;
    world.m_walker = 400;
    world.m_mode = ModePlaying;
    world.m_speed = speed;
}

// The same walk one step at a time, counting the steps that eat.
struct Replay {
    std::unique_ptr<World> world { std::make_unique<World>() };
    std::int64_t eaten { 0 };

    void Steps(int count)
    {
        world->m_speed = 1;
        for (int i = 0; i < count; ++i) {
            std::int32_t const low = std::min(world->m_beanA, world->m_beanB);
            std::int32_t const high = std::max(world->m_beanA, world->m_beanB);
            eaten += world->m_walker == low || world->m_walker == high;
            world->WalkTick();
        }
    }
};

TEST(WebSession, CountsEveryStepAndEveryBeanEatenWhilePlaying)
{
    for (int speed : { 1, 7, 255 }) {
        SCOPED_TRACE(speed);
        WebSession session;
        StartPlaying(session.GetWorld(), speed);
        Replay replay;
        StartPlaying(*replay.world, speed);

        int const ticks = 40000 / speed;
        for (int tick = 0; tick < ticks; ++tick) {
            session.Tick();
            replay.Steps(speed);
        }
        EXPECT_EQ(session.Steps(), std::int64_t { ticks } * speed);
        EXPECT_EQ(session.Eaten(), replay.eaten);
        EXPECT_GT(session.Eaten(), 40000 / 400);
        EXPECT_EQ(session.GetWorld().m_walker, replay.world->m_walker);

        // Idle ticks and drags count nothing.
        session.GetWorld().m_mode = ModeIdle;
        EXPECT_EQ(session.Tick(), RedrawNone);
        EXPECT_EQ(session.Steps(), std::int64_t { ticks } * speed);
    }
}

// Bytes R, G, B, 255 of every pixel in rows first..last.
void ExpectRgbaRows(WebSession const& session, ClientArea const& client, int first, int last)
{
    PixelImage const& image = client.Image();
    for (int y = first; y <= last; ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            std::uint8_t const* rgba = session.Rgba() + (static_cast<std::size_t>(y) * image.Width() + x) * 4;
            Rgb const pixel = image.Pixel(x, y);
            ASSERT_EQ(rgba[0], (pixel >> 16) & 0xFF) << x << "," << y;
            ASSERT_EQ(rgba[1], (pixel >> 8) & 0xFF) << x << "," << y;
            ASSERT_EQ(rgba[2], pixel & 0xFF) << x << "," << y;
            ASSERT_EQ(rgba[3], 0xFF) << x << "," << y;
        }
    }
}

TEST(WebSession, TheCanvasCopyFollowsTheScene)
{
    WebSession session;
    StartPlaying(session.GetWorld(), 7);
    session.DrawAll();
    ExpectRgbaRows(session, session.Client(), 0, WebSession::kClientHeight - 1);
    // The red line and a bean made it into the copy.
    std::size_t const red = (static_cast<std::size_t>(70) * WebSession::kClientWidth + 360 + kOriginX) * 4;
    EXPECT_EQ(session.Rgba()[red], 0xFF);
    EXPECT_EQ(session.Rgba()[red + 1], 0x00);

    // A band redraw copies the band's rows and no others: rows outside keep what was shown.
    std::vector<std::uint8_t> const before(session.Rgba(),
        session.Rgba() + WebSession::kClientWidth * WebSession::kClientHeight * 4);
    session.GetWorld().m_walker = 10;
    session.Client().Image().SetPixel(0, 0, MakeRgb(1, 2, 3)); // a change outside the band
    session.DrawWalkerBand();
    ExpectRgbaRows(session, session.Client(), WebSession::kBandFirstRow, WebSession::kBandLastRow);
    EXPECT_EQ(std::memcmp(session.Rgba(), before.data(), 4), 0);
    EXPECT_NE(std::memcmp(session.Rgba(), before.data(), before.size()), 0);
}

// At the page's scale, whole or not, the image, its copy and the band's rows are all that many
// times as large (by the scene's rounding rule), and the scene is the one drawn natively at that
// scale.
TEST(WebSession, DrawsAtTheScaleThePageChooses)
{
    WebSession session;
    EXPECT_EQ(session.Scale(), 1);
    EXPECT_FALSE(session.SetScale(0));
    EXPECT_FALSE(session.SetScale(WebSession::kMaxWebScale + 1));
    EXPECT_FALSE(session.SetScale(0.99));
    EXPECT_FALSE(session.SetScale(std::nan("")));
    EXPECT_EQ(session.Scale(), 1);
    EXPECT_EQ(session.BandFirstPixelRow(), WebSession::kBandFirstRow);
    EXPECT_EQ(session.BandLastPixelRow(), WebSession::kBandLastRow);

    struct Case {
        double scale;
        int width;
        int height;
        int bandFirst;
        int bandLast;
    };
    for (Case const c : { Case { 3, 3000, 600, 246, 521 }, Case { 2, 2000, 400, 164, 347 },
             Case { 1.5, 1500, 300, 123, 260 }, Case { 1.25, 1250, 250, 103, 217 } }) {
        double const scale = c.scale;
        SCOPED_TRACE(scale);
        ASSERT_TRUE(session.SetScale(scale));
        EXPECT_EQ(session.Scale(), scale);
        PixelImage const& image = session.Client().Image();
        EXPECT_EQ(image.Width(), c.width);
        EXPECT_EQ(image.Height(), c.height);
        EXPECT_EQ(session.Client().Width(), WebSession::kClientWidth);
        // The band's unit rows 82..173 are these image rows.
        EXPECT_EQ(session.BandFirstPixelRow(), c.bandFirst);
        EXPECT_EQ(session.BandLastPixelRow(), c.bandLast);

        StartPlaying(session.GetWorld(), 7);
        session.DrawAll();
        ExpectRgbaRows(session, session.Client(), 0, image.Height() - 1);
        ClientArea native(WebSession::kClientWidth, WebSession::kClientHeight, kDefaultDpi, scale);
        OnDraw(session.GetWorld(), native, &session);
        EXPECT_TRUE(native.Image() == image);

        session.GetWorld().m_walker = 10;
        session.DrawWalkerBand();
        ExpectRgbaRows(session, session.Client(), session.BandFirstPixelRow(), session.BandLastPixelRow());
    }
}

}
}
