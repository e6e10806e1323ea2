// Forcing chains and forcing nets: the consequences of taking a candidate as
// true, followed along the links (chains) or with the singles on the board as
// it becomes (nets), that show the candidate false, or that agree whichever
// candidate of a cell, or place of a digit in a unit, is true.
#include <array>
#include <bit>

#include "rating_links.h"
#include "rating_techniques.h"

namespace rating {
namespace {

constexpr int WORDS = (NODES + 63) / 64;

// The nodes that a candidate's being true leads to along the links (itself
// included), and whether they hold a candidate both true and false.
// Its members have no initializers: an array of them for every candidate
// costs nothing until one is made (ClosureOf).
struct Closure {
    std::array<std::uint64_t, WORDS> nodes;
    int contradiction;  // a candidate both true and false, or -1
};

bool Has(const Closure& closure, int node) {
    return (closure.nodes[static_cast<std::size_t>(node / 64)] >> (node % 64) & 1) != 0;
}

void ClosureOf(const LinkGraph& graph, int candidate, Closure& closure) {
    closure.nodes.fill(0);
    closure.contradiction = -1;
    int queue[NODES];
    int head = 0;
    int tail = 0;
    const int start = NodeOf(candidate, true);
    closure.nodes[static_cast<std::size_t>(start / 64)] |= std::uint64_t{1} << (start % 64);
    queue[tail++] = start;
    while (head < tail && closure.contradiction < 0) {
        const int node = queue[head++];
        for (int edge = graph.first[static_cast<std::size_t>(node)]; edge < graph.first[static_cast<std::size_t>(node + 1)];
             ++edge) {
            const int next = graph.targets[static_cast<std::size_t>(edge)];
            std::uint64_t& word = closure.nodes[static_cast<std::size_t>(next / 64)];
            const std::uint64_t bit = std::uint64_t{1} << (next % 64);
            if ((word & bit) != 0) {
                continue;
            }
            word |= bit;
            queue[tail++] = next;
            if (closure.contradiction < 0 && Has(closure, next ^ 1)) {
                closure.contradiction = CandidateOfNode(next);
            }
        }
    }
}

// Whether `candidate` is one of the board's.
bool Live(const Board& board, int candidate) {
    return (board.candidates[CellOf(candidate)] & DigitBit(DigitOf(candidate))) != 0;
}

// The premises of cell and unit forcing: the candidates of each open cell,
// then the places of each digit in each unit where it has two or more, in
// order. Calls
// visit(kind, cell or unit, digit, candidates, count) until it returns true.
template <typename Visit>
bool ForEachPremise(const Board& board, Visit&& visit) {
    int candidates[9];
    for (Cells open = board.open; open.Any();) {
        const int cell = open.TakeFirst();
        int count = 0;
        for (Digits left = board.candidates[cell]; left != 0; left &= static_cast<Digits>(left - 1)) {
            candidates[count++] = CandidateOf(cell, FirstDigit(left));
        }
        if (visit(Forcing::Cell, cell, 0, candidates, count)) {
            return true;
        }
    }
    for (int unit = 0; unit < UNITS; ++unit) {
        for (int digit = 1; digit <= 9; ++digit) {
            int count = 0;
            for (Cells places = board.Where(digit) & TABLES.unit[unit]; places.Any();) {
                candidates[count++] = CandidateOf(places.TakeFirst(), digit);
            }
            if (count >= 2 && visit(Forcing::Unit, unit, digit, candidates, count)) {
                return true;
            }
        }
    }
    return false;
}

void Premise(Step& step, Technique technique, Forcing forcing, int where, int digit) {
    step.technique = technique;
    step.forcing = forcing;
    if (forcing == Forcing::Unit) {
        step.premiseUnit = static_cast<std::int8_t>(where);
    } else {
        step.premiseCell = static_cast<std::int8_t>(where);
    }
    step.premiseDigit = static_cast<std::int8_t>(digit);
}

void CellPremise(const Board& board, Step& step, Forcing forcing) {
    if (forcing == Forcing::Cell) {
        step.digits = board.candidates[step.premiseCell];
    }
}

// The board a premise leads to, as far as a net looks at it. No initializers,
// as for Closure.
struct Outcome {
    std::array<Digits, 81> candidates;
    std::array<std::int8_t, 81> values;
    bool broken;
};

// What the boards that every premise of a group leads to agree on, against
// the board: a placement (the first), else removals. Returns whether they
// agree on anything, into `step` when they do.
template <typename OutcomeOf>
bool Agreement(const Board& board, const int* candidates, int count, OutcomeOf&& outcomeOf, Step& step) {
    std::array<std::int8_t, 81> values{};
    std::array<Digits, 81> kept{};  // candidates of the board that some outcome keeps
    for (int i = 0; i < count; ++i) {
        const Outcome& outcome = outcomeOf(candidates[i]);
        for (int cell = 0; cell < 81; ++cell) {
            if (board.values[cell] != 0) {
                continue;
            }
            if (i == 0) {
                values[cell] = outcome.values[cell];
            } else if (values[cell] != outcome.values[cell]) {
                values[cell] = 0;
            }
            const Digits held = outcome.values[cell] != 0 ? DigitBit(outcome.values[cell]) : outcome.candidates[cell];
            kept[cell] = static_cast<Digits>(kept[cell] | held);
        }
    }
    for (Cells open = board.open; open.Any();) {
        const int cell = open.TakeFirst();
        if (values[cell] != 0) {
            step.cell = static_cast<std::int8_t>(cell);
            step.digit = values[cell];
            return true;
        }
    }
    bool any = false;
    for (Cells open = board.open; open.Any();) {
        const int cell = open.TakeFirst();
        const auto removed = static_cast<std::uint16_t>(board.candidates[cell] & ~kept[cell]);
        step.removed[cell] = removed;
        any = any || removed != 0;
    }
    return any;
}

// The singles on `board` until none is left or the board breaks: after a
// candidate is placed, the board that its being true leads to, and whether
// that is a contradiction (the board broken).
void Propagate(Board& board) {
    for (bool progress = true; progress && !board.broken;) {
        progress = false;
        for (Cells open = board.open; open.Any() && !board.broken;) {
            const int cell = open.TakeFirst();
            if (board.values[cell] == 0 && DigitCount(board.candidates[cell]) == 1) {
                Place(board, cell, FirstDigit(board.candidates[cell]));
                progress = true;
            }
        }
        for (int unit = 0; unit < UNITS && !board.broken; ++unit) {
            const Digits placed = PlacedIn(board, unit);
            for (int digit = 1; digit <= 9 && !board.broken; ++digit) {
                if ((placed & DigitBit(digit)) != 0) {
                    continue;
                }
                const Cells places = board.Where(digit) & TABLES.unit[unit];
                const int count = places.Count();
                if (count == 0) {
                    board.broken = true;  // the digit has no place left in the unit
                } else if (count == 1) {
                    Place(board, places.First(), digit);
                    progress = true;
                }
            }
        }
    }
}

}  // namespace

bool FindForcingChain(const Board& board, Memo& /*memo*/, Step& step) {
    LinkGraph graph;
    MakeGraph(board, Links::All, graph);
    std::array<Closure, CANDIDATES> closures;
    std::array<bool, CANDIDATES> made{};
    const auto closureOf = [&](int candidate) -> const Closure& {
        if (!made[static_cast<std::size_t>(candidate)]) {
            ClosureOf(graph, candidate, closures[static_cast<std::size_t>(candidate)]);
            made[static_cast<std::size_t>(candidate)] = true;
        }
        return closures[static_cast<std::size_t>(candidate)];
    };
    // A candidate that leads to a contradiction.
    for (int candidate = 0; candidate < CANDIDATES; ++candidate) {
        if (!Live(board, candidate) || closureOf(candidate).contradiction < 0) {
            continue;
        }
        Premise(step, Technique::ForcingChain, Forcing::Contradiction, CellOf(candidate), DigitOf(candidate));
        step.chain[0] = static_cast<std::uint16_t>(closureOf(candidate).contradiction);
        step.chainLength = 1;
        step.removed[CellOf(candidate)] = DigitBit(DigitOf(candidate));
        return true;
    }
    // Every premise of a cell or a unit leading to the same candidate true,
    // or false: what their closures share, of the board's candidates.
    std::array<std::uint64_t, WORDS> live{};
    for (int candidate = 0; candidate < CANDIDATES; ++candidate) {
        if (Live(board, candidate)) {
            live[static_cast<std::size_t>(candidate / 32)] |= std::uint64_t{3} << (2 * candidate % 64);
        }
    }
    return ForEachPremise(board, [&](Forcing forcing, int where, int digit, const int* candidates, int count) {
        std::array<std::uint64_t, WORDS> common = live;
        bool any = false;
        for (int w = 0; w < WORDS; ++w) {
            for (int i = 0; i < count && common[static_cast<std::size_t>(w)] != 0; ++i) {
                common[static_cast<std::size_t>(w)] &= closureOf(candidates[i]).nodes[static_cast<std::size_t>(w)];
            }
            any = any || common[static_cast<std::size_t>(w)] != 0;
        }
        if (!any) {
            return false;
        }
        // A candidate made true (the first), else every one made false.
        int placed = -1;
        for (int w = 0; w < WORDS && placed < 0; ++w) {
            for (std::uint64_t bits = common[static_cast<std::size_t>(w)] & 0xAAAAAAAAAAAAAAAAull; bits != 0;
                 bits &= bits - 1) {
                placed = CandidateOfNode(64 * w + std::countr_zero(bits));
                break;
            }
        }
        if (placed >= 0) {
            step.cell = static_cast<std::int8_t>(CellOf(placed));
            step.digit = static_cast<std::int8_t>(DigitOf(placed));
        } else {
            for (int w = 0; w < WORDS; ++w) {
                for (std::uint64_t bits = common[static_cast<std::size_t>(w)]; bits != 0; bits &= bits - 1) {
                    const int candidate = CandidateOfNode(64 * w + std::countr_zero(bits));
                    step.removed[CellOf(candidate)] |= DigitBit(DigitOf(candidate));
                }
            }
        }
        Premise(step, Technique::ForcingChain, forcing, where, digit);
        CellPremise(board, step, forcing);
        return true;
    });
}

bool FindForcingNet(const Board& board, Memo& /*memo*/, Step& step) {
    std::array<Outcome, CANDIDATES> outcomes;
    std::array<bool, CANDIDATES> made{};
    const auto outcomeOf = [&](int candidate) -> const Outcome& {
        Outcome& outcome = outcomes[static_cast<std::size_t>(candidate)];
        if (!made[static_cast<std::size_t>(candidate)]) {
            Board after = board;
            Place(after, CellOf(candidate), DigitOf(candidate));
            Propagate(after);
            outcome.candidates = after.candidates;
            outcome.values = after.values;
            outcome.broken = after.broken;
            made[static_cast<std::size_t>(candidate)] = true;
        }
        return outcome;
    };
    for (int candidate = 0; candidate < CANDIDATES; ++candidate) {
        if (!Live(board, candidate) || !outcomeOf(candidate).broken) {
            continue;
        }
        Premise(step, Technique::ForcingNet, Forcing::Contradiction, CellOf(candidate), DigitOf(candidate));
        step.removed[CellOf(candidate)] = DigitBit(DigitOf(candidate));
        return true;
    }
    return ForEachPremise(board, [&](Forcing forcing, int where, int digit, const int* candidates, int count) {
        Step found;
        if (!Agreement(board, candidates, count, outcomeOf, found)) {
            return false;
        }
        step = found;
        Premise(step, Technique::ForcingNet, forcing, where, digit);
        CellPremise(board, step, forcing);
        return true;
    });
}

}  // namespace rating
