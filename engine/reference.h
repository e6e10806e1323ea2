// The plain forms of the singles solver and of the solution counter. The solver's
// pass loop is written step by step over the public cell and unit operations,
// exactly as engine.h describes SolveGrid; the counter is the simplest complete
// backtracking search. Kept beside the fast forms so that tests and benchmarks can
// run both and require the same results (for the solver: the same final grids and
// the same per-pass counts too).
#pragma once

#include "engine.h"

namespace reference {

// Same contract as ::SolveGrid (engine.h).
bool SolveGrid(CandidateGrid& work, DigitGrid& grid);
bool SolveGrid(CandidateGrid& work, DigitGrid& grid, SolveTrace& trace);

// Same contract as ::CountSolutions (engine.h), by plain backtracking: the first
// empty cell in row-major order gets each digit that no cell of its row, column
// or box holds, in ascending order. Slow on puzzles with few givens and many
// solutions below `limit`; meant for tests.
int CountSolutions(const DigitGrid& grid, int limit);

}  // namespace reference
