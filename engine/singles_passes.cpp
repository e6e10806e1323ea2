// SolveGrid pass by pass, the fast form (the forms with a work grid or a trace;
// SolveGrid(grid) alone is singles_board.cpp's). It runs the very steps of the
// plain solver (reference_singles.cpp), in the same order, on a compact copy of
// the work grid (one 32-bit word per cell, peers and units from precomputed
// tables), and writes the final state back at the end. The result, the final
// work grid and every per-pass count are those of reference::SolveGrid; the
// tests compare the two on every bank puzzle and on thousands of puzzles
// derived from them.
//
// Why the shortcuts below are exact:
// - Propagating a digit visits each of the 20 peers once instead of 27 visits
//   with repeats: each visit depends only on that peer and the digit, and a
//   repeated visit changes nothing.
// - Hidden singles count all nine digits of a unit in one go ("seen once" and
//   "seen twice" masks). Only settling a cell changes a unit's counts (it drops
//   the cell's other candidates; propagation removes just the settled digit), so
//   after each placement the counts are taken again for the higher digits.
// - m_value is not kept. Starting from new cells, a cell has been refreshed or
//   settled exactly when it is settled or has lost a candidate, and then m_value
//   is the highest candidate it has left; a new cell keeps '0'.
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine.h"
#include "units.h"

