// Checks of the main dialog at any device-pixel ratio, on its pixels as the screen
// shows them: the 96-dpi layout in logical pixels, grid lines of one device width at
// their scaled places that meet where they cross or end, the selection frame inside
// its cell and touching its grid lines, the group boxes whole, the banner's lettering
// whole, digits drawn at device resolution. Each check returns what it found wrong,
// one line per fault, and nothing when all is well. Shared by the offscreen tests and
// the probe that runs the real program on display servers.
#pragma once

#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

class CTesraSudokuDlg;

namespace scale_checks {

using Faults = std::vector<std::string>;

// The client size, every control at the place its dialog units give with the 96-dpi
// base units (6 x 12 pixels), the banner at its design place, and no visible control
// over the board.
Faults CheckLayout(QWidget* window);

// The grid lines crossed by a scan through the middle of each given row and column of
// cells: ten lines each, all of one device width, each within a device pixel of its
// scaled design place, box lines black and cell lines green. `image` is the window's
// picture in device pixels at `ratio`.
Faults CheckGridLines(const QImage& image, qreal ratio);

// The selection frame of cell (row, col): on all four sides of the cell's inside,
// nowhere outside it, never on a grid line and never in the digit's box.
Faults CheckSelectionFrame(const QImage& image, qreal ratio, int row, int col);

// Lines that meet as at 96 dpi: every device column of a vertical grid line is a line
// colour from the top border's first device row down to the bottom border's last, and
// every device row of a horizontal line from the left border's first device column to
// the right border's last, so no line stops short of a line it ends on and the corners
// are closed; no line reaches past the border; where a box line crosses a line all
// device pixels are black, where two cell lines cross green.
Faults CheckLinesMeet(const QImage& image, qreal ratio);

// The selection frame of cell (row, col) as at 96 dpi, where its two rings fill the
// outer two pixels of the cell's inside: on each side a band of the frame's colour that
// begins at the grid line (touching it), with no gap between the rings, closed at the
// corners and of one width along the whole side; the four widths within one device
// pixel of each other and of two logical pixels; the frame's colour nowhere else
// around the cell.
Faults CheckSelectionRings(const QImage& image, qreal ratio, int row, int col);

// Every group box of the window whole: its etched edge (a dark and a light line) runs
// along the whole of its left, right and bottom sides, and along its top side apart
// from the one break its caption makes; no control hides part of it.
Faults CheckGroupBoxes(QWidget* window, const QImage& image, qreal ratio);

// The banner's lettering (light blue) is there from its left end to its right end,
// inside the window.
Faults CheckBanner(QWidget* window, const QImage& image, qreal ratio);

// Digits drawn at device resolution: within the digit boxes of the given cells the
// colour changes between device columns of both parities (an enlarged bitmap at
// ratio 2 would change only every second column). For ratios of 2 and more.
Faults CheckDigitsSharp(const QImage& image, qreal ratio, const std::vector<std::pair<int, int>>& cells);

// Joins faults for a test message.
std::string Describe(const Faults& faults);

}  // namespace scale_checks
