// Internal to the engine: the searches of the counter (counter_node.h), their
// budgets and their order. A count runs them in this order and stops at the
// first that ends; a search that ends has searched its whole tree (or found as
// many solutions as the count asks for), so its count is the count.
//
//  0. Guesses on the singles' bit boards, GUESS_NODES at most
//     (counter_guesses.h; before Run, in counter_entry.cpp), where the singles
//     leave fewer than OPEN_FOR_SEARCH cells open. Most grids that the singles
//     leave open end here.
//  1. The triad search (triad_search.h; before Run, in counter_entry.cpp),
//     where the singles leave fewer than OPEN_FOR_OTHER_SEARCHES cells open
//     and its root's propagation leaves `triadPlaces` places at most: `triads`
//     nodes, or `triadsOnceFound` once it has found a solution. Nearly every
//     puzzle with one solution ends here, the hardest known among them (the
//     public lists of hard puzzles take 108 nodes on average, 640 at most).
//     Sparse grids, and grids held so loosely that they most often have
//     several solutions close together, go on at once: the searches below, on
//     27 words a node, take cheaper nodes there, and find such solutions in
//     fewer. The searches below begin from the triad search's propagated root.
//  2. The quick search: depth first, each node propagated
//     (counter_propagation.h), branching on a band's way: the digit whose
//     three rows have the fewest ways left to take the three boxes of the
//     band whose digits have the fewest (counter_branching.h); twice `quick`
//     nodes. On a root with ROOT_OPEN_FOR_CELLS open cells or more (a sparse
//     grid, where most often several solutions lie close and the ways lead the
//     search astray), on the first cell with the fewest digits instead, for
//     `quick` nodes (where a grid has no solution, the careful search refutes
//     it sooner). Once it has found a solution, and after those first nodes in
//     any case, it branches by the weighted choice instead: on the cell with
//     two or three digits and the most contradictions met in its units per
//     way. What is left of a tree once a solution is found is to be searched
//     out, and the weighted choice does that in a fraction of the nodes. The
//     generator's walk, which takes its branches at random, branches on the
//     first cell with the fewest digits instead, in every search.
//  3. The root's units matched (counter_matching.h): a grid whose digits a unit
//     cannot place ends here, with none.
//  4. The careful search, `firstCareful` nodes: it branches on the cell, or a
//     digit's places in a unit, with the fewest ways per contradiction met so
//     far (counter_branching.h); it refutes sparse grids without a solution
//     where the quick search thrashes. Only for a grid in which the quick
//     search has found no solution.
//  5. The quick search goes on, `weighted` nodes more.
//  6. Dives (counter_guesses.h): `dives` short runs of guesses in random
//     orders, for two different solutions; a grid whose two solutions lie deep
//     ends here. Once they have found one solution they stop for good; a grid
//     in which the quick search has found one has none.
//  7. The quick search goes on, `quickMore` nodes more.
//  8. Probing: each place of each digit at the root is tried on its own, and
//     those that lead to a contradiction are taken away, until every place left
//     survives its trial; the contradictions count for the careful choice. A
//     dive follows every `probeTrialsPerDive` trials.
//  9. Turns from the probed root, each giving the careful search twice the
//     nodes of its last turn (the first, twice the quick search's first
//     budget), begun again from the root with every node's units matched;
//     before it, the quick search (from the probed root, going on from turn to
//     turn, on band ways where step 2 took them) twice those nodes, and dives
//     half that many guesses. Before the second turn the root is probed again,
//     each trial's units matched, and the quick search begins again from there.
//
// Nothing is allocated: a search's nodes are frames of a stack of 82 in the
// search itself (about 17 kB), the dives' and guesses' boards the recursion's,
// the triad search's nodes its recursion's (under 10 kB where it keeps every
// way's node, near the root).
#pragma once

#include <cstdint>

#include "counter_branching.h"
#include "counter_node.h"
#include "engine.h"
#include "singles_board.h"

namespace counter {

// The open cells of a propagated root from which the quick search branches on
// cells, not on a band's way (step 2). The public hard sets' roots all have
// fewer; grids of up to a dozen givens all have more, and there the ways
// took four times as long to count to three.
constexpr int ROOT_OPEN_FOR_CELLS = 65;

// The budgets of the searches above, in nodes, guesses and trials. A careful
// node costs about three to four quick ones, a guess about half of one. The
// turns (step 9) are given from them: the careful search of the first turn
// twice `quick` nodes (as Run sets it: doubled on band ways), of each later
// one twice those of the turn before; the quick search twice the careful
// turn's; the dives half as many guesses; the root is probed again before the
// careful turn of 4 * `quick` nodes, the second. The tests shrink them, so
// that a count runs through every step on any grid.
struct Budgets {
    std::int64_t triads = 512;       // the triad search (step 1); 0: none
    std::int64_t triadsOnceFound = 2048;  // once it has found a solution
    int triadPlaces = 280;           // the most places its root may keep
    std::int64_t quick = 64;         // the first quick search (step 2); twice that on band ways
    std::int64_t firstCareful = 32;  // the first careful search (step 4)
    std::int64_t weighted = 48;      // the quick search's going on, weighted (step 5)
    int dives = 6;                   // the first dives (step 6)
    // Dive k may take diveGuesses times the kth number of the Luby sequence (1,
    // 1, 2, 1, 1, 2, 4, ...) of guesses: most dives stay short, which is where
    // they succeed on a grid with a solution deep in a sparse region; now and
    // then one is long enough for a sparse grid whose solutions lie far below.
    int diveGuesses = 20;
    std::int64_t quickMore = 256;    // its going on after the dives (step 7)
    int probeTrialsPerDive = 30;     // the probing's trials between dives (step 8)
};

// A count in progress: what it counts to, what it has found, and the state of
// its searches.
struct Search {
    int limit;
    int found = 0;
    PuzzleRandom* random = nullptr;  // null: digits in ascending order
    DigitGrid* solution = nullptr;   // gets the first solution found
    // For a count, the root's board (settled by the singles) and the puzzle,
    // for the dives; null, no dives.
    const singles::Board* board = nullptr;
    const DigitGrid* givens = nullptr;
    Weights weights{};  // the contradictions met so far, for the careful choice
    Budgets budgets{};
    // Whether the quick search branches on a band's way (set by Run).
    bool bandWays = false;
};

// Counts the solutions under `root` (propagated, open) up to `search.limit` into
// `search.found`, as above; with `search.random`, taking the branches of each
// node in an order drawn from it, and with `search.solution`, writing the first
// solution found there.
void Run(const Node& root, Search& search);

}  // namespace counter
