// Internal to the engine: the counter's triad search, the search that counts
// most grids (counter_schedule.h says where it stands among the others).
//
// A triad is the three cells where a row, or a column, crosses a box. The
// search keeps, for each digit, the cells where it may still go, in the band
// layout of bands.h, the digit's three bands in one vector (as the singles'
// bit boards do: singles_board.h), and propagates in rounds, every digit at
// once:
//
// - Bands and stacks: in each band the digit takes each of the three rows and
//   each of the three boxes once, so its rows are matched one to one to its
//   boxes; only the triads (row, box) that take part in some such matching keep
//   their places. The same for the bands and columns of each stack. A row, box
//   or column with no place for the digit, or a band or stack whose rows or
//   columns cannot be matched, ends the branch; a digit locked in one row of a
//   box, or in one box of a row, falls out.
// - Certain triads: a triad that the digit's row (or column) keeps alone must
//   hold the digit; with one place left there, that is the digit's cell
//   (hidden singles of rows, columns and boxes alike).
// - Triads of several digits: a triad's three cells hold three digits, so
//   where three digits are certain in a triad, the others leave it, and where
//   four are, the branch ends.
// - Cells: an open cell with one digit left takes it, with none ends the
//   branch; a cell that a digit takes is lost to the others.
//
// A round applies each of these to every digit at once on the state as it
// stands, and rounds go on until one changes nothing. The closure does not
// depend on the order: reference::PropagateTriads (reference.h) applies the
// same rules one at a time, plainly, and reaches the same places.
//
// The search branches on a digit's way through a band or a stack (which box
// each of the band's rows takes it in, or which column each of the stack's
// bands takes it in: six ways at most): in the band or stack whose digits
// have the fewest ways left in all, weighed by the contradictions met there
// so far, the digit with the fewest (two, most often). Near the root it
// propagates every way of the digit before it goes down one, and goes down
// the way that leaves the most places first: a search that must be taken to
// its end (a puzzle with one solution, or none) propagates every way anyway,
// and on a grid with several it reaches two of them sooner.
//
// The rounds come in forms (triad_forms.h), as the singles' do: AVX-512 (three
// digits a vector), AVX2 (two), the machine's baseline (one) and the portable
// form, chosen when the program starts; TESRA_SIMD caps the choice. Every form
// takes the same branches in the same order, so a count visits the same nodes
// in each.
#pragma once

#include <array>
#include <cstdint>

#include "engine.h"
#include "singles_board.h"

namespace triads {

// How a search went: whether it ended (searched its whole tree, or found as
// many solutions as it counts to) within its budget, the solutions it found (up
// to the limit), and the nodes it took (each branch propagated is one).
struct Outcome {
    bool ended;
    int found;
    std::int64_t nodes;
};

// What a search is asked for: the solutions to count up to (1 or more), the
// most nodes it may take (more once it has found a solution: a puzzle with one
// solution must have its tree searched out, and where that tree is large the
// search ends it sooner than the others would), the most places its root may
// keep after propagation (a looser root is left to the other searches), where
// to write the first solution found, and where to write the propagated root,
// when it holds, for a search that goes on from there (null, nowhere).
struct Request {
    int limit = 2;
    std::int64_t budget = 1;
    std::int64_t budgetOnceFound = 0;  // the budget once a solution is found, if more
    int mostPlaces = 729;  // a root left more places than this is not searched
    DigitGrid* solution = nullptr;
    singles::Board* root = nullptr;  // gets the propagated root's places and open cells
};

// Counts the solutions under `board` (started from the givens; the singles may
// have been settled on it) as `request` asks: the root propagated, then the
// search. A root that propagation refutes ends at once, with none.
Outcome Count(const singles::Board& board, const Request& request);

// The propagation alone, for the tests and the fuzz target: `cells` holds the
// digits each cell may take (bit d: digit '1' + d), every cell open. False when
// propagation reaches a contradiction; else `cells` becomes the places at the
// end of the rounds.
bool Propagate(std::array<std::uint16_t, 81>& cells);

// The form of the rounds that runs: "avx512", "avx2", the baseline's ("sse2",
// "neon") or "portable", by the same rule as singles::RoundsForm.
const char* Form();

// The forms this build has and this processor runs, widest first, for the
// tests that hold them to each other: how many, the name of each, and a count
// in the one asked for.
int FormsThatRun();
const char* FormName(int form);
Outcome CountInForm(int form, const singles::Board& board, const Request& request);

}  // namespace triads
