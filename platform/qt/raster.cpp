// Raster operations with the window system's rules: fills exclude their right and
// bottom edges, lines leave out their end point, a one-pixel pen draws aliased
// one-pixel lines. Fills and pens are snapped to whole device pixels as scaling.h
// describes, and the seams between one-pixel pen lines that touch are closed.
#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/qt/conversions.h"
#include "platform/qt/internal.h"
#include "platform/qt/pen_ink.h"

using namespace platform::qt;

namespace {

// Draws `count` logical pixels from (x, y) along `axis` with a one-pixel pen, closing
// the seams to the pen pixels drawn before in this paint (scaling.h).
void PenRun(HDC dc, int x, int y, PenAxis axis, int count, COLORREF color)
{
    if (!dc->painter || count <= 0)
        return;
    const DeviceGrid grid(dc->painter);
    if (!grid.HasSeams()) {
        FillPenRun(dc->painter, grid, QPoint(x, y), axis, count, ToQColor(color));
        return;
    }
    // Pen pixels are remembered over the region being painted, and a little around it,
    // where seams can still show.
    if (!dc->ink)
        dc->ink = std::make_unique<PenInk>(dc->clip.boundingRect().adjusted(-2, -2, 2, 2));
    dc->ink->Run(dc->painter, grid, QPoint(x, y), axis, count, ToQColor(color));
}

}  // namespace

namespace platform::qt {

void FillPixels(HDC dc, int x, int y, int w, int h, COLORREF color)
{
    if (!dc->painter || w <= 0 || h <= 0)
        return;
    const DeviceGrid grid(dc->painter);
    grid.Fill(dc->painter, grid.Span(QRect(x, y, w, h)), ToQColor(color));
    if (dc->ink)
        dc->ink->Cover(QRect(x, y, w, h));
}

}  // namespace platform::qt

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    if (!m_hDC || !rect || !brush || !brush->GetSafeHandle() || brush->GetSafeHandle()->penStyle == PS_NULL)
        return;
    // left..right-1, top..bottom-1; nothing at all when the rectangle is empty.
    FillPixels(m_hDC, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
               brush->GetSafeHandle()->color);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    if (m_hDC && rect)
        FillPixels(m_hDC, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, color);
}

CPoint CDC::MoveTo(int x, int y)
{
    if (!m_hDC)
        return CPoint();
    const CPoint previous(m_hDC->position.x(), m_hDC->position.y());
    m_hDC->position = QPoint(x, y);
    return previous;
}

BOOL CDC::LineTo(int x, int y)
{
    if (!m_hDC)
        return FALSE;
    const QPoint from = m_hDC->position;
    m_hDC->position = QPoint(x, y);
    HGDIOBJ pen = m_hDC->pen;
    if (!m_hDC->painter || !pen || pen->penStyle == PS_NULL || from == QPoint(x, y))
        return TRUE;
    const COLORREF color = pen->color;
    if (pen->penWidth <= 1) {
        // From the start point up to the end point, which itself stays undrawn.
        if (from.y() == y) {
            const int x0 = std::min(from.x(), x < from.x() ? x + 1 : x - 1);
            PenRun(m_hDC, x0, y, PenAxis::Horizontal, std::abs(x - from.x()), color);
        } else if (from.x() == x) {
            const int y0 = std::min(from.y(), y < from.y() ? y + 1 : y - 1);
            PenRun(m_hDC, x, y0, PenAxis::Vertical, std::abs(y - from.y()), color);
        } else {
            // Bresenham from the start point, stopping before the end point.
            int x0 = from.x();
            int y0 = from.y();
            const int dx = std::abs(x - x0);
            const int dy = -std::abs(y - y0);
            const int sx = x0 < x ? 1 : -1;
            const int sy = y0 < y ? 1 : -1;
            int err = dx + dy;
            while (x0 != x || y0 != y) {
                PenRun(m_hDC, x0, y0, PenAxis::Point, 1, color);
                const int e2 = 2 * err;
                if (e2 >= dy) { err += dy; x0 += sx; }
                if (e2 <= dx) { err += dx; y0 += sy; }
            }
        }
        return TRUE;
    }
    QPen qpen(ToQColor(color));
    qpen.setWidth(pen->penWidth);
    m_hDC->painter->setPen(qpen);
    m_hDC->painter->drawLine(from, QPoint(x, y));
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    if (!m_hDC)
        return static_cast<COLORREF>(-1);
    PenRun(m_hDC, x, y, PenAxis::Point, 1, color);
    return color;
}

BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    if (!m_hDC || !icon)
        return FALSE;
    if (m_hDC->painter) {
        // Pictures scale smoothly on a scaled screen.
        m_hDC->painter->setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect rect(x, y, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
        m_hDC->painter->drawImage(rect, icon->image);
        m_hDC->painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (m_hDC->ink)
            m_hDC->ink->Cover(rect);
    }
    return TRUE;
}
