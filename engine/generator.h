// Internal to the engine: how the generator keeps a run's solution grids apart,
// open to the tests.
#pragma once

#include <cstdint>

#include "engine.h"

namespace generation {

// Fills the top row and the left column of `grid` (whose other cells are left
// as they are) from `combination`, below PuzzleGenerator::MAX_PUZZLES.
// combination % 9! numbers the top row: the orders of the digits '1'-'9' in
// lexicographic order. combination / 9! numbers the column below the corner
// (21,600 of them): rows 1 and 2 take an ordered pair of the six digits that the
// top row's first box does not hold, rows 3-8 an order of the six digits left.
// Different numbers give different rows or columns, and every row and column made
// here can be completed to a solution.
void WriteTopRowAndLeftColumn(std::uint64_t combination, DigitGrid& grid);

}  // namespace generation
