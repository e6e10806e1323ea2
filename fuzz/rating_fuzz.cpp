// Fuzz target: the rating solver. The first 81 bytes of the input (padded with
// '0') are a DigitGrid, taken as they stand. What Rate promises:
//   - a grid with a byte outside '0'-'9' is refused, and nothing else is;
//   - each step places a digit its cell can still take, or removes candidates
//     the cell still has, and it never places a wrong digit nor removes the
//     solution's, where the puzzle has exactly one solution (the counter's);
//   - a puzzle it finishes has exactly one solution, and its grid is that
//     solution; one whose board breaks has none;
//   - the score is the steps' scores added up, the hardest technique the
//     hardest step's, and held to a ceiling it takes no step above it;
//   - it allocates nothing while it rates.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/engine.h"
#include "engine/rating.h"
#include "fuzz/allocations.h"
#include "fuzz/check.h"

namespace {


// Follows the steps on candidates of its own and checks each.
class Checker : public rating::StepObserver {
public:
    Checker(const DigitGrid& grid, const DigitGrid* solution, rating::Level ceiling)
        : m_solution(solution), m_ceiling(ceiling) {
        for (int cell = 0; cell < 81; ++cell) {
            m_candidates[cell] = grid[cell] == '0' ? 0x1FF : 0;
        }
        for (int cell = 0; cell < 81; ++cell) {
            if (grid[cell] != '0') {
                RemoveFromPeers(cell, grid[cell] - '0');
            }
        }
    }

    void OnStep(const rating::Step& step) override {
        const rating::TechniqueInfo& info = rating::Describe(step.technique);
        FUZZ_CHECK(info.level <= m_ceiling);
        score += info.score;
        if (step.technique > hardest) {
            hardest = step.technique;
        }
        ++steps;
        if (step.cell >= 0) {
            FUZZ_CHECK(step.digit >= 1 && step.digit <= 9);
            FUZZ_CHECK((m_candidates[step.cell] & Bit(step.digit)) != 0);
            FUZZ_CHECK(m_solution == nullptr || (*m_solution)[step.cell] - '0' == step.digit);
        }
        bool removes = false;
        for (int cell = 0; cell < 81; ++cell) {
            FUZZ_CHECK((step.removed[cell] & ~m_candidates[cell]) == 0);
            FUZZ_CHECK(m_solution == nullptr || (step.removed[cell] & Bit((*m_solution)[cell] - '0')) == 0);
            removes = removes || step.removed[cell] != 0;
        }
        FUZZ_CHECK(removes || step.cell >= 0);
        if (step.cell >= 0) {
            m_candidates[step.cell] = 0;
            RemoveFromPeers(step.cell, step.digit);
        }
        for (int cell = 0; cell < 81; ++cell) {
            m_candidates[cell] = static_cast<std::uint16_t>(m_candidates[cell] & ~step.removed[cell]);
        }
    }

    int score = 0;
    rating::Technique hardest = rating::Technique::FullHouse;
    int steps = 0;

private:
    static std::uint16_t Bit(int digit) { return static_cast<std::uint16_t>(1u << (digit - 1)); }

    void RemoveFromPeers(int cell, int digit) {
        for (int other = 0; other < 81; ++other) {
            const bool peer = other / 9 == cell / 9 || other % 9 == cell % 9 ||
                              (other / 27 == cell / 27 && other % 9 / 3 == cell % 9 / 3);
            if (peer && other != cell) {
                m_candidates[other] = static_cast<std::uint16_t>(m_candidates[other] & ~Bit(digit));
            }
        }
    }

    const DigitGrid* m_solution;
    rating::Level m_ceiling;
    std::uint16_t m_candidates[81];
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzallocations::Install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    DigitGrid grid;
    grid.fill('0');
    std::memcpy(grid.data(), bytes, size < 81 ? size : 81);
    // The ceiling from the byte after the grid.
    const auto ceiling = static_cast<rating::Level>(size > 81 ? bytes[81] % rating::LEVELS : rating::LEVELS - 1);

    rating::Rating rated;
    if (!HoldsOnlyDigits(grid)) {
        FUZZ_CHECK(!rating::Rate(grid, rated));
        FUZZ_CHECK(!rating::FinishesWithin(grid, ceiling));
        return 0;
    }
    const int solutions = CountSolutions(grid, 2);
    DigitGrid solution{};
    if (solutions == 1) {
        FUZZ_CHECK(FindSolution(grid, solution));
    }
    Checker checker(grid, solutions == 1 ? &solution : nullptr, ceiling);
    fuzzallocations::Start();
    FUZZ_CHECK(rating::Rate(grid, rated, &checker, ceiling));
    const bool finishes = rating::FinishesWithin(grid, ceiling);
    FUZZ_CHECK(fuzzallocations::Stop() == 0);

    FUZZ_CHECK(finishes == rated.finished);
    FUZZ_CHECK(rated.score == checker.score);
    FUZZ_CHECK(rated.hardest == checker.hardest);
    FUZZ_CHECK(rated.steps == checker.steps);
    if (rated.finished) {
        FUZZ_CHECK(solutions == 1);
        FUZZ_CHECK(!GridsDiffer(rated.solution, solution));
        FUZZ_CHECK(rated.level >= rating::Describe(rated.hardest).level);
    }
    if (rated.broken) {
        FUZZ_CHECK(solutions == 0);
    }
    return 0;
}
