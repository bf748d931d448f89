#pragma once

#include "scene/PixelImage.h"

namespace tarvik {

// Exact pixel painting on a 32-bit image; whatever falls outside the image is dropped.
// Coordinates are pixel corners in units of the layout: pixel (x, y) covers [x, x + 1) x [y, y + 1),
// its centre at (x + 0.5, y + 0.5). At scale s each such pixel is painted as the s by s block of
// the image's pixels from (s x, s y), so the picture is the one at scale 1, s times as large.

// A one-pixel line from (x0, y0) up to, but not including, (x1, y1).
void PaintThinLine(PixelImage& image, int x0, int y0, int x1, int y1, Rgb colour, int scale = 1);

// A wide stroke with round ends: every pixel whose centre lies within `radius` of the segment.
void PaintCapsule(PixelImage& image, int x0, int y0, int x1, int y1, double radius, Rgb colour, int scale = 1);

// A box of the image's own pixels.
void FillBox(PixelImage& image, Box const& box, Rgb colour);

}
