// The solving engine: 9x9 board grids, the candidate grid with its propagation,
// the singles solver, an exact solution counter and a puzzle generator (the
// rating solver, which a setter's puzzles are rated by, is engine/rating.h's).
// Plain C++20; needs nothing beyond the standard library. The fast forms are
// the ones declared here; engine/reference.h declares the plain ones that the
// tests hold them to.
//
// Coordinates. Rows and columns run 0-8 from the top left; the cell in row r and
// column c is at index 9r + c of every grid. The box of cell (r, c) has its top row
// at 3*(r/3) and its left column at 3*(c/3). Boxes are named by their top-left
// cells and, wherever all nine are visited, taken in this row-major order:
//
//                 columns 0-2   columns 3-5   columns 6-8
//     rows 0-2      (0,0)         (0,3)         (0,6)
//     rows 3-5      (3,0)         (3,3)         (3,6)      e.g. cell (4,7) is
//     rows 6-8      (6,0)         (6,3)         (6,6)      index 43, box (3,6)
//
// Digits are the characters '1'-'9' everywhere, never the numbers 1-9. Nothing
// here allocates memory or throws, and only the generator's objects keep state
// between calls (their own, in the object). Arguments are not
// checked unless a function says so: a row or column outside 0-8, or a digit
// outside '1'-'9', is a caller's error with undefined results.
#pragma once

#include <array>
#include <cstdint>

// ---------------------------------------------------------------------------
// Board grids

// A whole board: 81 characters in row-major order, '0' for an empty cell and
// '1'-'9' for a digit. No terminator; copied by value.
using DigitGrid = std::array<char, 81>;

// Reads exactly 81 characters of `text` into `grid`, position i to index i.
// '1'-'9' are copied; '.', '0' and any other character become '0', so the grid
// always holds only '0'-'9'. No terminator is looked for and the length is not
// checked: `text` must have at least 81 characters.
void LoadPuzzleText(DigitGrid& grid, const char* text);

// True if every cell of `grid` holds one of '0'-'9', the only grids that the
// solvers, the counter and the rating take (each refuses any other).
bool HoldsOnlyDigits(const DigitGrid& grid);

// True if any cell of `a` differs from the same cell of `b`. Symmetric.
bool GridsDiffer(const DigitGrid& a, const DigitGrid& b);

// The number of filled cells of `grid` (any character but '0') that differ from
// `reference` at the same index, 0-81. An empty cell of `grid` never counts,
// whatever `reference` holds there; a filled one counts even where `reference`
// is '0'. Characters are not checked.
int CountErrors(const DigitGrid& grid, const DigitGrid& reference);

// ---------------------------------------------------------------------------
// Candidate grid and propagation

// One cell of the solver's work grid. Every field is one byte, in this order:
//   m_candidates  position i (0-8) holds '1' + i while digit i + 1 is still
//                 possible here, '0' once it has been eliminated.
//   m_fixed       the cell's digit is settled (exactly one candidate is left,
//                 equal to m_value). Never returns to false.
//   m_propagated  the settled digit has been eliminated from the cell's row,
//                 column and box. Only ever true in a settled cell.
//   m_value       '0' in a new cell; the digit in a settled cell. RefreshCell also
//                 writes it in an open cell (the highest remaining candidate).
// An open cell always has at least two candidates: the elimination that leaves
// one settles it.
class CandidateCell {
public:
    // Candidates '1'-'9', not settled, not propagated, m_value '0'.
    CandidateCell()
        : m_candidates{'1', '2', '3', '4', '5', '6', '7', '8', '9'},
          m_fixed(false), m_propagated(false), m_value('0') {}
    // The cell owns nothing.
    ~CandidateCell() = default;

    char m_candidates[9];
    bool m_fixed;
    bool m_propagated;
    char m_value;
};

// The work grid of one solve, in the same row-major order as a DigitGrid. Made
// fresh (every cell default-constructed) for each call of SolveGrid, which
// holds the solve's state in it; SolveGrid does not read what it holds before.
using CandidateGrid = std::array<CandidateCell, 81>;

// The naked-single rule: a cell with exactly eight positions at '0' becomes
// settled (any other count leaves m_fixed as it was), and m_value becomes the
// highest candidate left. With no candidate left, m_value is unchanged.
void RefreshCell(CandidateCell& cell);

// Settles `cell` on `digit`: that digit becomes its only candidate and its
// m_value, m_fixed becomes true. Overwrites whatever the cell held, a settled
// cell included; m_propagated is not touched.
void FixCell(CandidateCell& cell, char digit);

