// Internal to the engine: the exact search's entry point for the generator.
#pragma once

#include "engine.h"

namespace search {

// Fills the empty cells of `grid` with a solution, taking the search's branches
// in an order drawn from `random`: a solution chosen at random, though not every
// solution equally likely. False (and `grid` as it was) when there is none.
bool FillRandomSolution(DigitGrid& grid, PuzzleRandom& random);

}  // namespace search
