#pragma once

#include "scene/ClientArea.h"
#include "scene/Scene.h"
#include "world/World.h"

#ifndef _WIN32
#include "scene/qt/QtText.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#endif

#include <memory>

namespace tarvik::testing {

inline constexpr ColorRef kBlackRef = 0x000000;
inline constexpr ColorRef kWhiteRef = 0xFFFFFF;
inline constexpr ColorRef kRedRef = 0x0000FF;
inline constexpr ColorRef kCyanRef = 0xFFFF00;
inline constexpr ColorRef kAzureRef = 0xFF8000;
inline constexpr ColorRef kBlueRef = 0xFF0000;
// A background that the scene never paints, so that everything it draws shows.
inline constexpr ColorRef kGreyRef = 0x808080;

inline constexpr int kWidth = 1000;
inline constexpr int kHeight = 200;

inline char const kDocument = 0;

inline void Fill(ClientArea& view, ColorRef colour)
{
    view.Image().Fill(RgbOf(colour));
}

// The COLORREF of a rendered image's pixel.
inline ColorRef PixelOf(PixelImage const& image, int x, int y)
{
    return ColorRefOf(image.Pixel(x, y));
}

inline bool IsTextPixel(ColorRef colour)
{
    return colour == kWhiteRef || colour == kBlackRef;
}

// Beans, walker and mode as given; every threshold cell `threshold`.
inline std::unique_ptr<World> MakeWorld(int beanA, int beanB, int walker, int mode, int threshold)
{
    auto world = std::make_unique<World>();
    std::fill_n(world->Table(), kPositions * kPositions, threshold);
    world->m_beanA = beanA;
    world->m_beanB = beanB;
    world->m_walker = walker;
    world->m_mode = mode;
    world->m_speed = kStartSpeed;
    return world;
}

#ifdef _WIN32
// A text's cell box: advance width by ascent plus descent of the default face at that em height,
// as GDI measures it (Latin-1 bytes, one character each). In its own file, away from <windows.h>.
Box ExpectedTextBox(int x, int y, char const* text, int pixelHeight);
#else
// A text's cell box: advance width by ascent plus descent of the default face at that em height,
// as Qt measures it without anti-aliasing (hinting may change the advances).
inline QFont SceneFont(int pixelHeight)
{
    QFont font;
    font.setPixelSize(pixelHeight);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

inline Box ExpectedTextBox(int x, int y, char const* text, int pixelHeight)
{
    QFont const font = SceneFont(pixelHeight);
    QFontMetrics const metrics(font);
    return Box { x, y, metrics.horizontalAdvance(QString::fromLatin1(text)), metrics.ascent() + metrics.descent() };
}
#endif

}