// Eliminates `digit` from one cell: a settled cell is left alone; an open cell
// loses the digit (if it still had it) and is refreshed, which settles it when a
// single candidate is left. The step that EliminateFromBox and PropagateCell
// apply to each cell they visit.
void EliminateDigit(CandidateCell& cell, char digit);

// Eliminates `digit` from the nine cells of the box that holds (row, col), row
// by row from the top, each row from the left.
void EliminateFromBox(CandidateGrid& grid, char digit, int row, int col);

// Eliminates the digit of the settled cell (row, col) (its m_value, read once)
// from the rest of its row (columns 0-8), then its column (rows 0-8), then its
// box, and marks the cell propagated. A peer left with one candidate becomes
// settled but is not propagated in turn. Must only be called for a settled cell;
// that is not checked. A digit settled twice in a unit goes unnoticed.
void PropagateCell(CandidateGrid& grid, int row, int col);

// The number of settled cells, 0-81.
int CountFixedCells(const CandidateGrid& grid);

// ---------------------------------------------------------------------------
// Singles solver

// The most passes the solver's loop may complete before the solve is abandoned.
// A safeguard that cannot trigger: the loop repeats only while each pass settles
// more cells than the one before, and no more than 81 can be settled, so it runs
// at most 82 passes (SolveTrace::CAPACITY, held below this at compile time).
inline constexpr int MAX_SOLVE_PASSES = 10000;

// The settled-cell count after each pass of one solve, for showing how a solve
// went. A fixed-size value: filling it allocates nothing.
struct SolveTrace {
    static constexpr int CAPACITY = 82;  // the most passes a solve can run
    static_assert(CAPACITY < MAX_SOLVE_PASSES, "a solve never reaches the guard on passes");

    int m_passes = 0;                      // passes run, 0 if the solve never began
    std::array<int, CAPACITY> m_settled{};  // m_settled[i]: count after pass i + 1
};

// Solves the puzzle in `grid` with naked and hidden singles only, never guessing.
// `work` must be freshly constructed; the solve leaves its final state there.
// Returns true if every cell got settled and each row, column and box holds each
// digit once; `grid` then holds the solution, every given unchanged. Returns
// false (and leaves `grid` exactly as it was) when the puzzle needs another
// deduction, has several solutions or none, or has contradicting givens; these are
// not told apart. A `grid` holding a character outside '0'-'9' is refused at
// once: false, with `grid` and `work` untouched.
//
// Method. Each given, in row-major order, is settled and propagated. Then passes
// run: (1) propagate every settled, unpropagated cell in row-major order, (2)
// hidden singles in rows 0-8, (3) in columns 0-8, (4) in the boxes, (5) count
// the settled cells; another pass follows while the count is greater than the
// one before. The first pass is compared with 0, not with the givens, so it is
// always followed by a second, and the last pass of every solve is one that
// settles nothing new: for bank puzzle 0 (25 givens) the counts are 44, 64, 81,
// 81. The order is part of the contract: it decides which deductions a pass
// reaches, and so the per-pass counts that SolveTrace records.
bool SolveGrid(CandidateGrid& work, DigitGrid& grid);

// The same solve, recording the settled-cell count after each pass in `trace`
// (which it resets first).
//
// SolveGrid is the fast form. engine/reference.h declares reference::SolveGrid,
// the same solver written plainly over the operations below; the two give the
// same result, grids and per-pass counts, and the tests hold them to it.
bool SolveGrid(CandidateGrid& work, DigitGrid& grid, SolveTrace& trace);

// The same solves for a caller that has no use for the work grid (tesra-solve,
// the generator): the result, `grid` and `trace` are exactly those of the forms
// above given a freshly constructed work grid, without the cost of making one,
// loading it and writing the final state back.
//
// The form without a trace is the quickest: it places the same singles on bit
// boards in whatever order suits them, which gives the same result and grid
// because the singles of a puzzle with a solution lead to the same cells in any
// order (engine/singles_board.cpp says why). Only the per-pass counts need the
// passes run as described.
bool SolveGrid(DigitGrid& grid);
bool SolveGrid(DigitGrid& grid, SolveTrace& trace);

// Hidden singles in one unit. For each digit '1' to '9' in turn: if exactly one
// cell of the unit still has the digit as a candidate (settled cells count with
// their own digit) and that cell is open, it is settled on the digit and
// propagated at once, before the next digit is counted.
void FindHiddenSinglesInRow(CandidateGrid& grid, int row);        // columns 0-8
void FindHiddenSinglesInColumn(CandidateGrid& grid, int col);     // rows 0-8
void FindHiddenSinglesInBox(CandidateGrid& grid, int row, int col);  // box of (row, col)

