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

// True if every cell holds '1'-'9' and each row, column and box holds each digit once.
inline bool IsSolvedGrid(const DigitGrid& grid) {
    for (int unit = 0; unit < 9; ++unit) {
        bool seen[3][9] = {};
        for (int k = 0; k < 9; ++k) {
            const char cells[3] = {
                grid[9 * unit + k],
                grid[9 * k + unit],
                grid[9 * (3 * (unit / 3) + k / 3) + 3 * (unit % 3) + k % 3],
            };
            for (int u = 0; u < 3; ++u) {
                if (cells[u] < '1' || cells[u] > '9' || seen[u][cells[u] - '1']) {
                    return false;
                }
                seen[u][cells[u] - '1'] = true;
            }
        }
    }
    return true;
}

// True if no row, column or box holds a digit twice ('0' cells are empty; other
// characters are taken as they are).
inline bool GivensKeepTheRules(const DigitGrid& grid) {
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

}  // namespace fuzzcheck

#define FUZZ_CHECK(condition)                                   \
    do {                                                        \
        if (!(condition)) {                                     \
            ::fuzzcheck::Fail(__FILE__, __LINE__, #condition);  \
        }                                                       \
    } while (false)
