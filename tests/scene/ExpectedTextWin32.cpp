/*
 * Measures a string with GDI in the scene's own font and returns the box it should fill from the
 * given corner, as the yardstick for drawn text.
 */
#include "scene/PixelImage.h"
#include "scene/win32/GdiFont.h"

#include <string>

namespace tarvik::testing {

Box ExpectedTextBox(int x, int y, char const* text, int pixelHeight)
{
    std::wstring wide;
    // Through unsigned char, byte 0xE9 widens to 0x00E9; a signed char would give 0xFFE9.
    for (char const* byte = text; *byte; ++byte)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*byte)));
    HDC const dc = CreateCompatibleDC(nullptr);
    HFONT const font = CreateSceneFont(FontSpec { pixelHeight, {} });
    HGDIOBJ const previous = SelectObject(dc, font);
    SIZE extent {};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
    return Box { x, y, static_cast<int>(extent.cx), static_cast<int>(metrics.tmAscent + metrics.tmDescent) };
}

}
