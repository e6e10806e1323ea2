// Board grids: loading puzzle texts, the characters a grid may hold, comparing
// grids, counting wrong digits.
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/puzzle_bank.h"
#include "test_grids.h"

namespace {

using testgrids::Grid;
using testgrids::Text;

TEST(LoadPuzzleText, FirstBankTextLoadsCharacterForCharacter) {
    DigitGrid grid{};
    LoadPuzzleText(grid, PUZZLE_BANK[0]);
    EXPECT_EQ(Text(grid), PUZZLE_BANK[0]);
}

TEST(LoadPuzzleText, DotsBecomeEmptyCellsAndDigitsStay) {
    DigitGrid grid{};
    LoadPuzzleText(grid, PUZZLE_BANK[1]);
    EXPECT_EQ(Text(grid),
              "080410023500076940030000100210000830300602005064000079008000090053120004970054060");
}

// Only '1'-'9' are digits; everything else is an empty cell, so a grid never
// holds a character outside '0'-'9'.
TEST(LoadPuzzleText, AnyOtherCharacterBecomesAnEmptyCell) {
    std::string text(81, '9');
    text.replace(0, 8, "1.0 x\t/:");
    text[8] = '\0';
    DigitGrid grid{};
    LoadPuzzleText(grid, text.data());
    EXPECT_EQ(Text(grid), "100000000" + std::string(72, '9'));
}

// The text is read to exactly 81 characters and no terminator is looked for: a
// heap block of exactly 81 bytes lets the sanitizer build catch any over-read.
TEST(LoadPuzzleText, ReadsExactly81Characters) {
    const std::unique_ptr<char[]> text(new char[81]);
    for (int i = 0; i < 81; ++i) {
        text[i] = static_cast<char>('1' + i % 9);
    }
    DigitGrid grid{};
    LoadPuzzleText(grid, text.get());
    EXPECT_EQ(Text(grid), std::string(text.get(), 81));
}

// '0'-'9' in every cell, and nothing else: the characters on either side of
// the digits, a terminator and a byte above 127 each spoil a grid wherever they
// stand.
TEST(HoldsOnlyDigits, EveryCellMustBeADigitOrEmpty) {
    DigitGrid grid{};
    LoadPuzzleText(grid, PUZZLE_BANK[0]);
    EXPECT_TRUE(HoldsOnlyDigits(grid));
    grid.fill('0');
    EXPECT_TRUE(HoldsOnlyDigits(grid));
    grid.fill('9');
    EXPECT_TRUE(HoldsOnlyDigits(grid));
    for (const char stray : {'/', ':', '.', ' ', 'a', '\0', static_cast<char>(0x80), static_cast<char>(0xB9)}) {
        for (const int cell : {0, 40, 80}) {
            DigitGrid spoilt = grid;
            spoilt[cell] = stray;
            EXPECT_FALSE(HoldsOnlyDigits(spoilt)) << "character " << static_cast<int>(stray) << " in cell " << cell;
        }
    }
}

struct DifferCase {
    const char* name;
    std::string a;
    std::string b;
    bool differ;
};

// Names the case in failure messages.
void PrintTo(const DifferCase& c, std::ostream* os) {
    *os << c.name;
}

class GridsDifferTable : public testing::TestWithParam<DifferCase> {};

TEST_P(GridsDifferTable, AnswersTheSameBothWays) {
    const DifferCase& c = GetParam();
    EXPECT_EQ(GridsDiffer(Grid(c.a), Grid(c.b)), c.differ);
    EXPECT_EQ(GridsDiffer(Grid(c.b), Grid(c.a)), c.differ);
}

const std::string SOLUTION(testgrids::SOLUTION_1);

std::string WithCell(std::string grid, int index, char c) {
    grid[index] = c;
    return grid;
}

INSTANTIATE_TEST_SUITE_P(
    Grids, GridsDifferTable,
    testing::Values(
        DifferCase{"Identical", SOLUTION, SOLUTION, false},
        DifferCase{"BothEmpty", std::string(81, '0'), std::string(81, '0'), false},
        DifferCase{"LastCellOnly", SOLUTION, WithCell(SOLUTION, 80, '2'), true},
        DifferCase{"FirstCellOnly", SOLUTION, WithCell(SOLUTION, 0, '0'), true},
        DifferCase{"EmptyAgainstFull", std::string(81, '0'), SOLUTION, true}),
    [](const testing::TestParamInfo<DifferCase>& test) { return test.param.name; });

struct ErrorsCase {
    const char* name;
    std::string grid;
    std::string reference;
    int errors;
};

// Names the case in failure messages.
void PrintTo(const ErrorsCase& c, std::ostream* os) {
    *os << c.name;
}

class CountErrorsTable : public testing::TestWithParam<ErrorsCase> {};

TEST_P(CountErrorsTable, CountsFilledCellsThatDiffer) {
    const ErrorsCase& c = GetParam();
    EXPECT_EQ(CountErrors(Grid(c.grid), Grid(c.reference)), c.errors);
}

// SOLUTION with its first 32 cells kept, cells 5 and 20 changed, the rest empty:
// 30 right, 2 wrong, 49 empty.
std::string ThirtyRightTwoWrong() {
    std::string board = SOLUTION.substr(0, 32) + std::string(49, '0');
    board[5] = board[5] == '1' ? '2' : '1';
    board[20] = board[20] == '1' ? '2' : '1';
    return board;
}

// Every digit of SOLUTION moved up by one ('9' to '1'): wrong in all 81 cells.
std::string EveryDigitShifted() {
    std::string board = SOLUTION;
    for (char& c : board) {
        c = c == '9' ? '1' : static_cast<char>(c + 1);
    }
    return board;
}

INSTANTIATE_TEST_SUITE_P(
    Grids, CountErrorsTable,
    testing::Values(
        ErrorsCase{"EmptyBoardCountsNothing", std::string(81, '0'), SOLUTION, 0},
        ErrorsCase{"EqualBoardCountsNothing", SOLUTION, SOLUTION, 0},
        ErrorsCase{"TwoWrongAmongThirtyRight", ThirtyRightTwoWrong(), SOLUTION, 2},
        ErrorsCase{"FilledCellWhereReferenceIsEmpty", SOLUTION, std::string(81, '0'), 81},
        ErrorsCase{"EveryCellWrong", EveryDigitShifted(), SOLUTION, 81}),
    [](const testing::TestParamInfo<ErrorsCase>& test) { return test.param.name; });

}  // namespace
