/*
 * Measures and draws UTF-16 text through GDI for the scene's rasteriser interface. Measuring
 * selects the font into one memory device context that lives as long as the rasteriser; drawing
 * makes a bitmap of the cell's size for each call, lets GDI write black on white there, and copies
 * the black pixels into the image. Both get their font from CreateSceneFont through SelectedFont,
 * so the width measured and the glyphs drawn come from the same font.
 */
#include "scene/win32/GdiText.h"

#include "scene/win32/GdiFont.h"
#include "world/Utf16.h"

#include <cstring>
#include <string>

namespace tarvik {

namespace {

wchar_t const* WideText(std::u16string_view text)
{
    // char16_t and wchar_t are both UTF-16 code units on Windows.
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return reinterpret_cast<wchar_t const*>(text.data());
}

// Selects the scene's font into a device context for its lifetime, then puts back the old one
// and deletes the new one.
class SelectedFont {
public:
    SelectedFont(HDC dc, FontSpec const& font)
        : m_dc(dc)
        , m_font(CreateSceneFont(font))
    {
        // A null m_font also tells the destructor that there is nothing to delete: the stock font
        // belongs to the system.
        HGDIOBJ const chosen = m_font ? static_cast<HGDIOBJ>(m_font) : GetStockObject(SYSTEM_FONT);
        m_previous = SelectObject(dc, chosen);
    }
    ~SelectedFont()
    {
        SelectObject(m_dc, m_previous);
        if (m_font)
            DeleteObject(m_font);
    }
    SelectedFont(SelectedFont const&) = delete;
    SelectedFont& operator=(SelectedFont const&) = delete;

private:
    HDC m_dc;
    HFONT m_font;
    HGDIOBJ m_previous { nullptr };
};

// A top-down 32-bit bitmap in memory with its pixels at hand.
class DibSurface {
public:
    DibSurface(int width, int height)
        : m_dc(CreateCompatibleDC(nullptr))
        , m_width(width)
    {
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // The negative height puts row 0 at the top, which lets Pixel index by y directly.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        if (m_bitmap)
            m_previous = SelectObject(m_dc, m_bitmap);
    }
    ~DibSurface()
    {
        // GDI does not delete a bitmap properly while a device context holds it, so the old one
        // goes back first.
        if (m_bitmap) {
            SelectObject(m_dc, m_previous);
            DeleteObject(m_bitmap);
        }
        DeleteDC(m_dc);
    }
    DibSurface(DibSurface const&) = delete;
    DibSurface& operator=(DibSurface const&) = delete;

    bool IsValid() const { return m_dc && m_bitmap && m_bits; }
    HDC Dc() const { return m_dc; }
    // At 32 bits a pixel the rows have no padding, so the stride is the width. The mask drops the
    // high byte, which holds no colour.
    std::uint32_t Pixel(int x, int y) const { return m_bits[static_cast<std::size_t>(y) * m_width + x] & 0xFFFFFF; }

private:
    HDC m_dc;
    int m_width;
    HBITMAP m_bitmap { nullptr };
    HGDIOBJ m_previous { nullptr };
    std::uint32_t* m_bits { nullptr };
};

constexpr std::uint32_t kDibBlack = 0x000000;

}

HFONT CreateSceneFont(FontSpec const& font)
{
    if (font.m_pixelHeight <= 0)
        return nullptr;
    LOGFONTW logFont {};
    logFont.lfHeight = -font.m_pixelHeight;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfQuality = NONANTIALIASED_QUALITY;
    std::wstring const face = Utf16Of<wchar_t>(font.m_face);
    // Copies at most 31 characters; the zeroed structure supplies the terminator when a longer
    // name is cut.
    wcsncpy(logFont.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&logFont);
}

int ScreenDpiY()
{
    HDC const screen = GetDC(nullptr);
    int const dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

struct GdiTextRasteriser::MeasuringDc {
    HDC dc { CreateCompatibleDC(nullptr) };

    ~MeasuringDc() { DeleteDC(dc); }
};

GdiTextRasteriser::GdiTextRasteriser()
    : m_measuring(std::make_unique<MeasuringDc>())
{
}

// Defaulted here, where MeasuringDc is complete, as unique_ptr needs to delete it.
GdiTextRasteriser::~GdiTextRasteriser() = default;

TextCell GdiTextRasteriser::Measure(FontSpec const& font, std::u16string_view text)
{
    HDC const dc = m_measuring->dc;
    SelectedFont const selected(dc, font);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    SIZE extent {};
    // Empty text keeps width 0 but still gets the font's full height and ascent.
    if (!text.empty())
        GetTextExtentPoint32W(dc, WideText(text), static_cast<int>(text.size()), &extent);
    return TextCell { static_cast<int>(extent.cx), static_cast<int>(metrics.tmAscent + metrics.tmDescent),
        static_cast<int>(metrics.tmAscent) };
}

void GdiTextRasteriser::DrawGlyphs(PixelImage& image, Box const& cell, int, FontSpec const& font,
    std::u16string_view text)
{
    Box const visible = cell.Intersected(image.Rect());
    if (visible.IsEmpty() || text.empty())
        return;
    // The whole cell is drawn off screen, white with black glyphs from its top-left corner, as
    // WriteText places them; what lies in the image is copied over, the glyphs' pixels only.
    DibSurface surface(cell.m_width, cell.m_height);
    if (!surface.IsValid())
        return;
    RECT const all { 0, 0, cell.m_width, cell.m_height };
    // Without the white fill, untouched pixels holding zero would count as glyphs.
    FillRect(surface.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Declared after `surface`, so it is destroyed first and restores the old font while the
    // device context still exists.
    SelectedFont const selected(surface.Dc(), font);
    SetTextColor(surface.Dc(), RGB(0, 0, 0));
    SetBkMode(surface.Dc(), TRANSPARENT);
    // TA_TOP puts the baseline tmAscent rows down, the ascent Measure reports, so the parameter
    // goes unused.
    SetTextAlign(surface.Dc(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
    TextOutW(surface.Dc(), 0, 0, WideText(text), static_cast<int>(text.size()));
    // GDI may batch its calls; the flush finishes them before the bits are read directly.
    GdiFlush();
    for (int y = visible.m_y; y <= visible.Bottom(); ++y) {
        Rgb* row = image.Row(y);
        // With the cell at x = -3, image column 0 reads surface column 3.
        for (int x = visible.m_x; x <= visible.Right(); ++x) {
            // Unsmoothed glyphs are pure black; anything else is left as the cell's white.
            if (surface.Pixel(x - cell.m_x, y - cell.m_y) == kDibBlack)
                row[x] = MakeRgb(0, 0, 0);
        }
    }
}

void InstallGdiText()
{
    // The static outlives the call, so the installed pointer stays valid; calling again installs
    // the same object.
    static GdiTextRasteriser rasteriser;
    InstallTextRasteriser(&rasteriser);
}

}
