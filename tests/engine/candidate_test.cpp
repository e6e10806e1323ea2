// Candidate cells and grids: construction, the refresh rule, settling,
// elimination from a cell and a box, propagation and the settled count.
#include <cstddef>
#include <ostream>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "test_grids.h"

namespace {

using testgrids::Describe;

// The cell is a record of twelve one-byte fields in a fixed order.
static_assert(sizeof(CandidateCell) == 12);
static_assert(std::is_standard_layout_v<CandidateCell>);
static_assert(offsetof(CandidateCell, m_candidates) == 0);
static_assert(offsetof(CandidateCell, m_fixed) == 9);
static_assert(offsetof(CandidateCell, m_propagated) == 10);
static_assert(offsetof(CandidateCell, m_value) == 11);
static_assert(std::is_same_v<CandidateGrid, std::array<CandidateCell, 81>>);

const std::string NEW_CELL = "123456789|--0";

TEST(CandidateCell, NewCellHasEveryCandidateAndNoValue) {
    EXPECT_EQ(Describe(CandidateCell()), NEW_CELL);
}

TEST(RefreshCell, NewCellGetsHighestCandidateAndStaysOpen) {
    CandidateCell cell;
    RefreshCell(cell);
    EXPECT_EQ(Describe(cell), "123456789|--9");
}

struct EliminationCase {
    const char* name;
    const char* digits;  // eliminated from a new cell, in this order
    const char* cell;    // the cell afterwards, as Describe writes it
};

// Names the case in failure messages.
void PrintTo(const EliminationCase& c, std::ostream* os) {
    *os << c.name;
}

class EliminateDigitTable : public testing::TestWithParam<EliminationCase> {};

TEST_P(EliminateDigitTable, LeavesTheExpectedCell) {
    CandidateCell cell;
    for (const char* d = GetParam().digits; *d != '\0'; ++d) {
        EliminateDigit(cell, *d);
    }
    EXPECT_EQ(Describe(cell), GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, EliminateDigitTable,
    testing::Values(
        EliminationCase{"HighestGoesValueFollows", "9", "123456780|--8"},
        EliminationCase{"OneAndNineLeaveSeven", "19", "023456780|--8"},
        EliminationCase{"SameDigitTwice", "11", "023456789|--9"},
        EliminationCase{"SevenGoneTwoLeftStaysOpen", "1234567", "000000089|--9"},
        EliminationCase{"AllButFiveAscending", "12346789", "000050000|F-5"},
        EliminationCase{"AllButFiveDescending", "98764321", "000050000|F-5"},
        EliminationCase{"AllButFiveMixed", "72914368", "000050000|F-5"},
        EliminationCase{"AllButOne", "98765432", "100000000|F-1"},
        EliminationCase{"AllButNine", "12345678", "000000009|F-9"},
        // Once settled on 5, nothing more is taken away, 5 included.
        EliminationCase{"SettledCellIgnoresLaterEliminations", "123467895", "000050000|F-5"}),
    [](const testing::TestParamInfo<EliminationCase>& test) { return test.param.name; });

// A settled cell keeps its state whatever digit is eliminated, propagated or not.
TEST(EliminateDigit, ChangesNoSettledCell) {
    for (const bool propagated : {false, true}) {
        for (char digit = '1'; digit <= '9'; ++digit) {
            CandidateCell cell;
            FixCell(cell, '4');
            cell.m_propagated = propagated;
            const std::string before = Describe(cell);
            EliminateDigit(cell, digit);
            EXPECT_EQ(Describe(cell), before) << "digit " << digit;
        }
    }
}

struct FixCase {
    const char* name;
    const char* eliminated;  // from a new cell before settling
    const char* fixedFirst;  // settled on this digit before, or ""
    bool propagated;
    char digit;
    const char* cell;
};

// Names the case in failure messages.
void PrintTo(const FixCase& c, std::ostream* os) {
    *os << c.name;
}

class FixCellTable : public testing::TestWithParam<FixCase> {};

TEST_P(FixCellTable, SettlesOnTheDigitAndLeavesPropagatedAlone) {
    const FixCase& c = GetParam();
    CandidateCell cell;
    for (const char* d = c.eliminated; *d != '\0'; ++d) {
        EliminateDigit(cell, *d);
    }
    if (*c.fixedFirst != '\0') {
        FixCell(cell, *c.fixedFirst);
    }
    cell.m_propagated = c.propagated;
    FixCell(cell, c.digit);
    EXPECT_EQ(Describe(cell), c.cell);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, FixCellTable,
    testing::Values(
        FixCase{"NewCell", "", "", false, '3', "003000000|F-3"},
        FixCase{"DigitAlreadyEliminated", "39", "", false, '3', "003000000|F-3"},
        FixCase{"OverwritesSettledCell", "", "8", false, '2', "020000000|F-2"},
        FixCase{"KeepsPropagatedFlag", "", "8", true, '2', "020000000|FP2"},
        FixCase{"HighestDigit", "", "", false, '9', "000000009|F-9"}),
    [](const testing::TestParamInfo<FixCase>& test) { return test.param.name; });

bool InBox(int cell, int top, int left) {
    const int r = cell / 9;
    const int c = cell % 9;
    return r >= top && r < top + 3 && c >= left && c < left + 3;
}

// Each box is named by a cell that is not its top-left one; exactly its nine
// cells lose the digit.
TEST(EliminateFromBox, TouchesExactlyTheBoxOfTheNamedCell) {
    for (int box = 0; box < 9; ++box) {
        const int top = 3 * (box / 3);
        const int left = 3 * (box % 3);
        CandidateGrid grid;
        EliminateFromBox(grid, '3', top + 2, left + 1);
        for (int i = 0; i < 81; ++i) {
            const std::string expected = InBox(i, top, left) ? "120456789|--9" : NEW_CELL;
            EXPECT_EQ(Describe(grid[i]), expected) << "box " << box << ", cell " << i;
        }
    }
}

TEST(EliminateFromBox, LeavesSettledCellsOfTheBoxAlone) {
    CandidateGrid grid;
    FixCell(grid[10], '3');  // (1,1)
    EliminateFromBox(grid, '3', 0, 0);
    EXPECT_EQ(Describe(grid[10]), "003000000|F-3");
    EXPECT_EQ(Describe(grid[0]), "120456789|--9");
    EXPECT_EQ(Describe(grid[20]), "120456789|--9");
}

bool IsPeer(int cell, int row, int col) {
    const int r = cell / 9;
    const int c = cell % 9;
    const bool same = r == row && c == col;
    return !same && (r == row || c == col || InBox(cell, 3 * (row / 3), 3 * (col / 3)));
}

TEST(PropagateCell, RemovesTheDigitFromExactlyTheTwentyPeers) {
    CandidateGrid grid;
    FixCell(grid[9 * 4 + 4], '7');
    PropagateCell(grid, 4, 4);

    int changed = 0;
    for (int i = 0; i < 81; ++i) {
        if (i == 9 * 4 + 4) {
            EXPECT_EQ(Describe(grid[i]), "000000700|FP7");
        } else if (IsPeer(i, 4, 4)) {
            EXPECT_EQ(Describe(grid[i]), "123456089|--9") << "cell " << i;
            ++changed;
        } else {
            EXPECT_EQ(Describe(grid[i]), NEW_CELL) << "cell " << i;
        }
    }
    EXPECT_EQ(changed, 20);
    EXPECT_EQ(CountFixedCells(grid), 1);
}

// A peer left with one candidate is settled, but its own digit is not passed on:
// that waits for the solver's sweep.
TEST(PropagateCell, SettlesAPeerWithoutPropagatingIt) {
    CandidateGrid grid;
    for (const char d : std::string("1245689")) {
        EliminateDigit(grid[1], d);  // (0,1) keeps 3 and 7
    }
    FixCell(grid[0], '7');
    PropagateCell(grid, 0, 0);

    EXPECT_EQ(Describe(grid[1]), "003000000|F-3");
    EXPECT_EQ(Describe(grid[2]), "123456089|--9");  // still has 3
    EXPECT_EQ(CountFixedCells(grid), 2);
}

TEST(PropagateCell, DoesNotNoticeTheSameDigitSettledTwice) {
    CandidateGrid grid;
    FixCell(grid[0], '5');
    FixCell(grid[8], '5');
    PropagateCell(grid, 0, 0);
    EXPECT_EQ(Describe(grid[8]), "000050000|F-5");
    EXPECT_EQ(Describe(grid[0]), "000050000|FP5");
}

TEST(CountFixedCells, CountsSettledCellsOnly) {
    CandidateGrid grid;
    EXPECT_EQ(CountFixedCells(grid), 0);
    EliminateDigit(grid[40], '1');
    EXPECT_EQ(CountFixedCells(grid), 0);
    for (const int i : {0, 17, 40, 80}) {
        FixCell(grid[i], '2');
    }
    EXPECT_EQ(CountFixedCells(grid), 4);
}

}  // namespace
