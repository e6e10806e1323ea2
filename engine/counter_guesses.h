// Internal to the engine: guesses on the singles' bit boards (singles_board.h),
// before and beside the counter's search (counter_schedule.h). A guess places
// one digit of a cell with few digits left (singles::FindBranch) and settles
// the board with the singles: far cheaper than a node of the search, which
// sees more. Two uses:
//
// - Guesses (Guess): every digit of each such cell in turn, depth first, a few
//   dozen of them at most. Most grids that the singles leave open end there.
// - Dives (Dive): short runs of guesses in an order drawn at random, each
//   begun again from the root, that look for solutions rather than count them.
//   On a grid with a solution deep in a sparse region, a search in one fixed
//   order may wander for long before it meets it; some orders meet it at once,
//   and a few short runs in different orders find one of those far sooner than
//   one long run. A dive proves nothing about the count by itself, but two
//   different solutions it finds prove that there are several.
//
// A second solution is often one step from the first: the first with two of its
// digits swapped on a set of cells that are not givens, closed under the swap
// (each row, column and box that holds one of the set's a's holds one of its
// b's): OtherSolution looks for such a set.
#pragma once

#include "engine.h"
#include "singles_board.h"

namespace counter {

// Counts the solutions under `board` (settled by the singles, not finished) up
// to `limit` into `found`, trying each digit of the first cell with two digits
// left (or three) in turn, depth first, each guess taking one of `budget`.
// False when the budget runs out, or a board has no such cell: the count is
// then incomplete.
bool Guess(const singles::Board& board, int limit, int& found, int& budget);

// What the dives have found: up to two different solutions of a puzzle.
struct DiveFinds {
    const DigitGrid& givens;  // the puzzle: its givens are never swapped
    int found = 0;            // different solutions found, up to two
    DigitGrid first{};        // the first solution found
};

// One dive from `board` (settled by the singles, not finished): up to
// `guesses` guesses, depth first, in an order drawn from `random`, until two
// different solutions are known. When the first is found, OtherSolution looks
// for a second.
void Dive(const singles::Board& board, int guesses, PuzzleRandom& random, DiveFinds& finds);

// Whether `solution`, a solution of the puzzle `givens`, has two digits that
// can be swapped on a set of cells without a given, giving another solution.
bool OtherSolution(const DigitGrid& givens, const DigitGrid& solution);

}  // namespace counter
