#include "web/WebSession.h"

#include "scene/Scene.h"

#include <algorithm>

namespace tarvik {

namespace {

// The view always has a document; this stands in for it.
constexpr char kDocument = 0;

}

WebSession::WebSession()
    : m_rgba(new std::uint8_t[static_cast<std::size_t>(kClientWidth) * kClientHeight * 4])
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
    m_rgba.reset();
    m_client.SetScale(1);
    m_client.SetScale(scale);
    PixelImage const& image = m_client.Image();
    m_rgba.reset(new std::uint8_t[static_cast<std::size_t>(image.Width()) * image.Height() * 4]);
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

void WebSession::DrawAll()
{
    m_client.EraseWhite();
    m_play.DrawAll(&kDocument);
    CopyRows(0, m_client.Image().Height() - 1);
}

void WebSession::DrawWalkerBand()
{
    m_play.DrawWalkerBand();
    CopyRows(BandFirstPixelRow(), BandLastPixelRow());
}

void WebSession::CopyRows(int firstRow, int lastRow)
{
    PixelImage const& image = m_client.Image();
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, image.Height() - 1);
    for (int y = firstRow; y <= lastRow; ++y) {
        Rgb const* row = image.Row(y);
        std::uint8_t* out = m_rgba.get() + static_cast<std::size_t>(y) * image.Width() * 4;
        for (int x = 0; x < image.Width(); ++x, out += 4) {
            out[0] = static_cast<std::uint8_t>(row[x] >> 16);
            out[1] = static_cast<std::uint8_t>(row[x] >> 8);
            out[2] = static_cast<std::uint8_t>(row[x]);
            out[3] = 0xFF;
        }
    }
}

}
