#pragma once

#include "scene/PixelImage.h"

namespace tarvik {

// Exact pixel painting on a 32-bit image; whatever falls outside the image is dropped.
// Coordinates are pixel corners: pixel (x, y) covers [x, x + 1) x [y, y + 1), its centre at
// (x + 0.5, y + 0.5).

// A one-pixel line from (x0, y0) up to, but not including, (x1, y1).
void PaintThinLine(PixelImage& image, int x0, int y0, int x1, int y1, Rgb colour);

// A wide stroke with round ends: every pixel whose centre lies within `radius` of the segment.
void PaintCapsule(PixelImage& image, int x0, int y0, int x1, int y1, double radius, Rgb colour);

void FillBox(PixelImage& image, Box const& box, Rgb colour);

}
