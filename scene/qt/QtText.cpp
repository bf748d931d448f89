#include "scene/qt/QtText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <cmath>

namespace tarvik {

namespace {

QString ToQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Metrics are taken against an image, as the drawing is: the default font is sized in points,
// and an image's resolution, not the screen's, turns those into pixels.
QPaintDevice* MetricsDevice()
{
    static QImage device(1, 1, QImage::Format_RGB32);
    return &device;
}

QImage WritableView(PixelImage& image)
{
    return QImage(reinterpret_cast<uchar*>(image.Data()), image.Width(), image.Height(),
        image.BytesPerLine(), QImage::Format_RGB32);
}

}

QFont QFontOf(FontSpec const& font)
{
    QFont qfont;
    if (!font.m_face.empty())
        qfont.setFamily(QString::fromStdString(font.m_face));
    // Qt's pixel size is the em height.
    if (font.m_pixelHeight > 0)
        qfont.setPixelSize(font.m_pixelHeight);
    else if (font.m_scale > 1 && qfont.pointSizeF() > 0)
        qfont.setPointSizeF(qfont.pointSizeF() * font.m_scale);
    else if (font.m_scale > 1 && qfont.pixelSize() > 0)
        qfont.setPixelSize(static_cast<int>(std::lround(qfont.pixelSize() * font.m_scale)));
    // Glyphs are plain black and white, so every pixel of the scene is one of its own colours.
    qfont.setStyleStrategy(QFont::NoAntialias);
    // Above scale 1 the hinting is named, not left to the platform: Qt drops it by default while
    // it scales for a high-DPI screen, and a scene at scale s is to look the same on the screen
    // and in a rendered picture. Vertical hinting is what the default (slight) comes to at scale 1.
    if (font.m_scale > 1)
        qfont.setHintingPreference(QFont::PreferVerticalHinting);
    return qfont;
}

TextCell QtTextRasteriser::Measure(FontSpec const& font, std::u16string_view text)
{
    QFontMetrics const metrics(QFontOf(font), MetricsDevice());
    return TextCell { metrics.horizontalAdvance(ToQString(text)), metrics.ascent() + metrics.descent(),
        metrics.ascent() };
}

void QtTextRasteriser::DrawGlyphs(PixelImage& image, Box const& cell, int ascent, FontSpec const& font,
    std::u16string_view text)
{
    if (image.IsEmpty())
        return;
    QImage target = WritableView(image);
    QPainter painter(&target);
    painter.setClipRect(QRect(cell.m_x, cell.m_y, cell.m_width, cell.m_height));
    painter.setPen(QColor(Qt::black));
    painter.setFont(QFontOf(font));
    painter.drawText(cell.m_x, cell.m_y + ascent, ToQString(text));
}

void InstallQtText()
{
    static QtTextRasteriser rasteriser;
    InstallTextRasteriser(&rasteriser);
}

QImage QImageView(PixelImage const& image, qreal devicePixelRatio)
{
    if (devicePixelRatio == 1.0)
        return QImage(reinterpret_cast<uchar const*>(image.Data()), image.Width(), image.Height(),
            image.BytesPerLine(), QImage::Format_RGB32);
    // Qt copies an image over read-only pixels to give it a ratio; this one is only ever read.
    QImage view = WritableView(const_cast<PixelImage&>(image));
    view.setDevicePixelRatio(devicePixelRatio);
    return view;
}

QImage ToQImage(PixelImage const& image)
{
    return QImageView(image).copy();
}

}
