#include "web/WebSession.h"

#include "scene/Scene.h"

#include <algorithm>
#include <cstring>

namespace tarvik {

namespace {

// The view always has a document; this stands in for it.
constexpr char kDocument = 0;

// The generator's whole state; Emscripten's library has no std::bit_cast yet.
std::uint32_t StateOf(CRand const& generator)
{
    static_assert(sizeof(CRand) == sizeof(std::uint32_t));
    std::uint32_t state = 0;
    std::memcpy(&state, &generator, sizeof state);
    return state;
}

}

int DrawsBetween(CRand from, CRand const& to, int limit)
{
    for (int draws = 0; draws <= limit; ++draws) {
        if (StateOf(from) == StateOf(to))
            return draws;
        from.Next();
    }
    return -1;
}

WebSession::WebSession()
    : m_rgba(static_cast<std::size_t>(kClientWidth) * kClientHeight * 4, 0xFF)
{
}

bool WebSession::SetScale(double scale)
{
    // Written so that a scale that is not a number is refused too.
    if (!(scale >= 1 && scale <= kMaxWebScale))
        return false;
    if (scale == m_client.Scale())
        return true;
    // The large old pixels go before the large new ones come, so that the fixed heap never holds
    // both sizes at once.
    m_rgba = std::vector<std::uint8_t>();
    m_client.SetScale(1);
    m_client.SetScale(scale);
    PixelImage const& image = m_client.Image();
    m_rgba.assign(static_cast<std::size_t>(image.Width()) * image.Height() * 4, 0xFF);
    return true;
}

int WebSession::BandFirstPixelRow() const
{
    return DeviceOf(kBandFirstRow, m_client.Scale());
}

int WebSession::BandLastPixelRow() const
{
    return DeviceOf(kBandLastRow + 1, m_client.Scale()) - 1;
}

Redraw WebSession::Tick()
{
    World& world = *m_world;
    bool const playing = world.m_mode == ModePlaying;
    std::int32_t const speed = world.m_speed;
    CRand const before = world.m_rand;
    Redraw const redraw = world.WalkTick();
    if (playing) {
        m_steps += speed;
        // Each step eats at most one bean, and each eaten bean places one.
        m_eaten += std::max(DrawsBetween(before, world.m_rand, speed), 0);
    }
    return redraw;
}

void WebSession::DrawAll()
{
    m_client.EraseWhite();
    OnDraw(*m_world, m_client, &kDocument);
    DrawFocusMark();
    CopyRows(0, m_client.Image().Height() - 1);
}

void WebSession::DrawWalkerBand()
{
    tarvik::DrawWalkerBand(*m_world, m_client);
    // The mark goes on again where the band wiped it; above the band it is as it was.
    DrawFocusMark();
    CopyRows(BandFirstPixelRow(), BandLastPixelRow());
}

void WebSession::DrawFocusMark()
{
    if (m_keyboard.ShowsMark())
        tarvik::DrawFocusMark(*m_world, m_keyboard.Picked(), m_client);
}

void WebSession::CopyRows(int firstRow, int lastRow)
{
    PixelImage const& image = m_client.Image();
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, image.Height() - 1);
    for (int y = firstRow; y <= lastRow; ++y) {
        Rgb const* row = image.Row(y);
        std::uint8_t* out = m_rgba.data() + static_cast<std::size_t>(y) * image.Width() * 4;
        for (int x = 0; x < image.Width(); ++x, out += 4) {
            out[0] = static_cast<std::uint8_t>(row[x] >> 16);
            out[1] = static_cast<std::uint8_t>(row[x] >> 8);
            out[2] = static_cast<std::uint8_t>(row[x]);
            out[3] = 0xFF;
        }
    }
}

}
