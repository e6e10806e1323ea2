// Text with the window system's rules: fonts asked for by cell height, text on an
// opaque background box unless the mode is transparent, DrawText's alignments and
// line breaks, and the text metrics of the selected font.
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>

#include "platform/qt/conversions.h"
#include "platform/qt/internal.h"

using namespace platform::qt;

namespace {

const QFont& FontOf(HGDIOBJ font)
{
    if (!font->resolved) {
        font->qfont = ResolveFont(font->face, font->height, font->weight, font->italic);
        font->qfont.setUnderline(font->underline);
        font->qfont.setStrikeOut(font->strikeOut);
        if (font->quality == NONANTIALIASED_QUALITY)
            font->qfont.setStyleStrategy(QFont::NoAntialias);
        font->resolved = true;
    }
    return font->qfont;
}

QPaintDevice* DeviceOf(HDC dc) { return dc && dc->painter ? dc->painter->device() : nullptr; }

// Heights come from the font's own face, widths from the glyphs actually drawn.
struct TextMetrics {
    QFontMetrics face;
    QFontMetrics glyphs;
    int height() const { return face.height(); }
    int ascent() const { return face.ascent(); }
    int horizontalAdvance(const QString& s) const { return glyphs.horizontalAdvance(s); }
};

TextMetrics MetricsOf(HDC dc)
{
    const QFont& f = FontOf(dc->font);
    if (QPaintDevice* device = DeviceOf(dc))
        return TextMetrics{QFontMetrics(PrimaryFace(f), device), QFontMetrics(f, device)};
    return TextMetrics{QFontMetrics(PrimaryFace(f)), QFontMetrics(f)};
}

// One line of text with its top-left corner at (x, y): the background box first when
// the mode is opaque, then the glyphs.
void DrawTextLine(HDC dc, int x, int y, const QString& text, const TextMetrics& metrics)
{
    const int width = metrics.horizontalAdvance(text);
    if (dc->bkMode == OPAQUE)
        FillPixels(dc, x, y, width, metrics.height(), dc->bkColor);
    dc->painter->setFont(FontOf(dc->font));
    dc->painter->setPen(ToQColor(dc->textColor));
    dc->painter->drawText(QPoint(x, y + metrics.ascent()), text);
}

}  // namespace

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
{
    if (!m_hDC || !rect)
        return 0;
    const QString all = ToQString(text, count);
    const TextMetrics metrics = MetricsOf(m_hDC);
    const QStringList lines = (format & DT_SINGLELINE) ? QStringList{QString(all).replace(QLatin1Char('\n'), QLatin1Char(' '))}
                                                       : all.split(QLatin1Char('\n'));
    const int lineHeight = metrics.height();
    const int height = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        int width = 0;
        for (const QString& line : lines)
            width = std::max(width, metrics.horizontalAdvance(line));
        rect->right = rect->left + width;
        rect->bottom = rect->top + height;
        return height;
    }
    if (!m_hDC->painter)
        return height;
    m_hDC->painter->save();
    if (!(format & DT_NOCLIP))
        m_hDC->painter->setClipRect(ToQRect(*rect), Qt::IntersectClip);
    // Vertical placement applies to single lines only; integer halves as the window system computes them.
    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - lineHeight;
    }
    for (const QString& line : lines) {
        const int width = metrics.horizontalAdvance(line);
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (rect->right - rect->left - width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - width;
        DrawTextLine(m_hDC, x, y, line, metrics);
        y += lineHeight;
    }
    m_hDC->painter->restore();
    return height;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    if (!m_hDC || !m_hDC->painter)
        return FALSE;
    DrawTextLine(m_hDC, x, y, ToQString(text, count), MetricsOf(m_hDC));
    return TRUE;
}

SIZE CDC::GetTextExtent(LPCTSTR text, int count) const
{
    if (!m_hDC)
        return SIZE{0, 0};
    const TextMetrics metrics = MetricsOf(m_hDC);
    return SIZE{metrics.horizontalAdvance(ToQString(text, count)), metrics.height()};
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const
{
    if (!m_hDC || !tm)
        return FALSE;
    const TextMetrics metrics = MetricsOf(m_hDC);
    tm->tmAscent = metrics.face.ascent();
    tm->tmDescent = metrics.face.descent();
    tm->tmHeight = metrics.face.height();
    tm->tmInternalLeading = metrics.face.height() - QFontInfo(FontOf(m_hDC->font)).pixelSize();
    tm->tmAveCharWidth = metrics.face.averageCharWidth();
    return TRUE;
}
