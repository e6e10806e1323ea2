// The program's icon: a rounded blue tile holding a white Sudoku board, drawn
// pixel by pixel. res/tesrasudoku.ico (icon group 128) holds it at 48, 32 and
// 16 pixels, each in 16 and in 256 colours; res/icons/ holds the desktop
// theme's sizes as PNG in the 256-colour inks and a scalable SVG drawn by the
// same code. Regenerate with
//   cmake -S res/gen -B /tmp/resgen && cmake --build /tmp/resgen
//   /tmp/resgen/tesra-resgen res
#pragma once

#include "dib.h"

#include <QImage>
#include <QString>

#include <string>
#include <vector>

namespace resgen {

// The six images in file order: 48, 32, 16 in 16 colours, then 48, 32, 16
// in 256 colours.
std::vector<IconImage> drawIcons();

// The sizes a desktop theme (hicolor) gets: 16, 22, 24, 32, 48, 64, 128, 256.
const std::vector<int>& themeIconSizes();

// One theme icon, transparent outside the tile. At 16, 32 and 48 pixels it is
// the 256-colour image of the .ico; above 48 it is the 64-pixel design scaled
// up pixel for pixel, with the tile's corners drawn at full resolution.
QImage drawThemeIcon(int size);

// The 64-pixel design as an SVG document.
std::string drawScalableIcon();

// File names in res/icons/: tesrasudoku-<size>.png, tesrasudoku.svg for 0.
QString themeIconName(int size);

}  // namespace resgen
