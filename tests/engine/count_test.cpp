// The exact solution counter, in its fast and plain forms: grids whose number of
// solutions is known, the limit, broken givens, and the two forms held to the
// same counts on puzzles cut and changed from the bank.
#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/reference.h"
#include "game/puzzle_bank.h"
#include "test_grids.h"

namespace {

using testgrids::Grid;
using testgrids::Text;

struct CounterForm {
    const char* name;
    int (*count)(const DigitGrid&, int);
};

void PrintTo(const CounterForm& form, std::ostream* os) {
    *os << form.name;
}

const CounterForm FAST_COUNT{"Fast", &::CountSolutions};
const CounterForm PLAIN_COUNT{"Plain", &reference::CountSolutions};

struct CountCase {
    const char* name;
    std::string grid;  // 81 characters; not read through Grid() when it holds a stray byte
    int limit;
    int expected;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string EMPTY(81, '0');
const std::string SOLUTION_1(testgrids::SOLUTION_1);
const std::string TWO_SOLUTIONS(testgrids::TWO_SOLUTIONS);
// TWO_SOLUTIONS less a second rectangle, (3,4)=4 (3,6)=8 (4,4)=8 (4,6)=4, in one
// band across two stacks: the two rectangles swap apart, four solutions.
const std::string FOUR_SOLUTIONS =
    "789415623521376900436298157215907036397602015864531279148763592653129700972854361";
// No two givens clash, yet the top row's last cell can only be 9, and the 9 below
// it in the same column and box rules that out.
const std::string NO_SOLUTION = "123456780" "000000009" + std::string(63, '0');

const CountCase COUNT_CASES[] = {
    {"BankPuzzle0", PUZZLE_BANK[0], 2, 1},
    {"BankPuzzle24", PUZZLE_BANK[24], 2, 1},
    {"UniqueButBeyondSingles", std::string(testgrids::BEYOND_SINGLES), 2, 1},
    {"FullSolution", SOLUTION_1, 2, 1},
    {"TwoSolutions", TWO_SOLUTIONS, 2, 2},
    {"TwoSolutionsCountedInFull", TWO_SOLUTIONS, 10, 2},
    {"FourSolutionsCountedInFull", FOUR_SOLUTIONS, 10, 4},
    {"FourSolutionsStopAtTheLimit", FOUR_SOLUTIONS, 3, 3},
    {"LimitOne", FOUR_SOLUTIONS, 1, 1},
    {"LimitZero", SOLUTION_1, 0, 0},
    {"NegativeLimit", SOLUTION_1, -5, 0},
    {"EmptyGridHasSeveral", EMPTY, 2, 2},
    {"NoSolutionWithoutAClash", NO_SOLUTION, 2, 0},
    {"SameDigitTwiceInARow", "55" + std::string(79, '0'), 2, 0},
    {"SameDigitTwiceInAColumn", "5" + std::string(8, '0') + "5" + std::string(71, '0'), 2, 0},
    {"SameDigitTwiceInABox", "5" + std::string(9, '0') + "5" + std::string(70, '0'), 2, 0},
    {"FullGridBreakingTheBoxes", std::string(testgrids::LATIN_SQUARE), 2, 0},
    {"StrayCharacter", SOLUTION_1.substr(0, 80) + "x", 2, 0},
    {"StrayCharacterInAnEmptyGrid", std::string(40, '0') + ":" + std::string(40, '0'), 2, 0},
    // Sparse grids that searches without locked candidates, or without a choice
    // of branches that follows the contradictions, took seconds over: the first
    // in counting, the others found by searching for slow grids.
    {"SparseSeveral13Givens", "100000000000000000030000070908000000070000000000000002001000050007430000400007000", 2, 2},
    {"SparseSeveralRowsEmpty", "000050002002180000090000003000000000000000000000000000000509000000000300013800250", 2, 2},
    {"SparseSeveralThrashing", "000710000070900100500000900000000010002000000000005720000002000100000003000000002", 2, 2},
    {"SparseSeveralFewGivens", "004200000000008004010700000000000000000000841700000000000080200800000000020100000", 2, 2},
    {"SparseSeveralScattered", "003090000000000007000000003000000008000708000000000090000000002007001000000000800", 2, 2},
    {"SparseSeveralCorners", "000000000410000800000020030000000060060100205000000000020050300630000001000000480", 2, 2},
};

// Grids that the plain backtracking needs too long for, so only the fast form is
// held to the verdict here: one sparse grid with several solutions (the plain
// form finds two in half a minute) and two without a solution whose
// contradiction lies deep (the plain form needs hours; an earlier counter took
// seconds); and one of 31 givens without a solution, found by the counter's fuzz
// target, that the plain form refutes only after more than a million placements
// (seconds under the sanitizers).
const std::string DEEP_FOR_THE_PLAIN_FORM =
    "789415623000000000000000000000000000000000000021376900430000000005129700972854361";

const CountCase BEYOND_THE_PLAIN_FORM[] = {
    {"SparseSeveralCentre", "000000000000000000000000000000000000000279000508000400000000007000000002600507003", 2, 2},
    {"OneGivenAddedToASparseGrid", "000000000000000000030000070908000000070000000000000002001000050007430000403007000", 2, 0},
    {"FoundBySearchingForSlowGrids", "000400000000000000004010090010060000000080009800000005100000000000078901000090870", 2, 0},
    {"ManyGivensDeepForThePlainForm", DEEP_FOR_THE_PLAIN_FORM, 2, 0},
    // Found by the counter's fuzz target: 2, 4 and 9 are each confined to the two
    // open cells of column 4 in the bottom middle box, which the rules of single
    // digits do not see; the careful search alone took most of a second.
    {"ThreeDigitsInTwoCells", "080200000000409000400000000200904000000000200000502000000050000000000000700000000", 2, 0},
};

class CountSolutionsTest : public testing::TestWithParam<std::tuple<CounterForm, CountCase>> {};

TEST_P(CountSolutionsTest, GivesTheKnownCount) {
    const auto& [form, c] = GetParam();
    ASSERT_EQ(c.grid.size(), 81u);
    DigitGrid grid{};
    for (int i = 0; i < 81; ++i) {
        grid[i] = c.grid[i] == '.' ? '0' : c.grid[i];
    }
    const DigitGrid before = grid;
    EXPECT_EQ(form.count(grid, c.limit), c.expected);
    EXPECT_EQ(Text(grid), Text(before));
}

INSTANTIATE_TEST_SUITE_P(
    Known, CountSolutionsTest,
    testing::Combine(testing::Values(FAST_COUNT, PLAIN_COUNT), testing::ValuesIn(COUNT_CASES)),
    [](const testing::TestParamInfo<std::tuple<CounterForm, CountCase>>& test) {
        return std::string(std::get<0>(test.param).name) + "_" + std::get<1>(test.param).name;
    });

INSTANTIATE_TEST_SUITE_P(
    Slow, CountSolutionsTest,
    testing::Combine(testing::Values(FAST_COUNT), testing::ValuesIn(BEYOND_THE_PLAIN_FORM)),
    [](const testing::TestParamInfo<std::tuple<CounterForm, CountCase>>& test) {
        return std::string(std::get<0>(test.param).name) + "_" + std::get<1>(test.param).name;
    });

// The plain count with a budget of placements gives up (-1) only when the search
// wants one more placement than it may make; otherwise it counts as the plain
// count does, also when the limit or the givens end it before any placement.
TEST(CountSolutionsWithin, GivesUpOnlyWhenThePlacementsRunOut) {
    struct Case {
        const char* name;
        std::string grid;
        int limit;
        long placements;
        int expected;
    };
    const Case cases[] = {
        {"a deep contradiction beyond the budget", DEEP_FOR_THE_PLAIN_FORM, 2, 100'000, -1},
        {"a few placements short", TWO_SOLUTIONS, 2, 1, -1},
        {"two solutions within the budget", TWO_SOLUTIONS, 2, 1'000, 2},
        {"the limit reached within the budget", EMPTY, 2, 100'000, 2},
        {"a full grid needs no placement", SOLUTION_1, 2, 0, 1},
        {"clashing givens need no placement", "55" + std::string(79, '0'), 2, 0, 0},
        {"a limit below one", EMPTY, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DigitGrid grid = Grid(c.grid);
        EXPECT_EQ(reference::CountSolutionsWithin(grid, c.limit, c.placements), c.expected);
        if (c.expected >= 0) {
            EXPECT_EQ(reference::CountSolutions(grid, c.limit), c.expected);
        }
    }
}

// A puzzle that the singles finish has exactly one solution, and the counter
// must agree on every bank puzzle.
TEST(CountSolutions, FindsOneSolutionForEveryBankPuzzle) {
    for (int index = 0; index < PUZZLE_BANK_SIZE; ++index) {
        DigitGrid grid{};
        LoadPuzzleText(grid, PUZZLE_BANK[index]);
        EXPECT_EQ(CountSolutions(grid, 2), 1) << "bank puzzle " << index;
    }
}

// The fast form against the plain one on bank puzzles with givens taken away
// (one to six of them, so that many have several solutions) and with one given
// changed to another digit (mostly none, through a clash or deeper); and
// SolveAndCount against the two calls it stands for.
TEST(CountSolutions, FastAndPlainFormsAgree) {
    std::uint32_t seed = 917u;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;  // a fixed LCG: the same puzzles on every run
        return seed >> 8;
    };
    int seen[3] = {0, 0, 0};
    for (int index = 0; index < PUZZLE_BANK_SIZE; ++index) {
        DigitGrid puzzle{};
        LoadPuzzleText(puzzle, PUZZLE_BANK[index]);
        for (int variant = 0; variant < 12; ++variant) {
            DigitGrid grid = puzzle;
            if (variant < 6) {
                for (int removed = 0; removed <= variant;) {
                    const int i = static_cast<int>(next() % 81);
                    if (grid[i] != '0') {
                        grid[i] = '0';
                        ++removed;
                    }
                }
            } else {
                for (;;) {
                    const int i = static_cast<int>(next() % 81);
                    if (grid[i] != '0') {
                        grid[i] = static_cast<char>('1' + (grid[i] - '1' + 1 + next() % 8) % 9);
                        break;
                    }
                }
            }
            const int fast = CountSolutions(grid, 2);
            EXPECT_EQ(fast, reference::CountSolutions(grid, 2)) << Text(grid);
            ++seen[fast];
            // Both at once: the count, and the singles' result and grid.
            DigitGrid both = grid;
            DigitGrid alone = grid;
            bool solved = false;
            EXPECT_EQ(SolveAndCount(both, 2, solved), fast) << Text(grid);
            EXPECT_EQ(solved, SolveGrid(alone)) << Text(grid);
            EXPECT_EQ(Text(both), Text(alone));
        }
    }
    // The variants reach every answer, so the agreement covers all three.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

}  // namespace
