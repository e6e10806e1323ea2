// The singles solver in its plain form: hidden singles per unit, the final
// validation, and the pass loop of reference::SolveGrid built from them.
#include "engine.h"
#include "reference.h"

namespace {

// The nine cell indices of one unit, in the unit's scan order.
using UnitCells = std::array<int, 9>;

UnitCells RowCells(int row) {
    UnitCells cells{};
    for (int c = 0; c < 9; ++c) {
        cells[c] = 9 * row + c;
    }
    return cells;
}

UnitCells ColumnCells(int col) {
    UnitCells cells{};
    for (int r = 0; r < 9; ++r) {
        cells[r] = 9 * r + col;
    }
    return cells;
}

UnitCells BoxCells(int row, int col) {
    const int top = 3 * (row / 3);
    const int left = 3 * (col / 3);
    UnitCells cells{};
    for (int k = 0; k < 9; ++k) {
        cells[k] = 9 * (top + k / 3) + left + k % 3;
    }
    return cells;
}

// Digits go in ascending order and each placement is propagated before the next
// digit is counted: settling a cell removes its other candidates, which can turn
// a later digit of the same unit into a hidden single (or take its last place).
void FindHiddenSinglesInUnit(CandidateGrid& grid, const UnitCells& cells) {
    for (char digit = '1'; digit <= '9'; ++digit) {
        int places = 0;
        int place = -1;
        for (const int i : cells) {
            if (grid[i].m_candidates[digit - '1'] == digit) {
                ++places;
                place = i;
            }
        }
        if (places == 1 && !grid[place].m_fixed) {
            FixCell(grid[place], digit);
            PropagateCell(grid, place / 9, place % 9);
        }
    }
}

bool UnitHoldsEachDigitOnce(const CandidateGrid& grid, const UnitCells& cells) {
    for (char digit = '1'; digit <= '9'; ++digit) {
        int places = 0;
        for (const int i : cells) {
            if (grid[i].m_candidates[digit - '1'] == digit) {
                ++places;
            }
        }
        if (places != 1) {
            return false;
        }
    }
    return true;
}

}  // namespace

void FindHiddenSinglesInRow(CandidateGrid& grid, int row) {
    FindHiddenSinglesInUnit(grid, RowCells(row));
}

void FindHiddenSinglesInColumn(CandidateGrid& grid, int col) {
    FindHiddenSinglesInUnit(grid, ColumnCells(col));
}

void FindHiddenSinglesInBox(CandidateGrid& grid, int row, int col) {
    FindHiddenSinglesInUnit(grid, BoxCells(row, col));
}

bool ValidateGrid(const CandidateGrid& grid) {
    for (int row = 0; row < 9; ++row) {
        if (!UnitHoldsEachDigitOnce(grid, RowCells(row))) {
            return false;
        }
    }
    for (int col = 0; col < 9; ++col) {
        if (!UnitHoldsEachDigitOnce(grid, ColumnCells(col))) {
            return false;
        }
    }
    for (int box = 0; box < 9; ++box) {
        if (!UnitHoldsEachDigitOnce(grid, BoxCells(3 * (box / 3), 3 * (box % 3)))) {
            return false;
        }
    }
    return true;
}

namespace reference {
namespace {

bool HoldsOnlyDigits(const DigitGrid& grid) {
    for (const char c : grid) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Each given is propagated as soon as it is placed, so a later given may land on
// a cell that an earlier one settled (or stripped of this digit); FixCell
// overwrites it either way.
void PlaceGivens(CandidateGrid& work, const DigitGrid& grid) {
    for (int i = 0; i < 81; ++i) {
        if (grid[i] != '0') {
            FixCell(work[i], grid[i]);
            PropagateCell(work, i / 9, i % 9);
        }
    }
}

// The flags are read as the sweep goes: a cell settled by a propagation here is
// propagated in this same sweep if it lies further on, in the next pass if not.
void PropagateSettledCells(CandidateGrid& work) {
    for (int i = 0; i < 81; ++i) {
        if (work[i].m_fixed && !work[i].m_propagated) {
            PropagateCell(work, i / 9, i % 9);
        }
    }
}

void RunPass(CandidateGrid& work) {
    PropagateSettledCells(work);
    for (int row = 0; row < 9; ++row) {
        FindHiddenSinglesInRow(work, row);
    }
    for (int col = 0; col < 9; ++col) {
        FindHiddenSinglesInColumn(work, col);
    }
    for (int box = 0; box < 9; ++box) {
        FindHiddenSinglesInBox(work, 3 * (box / 3), 3 * (box % 3));
    }
}

bool Solve(CandidateGrid& work, DigitGrid& grid, SolveTrace* trace) {
    if (trace != nullptr) {
        *trace = SolveTrace{};
    }
    if (!HoldsOnlyDigits(grid)) {
        return false;
    }
    PlaceGivens(work, grid);

    int previous = 0;
    int passes = 0;
    int count = 0;
    for (;;) {
        RunPass(work);
        count = CountFixedCells(work);
        ++passes;
        if (trace != nullptr && trace->m_passes < SolveTrace::CAPACITY) {
            trace->m_settled[trace->m_passes++] = count;
        }
        if (passes > MAX_SOLVE_PASSES) {
            return false;
        }
        if (count <= previous) {
            break;
        }
        previous = count;
    }

    if (count != 81 || !ValidateGrid(work)) {
        return false;
    }
    for (int i = 0; i < 81; ++i) {
        grid[i] = work[i].m_value;
    }
    return true;
}

}  // namespace

bool SolveGrid(CandidateGrid& work, DigitGrid& grid) {
    return Solve(work, grid, nullptr);
}

bool SolveGrid(CandidateGrid& work, DigitGrid& grid, SolveTrace& trace) {
    return Solve(work, grid, &trace);
}

}  // namespace reference
