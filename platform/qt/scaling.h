// How the platform scales: one model for every part of the layer.
//
// The program is drawn for 96 dots per inch. On any other screen the window is that
// design scaled as one piece:
//
//  - Coordinates everywhere in the layer (window and control rectangles, dialog units,
//    painting, mouse positions) are logical pixels, the pixels of the 96-dpi design.
//  - Fonts are sized in logical pixels as at 96 dpi: a point is 96/72 logical pixels
//    whatever dpi the desktop reports (Qt::AA_Use96Dpi), so dialog units, which come
//    from the template font, never change with the font dpi.
//  - Qt's device-pixel ratio does the rest, unrounded (PassThrough): 1.25 stays 1.25,
//    whether it comes from QT_SCALE_FACTOR, the X font dpi (Xft.dpi), Qt's screen scale
//    variables or a Wayland output scale. Text is drawn by Qt at device resolution.
//  - Drawing with the window system's rules snaps to whole device pixels (gdi.cpp):
//    a filled rectangle covers the device pixels from S(left) to S(right) - 1, where
//    S(x) = round(x * ratio); a pixel of a one-pixel pen covers LineWidth(ratio)
//    device pixels from S(x) on, in both directions. LineWidth is the whole part of
//    the ratio (at least 1), so a pen pixel never reaches into the next logical pixel:
//    every line has the same device width, and lines drawn on neighbouring logical
//    pixels (a grid line and a frame just inside it) never overlap.
//  - Pictures (the banner, icons) are scaled smoothly to their logical size.
#pragma once

#include <QPainter>
#include <QPaintDevice>
#include <QRect>

#include <cmath>

namespace platform::qt {

// The dots per inch the design is drawn for.
inline constexpr int kDesignDpi = 96;

// The device pixels per logical pixel of what a painter draws on.
inline qreal DeviceRatio(const QPainter* painter)
{
    const QPaintDevice* device = painter ? painter->device() : nullptr;
    return device ? device->devicePixelRatioF() : 1.0;
}

// The device pixel edge of logical coordinate x.
inline int SnapToDevice(int x, qreal ratio) { return static_cast<int>(std::floor(x * ratio + 0.5)); }

// The device pixels across a one-pixel pen.
inline int LineWidth(qreal ratio) { return std::max(1, static_cast<int>(std::floor(ratio + 1e-6))); }

}  // namespace platform::qt
