// The rating solver's board (rating_board.h): loading a puzzle, placing and
// eliminating, applying a step.
#include "rating_board.h"

namespace rating {

bool LoadBoard(const DigitGrid& grid, Board& board) {
    if (!HoldsOnlyDigits(grid)) {
        return false;
    }
    board = Board{};
    for (int cell = 0; cell < 81; ++cell) {
        board.candidates[cell] = 0x1FF;
        board.open.Add(cell);
    }
    for (int digit = 1; digit <= 9; ++digit) {
        board.where[digit - 1] = board.open;
    }
    for (int cell = 0; cell < 81; ++cell) {
        if (grid[cell] != '0') {
            Place(board, cell, grid[cell] - '0');
        }
    }
    return true;
}

void Place(Board& board, int cell, int digit) {
    if ((board.candidates[cell] & DigitBit(digit)) == 0) {
        board.broken = true;  // placed already, or the digit ruled out here
        return;
    }
    ++board.clock;
    if (DigitCount(board.candidates[cell]) == 2) {
        board.pairsChanged = board.clock;
    }
    for (Digits left = board.candidates[cell]; left != 0; left &= static_cast<Digits>(left - 1)) {
        board.where[FirstDigit(left) - 1].Remove(cell);
        board.digitChanged[FirstDigit(left) - 1] = board.clock;
    }
    for (const std::int8_t unit : TABLES.unitsOf[cell]) {
        board.unitChanged[unit] = board.clock;
    }
    board.candidates[cell] = 0;
    board.values[cell] = static_cast<std::int8_t>(digit);
    board.open.Remove(cell);
    for (Cells peers = TABLES.peers[cell] & board.Where(digit); peers.Any();) {
        Eliminate(board, peers.TakeFirst(), digit);
    }
}

void Eliminate(Board& board, int cell, int digit) {
    const Digits bit = DigitBit(digit);
    if ((board.candidates[cell] & bit) == 0) {
        return;
    }
    board.candidates[cell] = static_cast<Digits>(board.candidates[cell] & ~bit);
    board.where[digit - 1].Remove(cell);
    ++board.clock;
    board.digitChanged[digit - 1] = board.clock;
    for (const std::int8_t unit : TABLES.unitsOf[cell]) {
        board.unitChanged[unit] = board.clock;
    }
    if (DigitCount(board.candidates[cell]) <= 2) {
        board.pairsChanged = board.clock;  // now of two, or of one after two
    }
    if (board.candidates[cell] == 0) {
        board.broken = true;
    }
}

void Apply(Board& board, const Step& step) {
    if (step.cell >= 0) {
        Place(board, step.cell, step.digit);
    }
    if (step.technique <= Technique::HiddenSingle) {
        return;  // a single removes nothing but by its placement
    }
    for (int cell = 0; cell < 81; ++cell) {
        for (Digits left = step.removed[cell]; left != 0; left &= static_cast<Digits>(left - 1)) {
            Eliminate(board, cell, FirstDigit(left));
        }
    }
}

Digits PlacedIn(const Board& board, int unit) {
    Digits placed = 0;
    for (const std::int8_t cell : TABLES.unitCells[unit]) {
        if (board.values[cell] != 0) {
            placed = static_cast<Digits>(placed | DigitBit(board.values[cell]));
        }
    }
    return placed;
}

void RemoveFrom(Step& step, int digit, Cells cells) {
    while (cells.Any()) {
        const int cell = cells.TakeFirst();
        step.removed[cell] = static_cast<std::uint16_t>(step.removed[cell] | DigitBit(digit));
    }
}

bool RemovesAny(const Step& step) {
    for (const std::uint16_t digits : step.removed) {
        if (digits != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace rating
