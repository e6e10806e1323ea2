// The solution counter in its plain form: backtracking over the empty cells in
// row-major order, each rule checked by scanning the row, column and box.
#include <cstdint>
#include <limits>

#include "engine.h"
#include "reference.h"

namespace {

// True if no other cell of the row, column or box of `cell` holds `digit`.
bool Allowed(const DigitGrid& grid, int cell, char digit) {
    const int row = cell / 9;
    const int col = cell % 9;
    const int top = 3 * (row / 3);
    const int left = 3 * (col / 3);
    for (int k = 0; k < 9; ++k) {
        const int inRow = 9 * row + k;
        const int inColumn = 9 * k + col;
        const int inBox = 9 * (top + k / 3) + left + k % 3;
        if ((inRow != cell && grid[inRow] == digit) ||
            (inColumn != cell && grid[inColumn] == digit) ||
            (inBox != cell && grid[inBox] == digit)) {
            return false;
        }
    }
    return true;
}

// Counts the solutions reachable from `grid`, whose cells before `from` are all
// filled, until `found` reaches `limit`. Each digit put into a cell takes one of
// `placements`; one more wanted when none is left sets it to -1, and the search
// stops there.
void Count(DigitGrid& grid, int from, int limit, int& found, std::int64_t& placements) {
    int cell = from;
    while (cell < 81 && grid[cell] != '0') {
        ++cell;
    }
    if (cell == 81) {
        ++found;
        return;
    }
    for (char digit = '1'; digit <= '9' && found < limit && placements >= 0; ++digit) {
        if (Allowed(grid, cell, digit)) {
            if (placements == 0) {
                placements = -1;
                return;
            }
            --placements;
            grid[cell] = digit;
            Count(grid, cell + 1, limit, found, placements);
            grid[cell] = '0';
        }
    }
}

}  // namespace

namespace reference {

int CountSolutionsWithin(const DigitGrid& grid, int limit, std::int64_t maxPlacements) {
    if (limit < 1) {
        return 0;
    }
    for (int cell = 0; cell < 81; ++cell) {
        const char c = grid[cell];
        if (c == '0') {
            continue;
        }
        if (c < '1' || c > '9' || !Allowed(grid, cell, c)) {
            return 0;
        }
    }
    DigitGrid work = grid;
    int found = 0;
    std::int64_t placements = maxPlacements;
    Count(work, 0, limit, found, placements);
    return placements < 0 ? -1 : found;
}

int CountSolutions(const DigitGrid& grid, int limit) {
    return CountSolutionsWithin(grid, limit, std::numeric_limits<std::int64_t>::max());
}

}  // namespace reference
