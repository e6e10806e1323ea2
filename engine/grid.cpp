// Board grids: loading a puzzle text, the characters a grid may hold, comparing
// two grids, counting wrong digits.
// Includes are relative on purpose: the engine's build sees no include path but its
// own folder, so a stray include of a game or window header fails to compile.
#include "engine.h"

void LoadPuzzleText(DigitGrid& grid, const char* text) {
    for (int i = 0; i < 81; ++i) {
        const char c = text[i];
        grid[i] = (c >= '1' && c <= '9') ? c : '0';
    }
}

bool HoldsOnlyDigits(const DigitGrid& grid) {
    // Without a branch a cell: a stray character is rare, and the singles
    // solver asks for every grid it is given.
    unsigned stray = 0;
    for (const char c : grid) {
        stray |= static_cast<unsigned>(static_cast<unsigned char>(c - '0') > 9);
    }
    return stray == 0;
}

bool GridsDiffer(const DigitGrid& a, const DigitGrid& b) {
    for (int i = 0; i < 81; ++i) {
        if (a[i] != b[i]) {
            return true;
        }
    }
    return false;
}

int CountErrors(const DigitGrid& grid, const DigitGrid& reference) {
    int errors = 0;
    for (int i = 0; i < 81; ++i) {
        if (grid[i] != '0' && grid[i] != reference[i]) {
            ++errors;
        }
    }
    return errors;
}
