/*
 * Carries text measuring and drawing from C++ to the browser's canvas through two JavaScript
 * functions. Measure lends a small array for the results, and DrawGlyphs lends the image's pixel
 * memory. Pointers reach JavaScript as byte addresses into the program's memory.
 */
#include "web/CanvasText.h"

#include <emscripten.h>

// The canvas side lives in canvas-text.js (Module.canvasText).
EM_JS(void, CanvasMeasure, (int pixelHeight, char const* face, char16_t const* text, int length, int* cell), {
    const metrics = Module.canvasText.measure(pixelHeight, UTF8ToString(face),
        Module.canvasText.stringOf(text, length));
    HEAP32[cell >> 2] = metrics.width;
    HEAP32[(cell >> 2) + 1] = metrics.height;
    HEAP32[(cell >> 2) + 2] = metrics.ascent;
});

EM_JS(void, CanvasDraw,
    (unsigned* pixels, int width, int height, int x, int y, int cellWidth, int cellHeight, int ascent,
        int pixelHeight, char const* face, char16_t const* text, int length),
    {
        Module.canvasText.draw({ pixels, width, height }, { x, y, width: cellWidth, height: cellHeight },
            ascent, pixelHeight, UTF8ToString(face), Module.canvasText.stringOf(text, length));
    });

namespace tarvik {

TextCell CanvasTextRasteriser::Measure(FontSpec const& font, std::u16string_view text)
{
    // Filled as width, height, ascent, the order TextCell takes them in. HEAP32 counts four-byte
    // integers, so address 4096 is index 1024.
    int cell[3] {};
    // A view need not end in a null, so the length goes with the pointer.
    CanvasMeasure(font.m_pixelHeight, font.m_face.c_str(), text.data(), static_cast<int>(text.size()), cell);
    return TextCell { cell[0], cell[1], cell[2] };
}

void CanvasTextRasteriser::DrawGlyphs(PixelImage& image, Box const& cell, int ascent, FontSpec const& font,
    std::u16string_view text)
{
    // With no pixels or no cell there is nothing to draw.
    if (image.IsEmpty() || cell.IsEmpty())
        return;
    CanvasDraw(image.Data(), image.Width(), image.Height(), cell.m_x, cell.m_y, cell.m_width, cell.m_height,
        ascent, font.m_pixelHeight, font.m_face.c_str(), text.data(), static_cast<int>(text.size()));
}

}
