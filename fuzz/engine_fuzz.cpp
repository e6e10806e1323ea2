// Fuzz target: the singles solver. The first 81 bytes of the input (padded with
// '0' when shorter) are a DigitGrid, taken twice: as they stand (any byte at
// all) and through LoadPuzzleText (the game's way in). Each grid is solved by
// the fast SolveGrid, with and without a trace, and by reference::SolveGrid, and
// every promise of engine.h is checked:
//   - a grid with a byte outside '0'-'9' is refused at once, grid and work untouched;
//   - on failure the grid is exactly as it was;
//   - on success it is a complete, valid Sudoku that keeps every given, and
//     solving that solution again gives it back;
//   - both forms agree on the result, the grid, the per-pass counts and the
//     final work grid, cell by cell; the forms without a work grid give the same
//     result, grid and counts;
//   - the counts rise pass by pass, and the last pass settles nothing new.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/engine.h"
#include "engine/reference.h"
#include "fuzz/check.h"

namespace {

bool SameWork(const CandidateGrid& a, const CandidateGrid& b) {
    for (int i = 0; i < 81; ++i) {
        if (std::memcmp(a[i].m_candidates, b[i].m_candidates, 9) != 0 ||
            a[i].m_fixed != b[i].m_fixed || a[i].m_propagated != b[i].m_propagated ||
            a[i].m_value != b[i].m_value) {
            return false;
        }
    }
    return true;
}

bool SameTrace(const SolveTrace& a, const SolveTrace& b) {
    if (a.m_passes != b.m_passes) {
        return false;
    }
    for (int pass = 0; pass < a.m_passes; ++pass) {
        if (a.m_settled[pass] != b.m_settled[pass]) {
            return false;
        }
    }
    return true;
}

void CheckSolve(const DigitGrid& puzzle) {
    DigitGrid fastGrid = puzzle;
    DigitGrid plainGrid = puzzle;
    DigitGrid untracedGrid = puzzle;
    CandidateGrid fastWork;
    CandidateGrid plainWork;
    CandidateGrid untracedWork;
    SolveTrace fastTrace;
    SolveTrace plainTrace;
    // Stale counts must be reset by the solve.
    fastTrace.m_passes = 7;
    fastTrace.m_settled.fill(-1);
    const bool fast = SolveGrid(fastWork, fastGrid, fastTrace);
    const bool plain = reference::SolveGrid(plainWork, plainGrid, plainTrace);
    const bool untraced = SolveGrid(untracedWork, untracedGrid);
    DigitGrid bareGrid = puzzle;
    DigitGrid bareTracedGrid = puzzle;
    SolveTrace bareTrace;
    bareTrace.m_passes = 3;
    const bool bare = SolveGrid(bareGrid);
    const bool bareTraced = SolveGrid(bareTracedGrid, bareTrace);

    // The two forms, and the fast one with and without a trace, agree on everything.
    FUZZ_CHECK(fast == plain);
    FUZZ_CHECK(!GridsDiffer(fastGrid, plainGrid));
    FUZZ_CHECK(SameTrace(fastTrace, plainTrace));
    FUZZ_CHECK(SameWork(fastWork, plainWork));
    FUZZ_CHECK(untraced == fast);
    FUZZ_CHECK(!GridsDiffer(untracedGrid, fastGrid));
    FUZZ_CHECK(SameWork(untracedWork, fastWork));
    FUZZ_CHECK(bare == fast && bareTraced == fast);
    FUZZ_CHECK(!GridsDiffer(bareGrid, fastGrid) && !GridsDiffer(bareTracedGrid, fastGrid));
    FUZZ_CHECK(SameTrace(bareTrace, fastTrace));

    if (!HoldsOnlyDigits(puzzle)) {
        // Refused before anything is touched.
        FUZZ_CHECK(!fast);
        FUZZ_CHECK(fastTrace.m_passes == 0);
        FUZZ_CHECK(SameWork(fastWork, CandidateGrid{}));
        FUZZ_CHECK(!GridsDiffer(fastGrid, puzzle));
        return;
    }

    // The counts: strictly rising while passes settle more, then one pass that
    // settles nothing new ends the loop.
    const int passes = fastTrace.m_passes;
    FUZZ_CHECK(passes >= 1 && passes <= SolveTrace::CAPACITY);
    for (int pass = 0; pass < passes; ++pass) {
        const int settled = fastTrace.m_settled[pass];
        FUZZ_CHECK(settled >= 0 && settled <= 81);
        if (pass + 1 < passes) {
            FUZZ_CHECK(settled < fastTrace.m_settled[pass + 1] || pass + 2 == passes);
        }
    }
    FUZZ_CHECK(fastTrace.m_settled[passes - 1] == (passes == 1 ? 0 : fastTrace.m_settled[passes - 2]));
    FUZZ_CHECK(fastTrace.m_settled[0] >= fuzzcheck::CountGivens(puzzle));
    FUZZ_CHECK(CountFixedCells(fastWork) == fastTrace.m_settled[passes - 1]);

    if (!fast) {
        FUZZ_CHECK(!GridsDiffer(fastGrid, puzzle));
        // A complete, valid grid is always finished by the singles.
        FUZZ_CHECK(!fuzzcheck::IsSolvedGrid(puzzle));
        return;
    }

    FUZZ_CHECK(fuzzcheck::IsSolvedGrid(fastGrid));
    for (int i = 0; i < 81; ++i) {
        FUZZ_CHECK(puzzle[i] == '0' || fastGrid[i] == puzzle[i]);
    }
    FUZZ_CHECK(fastTrace.m_settled[passes - 1] == 81);
    FUZZ_CHECK(ValidateGrid(fastWork));
    FUZZ_CHECK(fuzzcheck::GivensKeepTheRules(puzzle));

    // The solution as a puzzle: solved at once, to itself.
    DigitGrid again = fastGrid;
    CandidateGrid againWork;
    FUZZ_CHECK(SolveGrid(againWork, again));
    FUZZ_CHECK(!GridsDiffer(again, fastGrid));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    char text[81];
    std::memset(text, '0', sizeof text);
    std::memcpy(text, data, size < sizeof text ? size : sizeof text);

    DigitGrid raw{};
    std::memcpy(raw.data(), text, sizeof text);
    CheckSolve(raw);

    // LoadPuzzleText: digits '1'-'9' kept in place, everything else empty.
    DigitGrid loaded;
    loaded.fill('x');
    LoadPuzzleText(loaded, text);
    for (int i = 0; i < 81; ++i) {
        const bool digit = text[i] >= '1' && text[i] <= '9';
        FUZZ_CHECK(loaded[i] == (digit ? text[i] : '0'));
    }
    if (GridsDiffer(loaded, raw)) {
        CheckSolve(loaded);
    }
    return 0;
}
