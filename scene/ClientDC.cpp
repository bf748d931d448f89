#include "scene/ClientDC.h"

#include "scene/Stroke.h"

#include <QFontMetrics>
#include <QPainter>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace tarvik {

namespace {

QRgb ToRgb(ColorRef colour)
{
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
        static_cast<int>((colour >> 16) & 0xFF));
}

// Glyphs are plain black and white, so every pixel of the scene is one of its own colours.
QFont PlainFont(QFont font)
{
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    std::int64_t const product = std::int64_t { number } * numerator;
    std::int64_t quotient = product / denominator;
    std::int64_t const remainder = product % denominator;
    if (2 * std::abs(remainder) >= std::abs(std::int64_t { denominator }))
        quotient += (product < 0) == (denominator < 0) ? 1 : -1;
    if (quotient < std::numeric_limits<int>::min() || quotient > std::numeric_limits<int>::max())
        return -1;
    return static_cast<int>(quotient);
}

bool Font::CreatePointFont(int size, char const* faceName, int screenDpiY)
{
    int const height = MulDiv(screenDpiY, size, kTenthPointsPerInch);
    if (height < 1)
        return false;
    QFont font;
    if (faceName && *faceName)
        font.setFamily(QString::fromLatin1(faceName));
    // Qt's pixel size is the em height, as a negative lfHeight is.
    font.setPixelSize(height);
    m_font = PlainFont(font);
    return true;
}

ClientDC::ClientDC(ClientArea& view)
    : m_view(view)
    , m_font(PlainFont(QFont()))
{
}

void ClientDC::SelectObject(Pen const& pen)
{
    m_pen = pen;
}

void ClientDC::SelectObject(Font const& font)
{
    if (font.IsCreated())
        m_font = font.Get();
}

void ClientDC::MoveTo(int x, int y)
{
    m_position = QPoint(x, y);
}

void ClientDC::LineTo(int x, int y)
{
    QImage& image = m_view.Image();
    QRgb const colour = ToRgb(m_pen.m_colour);
    if (m_pen.m_width <= 1)
        PaintThinLine(image, m_position.x(), m_position.y(), x, y, colour);
    else
        PaintCapsule(image, m_position.x(), m_position.y(), x, y, m_pen.m_width / 2.0, colour);
    m_position = QPoint(x, y);
}

QRect ClientDC::TextBox(int x, int y, QString const& text) const
{
    QFontMetrics const metrics(m_font, &m_view.Image());
    return QRect(x, y, metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
}

void ClientDC::TextOut(int x, int y, QString const& text)
{
    QImage& image = m_view.Image();
    if (text.isEmpty() || image.isNull())
        return;
    QRect const box = TextBox(x, y, text);
    FillBox(image, box, ToRgb(kWhite));

    QPainter painter(&image);
    // Overhanging glyph pixels stay inside the box, as the box is all that the text owns.
    painter.setClipRect(box);
    painter.setPen(QColor(ToRgb(kBlack)));
    painter.setFont(m_font);
    painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}

}