namespace {

// One cell of the fast solver's board, in one 32-bit word:
//   bits 0-8    the candidates of an open cell (bit k: digit '1' + k); 0 once settled
//   bits 9-17   the digit of a settled cell, as the same one-bit mask; 0 while open
//   bit 18      propagated
// Keeping a settled cell's digit apart from the open candidates means an
// elimination (clearing a bit among 0-8) can never touch a settled cell, so
// propagation needs no test per peer.
using Cell = std::uint32_t;

constexpr Cell OPEN_BITS = 0x1FF;
constexpr int SETTLED_SHIFT = 9;
constexpr Cell SETTLED_BITS = OPEN_BITS << SETTLED_SHIFT;
constexpr Cell PROPAGATED = 1u << 18;
constexpr Cell NEW_CELL = OPEN_BITS;

using Board = std::array<Cell, 81>;

constexpr Cell DigitBit(char digit) {
    return 1u << (digit - '1');
}

constexpr bool IsSettled(Cell cell) {
    return (cell & SETTLED_BITS) != 0;
}

constexpr Cell SettledDigitBit(Cell cell) {
    return (cell >> SETTLED_SHIFT) & OPEN_BITS;
}

// The highest digit of a non-empty mask: bit k stands for '1' + k.
char HighestDigit(Cell bits) {
    return static_cast<char>('0' + std::bit_width(bits));
}

// The refresh rule as a table over the open candidates: one candidate left moves
// into the settled digit's place, anything else stays as it is.
constexpr std::array<Cell, 512> MakeRefreshed() {
    std::array<Cell, 512> refreshed{};
    for (Cell open = 0; open < 512; ++open) {
        const bool single = open != 0 && (open & (open - 1)) == 0;
        refreshed[open] = single ? open << SETTLED_SHIFT : open;
    }
    return refreshed;
}

constexpr std::array<Cell, 512> REFRESHED = MakeRefreshed();

// The candidate characters of every mask, for writing cells back.
using CandidateText = std::array<char, 9>;

constexpr std::array<CandidateText, 512> MakeCandidateTexts() {
    std::array<CandidateText, 512> texts{};
    for (unsigned mask = 0; mask < 512; ++mask) {
        for (unsigned k = 0; k < 9; ++k) {
            texts[mask][k] = ((mask >> k) & 1u) != 0 ? static_cast<char>('1' + k) : '0';
        }
    }
    return texts;
}

constexpr std::array<CandidateText, 512> CANDIDATE_TEXTS = MakeCandidateTexts();

// Writes back every cell that is no longer new. From a fresh work grid a cell
// has been through a refresh or a FixCell exactly when it is settled or has lost
// a candidate, and then its m_value is the highest (when settled, the only)
// candidate it has left.
void Store(const Board& board, CandidateGrid& work) {
    for (int i = 0; i < 81; ++i) {
        const Cell cell = board[i];
        if (cell == NEW_CELL) {
            continue;
        }
        const Cell candidates = IsSettled(cell) ? SettledDigitBit(cell) : cell & OPEN_BITS;
        CandidateCell& out = work[i];
        std::memcpy(out.m_candidates, CANDIDATE_TEXTS[candidates].data(), 9);
        out.m_fixed = IsSettled(cell);
        out.m_propagated = (cell & PROPAGATED) != 0;
        if (candidates != 0) {
            out.m_value = HighestDigit(candidates);
        }
    }
}

// FixCell: whatever the cell held, the digit becomes its only one; the
// propagated flag stays.
void Fix(Board& board, int i, Cell bit) {
    board[i] = (bit << SETTLED_SHIFT) | (board[i] & PROPAGATED);
}

// PropagateCell: the settled digit leaves the open candidates of every peer, and
// a peer left with one is settled (not propagated).
void Propagate(Board& board, int i) {
    const Cell bit = SettledDigitBit(board[i]);
#pragma GCC unroll 20
    for (const std::uint8_t peer : units::PEERS[i]) {
        const Cell cell = board[peer] & ~bit;
        board[peer] = REFRESHED[cell & OPEN_BITS] | (cell & ~OPEN_BITS);
    }
    board[i] |= PROPAGATED;
}

void PlaceGivens(Board& board, const DigitGrid& grid) {
    for (int i = 0; i < 81; ++i) {
        if (grid[i] != '0') {
            Fix(board, i, DigitBit(grid[i]));
            Propagate(board, i);
        }
    }
}

// Cells settled during the sweep are picked up by it if they lie further on.
void PropagateSettledCells(Board& board) {
    for (int i = 0; i < 81; ++i) {
        if (IsSettled(board[i]) && (board[i] & PROPAGATED) == 0) {
            Propagate(board, i);
        }
    }
}

// The digits that are the candidate of exactly one cell of the unit, that cell
// being open. (A digit whose one place is a settled cell is that cell's own.)
Cell HiddenSingleDigits(const Board& board, const units::CellList9& cells) {
    Cell seen = 0;
    Cell twice = 0;
    Cell settled = 0;
#pragma GCC unroll 9
    for (const std::uint8_t i : cells) {
        const Cell open = board[i] & OPEN_BITS;
        twice |= seen & open;
        seen |= open;
        settled |= board[i];
    }
    return seen & ~twice & ~SettledDigitBit(settled);
}

void FindHiddenSingles(Board& board, const units::CellList9& cells) {
    Cell pending = OPEN_BITS;  // digits not counted yet
    for (;;) {
        const Cell singles = HiddenSingleDigits(board, cells) & pending;
        if (singles == 0) {
            return;
        }
        const Cell bit = singles & (0u - singles);
        for (const std::uint8_t i : cells) {
            if ((board[i] & bit) != 0) {
                Fix(board, i, bit);
                Propagate(board, i);
                break;
            }
        }
        // Digits up to this one are done; the higher ones are counted afresh.
        pending &= ~(bit | (bit - 1));
    }
}

void RunPass(Board& board) {
    PropagateSettledCells(board);
    for (const units::CellList9& cells : units::UNITS) {
        FindHiddenSingles(board, cells);
    }
}

int CountSettled(const Board& board) {
    int settled = 0;
    for (const Cell cell : board) {
        settled += IsSettled(cell) ? 1 : 0;
    }
    return settled;
}

bool EachUnitHoldsEachDigitOnce(const Board& board) {
    for (const units::CellList9& cells : units::UNITS) {
        Cell seen = 0;
        Cell twice = 0;
        for (const std::uint8_t i : cells) {
            const Cell digit = SettledDigitBit(board[i]);
            twice |= seen & digit;
            seen |= digit;
        }
        if (seen != OPEN_BITS || twice != 0) {
            return false;
        }
    }
    return true;
}

// The board starts as new cells, as a fresh work grid holds them; the state it
// ends in is written to `work`, unless that is null (the form without a work
// grid).
bool Solve(CandidateGrid* work, DigitGrid& grid, SolveTrace* trace) {
    if (trace != nullptr) {
        *trace = SolveTrace{};
    }
    if (!HoldsOnlyDigits(grid)) {
        return false;
    }
    Board board;
    board.fill(NEW_CELL);
    PlaceGivens(board, grid);

    // The loop ends after at most 82 passes (engine.h), well inside the guard.
    int previous = 0;
    int count = 0;
    for (;;) {
        RunPass(board);
        count = CountSettled(board);
        if (trace != nullptr && trace->m_passes < SolveTrace::CAPACITY) {
            trace->m_settled[trace->m_passes++] = count;
        }
        if (count <= previous) {
            break;
        }
        previous = count;
    }
    const bool solved = count == 81 && EachUnitHoldsEachDigitOnce(board);
    if (solved) {
        for (int i = 0; i < 81; ++i) {
            grid[i] = HighestDigit(SettledDigitBit(board[i]));
        }
    }
    if (work != nullptr) {
        Store(board, *work);
    }
    return solved;
}

}  // namespace

bool SolveGrid(CandidateGrid& work, DigitGrid& grid) {
    return Solve(&work, grid, nullptr);
}

bool SolveGrid(CandidateGrid& work, DigitGrid& grid, SolveTrace& trace) {
    return Solve(&work, grid, &trace);
}

bool SolveGrid(DigitGrid& grid, SolveTrace& trace) {
    return Solve(nullptr, grid, &trace);
}
