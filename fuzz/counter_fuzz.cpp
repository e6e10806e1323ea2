// Fuzz target: the exact solution counter. The first 81 bytes of the input
// (padded with '0') are a DigitGrid, taken as they stand and through
// LoadPuzzleText; the next two bytes pick a cell and a digit for the checks that
// change one cell. What CountSolutions promises, and what follows from it:
//   - the count lies between 0 and the limit, a limit below 1 gives 0, and a
//     larger limit only ever adds to it (counts under limits 1, 2 and 3 agree);
//   - a grid with a byte outside '0'-'9', or with givens that break a rule, has none;
//   - a puzzle the singles solver finishes has exactly one solution, and so has
//     that solution itself;
//   - taking a given away never loses a solution, adding one never gains one;
//   - where the plain backtracking count ends within its budget, it agrees,
//     whatever the number of givens;
//   - SolveAndCount gives what SolveGrid and CountSolutions give apart;
//   - the triad search's propagation reaches what its plain form reaches, from
//     the givens and from what is left of them with one digit of a cell taken
//     away.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/engine.h"
#include "engine/reference.h"
#include "engine/triad_search.h"
#include "fuzz/check.h"

namespace {

int Min(int a, int b) { return a < b ? a : b; }

// The plain count's budgets: placements for a grid of 30 givens or more, and
// for a sparser one, on which it mostly gives up (its placements grow fast as
// givens get fewer), so that the fuzzer keeps its pace.
constexpr std::int64_t PLAIN_PLACEMENTS = 50'000;
constexpr std::int64_t SPARSE_PLAIN_PLACEMENTS = 5'000;

// Both forms of the triad propagation from `cells`: both contradictions, or
// the same places.
void CheckPropagation(const std::array<std::uint16_t, 81>& cells) {
    std::array<std::uint16_t, 81> fast = cells;
    std::array<std::uint16_t, 81> plain = cells;
    const bool holds = triads::Propagate(fast);
    FUZZ_CHECK(holds == reference::PropagateTriads(plain));
    FUZZ_CHECK(!holds || fast == plain);
}

void CheckPropagations(const DigitGrid& grid, int cell, char digit) {
    std::array<std::uint16_t, 81> cells{};
    for (int i = 0; i < 81; ++i) {
        const bool given = grid[i] >= '1' && grid[i] <= '9';
        cells[i] = given ? static_cast<std::uint16_t>(1u << (grid[i] - '1')) : std::uint16_t{0x1FF};
    }
    CheckPropagation(cells);
    if (reference::PropagateTriads(cells)) {
        cells[cell] = static_cast<std::uint16_t>(cells[cell] & ~(1u << (digit - '1')));
        CheckPropagation(cells);
    }
}

void CheckCount(const DigitGrid& grid, int cell, char digit) {
    const int one = CountSolutions(grid, 1);
    const int two = CountSolutions(grid, 2);
    const int three = CountSolutions(grid, 3);
    FUZZ_CHECK(three >= 0 && three <= 3);
    FUZZ_CHECK(two == Min(three, 2));
    FUZZ_CHECK(one == Min(three, 1));
    FUZZ_CHECK(CountSolutions(grid, 0) == 0);
    FUZZ_CHECK(CountSolutions(grid, -1) == 0);

    DigitGrid both = grid;
    bool singlesFinish = false;
    FUZZ_CHECK(SolveAndCount(both, 3, singlesFinish) == three);
    DigitGrid alone = grid;
    FUZZ_CHECK(singlesFinish == SolveGrid(alone));
    FUZZ_CHECK(!GridsDiffer(both, alone));

    CheckPropagations(grid, cell, digit);
    if (!HoldsOnlyDigits(grid) || !fuzzcheck::GivensKeepTheRules(grid)) {
        FUZZ_CHECK(three == 0);
        return;
    }

    // The plain count is a naive backtracking search: quick on most grids with
    // many givens, but on a sparse grid, or one whose contradiction row-major
    // order meets only deep down, it may take hours. So it is held to a budget
    // of placements (tens of milliseconds here), so that no input can reach the
    // fuzzer's time-out; where it ends within it, sparse grids included, the
    // counts agree.
    const std::int64_t budget = fuzzcheck::CountGivens(grid) >= 30 ? PLAIN_PLACEMENTS : SPARSE_PLAIN_PLACEMENTS;
    const int plain = reference::CountSolutionsWithin(grid, 3, budget);
    FUZZ_CHECK(plain == -1 || plain == three);

    DigitGrid solved = grid;
    CandidateGrid work;
    if (SolveGrid(work, solved)) {
        FUZZ_CHECK(two == 1);
        FUZZ_CHECK(CountSolutions(solved, 2) == 1);
    }
    if (fuzzcheck::CountGivens(grid) == 81) {
        // A full grid that keeps the rules is its own one solution.
        FUZZ_CHECK(two == 1);
    }

    // One cell changed: a given taken away keeps every solution, a digit added
    // keeps only some.
    DigitGrid changed = grid;
    if (grid[cell] != '0') {
        changed[cell] = '0';
        FUZZ_CHECK(CountSolutions(changed, 3) >= three);
    } else if (three == 3) {
        changed[cell] = digit;
        FUZZ_CHECK(CountSolutions(changed, 3) <= three);
    } else {
        // Over all nine digits the solutions of the grid are shared out
        // exactly, and so none of them gains one.
        int total = 0;
        for (char d = '1'; d <= '9'; ++d) {
            changed[cell] = d;
            const int count = CountSolutions(changed, 3);
            FUZZ_CHECK(count <= three);
            total += count;
        }
        FUZZ_CHECK(total == three);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    char text[81];
    std::memset(text, '0', sizeof text);
    std::memcpy(text, data, size < sizeof text ? size : sizeof text);
    const int cell = size > 81 ? data[81] % 81 : 0;
    const char digit = static_cast<char>('1' + (size > 82 ? data[82] % 9 : 0));

    DigitGrid raw{};
    std::memcpy(raw.data(), text, sizeof text);
    CheckCount(raw, cell, digit);
    DigitGrid loaded{};
    LoadPuzzleText(loaded, text);
    if (GridsDiffer(loaded, raw)) {
        CheckCount(loaded, cell, digit);
    }
    return 0;
}
