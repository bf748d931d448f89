#pragma once

#include "scene/ClientArea.h"
#include "world/Keyboard.h"
#include "world/World.h"

#include "scene/PixelImage.h"

namespace tarvik {

// Text sizes in tenths of a point.
inline constexpr int kLabelSize = 100;
inline constexpr int kWalkerLabelSize = 160;
inline constexpr int kButtonSize = 400;

// One text, black on a white box, its top-left corner at (x, y).
void DrawTextAt(char const* text, ClientArea& view, int x, int y, int size);

// The bean glyph for a line position.
void DrawBean(int position, ClientArea& view);

// The full scene; nothing without a document. Writes world.m_text before each label.
void OnDraw(World& world, ClientArea& view, void const* document);

// The walker band alone: wipes rows 83..172 white, then the arrow and its "kovra" label.
void DrawWalkerBand(World& world, ClientArea& view);

// The keyboard's focus mark: a dotted box round the picked item's glyph (a walker's mark stays
// within the walker band), drawn over a full repaint or a band redraw. The box in units.
Box FocusMarkBox(World const& world, Pick item, ClientArea& view);
void DrawFocusMark(World const& world, Pick item, ClientArea& view);

// Headless: erase to white and draw the full scene, its texts by the installed rasteriser; the
// size in units of the layout, the image `scale` times as large.
PixelImage RenderScene(World& world, int width = 1000, int height = 200, int dpiY = kDefaultDpi, double scale = 1);

}
