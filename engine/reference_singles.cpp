// The singles solver in its plain form (reference.h): the pass loop of
// engine.h's SolveGrid, step by step over the candidate grid's operations.
#include "engine.h"
#include "reference.h"

namespace reference {
namespace {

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
