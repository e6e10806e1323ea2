// The puzzle bank as the engine sees it: 35 texts of exactly 81 characters, each
// with the number of givens it was entered with, in the characters LoadPuzzleText
// expects.
#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "game/puzzle_bank.h"

namespace {

static_assert(PUZZLE_BANK_SIZE == 35);

struct BankCase {
    int index;
    int givens;
};

// Names the case in failure messages.
void PrintTo(const BankCase& c, std::ostream* os) {
    *os << "puzzle " << c.index;
}

class PuzzleBankText : public testing::TestWithParam<BankCase> {};

TEST_P(PuzzleBankText, Has81CharactersAndItsGivens) {
    const char* text = PUZZLE_BANK[GetParam().index];
    ASSERT_NE(text, nullptr);
    // Look a little past the end so that a longer text shows up as one.
    EXPECT_EQ(strnlen(text, 100), 81u);
    const std::string cells(text, strnlen(text, 81));
    // Text 0 marks empty cells with '0', the others with '.'.
    const char empty = GetParam().index == 0 ? '0' : '.';
    int givens = 0;
    for (const char c : cells) {
        if (c >= '1' && c <= '9') {
            ++givens;
        } else {
            EXPECT_EQ(c, empty) << "in " << cells;
        }
    }
    EXPECT_EQ(givens, GetParam().givens) << cells;
}

// Index and number of givens of every puzzle, as the bank was entered.
INSTANTIATE_TEST_SUITE_P(
    Bank, PuzzleBankText,
    testing::Values(
        BankCase{0, 25}, BankCase{1, 36}, BankCase{2, 36}, BankCase{3, 36}, BankCase{4, 37},
        BankCase{5, 37}, BankCase{6, 36}, BankCase{7, 36}, BankCase{8, 36}, BankCase{9, 36},
        BankCase{10, 36}, BankCase{11, 32}, BankCase{12, 31}, BankCase{13, 30}, BankCase{14, 32},
        BankCase{15, 32}, BankCase{16, 31}, BankCase{17, 32}, BankCase{18, 30}, BankCase{19, 30},
        BankCase{20, 32}, BankCase{21, 28}, BankCase{22, 28}, BankCase{23, 26}, BankCase{24, 24},
        BankCase{25, 27}, BankCase{26, 28}, BankCase{27, 27}, BankCase{28, 26}, BankCase{29, 25},
        BankCase{30, 26}, BankCase{31, 26}, BankCase{32, 24}, BankCase{33, 26}, BankCase{34, 24}),
    [](const testing::TestParamInfo<BankCase>& test) {
        return "Puzzle" + std::to_string(test.param.index);
    });

}  // namespace
