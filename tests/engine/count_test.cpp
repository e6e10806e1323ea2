// The exact solution counter, in its fast and plain forms: grids whose number of
// solutions is known, the limit, broken givens, and the two forms held to the
// same counts on puzzles cut and changed from the bank.
#include <bit>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/counter_branching.h"
#include "engine/counter_entry.h"
#include "engine/counter_guesses.h"
#include "engine/counter_propagation.h"
#include "engine/engine.h"
#include "engine/reference.h"
#include "engine/singles_board.h"
#include "game/puzzle_bank.h"
#include "slow_grids.h"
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
};

// The grids that once took a counter long (slow_grids.h): both forms where the
// plain one is quick on them, the fast one alone elsewhere.
std::vector<CountCase> SlowCases(bool plainIsQuick) {
    std::vector<CountCase> cases;
    for (const slowgrids::SlowGrid& g : slowgrids::ALL) {
        if (g.plainIsQuick == plainIsQuick) {
            cases.push_back({g.name, g.grid, 2, g.solutions});
        }
    }
    return cases;
}

std::string SlowGrid(std::string_view name) {
    for (const slowgrids::SlowGrid& g : slowgrids::ALL) {
        if (name == g.name) {
            return g.grid;
        }
    }
    return {};
}

const std::string DEEP_FOR_THE_PLAIN_FORM = SlowGrid("ManyGivensDeepForThePlainForm");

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
    SlowOnce, CountSolutionsTest,
    testing::Combine(testing::Values(FAST_COUNT, PLAIN_COUNT), testing::ValuesIn(SlowCases(true))),
    [](const testing::TestParamInfo<std::tuple<CounterForm, CountCase>>& test) {
        return std::string(std::get<0>(test.param).name) + "_" + std::get<1>(test.param).name;
    });

INSTANTIATE_TEST_SUITE_P(
    Slow, CountSolutionsTest,
    testing::Combine(testing::Values(FAST_COUNT), testing::ValuesIn(SlowCases(false))),
    [](const testing::TestParamInfo<std::tuple<CounterForm, CountCase>>& test) {
        return std::string(std::get<0>(test.param).name) + "_" + std::get<1>(test.param).name;
    });

// The sparse grids that take the counter's later steps: each verdict proved by
// the plain count, and the fast count the same.
class SearchStepsTest : public testing::TestWithParam<slowgrids::SlowGrid> {};

TEST_P(SearchStepsTest, EndsWithThePlainCount) {
    const slowgrids::SlowGrid& g = GetParam();
    DigitGrid grid{};
    LoadPuzzleText(grid, g.grid);
    EXPECT_EQ(reference::CountSolutions(grid, 2), g.solutions);
    EXPECT_EQ(CountSolutions(grid, 2), g.solutions);
}

INSTANTIATE_TEST_SUITE_P(Steps, SearchStepsTest, testing::ValuesIn(slowgrids::STEPS),
                         [](const testing::TestParamInfo<slowgrids::SlowGrid>& test) { return test.param.name; });

