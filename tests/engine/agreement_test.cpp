// The fast solver against the plain one: on every puzzle both must return the
// same result, leave the same DigitGrid, record the same per-pass counts and leave
// the work grid in the same state, cell by cell and field by field. The fast
// forms without a work grid must give the same result, grid and counts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/reference.h"
#include "engine/singles_board.h"
#include "engine/triad_search.h"
#include "game/puzzle_bank.h"
#include "test_grids.h"

namespace {

using testgrids::Counts;
using testgrids::Describe;
using testgrids::Text;

// Runs both forms on `puzzle` and reports every difference.
void ExpectSameSolve(const DigitGrid& puzzle) {
    DigitGrid fastGrid = puzzle;
    DigitGrid plainGrid = puzzle;
    CandidateGrid fastWork;
    CandidateGrid plainWork;
    SolveTrace fastTrace;
    SolveTrace plainTrace;
    const bool fastSolved = SolveGrid(fastWork, fastGrid, fastTrace);
    const bool plainSolved = reference::SolveGrid(plainWork, plainGrid, plainTrace);

    // The forms without a work grid, with and without a trace.
    DigitGrid bareGrid = puzzle;
    DigitGrid bareTracedGrid = puzzle;
    SolveTrace bareTrace;
    const bool bareSolved = SolveGrid(bareGrid);
    const bool bareTracedSolved = SolveGrid(bareTracedGrid, bareTrace);

    SCOPED_TRACE("puzzle " + Text(puzzle));
    EXPECT_EQ(fastSolved, plainSolved);
    EXPECT_EQ(Text(fastGrid), Text(plainGrid));
    EXPECT_EQ(Counts(fastTrace), Counts(plainTrace));
    EXPECT_EQ(bareSolved, plainSolved);
    EXPECT_EQ(bareTracedSolved, plainSolved);
    EXPECT_EQ(Text(bareGrid), Text(plainGrid));
    EXPECT_EQ(Text(bareTracedGrid), Text(plainGrid));
    EXPECT_EQ(Counts(bareTrace), Counts(plainTrace));
    for (int i = 0; i < 81; ++i) {
        EXPECT_EQ(Describe(fastWork[i]), Describe(plainWork[i])) << "work cell " << i;
    }
}

DigitGrid BankPuzzle(int index) {
    DigitGrid grid{};
    LoadPuzzleText(grid, PUZZLE_BANK[index]);
    return grid;
}

DigitGrid BankSolution(int index) {
    DigitGrid grid = BankPuzzle(index);
    CandidateGrid work;
    EXPECT_TRUE(reference::SolveGrid(work, grid));
    return grid;
}

TEST(FastAndPlainSolvers, AgreeOnEveryBankPuzzle) {
    for (int index = 0; index < PUZZLE_BANK_SIZE; ++index) {
        SCOPED_TRACE(testing::Message() << "bank puzzle " << index);
        ExpectSameSolve(BankPuzzle(index));
    }
}

TEST(FastAndPlainSolvers, AgreeOnPuzzlesThatFail) {
    const std::string solution(testgrids::SOLUTION_1);
    std::vector<std::string> puzzles = {
        std::string(81, '0'),
        "55" + std::string(79, '0'),
        std::string(testgrids::LATIN_SQUARE),
        std::string(testgrids::BEYOND_SINGLES),
        std::string(testgrids::TWO_SOLUTIONS),
        solution.substr(0, 80) + "x",
    };
    for (const std::string& text : puzzles) {
        DigitGrid grid{};
        for (int i = 0; i < 81; ++i) {
            grid[i] = text[i] == '.' ? '0' : text[i];
        }
        ExpectSameSolve(grid);
    }
}

// Puzzles without a solution where singles found in the same step clash (two
// cells of a row left with the same digit, say) and no row, column, box or cell
// runs out of places before the singles stop: the fast forms place them and
// must still find that there is none. From the benchmark's puzzles with a
// given changed.
TEST(FastAndPlainSolvers, AgreeWhenSinglesClashWithoutAnEmptyUnit) {
    const char* const puzzles[] = {
        "000009000000610000003005001060094002300700060001000000420000080008050020600000749",
        "000600009000029007000050040000060008001300270028500000004908000605400090000000400",
        "400000001098070000010003406840005007021000000009030000000008300007000002000010689",
        "100008050086020000000006000002060500000803000769054800070000000008000230200700904",
        "700090002060500030050008000000050086020000000900800000008600520000002074000010009",
    };
    for (const char* text : puzzles) {
        DigitGrid puzzle{};
        LoadPuzzleText(puzzle, text);
        ExpectSameSolve(puzzle);
        EXPECT_EQ(CountSolutions(puzzle, 2), 0) << text;
        EXPECT_EQ(reference::CountSolutions(puzzle, 2), 0) << text;
    }
}

// Every bank puzzle with each of its givens taken away in turn, and with each
// given replaced by the next digit up: puzzles that the singles still solve,
// puzzles they get stuck on part way, and puzzles whose givens contradict.
TEST(FastAndPlainSolvers, AgreeOnBankPuzzlesWithOneGivenChanged) {
    for (int index = 0; index < PUZZLE_BANK_SIZE; ++index) {
        const DigitGrid puzzle = BankPuzzle(index);
        for (int i = 0; i < 81; ++i) {
            if (puzzle[i] == '0') {
                continue;
            }
            DigitGrid removed = puzzle;
            removed[i] = '0';
            ExpectSameSolve(removed);
            DigitGrid changed = puzzle;
            changed[i] = puzzle[i] == '9' ? '1' : static_cast<char>(puzzle[i] + 1);
            ExpectSameSolve(changed);
        }
    }
}

// Puzzles cut from the bank's solutions by a fixed pseudo-random sequence, from
// 17 to 45 givens: mostly partial solves that stop at different depths.
TEST(FastAndPlainSolvers, AgreeOnPuzzlesCutFromBankSolutions) {
    std::uint32_t seed = 20240601u;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;  // a fixed LCG: the same puzzles on every run
        return seed >> 8;
    };
    for (int index = 0; index < PUZZLE_BANK_SIZE; ++index) {
        const DigitGrid solution = BankSolution(index);
        for (int cut = 0; cut < 20; ++cut) {
            const int givens = 17 + static_cast<int>(next() % 29);
            DigitGrid puzzle{};
            puzzle.fill('0');
            for (int placed = 0; placed < givens;) {
                const int i = static_cast<int>(next() % 81);
                if (puzzle[i] == '0') {
                    puzzle[i] = solution[i];
                    ++placed;
                }
            }
            ExpectSameSolve(puzzle);
        }
    }
}

// The tests run again with TESRA_SIMD naming each narrower form of the singles
// on bit boards that this machine has (tests/engine/CMakeLists.txt): the form
// asked for must then run, or the widest below it that the processor has, so
// that every form is run; without it, the widest form runs. The portable form
// runs on every machine. The counter's triad search takes the same form.
TEST(FastAndPlainSolvers, TakeTheFormAskedFor) {
    const char* choice = std::getenv("TESRA_SIMD");
    const std::string asked = choice == nullptr ? "" : choice;
    std::string expected = "portable";
#if defined(__x86_64__)
    const bool avx2 = __builtin_cpu_supports("avx2");
    const bool avx512 = avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
                        __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq");
    if (asked != "portable") {
        expected = avx512 && asked != "avx2" && asked != "sse2" ? "avx512" : avx2 && asked != "sse2" ? "avx2" : "sse2";
    }
#elif defined(__aarch64__)
    if (asked != "portable") {
        expected = "neon";
    }
#endif
    EXPECT_EQ(singles::RoundsForm(), expected) << "TESRA_SIMD=" << asked;
    EXPECT_EQ(triads::Form(), expected) << "TESRA_SIMD=" << asked;
}

}  // namespace