// True if each row, column and box has each digit as the candidate of exactly one
// of its cells. Meant for a grid whose 81 cells are all settled.
bool ValidateGrid(const CandidateGrid& grid);

// ---------------------------------------------------------------------------
// Exact solution counter

// The number of solutions of the puzzle in `grid` ('0' for an empty cell,
// '1'-'9' for a given), found by a complete search that stops as soon as
// `limit` solutions have been found: the count if it is below `limit`, else
// `limit`. CountSolutions(grid, 2) thus tells none (0), exactly one (1) and
// several (2). Givens that already break the rules (a digit twice in a row,
// column or box) give 0, and so does a grid holding a character outside '0'-'9'.
// A `limit` below 1 gives 0 at once. With a small limit (2 or 3, as the callers
// use it) any grid known is answered within a fraction of a millisecond, sparse
// grids without a solution and grids whose two solutions lie deep included: the
// empty grid in microseconds. A large limit on a grid with that many solutions
// takes as long as finding them all.
//
// Method. Most grids that the singles leave with few cells open end after a few
// guesses on the singles' own bit boards. Nearly all the others, the hardest
// puzzles known among them, end in the triad search (engine/triad_search.h):
// for each digit, the cells where it may still go, its three bands in one
// vector, propagated in rounds over every digit at once until nothing
// changes: in each band the three rows and the three boxes take the digit once
// each, so they are matched one to one, and the same for the bands and columns
// of each stack (which finds rows, boxes and columns with no place, and a
// digit locked in one row of a box or one box of a row or column); a triad
// (where a row or column crosses a box) that the digit's row or column keeps
// alone must hold it, and with one place left there that is its cell; a triad
// that three digits must fill is lost to the others, one that four must ends
// the branch; an open cell with one digit left takes it, with none ends the
// branch. It branches on a digit's way through a band or a stack (which box
// each of the band's rows takes it in, or which column each of the stack's
// bands takes it in): the digit with the fewest ways in the band or stack
// whose digits have the fewest. Grids that it does not end within a few
// hundred nodes, and sparse or loosely held ones, go on to the searches on
// 27 words a node (one per digit and band) that are quicker there: a quick
// one on band ways and cells, a careful one on the cell, or a digit's places
// in a unit, with the fewest ways per contradiction met so far, so that an
// impossible part of the grid is refuted once and not again under every
// branch elsewhere; short runs of guesses in random orders (dives) look for
// two solutions; the root's places that fail on their own are taken away
// (probing); every unit must match its digits to its open cells.
// engine/counter_schedule.h says in what order and with what budgets;
// engine/counter_node.h lists the counter's parts. Nothing is allocated.
//
// The fast form. engine/reference.h declares reference::CountSolutions, a plain
// backtracking count (first empty cell, digits in ascending order, rules checked
// by scanning); the two give the same result on every grid and the tests hold
// them to it. The singles solver has nothing to do with either: a puzzle that
// SolveGrid finishes has exactly one solution, but one with exactly one
// solution may need more than singles.
int CountSolutions(const DigitGrid& grid, int limit);

// SolveGrid(grid) and CountSolutions(grid, limit) of one puzzle in one go, the
// search going on from where the singles stop: returns the count, sets `solved`
// to SolveGrid's result and leaves `grid` as SolveGrid(grid) leaves it (the
// solution when the singles finish, else as it was).
int SolveAndCount(DigitGrid& grid, int limit, bool& solved);

// A solution of the puzzle in `grid`, found by the counter's search (branches
// in its own order, no randomness): true, with `solution` written ('1'-'9'
// everywhere, every given in place), when the puzzle has one; of a puzzle with
// several, the first the search meets. False, `solution` untouched, when it
// has none (givens that break the rules, or a character outside '0'-'9',
// included). For the solution of a puzzle that CountSolutions has found
// unique: the search stops at its first solution, so it takes no longer than
// the count did.
bool FindSolution(const DigitGrid& grid, DigitGrid& solution);

// ---------------------------------------------------------------------------
// Puzzle generator

// A small pseudo-random generator, xoshiro256** (Blackman and Vigna), its state
// seeded from one 64-bit number through SplitMix64. Written out here, every draw
// included, so that a seed gives the same numbers on every machine and build.
class PuzzleRandom {
public:
    explicit PuzzleRandom(std::uint64_t seed);

    // The next 64 random bits.
    std::uint64_t Next();

    // A number from 0 to `bound` - 1, every one equally likely (draws that would
    // favour the low numbers are rejected and drawn again). `bound` must be at
    // least 1.
    std::uint64_t Below(std::uint64_t bound);

