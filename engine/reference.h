// The plain forms of the singles solver and of the solution counter. The solver's
// pass loop is written step by step over the public cell and unit operations,
// exactly as engine.h describes SolveGrid; the counter is the simplest complete
// backtracking search. Kept beside the fast forms so that tests and benchmarks can
// run both and require the same results (for the solver: the same final grids and
// the same per-pass counts too).
#pragma once

#include <array>
#include <cstdint>

#include "engine.h"

namespace reference {

// Same contract as ::SolveGrid (engine.h).
bool SolveGrid(CandidateGrid& work, DigitGrid& grid);
bool SolveGrid(CandidateGrid& work, DigitGrid& grid, SolveTrace& trace);

// Same contract as ::CountSolutions (engine.h), by plain backtracking: the first
// empty cell in row-major order gets each digit that no cell of its row, column
// or box holds, in ascending order. Slow on puzzles with few givens and many
// solutions below `limit`, and on some with many givens and no solution, whose
// contradiction the row-major order meets only deep down; meant for tests.
int CountSolutions(const DigitGrid& grid, int limit);

// The same search, giving up when it would put a digit into a cell for the
// (`maxPlacements` + 1)th time: then -1, else what CountSolutions gives. For checks that must end in bounded time
// whatever the grid (the fuzz targets).
int CountSolutionsWithin(const DigitGrid& grid, int limit, std::int64_t maxPlacements);

// The propagation of the counter's triad search (engine/triad_search.h says
// what it sees), written plainly: each rule over the digits each cell may take
// (bit d of cells[i]: digit '1' + d), one at a time, until none changes
// anything. False when it reaches a contradiction; else `cells` holds what is
// left. The same as triads::Propagate on every grid: the rules only take digits
// away, each takes away at least as much from a grid with fewer, so in any
// order they end at the same places, or both at a contradiction.
bool PropagateTriads(std::array<std::uint16_t, 81>& cells);

}  // namespace reference
