#pragma once

#include "scene/PixelImage.h"

namespace tarvik {

// Exact pixel painting on a 32-bit image; whatever falls outside the image is dropped.
// Coordinates are pixel corners in units of the layout: pixel (x, y) covers [x, x + 1) x [y, y + 1),
// its centre at (x + 0.5, y + 0.5). At scale s a unit is the block of the image's pixels that the
// rounding rule of Layout.h gives it (s by s from (s x, s y) at a whole s): a wide stroke paints
// the blocks of the units it covers at scale 1; a one-pixel line the blocks along it, and across
// it ThinLineWidth(s) pixels from where its unit starts.

// A one-pixel line from (x0, y0) up to, but not including, (x1, y1).
void PaintThinLine(PixelImage& image, int x0, int y0, int x1, int y1, Rgb colour, double scale = 1);

// A wide stroke with round ends: every pixel whose centre lies within `radius` of the segment.
void PaintCapsule(PixelImage& image, int x0, int y0, int x1, int y1, double radius, Rgb colour, double scale = 1);

// A box of the image's own pixels.
void FillBox(PixelImage& image, Box const& box, Rgb colour);

}
