// Where the board lies in the main dialog's client area, in pixels. The board is
// placed in pixels and does not scale; the controls around it are placed in dialog units.
//
//      x = 15   46   77  108 ...        294      grid line k at 15 + 31k (and 85 + 31k in y)
//   y=85 +----+----+----+---- ... ----+          box lines: k = 0, 3, 6, 9
//        |    |    |    |             |          cell (r, c): top-left grid corner
//        +----+----+----+             |          at (15 + 31c, 85 + 31r); inside
//        ...                          |          x0+1 ... x0+30 (likewise in y)
//  y=364 +-----------------------------+
#pragma once

#include "platform/geometry.h"

inline constexpr int BOARD_LEFT = 15;
inline constexpr int BOARD_TOP = 85;
inline constexpr int CELL_PITCH = 31;

// The whole board as a repaint rectangle (the right and bottom edges lie outside).
inline CRect BoardRect() { return CRect(15, 85, 294, 364); }

// The repaint rectangle of one cell: its inside and the grid lines on all four sides.
inline CRect CellRect(int row, int col)
{
    return CRect(BOARD_LEFT + CELL_PITCH * col, BOARD_TOP + CELL_PITCH * row, 47 + CELL_PITCH * col,
                 117 + CELL_PITCH * row);
}
