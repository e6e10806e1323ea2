// The searches of the counter, their budgets and their order
// (counter_schedule.h describes them).
#include "counter_schedule.h"

#include <algorithm>
#include <cstdint>

#include "counter_guesses.h"
#include "counter_matching.h"
#include "counter_propagation.h"
#include "counter_walk.h"

namespace counter {
namespace {

// The dives of a count (counter_guesses.h), none for a search without a board.
// Their random order is drawn from the puzzle itself: a count takes the same
// way every time, and the neighbours of a grid, which take alike ways in the
// search, take their dives apart.
class Diver {
public:
    explicit Diver(Search& search) : search_(search), random_(Seed(search.givens)), finds_{Givens(search)} {}

    // The probe's trials between two dives.
    int probeTrials() const { return search_.budgets.probeTrialsPerDive; }

    // Dives `runs` more times; true, with the count in `search.found`, when
    // the dives have found as many solutions as it counts to. Once they have
    // found a solution that no swap turns into another, they dive no more: on
    // a grid with one solution they could only find it again, and on a grid
    // with two deep ones the first search that meets one nearly always finds
    // the other close by.
    bool Dive(std::int64_t runs) {
        if (search_.board == nullptr || finds_.found > 0) {
            return false;
        }
        for (std::int64_t run = 0; run < runs && finds_.found < search_.limit; ++run) {
            counter::Dive(*search_.board, search_.budgets.diveGuesses * Luby(++dives_), random_, finds_);
        }
        if (finds_.found < search_.limit) {
            return false;
        }
        search_.found = search_.limit;
        return true;
    }

private:
    static std::uint64_t Seed(const DigitGrid* givens) {
        std::uint64_t seed = 0;
        if (givens != nullptr) {
            for (const char c : *givens) {
                seed = seed * 1'000'003 + static_cast<unsigned char>(c);
            }
        }
        return seed;
    }

    static const DigitGrid& Givens(const Search& search) {
        static constexpr DigitGrid NONE{};
        return search.givens != nullptr ? *search.givens : NONE;
    }

    // The Luby sequence, from i = 1: 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, ...
    static int Luby(int i) {
        for (int k = 1;; ++k) {
            const int end = (1 << k) - 1;
            if (i == end) {
                return 1 << (k - 1);
            }
            if (i < end) {
                return Luby(i - (1 << (k - 1)) + 1);
            }
        }
    }

    Search& search_;
    PuzzleRandom random_;
    DiveFinds finds_;
    int dives_ = 0;
};

// Tries each place of each digit at `node` on its own: a place where the digit
// leads to a contradiction in propagation is taken away (the contradiction
// counting for the careful choice), and the node propagated again and its units
// matched, until every place left survives its trial. For grids whose
// contradiction the rules see only one branch deep (several digits confined to
// fewer cells of a unit than they need, say): the search would otherwise meet
// it again under every branch taken elsewhere. With `matching`, a trial's units
// are matched too (UnitsMatch), which finds more, at several times the cost:
// then the places are tried once only. A dive follows every few trials. True,
// with the count in `search.found`, when that ends the count: the node fails
// (none), or the dives find enough solutions.
bool Probe(Node& node, Search& search, bool matching, Diver& diver) {
    int trials = 0;
    for (bool again = true; again;) {
        again = false;
        for (int tried = 0; tried < 27; ++tried) {
            // Digit by digit, a digit's bands in order.
            const int band = tried % 3;
            const int index = IndexOf(tried / 3, band);
            for (Word left = node.places[index] & node.open[band]; left != 0; left &= left - 1) {
                const Word cell = left & (0u - left);
                if (++trials % diver.probeTrials() == 0 && diver.Dive(1)) {
                    return true;
                }
                Node child = node;
                Put(child, index, cell);
                if (Propagate(child) && (!matching || UnitsMatch(child, UnitsChanged(node, child)))) {
                    continue;
                }
                Blame(search.weights, child.conflict);
                node.places[index] &= ~cell;
                node.dirty |= Word{1} << index;
                node.stale |= Word{1} << index;
                if (!Propagate(node) || !UnitsMatch(node, ALL_UNITS)) {
                    search.found = 0;
                    return true;
                }
                again = !matching;
            }
        }
    }
    return false;
}

// Runs `walk` from `root` for `nodes` nodes; true, with the count in
// `search.found`, when it ends.
bool Start(Walk& walk, const Node& root, std::int64_t nodes, Search& search) {
    walk.Reset(root);
    if (!walk.Resume(nodes)) {
        return false;
    }
    search.found = walk.found();
    return true;
}

// The turns of Run below, from the probed root. Apart from Run, so that the
// quick walk's stack is not set up for every grid that reaches the search.
[[gnu::noinline]] void TakeTurns(Node& probed, Search& search, Diver& diver) {
    Walk quick(search, Walk::Branching::Quick, false);
    Walk careful(search, Walk::Branching::Careful, true);
    quick.Reset(probed);
    const Budgets& budgets = search.budgets;
    std::int64_t nodes = budgets.quick;
    for (;;) {
        nodes *= 2;
        if (nodes == 4 * budgets.quick) {
            if (Probe(probed, search, true, diver)) {
                return;
            }
            quick.Reset(probed);
        }
        if (quick.Resume(2 * nodes)) {
            search.found = quick.found();
            return;
        }
        if (diver.Dive(nodes / 2 / budgets.diveGuesses)) {
            return;
        }
        if (Start(careful, probed, nodes, search)) {
            return;
        }
    }
}

}  // namespace

void Run(const Node& root, Search& search) {
    search.found = 0;
    search.bandWays = search.random == nullptr && OpenCells(root) < ROOT_OPEN_FOR_CELLS;
    // Budgets that would stall a search (no nodes, no guesses, a dive after no
    // trials) are taken as the least that does not.
    Budgets& budgets = search.budgets;
    budgets.quick = std::max<std::int64_t>(budgets.quick, 1);
    budgets.diveGuesses = std::max(budgets.diveGuesses, 1);
    budgets.probeTrialsPerDive = std::max(budgets.probeTrialsPerDive, 1);
    // A search on band ways takes twice the nodes before it turns to the
    // careful search: the hard puzzles' searches that the ways finish need
    // more than `quick` nodes, and stopping them short costs more than it finds.
    if (search.bandWays) {
        budgets.quick *= 2;
    }
    Walk first(search, Walk::Branching::QuickThenWeighted, false);
    if (Start(first, root, budgets.quick, search)) {
        return;
    }
    Node probed = root;
    if (!UnitsMatch(probed, ALL_UNITS)) {
        return;
    }
    if (first.found() == 0) {
        Walk careful(search, Walk::Branching::Careful, false);
        if (Start(careful, root, budgets.firstCareful, search)) {
            return;
        }
    }
    if (first.Resume(budgets.weighted)) {
        search.found = first.found();
        return;
    }
    Diver diver(search);
    if (first.found() == 0 && diver.Dive(budgets.dives)) {
        return;
    }
    if (first.Resume(budgets.quickMore)) {
        search.found = first.found();
        return;
    }
    if (Probe(probed, search, false, diver)) {
        return;
    }
    TakeTurns(probed, search, diver);
}

}  // namespace counter
