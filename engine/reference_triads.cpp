// The triad search's propagation in its plain form (reference.h): each rule of
// engine/triad_search.h written out over the digits of each cell, applied one
// at a time until none changes anything.
#include <array>
#include <cstdint>

#include "engine.h"
#include "reference.h"

namespace {

using Cells = std::array<std::uint16_t, 81>;

int At(int row, int col) {
    return 9 * row + col;
}

std::uint16_t Bit(int digit) {
    return static_cast<std::uint16_t>(1u << digit);
}

// Takes `digit` from cell `cell`, noting a change.
void Take(Cells& cells, int cell, int digit, bool& changed) {
    if ((cells[cell] & Bit(digit)) != 0) {
        cells[cell] = static_cast<std::uint16_t>(cells[cell] & ~Bit(digit));
        changed = true;
    }
}

// A 3x3 table of the pairs that may be made (item i of one kind with item j of
// the other) cut down to the pairs of some one-to-one matching of the three
// with the three. False when no matching fits.
bool Match(bool (&may)[3][3]) {
    static constexpr int WAYS[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    bool keep[3][3] = {};
    bool any = false;
    for (const auto& way : WAYS) {
        if (may[0][way[0]] && may[1][way[1]] && may[2][way[2]]) {
            any = true;
            for (int i = 0; i < 3; ++i) {
                keep[i][way[i]] = true;
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            may[i][j] = keep[i][j];
        }
    }
    return any;
}

// In each band the digit's three rows take its three boxes one each; in each
// stack its three bands take the stack's three columns one each.
bool MatchBandsAndStacks(Cells& cells, int d, bool& changed) {
    for (int band = 0; band < 3; ++band) {
        bool may[3][3] = {};  // [row of the band][box]
        for (int r = 0; r < 3; ++r) {
            for (int col = 0; col < 9; ++col) {
                may[r][col / 3] |= (cells[At(3 * band + r, col)] & Bit(d)) != 0;
            }
        }
        if (!Match(may)) {
            return false;
        }
        for (int r = 0; r < 3; ++r) {
            for (int col = 0; col < 9; ++col) {
                if (!may[r][col / 3]) {
                    Take(cells, At(3 * band + r, col), d, changed);
                }
            }
        }
    }
    for (int stack = 0; stack < 3; ++stack) {
        bool may[3][3] = {};  // [band][column of the stack]
        for (int row = 0; row < 9; ++row) {
            for (int j = 0; j < 3; ++j) {
                may[row / 3][j] |= (cells[At(row, 3 * stack + j)] & Bit(d)) != 0;
            }
        }
        if (!Match(may)) {
            return false;
        }
        for (int row = 0; row < 9; ++row) {
            for (int j = 0; j < 3; ++j) {
                if (!may[row / 3][j]) {
                    Take(cells, At(row, 3 * stack + j), d, changed);
                }
            }
        }
    }
    return true;
}

// The nine cells of unit `unit`: rows 0-8, columns 9-17, boxes 18-26.
int UnitCell(int unit, int k) {
    if (unit < 9) {
        return At(unit, k);
    }
    if (unit < 18) {
        return At(k, unit - 9);
    }
    const int box = unit - 18;
    return At(3 * (box / 3) + k / 3, 3 * (box % 3) + k % 3);
}

// A digit with one place in a unit takes it; with none, no solution.
bool HiddenSingles(Cells& cells, int d, bool& changed) {
    for (int unit = 0; unit < 27; ++unit) {
        int places = 0;
        int place = 0;
        for (int k = 0; k < 9; ++k) {
            if ((cells[UnitCell(unit, k)] & Bit(d)) != 0) {
                ++places;
                place = UnitCell(unit, k);
            }
        }
        if (places == 0) {
            return false;
        }
        if (places == 1 && cells[place] != Bit(d)) {
            cells[place] = Bit(d);
            changed = true;
        }
    }
    return true;
}

// A cell with one digit left: the digit leaves its row, column and box.
void NakedSingles(Cells& cells, bool& changed) {
    for (int cell = 0; cell < 81; ++cell) {
        const std::uint16_t digits = cells[cell];
        if (digits == 0 || (digits & (digits - 1)) != 0) {
            continue;
        }
        int d = 0;
        while (digits != Bit(d)) {
            ++d;
        }
        for (int unit : {cell / 9, 9 + cell % 9, 18 + 3 * (cell / 27) + cell % 9 / 3}) {
            for (int k = 0; k < 9; ++k) {
                if (UnitCell(unit, k) != cell) {
                    Take(cells, UnitCell(unit, k), d, changed);
                }
            }
        }
    }
}

// Whether all of the digit's places in the cells `of` (nine of them, by index)
// that hold any lie among `in` (three of them).
bool AllAmong(const Cells& cells, int d, const int (&of)[9], const int (&in)[3]) {
    bool some = false;
    for (const int cell : of) {
        if ((cells[cell] & Bit(d)) == 0) {
            continue;
        }
        some = true;
        if (cell != in[0] && cell != in[1] && cell != in[2]) {
            return false;
        }
    }
    return some;
}

// One triad: its three cells, and those of the row (or column) and of the box
// it lies in.
bool Triad(Cells& cells, const int (&triad)[3], const int (&line)[9], const int (&box)[9], bool& changed) {
    int certain = 0;
    std::uint16_t digits = 0;
    for (int d = 0; d < 9; ++d) {
        // The digit must lie in the triad: its places in the line, or in the
        // box, all do.
        if (AllAmong(cells, d, line, triad) || AllAmong(cells, d, box, triad)) {
            ++certain;
            digits = static_cast<std::uint16_t>(digits | Bit(d));
        }
    }
    if (certain > 3) {
        return false;
    }
    if (certain == 3) {
        for (const int cell : triad) {
            if ((cells[cell] & ~digits) != 0) {
                cells[cell] &= digits;
                changed = true;
            }
        }
    }
    return true;
}

// Every triad's three cells hold three digits: where three must lie in it,
// the others leave it; where four must, no solution. The triads of rows
// (`columns` false: line = row, across = box column) and of columns (line =
// column, across = box row), each a line's three cells in one box.
bool Triads(Cells& cells, bool columns, bool& changed) {
    const auto cell = [columns](int line, int along) { return columns ? At(along, line) : At(line, along); };
    for (int line = 0; line < 9; ++line) {
        for (int box = 0; box < 3; ++box) {
            int triad[3];
            int lineCells[9];
            int boxCells[9];
            for (int k = 0; k < 9; ++k) {
                lineCells[k] = cell(line, k);
                boxCells[k] = cell(3 * (line / 3) + k / 3, 3 * box + k % 3);
            }
            for (int k = 0; k < 3; ++k) {
                triad[k] = cell(line, 3 * box + k);
            }
            if (!Triad(cells, triad, lineCells, boxCells, changed)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

namespace reference {

bool PropagateTriads(std::array<std::uint16_t, 81>& cells) {
    for (bool changed = true; changed;) {
        changed = false;
        for (int d = 0; d < 9; ++d) {
            if (!MatchBandsAndStacks(cells, d, changed) || !HiddenSingles(cells, d, changed)) {
                return false;
            }
        }
        NakedSingles(cells, changed);
        if (!Triads(cells, false, changed) || !Triads(cells, true, changed)) {
            return false;
        }
        for (const std::uint16_t digits : cells) {
            if (digits == 0) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace reference
