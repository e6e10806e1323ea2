// Logical pixels on the device's pixels, and one-pixel pens that keep touching where
// they touch at 96 dpi. The model is scaling.h's; this is its arithmetic.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <vector>

class QPainter;

namespace platform::qt {

// Where the logical pixels a painter draws fall among the device's pixels: logical
// column x covers the device columns from X(x) to X(x + 1) - 1, where X(x) is the
// painter's device position of x rounded to a whole device pixel (likewise Y for
// rows). The painter's transform is a scale and a shift: the device-pixel ratio, and
// for a control the place of its window within the dialog's.
class DeviceGrid {
public:
    explicit DeviceGrid(const QPainter* painter);

    int X(int x) const;
    int Y(int y) const;
    // The device pixels across a one-pixel pen.
    int LineWidth() const { return m_lineWidth; }
    // Whether some logical pixel is wider on the device than a pen line, so that a line
    // leaves a seam of device pixels beside it in that logical pixel.
    bool HasSeams() const { return m_seams; }
    // The device pixels of the logical rectangle: the fill rule.
    QRect Span(const QRect& logical) const;
    // Fills device pixels exactly, whatever the painter's transform.
    void Fill(QPainter* painter, const QRect& device, const QColor& color) const;

private:
    qreal m_sx = 1, m_sy = 1, m_dx = 0, m_dy = 0;
    int m_lineWidth = 1;
    bool m_seams = false;
};

enum class PenAxis : std::uint8_t { Point, Horizontal, Vertical };

// The one-pixel pen lines drawn in one paint, as logical pixels, so that a seam between
// two neighbouring pen pixels is closed whichever of them is drawn first. Pen pixels
// are recorded within `area` (logical); seams beyond it stay open.
class PenInk {
public:
    explicit PenInk(const QRect& area);

    // Draws `count` logical pixels from `start` along `axis` (one pixel for Point)
    // with a one-pixel pen, and closes the seams to the pen pixels beside them.
    void Run(QPainter* painter, const DeviceGrid& grid, QPoint start, PenAxis axis, int count, const QColor& color);
    // Something other than a pen (a fill, a text box, a picture) now covers these
    // logical pixels: they are no pen's any more.
    void Cover(const QRect& logical);

private:
    struct Pixel {
        std::uint8_t marks = 0;   // kInked, kAlongX, kAlongY
        std::uint8_t colourX = 0;  // palette index of the line along x through it, if any
        std::uint8_t colourY = 0;  // and along y
    };
    Pixel* At(QPoint p);
    bool Inked(QPoint p);
    std::uint8_t PaletteIndex(QRgb color);

    QRect m_area;
    std::vector<Pixel> m_pixels;
    std::vector<QRgb> m_palette;  // index 1 is m_palette[0]; 0 is no colour
};

// Draws `count` logical pixels from `start` along `axis` with a one-pixel pen, without
// looking at what lies beside them: the W x W squares of its pixels and what lies
// between them. Enough where the grid leaves no seams.
void FillPenRun(QPainter* painter, const DeviceGrid& grid, QPoint start, PenAxis axis, int count, const QColor& color);

}  // namespace platform::qt
