// Where the board lies in the main dialog's client area, in pixels. The board is
// placed in pixels and does not scale; the controls around it are placed in dialog units.
//
//      x = 15   46   77  108 ...        294      grid line k at 15 + 31k (and 85 + 31k in y)
//   y=85 +----+----+----+---- ... ----+          box lines: k = 0, 3, 6, 9
//        |    |    |    |             |          cell (r, c): top-left grid corner
//        +----+----+----+             |          at (15 + 31c, 85 + 31r); inside
//        ...                          |          x0+1 ... x0+30 (likewise in y)
//  y=364 +-----------------------------+
//
// Every other position on the board follows from these three numbers. The paint and
// entry tests hold the drawn board and the clicks to the numbers above as they stand;
// the other tests find the board through this header, and the scripts that click it
// through tests/gui/layout_probe.cpp, which prints it.
#pragma once

#include "platform/geometry.h"

inline constexpr int BOARD_LEFT = 15;
inline constexpr int BOARD_TOP = 85;
inline constexpr int CELL_PITCH = 31;
inline constexpr int BOARD_CELLS = 9;  // cells along a side

// Grid line k (0 ... 9) of the columns and of the rows.
constexpr int GridLineX(int k) { return BOARD_LEFT + CELL_PITCH * k; }
constexpr int GridLineY(int k) { return BOARD_TOP + CELL_PITCH * k; }

// The outer grid lines on the right and at the bottom: x 294, y 364.
inline constexpr int BOARD_RIGHT = GridLineX(BOARD_CELLS);
inline constexpr int BOARD_BOTTOM = GridLineY(BOARD_CELLS);

// The whole board as a repaint rectangle: from the top-left border up to, not
// including, the right and bottom borders.
inline CRect BoardRect() { return CRect(BOARD_LEFT, BOARD_TOP, BOARD_RIGHT, BOARD_BOTTOM); }

// The repaint rectangle of one cell: its inside and the grid lines on all four sides.
inline CRect CellRect(int row, int col)
{
    return CRect(GridLineX(col), GridLineY(row), GridLineX(col + 1) + 1, GridLineY(row + 1) + 1);
}

// The box a cell's digit is drawn centred in: the cell inset by 3 pixels from its
// top-left grid corner, 26 x 26 pixels.
inline constexpr int DIGIT_INSET = 3;
inline constexpr int DIGIT_BOX = 26;
inline CRect DigitRect(int row, int col)
{
    const int x = GridLineX(col) + DIGIT_INSET;
    const int y = GridLineY(row) + DIGIT_INSET;
    return CRect(x, y, x + DIGIT_BOX, y + DIGIT_BOX);
}