// With the guesses and the search's budgets cut down, a count goes through
// every step of the search (the triad search cut short, the quick and careful
// searches cut short, the dives, the probing, the turns and the second
// probing) on grids that the full budgets end early: each step must keep the
// count exact, whatever the step that ends it. The grids: the ones above, the slow grids whose plain count is
// quick, and bank puzzles with givens taken away (unique, or several solutions)
// or changed (mostly none).
TEST(CountSolutions, EveryStepOfTheSearchKeepsTheCount) {
    struct Cut {
        const char* name;
        int guesses;
        counter::Budgets budgets;
    };
    const Cut cuts[] = {
        // Nothing but the probing and the turns (dives of one guess).
        {"Turns", 0, {.triads = 0, .quick = 1, .firstCareful = 1, .weighted = 0, .dives = 0, .diveGuesses = 1, .quickMore = 0, .probeTrialsPerDive = 1}},
        // A few nodes of each, and the dives long enough to find solutions.
        {"Dives", 2, {.triads = 0, .quick = 2, .firstCareful = 2, .weighted = 1, .dives = 40, .diveGuesses = 8, .quickMore = 2, .probeTrialsPerDive = 3}},
        {"Small", 4, {.triads = 0, .quick = 4, .firstCareful = 3, .weighted = 2, .dives = 1, .diveGuesses = 2, .quickMore = 8, .probeTrialsPerDive = 5}},
        // The triad search cut short, on roots however loosely held, and the
        // searches after it begun from its root.
        {"TriadsThenTurns", 0, {.triads = 2, .triadPlaces = 729, .quick = 1, .firstCareful = 1, .weighted = 0, .dives = 0, .diveGuesses = 1, .quickMore = 0, .probeTrialsPerDive = 1}},
        {"TriadsThenSmall", 0, {.triads = 9, .triadPlaces = 729, .quick = 4, .firstCareful = 3, .weighted = 2, .dives = 1, .diveGuesses = 2, .quickMore = 8, .probeTrialsPerDive = 5}},
        // Budgets that would stall a search are taken as the least that does not.
        {"None", 0, {.triads = 0, .quick = 0, .firstCareful = 0, .weighted = 0, .dives = 0, .diveGuesses = 0, .quickMore = 0, .probeTrialsPerDive = 0}},
    };
    std::vector<std::pair<std::string, int>> grids;
    for (const slowgrids::SlowGrid& g : slowgrids::STEPS) {
        grids.emplace_back(g.grid, g.solutions);
    }
    for (const slowgrids::SlowGrid& g : slowgrids::ALL) {
        if (g.plainIsQuick) {
            grids.emplace_back(g.grid, g.solutions);
        }
    }
    std::uint32_t seed = 4711u;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int index = 0; index < PUZZLE_BANK_SIZE; index += 3) {
        DigitGrid puzzle{};
        LoadPuzzleText(puzzle, PUZZLE_BANK[index]);
        for (int variant = 0; variant < 3; ++variant) {
            DigitGrid grid = puzzle;
            for (int taken = 0; taken < 3 + 2 * variant;) {
                const int i = static_cast<int>(next() % 81);
                taken += grid[i] != '0';
                grid[i] = '0';
            }
            if (variant == 2) {
                const int i = static_cast<int>(next() % 81);
                grid[i] = static_cast<char>('1' + next() % 9);
            }
            grids.emplace_back(Text(grid), reference::CountSolutions(grid, 2));
        }
    }
    for (const Cut& cut : cuts) {
        for (const auto& [text, expected] : grids) {
            DigitGrid grid{};
            LoadPuzzleText(grid, text.c_str());
            for (const int limit : {1, 2}) {
                EXPECT_EQ(counter::CountSolutionsWith(grid, limit, cut.guesses, cut.budgets), std::min(expected, limit))
                    << cut.name << " " << text << " limit " << limit;
            }
        }
    }
}

// The search's node for the givens of `text`, propagated; `consistent` tells
// whether the propagation found no contradiction.
counter::Node PropagatedNode(const std::string& text, bool& consistent) {
    DigitGrid grid{};
    LoadPuzzleText(grid, text.c_str());
    singles::Board board;
    EXPECT_TRUE(singles::Start(board, grid));
    counter::Node node = counter::NodeOf(board);
    consistent = counter::Propagate(node);
    return node;
}

counter::Node PropagatedNode(const std::string& text) {
    bool consistent = false;
    const counter::Node node = PropagatedNode(text, consistent);
    EXPECT_TRUE(consistent) << text;
    return node;
}

// The cell a choice branches on, as an index of a grid, and its digits.
std::string Branch(const counter::Choice* choices, int count) {
    std::string branch = std::to_string(27 * (choices[0].index / 9) + std::countr_zero(choices[0].cell)) + ":";
    for (int k = 0; k < count; ++k) {
        branch += static_cast<char>('1' + choices[k].index % 9);
    }
    return branch;
}

