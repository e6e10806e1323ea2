// Hidden singles in one row, column or box: which cell gets settled, in which
// order of digits, and when nothing may happen.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "test_grids.h"

namespace {

using testgrids::Describe;

const std::string NEW_CELL = "123456789|--0";

void EliminateExcept(CandidateGrid& grid, char digit, const std::vector<int>& cells,
                     const std::vector<int>& keep) {
    for (const int i : cells) {
        bool kept = false;
        for (const int k : keep) {
            kept = kept || k == i;
        }
        if (!kept) {
            EliminateDigit(grid[i], digit);
        }
    }
}

std::vector<int> RowOf(int row) {
    std::vector<int> cells;
    for (int c = 0; c < 9; ++c) {
        cells.push_back(9 * row + c);
    }
    return cells;
}

std::vector<int> ColumnOf(int col) {
    std::vector<int> cells;
    for (int r = 0; r < 9; ++r) {
        cells.push_back(9 * r + col);
    }
    return cells;
}

std::vector<int> BoxOf(int top, int left) {
    std::vector<int> cells;
    for (int k = 0; k < 9; ++k) {
        cells.push_back(9 * (top + k / 3) + left + k % 3);
    }
    return cells;
}

bool Contains(const std::vector<int>& cells, int cell) {
    for (const int i : cells) {
        if (i == cell) {
            return true;
        }
    }
    return false;
}

bool SharesAUnit(int a, int b) {
    return a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3);
}

struct UnitCase {
    const char* name;
    void (*find)(CandidateGrid&);
    std::vector<int> cells;  // the unit the finder should scan
    int target;              // the one cell of the unit left with '6'
};

// Names the case in failure messages.
void PrintTo(const UnitCase& c, std::ostream* os) {
    *os << c.name;
}

class HiddenSingleInUnit : public testing::TestWithParam<UnitCase> {};

// The target is settled on 6 and propagated at once; cells that share no unit
// with it and lie outside the scanned unit are untouched.
TEST_P(HiddenSingleInUnit, SettlesAndPropagatesTheOnlyPlace) {
    const UnitCase& c = GetParam();
    CandidateGrid grid;
    EliminateExcept(grid, '6', c.cells, {c.target});
    c.find(grid);

    EXPECT_EQ(Describe(grid[c.target]), "000006000|FP6");
    EXPECT_EQ(CountFixedCells(grid), 1);
    for (int i = 0; i < 81; ++i) {
        if (i == c.target) {
            continue;
        }
        if (SharesAUnit(i, c.target) || Contains(c.cells, i)) {
            EXPECT_EQ(Describe(grid[i]), "123450789|--9") << "cell " << i;
        } else {
            EXPECT_EQ(Describe(grid[i]), NEW_CELL) << "cell " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Units, HiddenSingleInUnit,
    testing::Values(
        UnitCase{"Row2", [](CandidateGrid& g) { FindHiddenSinglesInRow(g, 2); }, RowOf(2), 23},
        UnitCase{"Row8", [](CandidateGrid& g) { FindHiddenSinglesInRow(g, 8); }, RowOf(8), 72},
        UnitCase{"Column6", [](CandidateGrid& g) { FindHiddenSinglesInColumn(g, 6); },
                 ColumnOf(6), 69},
        UnitCase{"Column0", [](CandidateGrid& g) { FindHiddenSinglesInColumn(g, 0); },
                 ColumnOf(0), 0},
        // A box is named by any of its cells.
        UnitCase{"BoxNamedByMiddleRight", [](CandidateGrid& g) { FindHiddenSinglesInBox(g, 4, 5); },
                 BoxOf(3, 3), 48},
        UnitCase{"BoxNamedByBottomRight", [](CandidateGrid& g) { FindHiddenSinglesInBox(g, 8, 8); },
                 BoxOf(6, 6), 61}),
    [](const testing::TestParamInfo<UnitCase>& test) { return test.param.name; });

// (0,0) is the only place in row 0 for both 2 and 7: the lower digit is counted
// first and wins; 7 then has no place left and nothing more happens.
TEST(FindHiddenSingles, CountsDigitsInAscendingOrder) {
    CandidateGrid grid;
    EliminateExcept(grid, '2', RowOf(0), {0});
    EliminateExcept(grid, '7', RowOf(0), {0});
    FindHiddenSinglesInRow(grid, 0);
    EXPECT_EQ(Describe(grid[0]), "020000000|FP2");
    EXPECT_EQ(CountFixedCells(grid), 1);
}

// 2 fits only (0,0); 5 fits (0,0) and (0,3). Settling (0,0) on 2 takes its 5
// away before 5 is counted, so 5 lands on (0,3) in the same scan.
TEST(FindHiddenSingles, PlacesEachDigitBeforeCountingTheNext) {
    CandidateGrid grid;
    EliminateExcept(grid, '2', RowOf(0), {0});
    EliminateExcept(grid, '5', RowOf(0), {0, 3});
    FindHiddenSinglesInRow(grid, 0);
    EXPECT_EQ(Describe(grid[0]), "020000000|FP2");
    EXPECT_EQ(Describe(grid[3]), "000050000|FP5");
    EXPECT_EQ(CountFixedCells(grid), 2);
}

struct NoChangeCase {
    const char* name;
    void (*setUp)(CandidateGrid&);
};

// Names the case in failure messages.
void PrintTo(const NoChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class HiddenSinglesLeaveGridAlone : public testing::TestWithParam<NoChangeCase> {};

TEST_P(HiddenSinglesLeaveGridAlone, WhenNoOpenCellIsTheOnlyPlace) {
    CandidateGrid grid;
    GetParam().setUp(grid);
    const CandidateGrid before = grid;
    FindHiddenSinglesInRow(grid, 0);
    for (int i = 0; i < 81; ++i) {
        EXPECT_EQ(Describe(grid[i]), Describe(before[i])) << "cell " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Units, HiddenSinglesLeaveGridAlone,
    testing::Values(
        // A settled but unpropagated 4 still has 4 as a candidate elsewhere in the
        // row, so 4 counts nine places.
        NoChangeCase{"SettledDigitNotYetPropagated", [](CandidateGrid& g) { FixCell(g[0], '4'); }},
        // The one place for 4 is settled already: nothing to do, not even propagate.
        NoChangeCase{"OnlyPlaceIsSettled",
                     [](CandidateGrid& g) {
                         FixCell(g[0], '4');
                         EliminateExcept(g, '4', RowOf(0), {0});
                     }},
        NoChangeCase{"DigitHasNoPlace",
                     [](CandidateGrid& g) { EliminateExcept(g, '8', RowOf(0), {}); }},
        NoChangeCase{"DigitHasTwoPlaces",
                     [](CandidateGrid& g) { EliminateExcept(g, '8', RowOf(0), {2, 7}); }}),
    [](const testing::TestParamInfo<NoChangeCase>& test) { return test.param.name; });

}  // namespace
