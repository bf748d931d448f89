#include "scene/ClientArea.h"

#include <algorithm>

namespace tarvik {

namespace {

QImage WhiteImage(int width, int height)
{
    // A negative size would make a null image anyway; an empty one draws nothing either way.
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}

ClientArea::ClientArea(int width, int height, int dpiY)
    : m_image(WhiteImage(width, height))
    , m_dpiY(dpiY)
{
}

void ClientArea::Resize(int width, int height)
{
    m_image = WhiteImage(width, height);
}

void ClientArea::EraseWhite()
{
    m_image.fill(Qt::white);
}

ColorRef ClientArea::Pixel(int x, int y) const
{
    QRgb const rgb = m_image.pixel(x, y);
    return static_cast<ColorRef>(qRed(rgb)) | static_cast<ColorRef>(qGreen(rgb)) << 8
        | static_cast<ColorRef>(qBlue(rgb)) << 16;
}

}