// The weighted choice: with no contradiction met, the quick choice; with
// contradictions met in a unit, the cell of two or three digits with the most of
// them per way; where no open cell has two or three digits, the quick choice.
TEST(ChooseWeighted, TakesTheCellWithTheMostContradictionsPerWay) {
    counter::Choice quick[9];
    counter::Choice weighted[9];
    const counter::Weights none{};
    int compared = 0;
    for (const slowgrids::SlowGrid& g : slowgrids::ALL) {
        bool consistent = false;
        const counter::Node node = PropagatedNode(g.grid, consistent);
        if (!consistent || counter::Solved(node)) {
            continue;
        }
        ++compared;
        const int q = counter::ChooseQuickly(node, quick);
        const int w = counter::ChooseWeighted(node, none, weighted);
        EXPECT_EQ(Branch(weighted, w), Branch(quick, q)) << g.name;
    }
    EXPECT_GE(compared, 8);
    // FOUR_SOLUTIONS: two rectangles of 4s and 8s, cells 16, 17, 70, 71 and 31,
    // 33, 40, 42, each with those two digits. The quick choice takes cell 16;
    // contradictions met in row 4 (cells 27-35) take the weighted choice to 31,
    // the first of them there; more met in column 7 (16, 33, 42, 70: index 6)
    // take it to 33, which is in both.
    const counter::Node node = PropagatedNode(FOUR_SOLUTIONS);
    ASSERT_EQ(Branch(quick, counter::ChooseQuickly(node, quick)), "16:48");
    counter::Weights weights{};
    weights[3] = 5;  // row 4
    EXPECT_EQ(Branch(weighted, counter::ChooseWeighted(node, weights, weighted)), "31:48");
    weights[9 + 6] = 20;  // column 7
    EXPECT_EQ(Branch(weighted, counter::ChooseWeighted(node, weights, weighted)), "33:48");
    // The empty grid: every cell has nine digits.
    const counter::Node empty = PropagatedNode(EMPTY);
    weights.fill(3);
    EXPECT_EQ(Branch(weighted, counter::ChooseWeighted(empty, weights, weighted)), "0:123456789");
}

// The choice of a band's way. FOUR_SOLUTIONS: its second rectangle of 4s and
// 8s lies in rows 3 and 4 across boxes 4 and 5, the one band where a digit
// has two ways; 4 is the first such digit there (word 9 + 3), and its ways
// take cell 31 or cell 33 in row 3, each with one cell of row 4. TWO_SOLUTIONS:
// its one rectangle leaves each digit one way in each band, so the choice is
// the quick one; and so it is on the empty grid, a sparse node.
TEST(ChooseBandWay, TakesEachWayOfTheDigitWithTheFewestInTheBand) {
    counter::Choice ways[9];
    counter::Choice quick[9];
    const counter::Node four = PropagatedNode(FOUR_SOLUTIONS);
    ASSERT_EQ(counter::ChooseBandWay(four, ways), 2);
    bands::Word inRow3[2] = {};
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(ways[k].index, 9 + 3);
        EXPECT_NE(ways[k].cell & counter::WAY, 0u);
        const bands::Word kept = four.places[ways[k].index] & ways[k].cell;
        inRow3[k] = kept & bands::ROW;
        EXPECT_EQ(std::popcount(inRow3[k]), 1);
        EXPECT_EQ(std::popcount(kept & bands::ROW << 9), 1);
    }
    EXPECT_EQ(inRow3[0] | inRow3[1], bands::Word{1} << 4 | bands::Word{1} << 6);

    const counter::Node two = PropagatedNode(TWO_SOLUTIONS);
    const int q = counter::ChooseQuickly(two, quick);
    EXPECT_EQ(Branch(ways, counter::ChooseBandWay(two, ways)), Branch(quick, q));
    // A sparse node, where every digit has six ways in every band: a cell.
    // (A count of a root so sparse branches on cells all the way.)
    const counter::Node empty = PropagatedNode(EMPTY);
    EXPECT_EQ(Branch(ways, counter::ChooseBandWay(empty, ways)), "0:123456789");
}

