// The exact search behind CountSolutions and the generator's random solution
// grids: candidates and placed digits as bit masks, naked and hidden singles at
// each node, then a branch on the open cell with the fewest candidates. Each
// node is a copy of its parent on the stack; nothing is allocated.
#include <bit>
#include <cstdint>

#include "engine.h"
#include "search.h"
#include "units.h"

namespace {

// A search node. An open cell holds its candidates (bit k: digit '1' + k), never
// none in a node that is still alive; a placed cell holds 0, and its digit is in
// `digits`. So unit scans and eliminations read one word per cell, with no test
// for placed cells.
constexpr unsigned ALL_DIGITS = 0x1FF;

struct Node {
    std::array<std::uint16_t, 81> cells;
    std::array<std::uint16_t, units::UNIT_COUNT> placed;  // digits placed per unit
    std::array<char, 81> digits;                          // '1'-'9' once placed
    int open;                                             // open cells left
};

// The number of candidates in a mask (the build targets processors that may lack
// a population-count instruction, where std::popcount is a library call).
constexpr std::array<std::uint8_t, 512> MakeCandidateCounts() {
    std::array<std::uint8_t, 512> counts{};
    for (unsigned mask = 0; mask < 512; ++mask) {
        counts[mask] = static_cast<std::uint8_t>(std::popcount(mask));
    }
    return counts;
}

constexpr std::array<std::uint8_t, 512> CANDIDATE_COUNTS = MakeCandidateCounts();

bool IsSingleBit(unsigned bits) {
    return (bits & (bits - 1)) == 0;
}

char DigitOf(unsigned bit) {
    return static_cast<char>('0' + std::bit_width(bit));
}

// Places `bit` in the open cell `cell`, takes it from the candidates of the
// cell's peers, and places in turn every peer left with one candidate. False when
// the cell cannot take the digit or a cell is left with no candidate.
bool Assign(Node& node, int cell, unsigned bit) {
    std::uint8_t pending[81];
    int pendingCount = 0;
    for (;;) {
        if ((node.cells[cell] & bit) == 0) {
            return false;  // placed meanwhile, or the digit is gone
        }
        node.cells[cell] = 0;
        node.digits[cell] = DigitOf(bit);
        --node.open;
        for (const std::uint8_t unit : units::CELL_UNITS[cell]) {
            node.placed[unit] = static_cast<std::uint16_t>(node.placed[unit] | bit);
        }
#pragma GCC unroll 20
        for (const std::uint8_t peer : units::PEERS[cell]) {
            const unsigned candidates = node.cells[peer];
            if ((candidates & bit) != 0) {
                const unsigned left = candidates & ~bit;
                if (left == 0) {
                    return false;
                }
                node.cells[peer] = static_cast<std::uint16_t>(left);
                if (IsSingleBit(left)) {
                    pending[pendingCount++] = peer;  // a cell gets here once: it goes from two candidates to one
                }
            }
        }
        // The next naked single; one already placed by another's chain is skipped.
        do {
            if (pendingCount == 0) {
                return true;
            }
            cell = pending[--pendingCount];
        } while (node.cells[cell] == 0);
        bit = node.cells[cell];
    }
}

// One round of hidden singles over the 27 units, each placed at once with its
// chain of naked singles. False when a unit has a digit with no place left. One
// round, not rounds until nothing changes: the singles that a round uncovers are
// mostly found by the next node's round anyway, and a second round costs more
// than the branches it saves.
bool PlaceHiddenSingles(Node& node) {
    for (int unit = 0; unit < units::UNIT_COUNT && node.open > 0; ++unit) {
        const units::CellList9& cells = units::UNITS[unit];
        unsigned seen = 0;
        unsigned twice = 0;
#pragma GCC unroll 9
        for (const std::uint8_t cell : cells) {
            const unsigned candidates = node.cells[cell];
            twice |= seen & candidates;
            seen |= candidates;
        }
        if ((seen | node.placed[unit]) != ALL_DIGITS) {
            return false;
        }
        unsigned singles = seen & ~twice;
        while (singles != 0) {
            const unsigned bit = singles & (0u - singles);
            singles &= singles - 1;
            if ((node.placed[unit] & bit) != 0) {
                continue;  // placed by the chain of an earlier single
            }
            int place = -1;
            for (const std::uint8_t cell : cells) {
                if ((node.cells[cell] & bit) != 0) {
                    place = cell;
                    break;
                }
            }
            // Its one place was taken by an earlier single of this unit.
            if (place < 0 || !Assign(node, place, bit)) {
                return false;
            }
        }
    }
    return true;
}

// The open cell with the fewest candidates, the first such in row-major order.
int MostConstrainedCell(const Node& node) {
    int best = -1;
    int bestCount = 10;
    for (int cell = 0; cell < 81; ++cell) {
        const unsigned candidates = node.cells[cell];
        if (candidates == 0) {
            continue;  // placed
        }
        const int count = CANDIDATE_COUNTS[candidates];
        if (count < bestCount) {
            best = cell;
            bestCount = count;
            if (count == 2) {
                break;  // naked singles are placed at once; two is the fewest left
            }
        }
    }
    return best;
}

struct Search {
    int limit;
    int found = 0;
    PuzzleRandom* random = nullptr;  // null: digits in ascending order
    DigitGrid* solution = nullptr;   // gets the first solution found
};

void Explore(const Node& node, Search& search) {
    if (node.open == 0) {
        if (search.found == 0 && search.solution != nullptr) {
            *search.solution = node.digits;
        }
        ++search.found;
        return;
    }
    const int cell = MostConstrainedCell(node);
    unsigned digits[9];
    int count = 0;
    for (unsigned candidates = node.cells[cell]; candidates != 0; candidates &= candidates - 1) {
        digits[count++] = candidates & (0u - candidates);
    }
    if (search.random != nullptr) {
        for (int i = count - 1; i > 0; --i) {
            const auto j = static_cast<int>(search.random->Below(static_cast<std::uint64_t>(i) + 1));
            const unsigned swap = digits[i];
            digits[i] = digits[j];
            digits[j] = swap;
        }
    }
    for (int i = 0; i < count && search.found < search.limit; ++i) {
        Node child = node;
        if (Assign(child, cell, digits[i]) && PlaceHiddenSingles(child)) {
            Explore(child, search);
        }
    }
}

// Sets up the root node from the givens. False when a character is outside
// '0'-'9', two givens clash, or the singles that follow run into a
// contradiction (the grid then has no solution).
bool MakeRoot(const DigitGrid& grid, Node& node) {
    node.placed.fill(0);
    node.digits.fill('0');
    node.open = 81;
    for (int cell = 0; cell < 81; ++cell) {
        const char c = grid[cell];
        if (c == '0') {
            continue;
        }
        if (c < '1' || c > '9') {
            return false;
        }
        const unsigned bit = 1u << (c - '1');
        for (const std::uint8_t unit : units::CELL_UNITS[cell]) {
            if ((node.placed[unit] & bit) != 0) {
                return false;
            }
            node.placed[unit] = static_cast<std::uint16_t>(node.placed[unit] | bit);
        }
        node.cells[cell] = 0;
        node.digits[cell] = c;
        --node.open;
    }
    // Open cells start with the digits their units leave; then the naked singles
    // among them are placed (which also takes their digits from the peers).
    std::uint8_t singles[81];
    int singleCount = 0;
    for (int cell = 0; cell < 81; ++cell) {
        if (grid[cell] != '0') {
            continue;
        }
        const units::UnitTriple& u = units::CELL_UNITS[cell];
        const unsigned candidates =
            ALL_DIGITS & ~(node.placed[u[0]] | node.placed[u[1]] | node.placed[u[2]]);
        if (candidates == 0) {
            return false;
        }
        node.cells[cell] = static_cast<std::uint16_t>(candidates);
        if (IsSingleBit(candidates)) {
            singles[singleCount++] = static_cast<std::uint8_t>(cell);
        }
    }
    for (int i = 0; i < singleCount; ++i) {
        const int cell = singles[i];
        const unsigned candidates = node.cells[cell];
        if (candidates == 0) {
            continue;  // placed by an earlier single's chain
        }
        if (!Assign(node, cell, candidates)) {
            return false;
        }
    }
    return PlaceHiddenSingles(node);
}

}  // namespace

int CountSolutions(const DigitGrid& grid, int limit) {
    if (limit < 1) {
        return 0;
    }
    Node root;
    if (!MakeRoot(grid, root)) {
        return 0;
    }
    Search search{limit};
    Explore(root, search);
    return search.found;
}

namespace search {

bool FillRandomSolution(DigitGrid& grid, PuzzleRandom& random) {
    Node root;
    if (!MakeRoot(grid, root)) {
        return false;
    }
    Search search{1};
    search.random = &random;
    search.solution = &grid;
    Explore(root, search);
    return search.found == 1;
}

}  // namespace search
