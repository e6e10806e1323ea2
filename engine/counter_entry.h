// Internal to the engine: the counter's entry points besides engine.h's
// (CountSolutions, SolveAndCount, FindSolution), for the generator and the
// tests.
#pragma once

#include "counter_node.h"
#include "counter_schedule.h"
#include "engine.h"
#include "singles_board.h"

namespace counter {

// The search's node for a board of givens and singles, every unit to be looked
// at: the root of a count, once propagated (Propagate).
Node NodeOf(const singles::Board& board);

// CountSolutions with the guesses on the singles' boards before the search and
// the search's budgets given (counter_schedule.h), for the tests: with both
// small, a count goes through every step of the search on any grid.
int CountSolutionsWith(const DigitGrid& grid, int limit, int guesses, const Budgets& budgets);

// Fills the empty cells of `grid` with a solution, taking the search's branches
// in an order drawn from `random`: a solution chosen at random, though not every
// solution equally likely. False (and `grid` as it was) when there is none.
bool FillRandomSolution(DigitGrid& grid, PuzzleRandom& random);

}  // namespace counter
