// Helpers shared by the engine tests: grids written as 81-character strings, an
// independent Sudoku rule check, and the two forms of the solver side by side.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/reference.h"

namespace testgrids {

// An 81-character string ('.' or '0' for empty) as a DigitGrid, copied position
// by position without going through the engine.
inline DigitGrid Grid(std::string_view text) {
    DigitGrid grid{};
    EXPECT_EQ(text.size(), 81u) << text;
    for (std::size_t i = 0; i < grid.size() && i < text.size(); ++i) {
        grid[i] = text[i] == '.' ? '0' : text[i];
    }
    return grid;
}

inline std::string Text(const DigitGrid& grid) {
    return std::string(grid.begin(), grid.end());
}

// True if every cell holds '1'-'9' and each row, column and box holds each digit
// once. Written apart from the engine so that it can judge the engine.
inline bool IsSolvedGrid(const DigitGrid& grid) {
    for (int unit = 0; unit < 9; ++unit) {
        bool inRow[9] = {}, inColumn[9] = {}, inBox[9] = {};
        for (int k = 0; k < 9; ++k) {
            const char cells[3] = {
                grid[9 * unit + k],
                grid[9 * k + unit],
                grid[9 * (3 * (unit / 3) + k / 3) + 3 * (unit % 3) + k % 3],
            };
            bool* seen[3] = {inRow, inColumn, inBox};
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

// A cell as "candidates|fixed propagated value", e.g. "000050000|FP5" or
// "123456789|--0", so that a failed comparison shows what differs.
inline std::string Describe(const CandidateCell& cell) {
    std::string text(cell.m_candidates, 9);
    text += '|';
    text += cell.m_fixed ? 'F' : '-';
    text += cell.m_propagated ? 'P' : '-';
    text += cell.m_value;
    return text;
}

// The two forms of SolveGrid, for tests that must hold for both.
struct SolverForm {
    const char* name;
    bool (*solve)(CandidateGrid&, DigitGrid&, SolveTrace&);
};

inline void PrintTo(const SolverForm& form, std::ostream* os) {
    *os << form.name;
}

inline const SolverForm FAST{"Fast", static_cast<bool (*)(CandidateGrid&, DigitGrid&, SolveTrace&)>(&::SolveGrid)};
inline const SolverForm PLAIN{"Plain", static_cast<bool (*)(CandidateGrid&, DigitGrid&, SolveTrace&)>(&reference::SolveGrid)};

inline std::string FormName(const testing::TestParamInfo<SolverForm>& info) {
    return info.param.name;
}

inline std::vector<int> Counts(const SolveTrace& trace) {
    return std::vector<int>(trace.m_settled.begin(), trace.m_settled.begin() + trace.m_passes);
}

// Puzzles used by several suites.
// The solution of bank puzzle 1.
inline constexpr std::string_view SOLUTION_1 =
    "789415623521376948436298157215947836397682415864531279148763592653129784972854361";
// Every row and column holds each digit once, but the boxes repeat digits:
// cell (r, k) holds ((r + k) mod 9) + 1.
inline constexpr std::string_view LATIN_SQUARE =
    "123456789234567891345678912456789123567891234678912345789123456891234567912345678";
// A unique puzzle on which no single gets anywhere.
inline constexpr std::string_view BEYOND_SINGLES =
    "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..";
// SOLUTION_1 less four cells (1,7)=4 (1,8)=8 (7,7)=8 (7,8)=4: a rectangle in two
// bands within one stack, so both ways of filling it are solutions.
inline constexpr std::string_view TWO_SOLUTIONS =
    "789415623521376900436298157215947836397682415864531279148763592653129700972854361";

}  // namespace testgrids
