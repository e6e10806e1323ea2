// The program's icon, res/tesrasudoku.ico (icon group 128): a rounded blue
// tile holding a white Sudoku board, drawn pixel by pixel at 48, 32 and 16
// pixels, each in 16 and in 256 colours. Regenerate with
//   cmake -S res/gen -B /tmp/resgen && cmake --build /tmp/resgen
//   /tmp/resgen/tesra-resgen res
#pragma once

#include "dib.h"

#include <vector>

namespace resgen {

// The six images in file order: 48, 32, 16 in 16 colours, then 48, 32, 16
// in 256 colours.
std::vector<IconImage> drawIcons();

}  // namespace resgen
