// The plain form of the singles solver: the pass loop written step by step over the
// public cell and unit operations, exactly as engine.h describes SolveGrid. Kept
// beside the fast solver so that tests and benchmarks can run both and require the
// same result, the same final grids and the same per-pass counts.
#pragma once

#include "engine.h"

namespace reference {

// Same contract as ::SolveGrid (engine.h).
bool SolveGrid(CandidateGrid& work, DigitGrid& grid);
bool SolveGrid(CandidateGrid& work, DigitGrid& grid, SolveTrace& trace);

}  // namespace reference