// On hard unique puzzles, at the propagated root: the ways chosen are ways of
// one digit in one band (three cells of each row in one box, each row's box
// another), different from each other, each meeting the digit's places in each
// row, and exactly one of them keeps the solution's three cells of that digit
// in that band.
TEST(ChooseBandWay, SplitsTheSolutionsAmongTheWays) {
    const char* const hard[] = {
        "000014000030000200070000000000900030601000000000000080200000104000050600000708000",
        "000000000072060100005100082080001300400000000037090010000023800504009000000000790",
        "100000002090400050006000700050903000000070000000850040700000600030009080002000001",
        "020403700000000032000000004040200070800050000000001000500000900030900007001008600",
        "000000000072060100005007002080001300400000000230090010000023800504009000000010790",
    };
    for (const char* text : hard) {
        DigitGrid solution = Grid(text);
        ASSERT_EQ(CountSolutions(solution, 2), 1) << text;
        PuzzleRandom random(1);
        ASSERT_TRUE(counter::FillRandomSolution(solution, random)) << text;
        const counter::Node root = PropagatedNode(text);
        ASSERT_FALSE(counter::Solved(root)) << text;
        counter::Choice ways[9];
        const int count = counter::ChooseBandWay(root, ways);
        ASSERT_GE(count, 2) << text;
        const int index = ways[0].index;
        const int band = index / 9;
        const char digit = static_cast<char>('1' + index % 9);
        bands::Word own = 0;  // the solution's cells of the digit in the band
        for (int bit = 0; bit < 27; ++bit) {
            own |= bands::Word{solution[27 * band + bit] == digit} << bit;
        }
        int holding = 0;
        for (int k = 0; k < count; ++k) {
            EXPECT_EQ(ways[k].index, index) << text;
            bands::Word boxes = 0;
            for (int r = 0; r < 3; ++r) {
                const bands::Word row = ways[k].cell & bands::ROW << (9 * r);
                EXPECT_EQ(std::popcount(row), 3) << text;
                EXPECT_NE(root.places[index] & row, 0u) << text;
                boxes |= bands::Columns(row);
            }
            EXPECT_EQ(boxes, bands::ROW) << text;
            for (int j = 0; j < k; ++j) {
                EXPECT_NE(ways[k].cell, ways[j].cell) << text;
            }
            holding += (own & ~ways[k].cell) == 0 ? 1 : 0;
        }
        EXPECT_EQ(holding, 1) << text;
    }
}

// A solution with two digits that swap on a set of cells holding no given is
// one of several: the swap gives another. The set is closed under the swap: a
// row, column or box with one of its a's has one of its b's, and the other way.
TEST(OtherSolution, IsASwapOfTwoDigitsOnCellsWithoutAGiven) {
    const DigitGrid solution = Grid(SOLUTION_1);
    // The empty grid; and TWO_SOLUTIONS, whose four open cells are a rectangle
    // of 4s and 8s in two boxes.
    EXPECT_TRUE(counter::OtherSolution(Grid(EMPTY), solution));
    EXPECT_TRUE(counter::OtherSolution(Grid(TWO_SOLUTIONS), solution));
    // The solution as givens: every swap takes a given along.
    EXPECT_FALSE(counter::OtherSolution(solution, solution));
    // A unique puzzle: no swap can leave its givens.
    DigitGrid bank{};
    LoadPuzzleText(bank, PUZZLE_BANK[0]);
    DigitGrid bankSolution = bank;
    ASSERT_TRUE(SolveGrid(bankSolution));
    EXPECT_FALSE(counter::OtherSolution(bank, bankSolution));
}

// The random solution of a grid that the singles finish is that grid's one
// solution, taken from the root of the search.
TEST(FillRandomSolution, FinishesAGridTheSinglesFinish) {
    DigitGrid puzzle{};
    LoadPuzzleText(puzzle, PUZZLE_BANK[0]);
    DigitGrid expected = puzzle;
    ASSERT_TRUE(SolveGrid(expected));
    PuzzleRandom random(3);
    DigitGrid filled = puzzle;
    ASSERT_TRUE(counter::FillRandomSolution(filled, random));
    EXPECT_EQ(Text(filled), Text(expected));
}

// The plain count with a budget of placements gives up (-1) only when the search
// wants one more placement than it may make; otherwise it counts as the plain
// count does, also when the limit or the givens end it before any placement.
TEST(CountSolutionsWithin, GivesUpOnlyWhenThePlacementsRunOut) {
    struct Case {
        const char* name;
        std::string grid;
        int limit;
        std::int64_t placements;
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
