// The candidate grid's operations: the refresh rule (naked singles), settling a
// cell, eliminating a digit from a cell, a box and a settled cell's peers,
// hidden singles in a unit and the final validation. These are the plain forms;
// the fast solver (singles_passes.cpp) keeps its own bit-mask copy of the same
// rules and is held to agree with them by the tests.
#include "engine.h"
#include "units.h"

namespace {

int DigitPosition(char digit) {
    return digit - '1';
}

// Digits go in ascending order and each placement is propagated before the next
// digit is counted: settling a cell removes its other candidates, which can turn
// a later digit of the same unit into a hidden single (or take its last place).
void FindHiddenSinglesInUnit(CandidateGrid& grid, const units::CellList9& cells) {
    for (char digit = '1'; digit <= '9'; ++digit) {
        int places = 0;
        int place = -1;
        for (const int i : cells) {
            if (grid[i].m_candidates[DigitPosition(digit)] == digit) {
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

bool UnitHoldsEachDigitOnce(const CandidateGrid& grid, const units::CellList9& cells) {
    for (char digit = '1'; digit <= '9'; ++digit) {
        int places = 0;
        for (const int i : cells) {
            if (grid[i].m_candidates[DigitPosition(digit)] == digit) {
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

void RefreshCell(CandidateCell& cell) {
    int eliminated = 0;
    for (const char c : cell.m_candidates) {
        if (c == '0') {
            ++eliminated;
        }
    }
    if (eliminated == 8) {
        cell.m_fixed = true;
    }
    // The last candidate found wins, so m_value ends as the highest one left.
    for (const char c : cell.m_candidates) {
        if (c != '0') {
            cell.m_value = c;
        }
    }
}

void FixCell(CandidateCell& cell, char digit) {
    for (char& c : cell.m_candidates) {
        c = '0';
    }
    cell.m_candidates[DigitPosition(digit)] = digit;
    cell.m_fixed = true;
    cell.m_value = digit;
}

void EliminateDigit(CandidateCell& cell, char digit) {
    if (cell.m_fixed) {
        return;
    }
    cell.m_candidates[DigitPosition(digit)] = '0';
    RefreshCell(cell);
}

void EliminateFromBox(CandidateGrid& grid, char digit, int row, int col) {
    const int top = 3 * (row / 3);
    const int left = 3 * (col / 3);
    for (int r = top; r < top + 3; ++r) {
        for (int c = left; c < left + 3; ++c) {
            EliminateDigit(grid[9 * r + c], digit);
        }
    }
}

void PropagateCell(CandidateGrid& grid, int row, int col) {
    // The cell itself is visited too and left alone, being settled. The box cells
    // that share its row or column are visited twice; the second visit finds the
    // digit gone already (or the cell settled) and changes nothing.
    const char digit = grid[9 * row + col].m_value;
    for (int c = 0; c < 9; ++c) {
        EliminateDigit(grid[9 * row + c], digit);
    }
    for (int r = 0; r < 9; ++r) {
        EliminateDigit(grid[9 * r + col], digit);
    }
    EliminateFromBox(grid, digit, row, col);
    grid[9 * row + col].m_propagated = true;
}

int CountFixedCells(const CandidateGrid& grid) {
    int settled = 0;
    for (const CandidateCell& cell : grid) {
        if (cell.m_fixed) {
            ++settled;
        }
    }
    return settled;
}

void FindHiddenSinglesInRow(CandidateGrid& grid, int row) {
    FindHiddenSinglesInUnit(grid, units::UNITS[units::ROW_UNITS + row]);
}

void FindHiddenSinglesInColumn(CandidateGrid& grid, int col) {
    FindHiddenSinglesInUnit(grid, units::UNITS[units::COLUMN_UNITS + col]);
}

void FindHiddenSinglesInBox(CandidateGrid& grid, int row, int col) {
    FindHiddenSinglesInUnit(grid, units::UNITS[units::BOX_UNITS + 3 * (row / 3) + col / 3]);
}

bool ValidateGrid(const CandidateGrid& grid) {
    for (const units::CellList9& cells : units::UNITS) {
        if (!UnitHoldsEachDigitOnce(grid, cells)) {
            return false;
        }
    }
    return true;
}
