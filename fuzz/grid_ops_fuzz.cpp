// Fuzz target: the candidate grid's operations on any well-formed work grid.
// SolveGrid takes only a fresh work grid, but the cell and unit operations of
// engine.h take any grid in a state the solver can reach: the input's first 162
// bytes make such a grid (two bytes a cell), the rest is a sequence of
// operations (two bytes each). After every operation the grid must still be
// well formed, nothing may come back (a candidate, an open state, a propagation
// mark), and the cell operations must have done exactly what engine.h says, to
// the cells they name and to no other.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/engine.h"
#include "fuzz/check.h"

namespace {

unsigned Mask(const CandidateCell& cell) {
    unsigned mask = 0;
    for (int k = 0; k < 9; ++k) {
        if (cell.m_candidates[k] != '0') {
            mask |= 1u << k;
        }
    }
    return mask;
}

char Highest(unsigned mask) {
    return static_cast<char>('0' + std::bit_width(mask));
}

// Position k holds '1' + k or '0'; a settled cell has one candidate, its value;
// an open cell at least two; only a settled cell is propagated.
bool WellFormed(const CandidateCell& cell, unsigned mask) {
    for (int k = 0; k < 9; ++k) {
        if (cell.m_candidates[k] != '0' && cell.m_candidates[k] != '1' + k) {
            return false;
        }
    }
    const int count = std::popcount(mask);
    if (cell.m_fixed) {
        return count == 1 && cell.m_value == Highest(mask);
    }
    return count >= 2 && !cell.m_propagated;
}

bool SameCell(const CandidateCell& a, const CandidateCell& b) {
    return std::memcmp(a.m_candidates, b.m_candidates, 9) == 0 && a.m_fixed == b.m_fixed &&
           a.m_propagated == b.m_propagated && a.m_value == b.m_value;
}

// A reachable cell from two bytes: a fresh one, an open one that has lost
// candidates, or a settled one, propagated or not.
CandidateCell MakeCell(std::uint8_t low, std::uint8_t high) {
    CandidateCell cell;
    unsigned mask = (low | (high & 1u) << 8) & 0x1FF;
    const bool settle = (high & 2) != 0;
    if (mask == 0 || mask == 0x1FF) {
        return cell;  // fresh
    }
    if (settle) {
        mask &= 0u - mask;  // the lowest candidate
    }
    for (int k = 0; k < 9; ++k) {
        cell.m_candidates[k] = (mask >> k & 1u) != 0 ? static_cast<char>('1' + k) : '0';
    }
    cell.m_value = Highest(mask);
    cell.m_fixed = std::popcount(mask) == 1;
    cell.m_propagated = cell.m_fixed && (high & 4) != 0;
    return cell;
}

// What EliminateDigit promises for one cell.
void CheckEliminated(const CandidateCell& before, const CandidateCell& after, char digit) {
    if (before.m_fixed) {
        FUZZ_CHECK(SameCell(before, after));
        return;
    }
    const unsigned left = Mask(before) & ~(1u << (digit - '1'));
    FUZZ_CHECK(Mask(after) == left);
    FUZZ_CHECK(after.m_fixed == (std::popcount(left) == 1));
    FUZZ_CHECK(after.m_propagated == before.m_propagated);
    FUZZ_CHECK(after.m_value == Highest(left));
}

bool InBox(int i, int row, int col) {
    return i / 9 / 3 == row / 3 && i % 9 / 3 == col / 3;
}

bool IsPeerOrSelf(int i, int row, int col) {
    return i / 9 == row || i % 9 == col || InBox(i, row, col);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t GRID_BYTES = 2 * 81;
    if (size < GRID_BYTES) {
        return -1;  // not kept in the corpus
    }
    CandidateGrid grid;
    for (int i = 0; i < 81; ++i) {
        grid[i] = MakeCell(data[2 * i], data[2 * i + 1]);
    }

    for (std::size_t at = GRID_BYTES; at + 2 <= size; at += 2) {
        const int op = data[at] % 8;
        const char digit = static_cast<char>('1' + data[at] / 8 % 9);
        const int cell = data[at + 1] % 81;
        const int row = cell / 9;
        const int col = cell % 9;
        const CandidateGrid before = grid;

        switch (op) {
        case 0:
            EliminateDigit(grid[cell], digit);
            CheckEliminated(before[cell], grid[cell], digit);
            for (int i = 0; i < 81; ++i) {
                FUZZ_CHECK(i == cell || SameCell(before[i], grid[i]));
            }
            break;
        case 1:
            EliminateFromBox(grid, digit, row, col);
            for (int i = 0; i < 81; ++i) {
                if (InBox(i, row, col)) {
                    CheckEliminated(before[i], grid[i], digit);
                } else {
                    FUZZ_CHECK(SameCell(before[i], grid[i]));
                }
            }
            break;
        case 2:
            if (!grid[cell].m_fixed) {
                break;  // only a settled cell may be propagated
            }
            PropagateCell(grid, row, col);
            for (int i = 0; i < 81; ++i) {
                if (i == cell) {
                    FUZZ_CHECK(grid[i].m_propagated);
                    FUZZ_CHECK(std::memcmp(grid[i].m_candidates, before[i].m_candidates, 9) == 0);
                    FUZZ_CHECK(grid[i].m_value == before[i].m_value && grid[i].m_fixed);
                } else if (IsPeerOrSelf(i, row, col)) {
                    CheckEliminated(before[i], grid[i], before[cell].m_value);
                } else {
                    FUZZ_CHECK(SameCell(before[i], grid[i]));
                }
            }
            break;
        case 3:
            FixCell(grid[cell], digit);
            FUZZ_CHECK(Mask(grid[cell]) == 1u << (digit - '1'));
            FUZZ_CHECK(grid[cell].m_fixed && grid[cell].m_value == digit);
            FUZZ_CHECK(grid[cell].m_propagated == before[cell].m_propagated);
            for (int i = 0; i < 81; ++i) {
                FUZZ_CHECK(i == cell || SameCell(before[i], grid[i]));
            }
            break;
        case 4:
            FindHiddenSinglesInRow(grid, row);
            break;
        case 5:
            FindHiddenSinglesInColumn(grid, col);
            break;
        case 6:
            FindHiddenSinglesInBox(grid, row, col);
            break;
        default:
            RefreshCell(grid[cell]);
            FUZZ_CHECK(SameCell(before[cell], grid[cell]) || !before[cell].m_fixed);
            FUZZ_CHECK(Mask(grid[cell]) == Mask(before[cell]));
            FUZZ_CHECK(grid[cell].m_fixed == before[cell].m_fixed);
            break;
        }

        // Every operation keeps the grid well formed and takes nothing back. A
        // settled cell changes only through FixCell.
        int settled = 0;
        for (int i = 0; i < 81; ++i) {
            const unsigned was = Mask(before[i]);
            const unsigned is = Mask(grid[i]);
            FUZZ_CHECK(WellFormed(grid[i], is));
            const bool fixedHere = op == 3 && i == cell;
            if (before[i].m_fixed) {
                FUZZ_CHECK(grid[i].m_fixed);
                FUZZ_CHECK(grid[i].m_propagated || !before[i].m_propagated);
                FUZZ_CHECK(fixedHere || is == was);
            }
            FUZZ_CHECK(fixedHere || (is & ~was) == 0);
            settled += grid[i].m_fixed ? 1 : 0;
        }
        FUZZ_CHECK(CountFixedCells(grid) == settled);
    }

    // ValidateGrid on the final state, against the rules checked here.
    if (CountFixedCells(grid) == 81) {
        DigitGrid digits;
        for (int i = 0; i < 81; ++i) {
            digits[i] = grid[i].m_value;
        }
        FUZZ_CHECK(ValidateGrid(grid) == fuzzcheck::IsSolvedGrid(digits));
    }
    return 0;
}