    // Puts items[0] to items[count - 1] in a random order, every order equally
    // likely (Fisher and Yates): from the last item down, each is swapped with
    // one drawn from those up to it, itself included, by Below. A count below
    // 2 draws nothing.
    template <typename T>
    void Shuffle(T* items, int count) {
        for (int i = count - 1; i > 0; --i) {
            const auto j = static_cast<int>(Below(static_cast<std::uint64_t>(i) + 1));
            const T swap = items[i];
            items[i] = items[j];
            items[j] = swap;
        }
    }

private:
    std::uint64_t m_state[4];
};

namespace rating {
enum class Level : std::uint8_t;  // engine/rating.h
}

// Makes puzzles for the singles solver: each one has exactly one solution, is
// finished by SolveGrid, and is minimal for that (taking away any one given
// leaves a puzzle SolveGrid does not finish). A symmetric generator makes every
// puzzle's givens symmetric under a half turn about the centre (cell i and cell
// 80 - i are both given or both empty) and minimal by those pairs (the centre
// cell is a pair by itself). The puzzles depend on the seed, the symmetry and
// nothing else: the same seed gives the same puzzles, in the same order, on
// every machine and build.
//
// The first MAX_PUZZLES puzzles of a generator are all different. Each puzzle
// is cut from its own solution grid, and no two of those grids share both their
// top row and their left column: puzzle k gets the combination number
// (b + k * a) mod MAX_PUZZLES, with a and b drawn from the seed and a prime to
// MAX_PUZZLES, so that the numbers do not repeat (9! top rows, times 21,600 left
// columns that agree with a top row). A puzzle has one solution, so different
// solutions mean different puzzles. The rest of the grid is filled by the exact
// search taking its branches in random order.
//
// Method of cutting. The cells (with symmetry, the pairs) are visited once each,
// in a random order; a given is taken away for good when SolveGrid still
// finishes the puzzle without it, and put back otherwise. That one round leaves
// a minimal puzzle because singles only gain from more givens: a given that was
// needed with more givens around it is still needed with fewer. For the same
// reason the singles need only run until they place the cell taken away again,
// and a cell that the other givens alone make a single needs no run at all.
//
// Each puzzle has random numbers of its own, drawn from the seed and its index
// k, so that the puzzles of a run can be made in any order and on any number of
// threads (Make) with the same result. The puzzles of a seed follow from every
// step here and from the exact search's order of branching: a change to either
// changes them (the tests pin puzzles of a seed, so that such a change is made
// knowingly).
//
// A generator of a rating level (engine/rating.h) makes puzzles that the rating
// solver rates at that level, each minimal for it: taking away any one given
// (or symmetric pair) leaves a puzzle that the solver's techniques up to that
// level do not finish. For each puzzle it cuts as above, a given taken away for
// good when the singles, or else the techniques up to the level, still finish
// the puzzle (and goes over the givens left until none can go), and rates what
// is left; when the rating is another level (lower, or higher by its score),
// it fills a new solution grid under the same top row and left column and cuts
// again, drawing on from the puzzle's own random numbers. So the puzzles of a
// run are still all different, and each depends on the seed, its index, the
// symmetry and the level alone.
class PuzzleGenerator {
public:
    // The number of puzzles that are guaranteed to be all different: 9! * 21,600.
    static constexpr std::uint64_t MAX_PUZZLES = 7'838'208'000;

    PuzzleGenerator(std::uint64_t seed, bool symmetric);
    PuzzleGenerator(std::uint64_t seed, bool symmetric, rating::Level level);

    // Writes puzzle k of the run, '0' for an empty cell, for k = 0, 1, 2, ... in
    // turn. Past MAX_PUZZLES the top rows and left columns come round again in
    // the same order; the rest of each solution grid, and the cuts, are drawn
    // anew, so later puzzles may repeat earlier ones.
    void Next(DigitGrid& puzzle);

    // Writes puzzle `index` of the run, the one that the call of Next with that
    // k writes. Changes nothing, so threads may share one generator.
    void Make(std::uint64_t index, DigitGrid& puzzle) const;

private:
    void MakeRated(std::uint64_t combination, PuzzleRandom& random, DigitGrid& puzzle) const;

    std::uint64_t m_seed;
    bool m_symmetric;
    bool m_rated = false;
    rating::Level m_level{};
    std::uint64_t m_step;   // a: prime to MAX_PUZZLES
    std::uint64_t m_start;  // b: the combination number of puzzle 0
    std::uint64_t m_next;   // k of the next call of Next
};
