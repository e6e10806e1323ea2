// What the fuzz targets share: a check that stops the run with a message (and so
// leaves the input as a crash artifact), and the rules of a finished Sudoku,
// written apart from the engine so that they can judge it.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "engine/engine.h"

namespace fuzzcheck {

// Unlike assert(), active in every build.
[[noreturn]] inline void Fail(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: contract broken: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

// True if no row, column or box holds a digit twice. With `complete`, every cell
// must also hold a digit '1'-'9'; without, any other character is an empty cell.
inline bool KeepsTheRules(const DigitGrid& grid, bool complete) {
    for (int unit = 0; unit < 9; ++unit) {
        bool seen[3][9] = {};
        for (int k = 0; k < 9; ++k) {
            const char cells[3] = {
                grid[9 * unit + k],
                grid[9 * k + unit],
                grid[9 * (3 * (unit / 3) + k / 3) + 3 * (unit % 3) + k % 3],
            };
            for (int u = 0; u < 3; ++u) {
                if (cells[u] < '1' || cells[u] > '9') {
                    if (complete) {
                        return false;
                    }
                    continue;
                }
                if (seen[u][cells[u] - '1']) {
                    return false;
                }
                seen[u][cells[u] - '1'] = true;
            }
        }
    }
    return true;
}

// A finished Sudoku: every cell holds '1'-'9', each unit each digit once.
inline bool IsSolvedGrid(const DigitGrid& grid) { return KeepsTheRules(grid, true); }

// Givens (any cell but '0') that break no rule.
inline bool GivensKeepTheRules(const DigitGrid& grid) { return KeepsTheRules(grid, false); }

// The cells that are not '0'.
inline int CountGivens(const DigitGrid& grid) {
    int givens = 0;
    for (const char c : grid) {
        givens += c != '0' ? 1 : 0;
    }
    return givens;
}

}  // namespace fuzzcheck

#define FUZZ_CHECK(condition)                                   \
    do {                                                        \
        if (!(condition)) {                                     \
            ::fuzzcheck::Fail(__FILE__, __LINE__, #condition);  \
        }                                                       \
    } while (false)
