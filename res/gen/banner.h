// The title banner, res/banner.bmp (bitmap resource 133): "Tesra Sudoku 数独"
// in light-blue outlined letters with a dark red shadow on white, 412 x 45.
// Regenerate with
//   cmake -S res/gen -B /tmp/resgen && cmake --build /tmp/resgen
//   /tmp/resgen/tesra-resgen res
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace resgen {

inline constexpr int kBannerWidth = 412;
inline constexpr int kBannerHeight = 45;

// Draws the banner. Returns a null image and sets *error if a font is missing.
// *widthStretch, if given, gets how much wider than true proportion the
// lettering had to be drawn to fill its box (1 = not stretched).
QImage drawBanner(QString* error, double* widthStretch = nullptr);

// The smallest rectangle holding every pixel that is not pure white.
QRect inkBox(const QImage& image);

}  // namespace resgen
