// The puzzle generator: every puzzle of a few seeds meets the four promises
// (exactly one solution, finished by the singles, minimal, symmetric when asked),
// judged by the plain singles solver and the counter; the random numbers and the
// first puzzles of a seed are pinned, so that any change of generator shows; and
// the top rows and left columns that keep a run's solutions apart are checked
// over their whole range.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/generator.h"
#include "engine/reference.h"
#include "test_grids.h"

namespace {

using testgrids::Text;

bool PlainSinglesFinish(const DigitGrid& puzzle, DigitGrid* solution = nullptr) {
    DigitGrid grid = puzzle;
    CandidateGrid work;
    const bool solved = reference::SolveGrid(work, grid);
    if (solution != nullptr) {
        *solution = grid;
    }
    return solved;
}

struct PropertyCase {
    std::uint64_t seed;
    bool symmetric;
};

void PrintTo(const PropertyCase& c, std::ostream* os) {
    *os << "seed " << c.seed << (c.symmetric ? " symmetric" : "");
}

class GeneratedPuzzles : public testing::TestWithParam<PropertyCase> {};

TEST_P(GeneratedPuzzles, AreUniqueSolvedBySinglesMinimalAndAllDifferent) {
    const PropertyCase& c = GetParam();
    PuzzleGenerator generator(c.seed, c.symmetric);
    std::set<std::string> seen;
    for (int n = 0; n < 40; ++n) {
        DigitGrid puzzle{};
        generator.Next(puzzle);
        const std::string text = Text(puzzle);
        SCOPED_TRACE("puzzle " + std::to_string(n) + " " + text);
        EXPECT_TRUE(seen.insert(text).second) << "made twice";

        for (const char cell : puzzle) {
            ASSERT_TRUE(cell >= '0' && cell <= '9');
        }
        EXPECT_EQ(CountSolutions(puzzle, 2), 1);
        DigitGrid solution{};
        ASSERT_TRUE(PlainSinglesFinish(puzzle, &solution));
        EXPECT_TRUE(testgrids::IsSolvedGrid(solution));

        // Minimal: without any one given (any symmetric pair), the singles stall.
        for (int i = 0; i < 81; ++i) {
            const int mirror = 80 - i;
            if (c.symmetric) {
                EXPECT_EQ(puzzle[i] == '0', puzzle[mirror] == '0') << "cells " << i << " and " << mirror;
            }
            if (puzzle[i] == '0' || (c.symmetric && mirror < i)) {
                continue;
            }
            DigitGrid fewer = puzzle;
            fewer[i] = '0';
            if (c.symmetric) {
                fewer[mirror] = '0';
            }
            EXPECT_FALSE(PlainSinglesFinish(fewer)) << "given " << i << " is not needed";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedPuzzles,
                         testing::Values(PropertyCase{0, false}, PropertyCase{1, false},
                                         PropertyCase{20251217, false}, PropertyCase{0, true},
                                         PropertyCase{7, true},
                                         PropertyCase{UINT64_MAX, true}));

// The numbers behind a seed, and so every puzzle, must be the same on every
// machine and build: these are xoshiro256** seeded through SplitMix64.
TEST(PuzzleRandom, GivesTheSameNumbersForASeed) {
    PuzzleRandom random(0);
    const std::vector<std::uint64_t> expected = {
        0x99EC5F36CB75F2B4ull, 0xBF6E1F784956452Aull, 0x1A5F849D4933E6E0ull, 0x6AA594F1262D2D2Cull};
    std::vector<std::uint64_t> drawn;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        drawn.push_back(random.Next());
    }
    EXPECT_EQ(drawn, expected);
}

// Below stays below its bound and reaches every number under it, a bound of 1
// included, and one that rejects many draws (just over half of 2^64).
TEST(PuzzleRandom, BelowCoversItsRange) {
    PuzzleRandom random(99);
    for (const std::uint64_t bound : {1ull, 2ull, 7ull, 81ull}) {
        std::vector<int> hits(bound, 0);
        for (int n = 0; n < 2000; ++n) {
            const std::uint64_t value = random.Below(bound);
            ASSERT_LT(value, bound);
            ++hits[value];
        }
        for (std::uint64_t v = 0; v < bound; ++v) {
            EXPECT_GT(hits[v], 0) << v << " never drawn below " << bound;
        }
    }
    const std::uint64_t big = (1ull << 63) + 1;
    for (int n = 0; n < 100; ++n) {
        EXPECT_LT(random.Below(big), big);
    }
}

// A shuffle is a permutation, every order of three items comes about equally
// often (a draw below i rather than i + 1, say, would never leave the last
// item in place), and fewer than two items draw nothing.
TEST(PuzzleRandom, ShuffleDrawsEveryOrderAlike) {
    PuzzleRandom random(7);
    std::map<std::string, int> orders;
    for (int n = 0; n < 6000; ++n) {
        char items[] = {'a', 'b', 'c'};
        random.Shuffle(items, 3);
        ++orders[std::string(items, 3)];
    }
    EXPECT_EQ(orders.size(), 6u);
    for (const auto& [order, times] : orders) {
        EXPECT_GT(times, 850) << order;
        EXPECT_LT(times, 1150) << order;
    }

    std::vector<int> cells(81);
    for (int i = 0; i < 81; ++i) {
        cells[i] = i;
    }
    std::vector<int> shuffled = cells;
    random.Shuffle(shuffled.data(), 81);
    EXPECT_NE(shuffled, cells);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, cells);

    PuzzleRandom same(11);
    PuzzleRandom shuffling(11);
    int one = 5;
    shuffling.Shuffle(&one, 1);
    shuffling.Shuffle(&one, 0);
    EXPECT_EQ(one, 5);
    EXPECT_EQ(shuffling.Next(), same.Next());
}

// The first puzzles of seed 42, with and without symmetry. A change here means
// that the same command now makes other puzzles: only ever on purpose.
TEST(PuzzleGenerator, MakesThePinnedPuzzlesOfASeed) {
    const std::vector<std::string> plain = {
        "000090000700000184010000650001370000000000400580400027008600000003700200640030005",
        "000050000800640000014970020090000500100000740000000086720800005008003091009000000",
        "070000000082050400000003190740001009930000000010030070800000050000210030600080001",
    };
    const std::vector<std::string> symmetric = {
        "800090700000060080014007059001002000237000491000400300170600940050040000002030005",
        "900052800030600000004000600000007032180000049270400000001000300000003090009510008",
        "179000000080100400500070092008500020006000800010008600820090006007006030000000241",
    };
    // And the 300th of each: the exact search's order of branching shapes every
    // solution grid, but a change of it may show only some puzzles on.
    const std::string plain300 = "050000127401000060000007005009006032000005009300020750600000070290000006000304000";
    const std::string symmetric300 = "006003020401500060030010005049100000020000040000009750600090070090008306010300200";
    for (const bool isSymmetric : {false, true}) {
        PuzzleGenerator generator(42, isSymmetric);
        std::vector<std::string> made;
        DigitGrid puzzle{};
        for (int n = 0; n < 300; ++n) {
            generator.Next(puzzle);
            if (n < 3) {
                made.push_back(Text(puzzle));
            }
        }
        EXPECT_EQ(made, isSymmetric ? symmetric : plain);
        EXPECT_EQ(Text(puzzle), isSymmetric ? symmetric300 : plain300);
    }
}

// Make gives puzzle k of the run whatever was made before, so that threads can
// share the work: backwards, and with a generator that never called Next.
TEST(PuzzleGenerator, MakesPuzzleKInAnyOrder) {
    for (const bool isSymmetric : {false, true}) {
        PuzzleGenerator sequence(7, isSymmetric);
        std::vector<std::string> inTurn;
        for (int k = 0; k < 40; ++k) {
            DigitGrid puzzle{};
            sequence.Next(puzzle);
            inTurn.push_back(Text(puzzle));
        }
        const PuzzleGenerator shared(7, isSymmetric);
        for (int k = 39; k >= 0; --k) {
            DigitGrid puzzle{};
            shared.Make(static_cast<std::uint64_t>(k), puzzle);
            EXPECT_EQ(Text(puzzle), inTurn[static_cast<std::size_t>(k)]) << "puzzle " << k;
        }
    }
}

// Puzzles k and k' of a run come from solution grids that differ in the top row
// or the left column. Row numbers run through the orders of the nine digits in
// lexicographic order; the 21,600 column numbers under a row give 21,600
// different columns, each a valid start that the exact search can complete.
TEST(PuzzleGenerator, TopRowsAndLeftColumnsAreAllDifferentAndComplete) {
    constexpr std::uint64_t ROWS = 362'880;
    std::string previous;
    for (std::uint64_t row = 0; row < ROWS; ++row) {
        DigitGrid grid{};
        grid.fill('0');
        generation::WriteTopRowAndLeftColumn(row, grid);
        const std::string top(grid.begin(), grid.begin() + 9);
        ASSERT_GT(top, previous) << "row " << row;
        previous = top;
    }
    EXPECT_EQ(previous, "987654321");

    std::set<std::string> columns;
    for (std::uint64_t column = 0; column < PuzzleGenerator::MAX_PUZZLES / ROWS; ++column) {
        DigitGrid grid{};
        grid.fill('0');
        // Row 0 of every block of numbers is 123456789; any other top row is the
        // same up to renaming the digits.
        generation::WriteTopRowAndLeftColumn(column * ROWS, grid);
        ASSERT_EQ(std::string(grid.begin(), grid.begin() + 9), "123456789");
        std::string left;
        for (int r = 0; r < 9; ++r) {
            left += grid[9 * r];
        }
        columns.insert(left);
        ASSERT_EQ(CountSolutions(grid, 1), 1) << "column " << column << ": " << left;
    }
    EXPECT_EQ(columns.size(), PuzzleGenerator::MAX_PUZZLES / ROWS);
}

}  // namespace
