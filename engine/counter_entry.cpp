// The entry points of the exact counter (CountSolutions, SolveAndCount) and of
// the generator's random solution grids: the root of a count, set up from the
// singles on bit boards, then the guesses on those boards and the search
// (counter_node.h lists the counter's parts).
#include "counter_entry.h"

#include <bit>
#include <cstdint>

#include "counter_guesses.h"
#include "counter_node.h"
#include "counter_propagation.h"
#include "counter_schedule.h"
#include "engine.h"
#include "singles_board.h"
#include "triad_search.h"

namespace {

using counter::IndexOf;
using counter::Node;

// The guesses on the singles' boards before the search (Guess): they end
// nearly all the grids that need few, and no more than these are lost on the
// others.
constexpr int GUESS_NODES = 32;

// The guesses are for boards that the singles have done much with: a board
// with this many open cells or more goes to the search at once. There the
// guesses, which see singles alone, end few grids and cost several nodes of
// the search on the rest (the hard puzzles with one solution leave 54 to 63
// cells open); the search's first propagation sees more, and finishes some.
// Below it the guesses are quicker than the search for what they end.
constexpr int OPEN_FOR_SEARCH = 50;

// The triad search is for grids that the givens and singles constrain: from
// this many open cells on (a sparse grid), the count goes to the other
// searches at once, which are quicker there (counter_schedule.h).
constexpr int OPEN_FOR_OTHER_SEARCHES = 65;

int OpenCells(const singles::Board& board) {
    return std::popcount(board.open[0]) + std::popcount(board.open[1]) + std::popcount(board.open[2]);
}

// The root of a count: the givens of `grid` and the singles they lead to, on
// the bit boards of singles_board.h. False when the grid has no solution.
bool MakeRoot(const DigitGrid& grid, singles::Board& board) {
    return singles::Start(board, grid) && singles::Settle(board);
}

// SolveAndCount with the guesses before the search and the search's budgets
// given.
int Count(DigitGrid& grid, int limit, bool& solved, int guesses, const counter::Budgets& budgets) {
    solved = false;
    singles::Board board;
    if (!MakeRoot(grid, board)) {
        return 0;
    }
    if (singles::Finished(board)) {
        solved = true;
        singles::Write(board, grid);
        return limit >= 1 ? 1 : 0;
    }
    if (limit < 1) {
        return 0;
    }
    const int open = OpenCells(board);
    if (open < OPEN_FOR_SEARCH) {
        int found = 0;
        if (counter::Guess(board, limit, found, guesses)) {
            return found;
        }
    }
    // The other searches go on from the triad search's root, where it has
    // propagated one (its triads see more than their propagation).
    singles::Board start = board;
    if (open < OPEN_FOR_OTHER_SEARCHES && budgets.triads > 0) {
        triads::Request request;
        request.limit = limit;
        request.budget = budgets.triads;
        request.budgetOnceFound = budgets.triadsOnceFound;
        request.mostPlaces = budgets.triadPlaces;
        request.root = &start;
        const triads::Outcome outcome = triads::Count(board, request);
        if (outcome.ended) {
            return outcome.found;
        }
    }
    Node root = counter::NodeOf(start);
    if (!counter::Propagate(root)) {
        return 0;
    }
    counter::Search search{limit};
    search.board = &board;
    search.givens = &grid;
    search.budgets = budgets;
    counter::Run(root, search);
    return search.found;
}

// Fills the empty cells of `grid` with the first solution the search meets,
// its branches in the order drawn from `random`, or in its own when that is
// null. False (and `grid` as it was) when there is none.
bool FillSolution(DigitGrid& grid, PuzzleRandom* random) {
    singles::Board board;
    if (!MakeRoot(grid, board)) {
        return false;
    }
    if (random == nullptr && OpenCells(board) < OPEN_FOR_OTHER_SEARCHES) {
        DigitGrid solution = grid;
        triads::Request request;
        request.limit = 1;
        request.budget = counter::Budgets{}.triads;
        request.solution = &solution;
        const triads::Outcome outcome = triads::Count(board, request);
        if (outcome.ended) {
            if (outcome.found == 1) {
                grid = solution;
            }
            return outcome.found == 1;
        }
    }
    Node root = counter::NodeOf(board);
    if (!counter::Propagate(root)) {
        return false;
    }
    counter::Search search{1};
    search.random = random;
    search.solution = &grid;
    counter::Run(root, search);
    return search.found == 1;
}

}  // namespace

bool FindSolution(const DigitGrid& grid, DigitGrid& solution) {
    DigitGrid work = grid;
    if (!FillSolution(work, nullptr)) {
        return false;
    }
    solution = work;
    return true;
}

int SolveAndCount(DigitGrid& grid, int limit, bool& solved) {
    return Count(grid, limit, solved, GUESS_NODES, counter::Budgets{});
}

int CountSolutions(const DigitGrid& grid, int limit) {
    if (limit < 1) {
        return 0;
    }
    DigitGrid copy = grid;
    bool solved = false;
    return SolveAndCount(copy, limit, solved);
}

namespace counter {

Node NodeOf(const singles::Board& board) {
    Node node;
    for (int digit = 0; digit < 9; ++digit) {
        for (int band = 0; band < 3; ++band) {
            node.places[IndexOf(digit, band)] = board.places[digit][band];
        }
    }
    for (int band = 0; band < 3; ++band) {
        node.open[band] = board.open[band];
    }
    node.dirty = node.stale = ALL_UNITS;
    node.conflict = 0;
    return node;
}

int CountSolutionsWith(const DigitGrid& grid, int limit, int guesses, const Budgets& budgets) {
    if (limit < 1) {
        return 0;
    }
    DigitGrid copy = grid;
    bool solved = false;
    return Count(copy, limit, solved, guesses, budgets);
}

bool FillRandomSolution(DigitGrid& grid, PuzzleRandom& random) {
    return FillSolution(grid, &random);
}

}  // namespace counter
