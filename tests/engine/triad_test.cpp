// The counter's triad search: its propagation held to the plain form of the
// same rules, its counts to the plain backtracking count, its forms to each
// other node for node, its budgets, the count that the other searches take
// over where it is cut short, and the solution it writes.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/counter_entry.h"
#include "engine/counter_schedule.h"
#include "engine/engine.h"
#include "engine/reference.h"
#include "engine/singles_board.h"
#include "engine/triad_search.h"
#include "game/puzzle_bank.h"
#include "slow_grids.h"
#include "test_grids.h"

namespace {

using testgrids::Grid;
using testgrids::Text;
using Cells = std::array<std::uint16_t, 81>;

// Puzzles that need guesses, with one solution each.
const char* const HARD[] = {
    "000014000030000200070000000000900030601000000000000080200000104000050600000708000",
    "000000000072060100005100082080001300400000000037090010000023800504009000000000790",
    "100000002090400050006000700050903000000070000000850040700000600030009080002000001",
    "020403700000000032000000004040200070800050000000001000500000900030900007001008600",
    "800000000003600000070090200050007000000045700000100030001000068008500010090000400",
};

// A small generator of numbers for the cases, the same on every machine.
class Draws {
public:
    explicit Draws(std::uint32_t seed) : seed_(seed) {}
    int Below(int bound) {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<int>((seed_ >> 8) % static_cast<std::uint32_t>(bound));
    }

private:
    std::uint32_t seed_;
};

// Grids of every kind the counter meets: the bank's puzzles, the same with
// givens taken away (unique or several solutions) or changed (mostly none),
// the hard puzzles above, the slow grids, and sparse grids.
std::vector<DigitGrid> Grids() {
    std::vector<DigitGrid> grids;
    Draws draws(2024);
    for (int index = 0; index < PUZZLE_BANK_SIZE; ++index) {
        DigitGrid puzzle{};
        LoadPuzzleText(puzzle, PUZZLE_BANK[index]);
        grids.push_back(puzzle);
        for (int variant = 0; variant < 4; ++variant) {
            DigitGrid grid = puzzle;
            for (int taken = 0; taken < 2 + 3 * variant;) {
                const int i = draws.Below(81);
                taken += grid[i] != '0';
                grid[i] = '0';
            }
            if (variant % 2 == 1) {
                grid[draws.Below(81)] = static_cast<char>('1' + draws.Below(9));
            }
            grids.push_back(grid);
        }
    }
    for (const char* text : HARD) {
        grids.push_back(Grid(text));
    }
    for (const slowgrids::SlowGrid& g : slowgrids::ALL) {
        grids.push_back(Grid(g.grid));
    }
    for (const slowgrids::SlowGrid& g : slowgrids::STEPS) {
        grids.push_back(Grid(g.grid));
    }
    for (int givens = 0; givens <= 12; givens += 3) {
        DigitGrid solution = Grid(testgrids::SOLUTION_1);
        DigitGrid sparse{};
        sparse.fill('0');
        for (int k = 0; k < givens; ++k) {
            const int i = draws.Below(81);
            sparse[i] = solution[i];
        }
        grids.push_back(sparse);
    }
    return grids;
}

// The cells' digits of a grid: a given's alone, all nine elsewhere.
Cells CellsOf(const DigitGrid& grid) {
    Cells cells{};
    for (int i = 0; i < 81; ++i) {
        cells[i] = grid[i] == '0' ? std::uint16_t{0x1FF} : static_cast<std::uint16_t>(1u << (grid[i] - '1'));
    }
    return cells;
}

std::string Describe(const Cells& cells) {
    std::string text;
    for (int i = 0; i < 81; ++i) {
        text += std::to_string(cells[i]) + (i % 9 == 8 ? "\n" : " ");
    }
    return text;
}

// Both forms propagate `cells` and must agree: both contradictions, or the
// same places.
void ExpectSamePropagation(const Cells& cells, const std::string& what) {
    Cells fast = cells;
    Cells plain = cells;
    const bool fastHolds = triads::Propagate(fast);
    const bool plainHolds = reference::PropagateTriads(plain);
    ASSERT_EQ(fastHolds, plainHolds) << what << "\n" << Describe(cells);
    if (fastHolds) {
        EXPECT_EQ(Describe(fast), Describe(plain)) << what << "\n" << Describe(cells);
    }
}

// Every grid's givens, and states as a search meets them: the propagated places
// of a grid with some of its digits taken away, at random, from one cell or
// from several.
TEST(TriadPropagation, ReachesThePlacesOfThePlainForm) {
    Draws draws(77);
    int propagated = 0;
    int contradictions = 0;
    for (const DigitGrid& grid : Grids()) {
        const Cells start = CellsOf(grid);
        ExpectSamePropagation(start, Text(grid));
        Cells settled = start;
        if (!reference::PropagateTriads(settled)) {
            ++contradictions;
            continue;
        }
        ++propagated;
        for (int trial = 0; trial < 12; ++trial) {
            Cells cut = settled;
            const int takes = 1 + draws.Below(trial < 6 ? 2 : 12);
            for (int k = 0; k < takes; ++k) {
                const int cell = draws.Below(81);
                const std::uint16_t digits = cut[cell];
                if ((digits & (digits - 1)) != 0) {
                    cut[cell] = static_cast<std::uint16_t>(digits & ~(1u << draws.Below(9)));
                }
            }
            ExpectSamePropagation(cut, Text(grid) + " less " + std::to_string(takes));
        }
    }
    // Both kinds must have been met.
    EXPECT_GT(propagated, 100);
    EXPECT_GT(contradictions, 10);
}

// A board of the givens, or false when they clash.
bool BoardOf(const DigitGrid& grid, singles::Board& board) {
    return singles::Start(board, grid);
}

// Searched to its end, the triad search counts as the plain count does, to
// every limit, and so with the singles settled on the board first.
TEST(TriadSearch, CountsAsThePlainCountDoes) {
    int compared = 0;
    for (const DigitGrid& grid : Grids()) {
        singles::Board board;
        if (!BoardOf(grid, board)) {
            continue;
        }
        const int plain = reference::CountSolutionsWithin(grid, 3, 1'000'000);
        if (plain < 0) {
            continue;  // too slow for the plain count
        }
        ++compared;
        for (const int limit : {1, 2, 3}) {
            triads::Request request;
            request.limit = limit;
            request.budget = std::int64_t{1} << 40;
            const triads::Outcome outcome = triads::Count(board, request);
            EXPECT_TRUE(outcome.ended) << Text(grid);
            EXPECT_EQ(outcome.found, std::min(plain, limit)) << Text(grid) << " limit " << limit;
            singles::Board settled = board;
            if (singles::Settle(settled) && !singles::Finished(settled)) {
                EXPECT_EQ(triads::Count(settled, request).found, std::min(plain, limit)) << Text(grid);
            }
        }
    }
    EXPECT_GT(compared, 150);
}

// Every form this processor runs finds the same solutions in the same nodes
// as the widest: the forms differ in how many digits a vector holds, never in
// what a round sees or which branch comes next.
TEST(TriadSearch, EveryFormTakesTheSameNodes) {
    ASSERT_GE(triads::FormsThatRun(), 1);
    EXPECT_EQ(std::string(triads::FormName(triads::FormsThatRun() - 1)), "portable");
    std::int64_t nodes = 0;
    for (const DigitGrid& grid : Grids()) {
        singles::Board board;
        if (!BoardOf(grid, board)) {
            continue;
        }
        triads::Request request;
        request.budget = 100'000;
        const triads::Outcome widest = triads::CountInForm(0, board, request);
        nodes += widest.nodes;
        for (int form = 1; form < triads::FormsThatRun(); ++form) {
            const triads::Outcome other = triads::CountInForm(form, board, request);
            EXPECT_EQ(other.ended, widest.ended) << triads::FormName(form) << " " << Text(grid);
            EXPECT_EQ(other.found, widest.found) << triads::FormName(form) << " " << Text(grid);
            EXPECT_EQ(other.nodes, widest.nodes) << triads::FormName(form) << " " << Text(grid);
        }
    }
    EXPECT_GT(nodes, 1000);
}

// A search stops when its budget is spent, the count then unfinished; given
// more, the same search ends with the count.
TEST(TriadSearch, StopsWhenItsBudgetIsSpent) {
    for (const char* text : HARD) {
        const DigitGrid grid = Grid(text);
        singles::Board board;
        ASSERT_TRUE(BoardOf(grid, board));
        triads::Request request;
        request.budget = std::int64_t{1} << 40;
        const triads::Outcome whole = triads::Count(board, request);
        ASSERT_TRUE(whole.ended) << text;
        ASSERT_EQ(whole.found, 1) << text;
        ASSERT_GT(whole.nodes, 2) << text;
        request.budget = whole.nodes - 1;
        const triads::Outcome cut = triads::Count(board, request);
        EXPECT_FALSE(cut.ended) << text;
        EXPECT_EQ(cut.nodes, whole.nodes - 1) << text;
        request.budget = whole.nodes;
        EXPECT_TRUE(triads::Count(board, request).ended) << text;
    }
}

// Once it has found a solution, a search may go on to its second budget
// (where that is the larger), so as to search out the tree of a puzzle with
// one; before, the first budget holds. `first`: the nodes the search takes to
// its solution, `whole`: to the end of its tree.
TEST(TriadSearch, GoesOnToItsSecondBudgetOnceItHasFoundASolution) {
    int compared = 0;
    for (const char* text : HARD) {
        const DigitGrid grid = Grid(text);
        singles::Board board;
        ASSERT_TRUE(BoardOf(grid, board));
        triads::Request request;
        request.budget = std::int64_t{1} << 40;
        request.limit = 1;
        const std::int64_t first = triads::Count(board, request).nodes;
        request.limit = 2;
        const triads::Outcome whole = triads::Count(board, request);
        ASSERT_TRUE(whole.ended && whole.found == 1) << text;
        if (first < 2 || first + 1 >= whole.nodes) {
            continue;  // no budget between the two
        }
        ++compared;
        const struct {
            std::int64_t budget;
            std::int64_t onceFound;
            bool ended;
            int found;
        } cases[] = {
            {first, whole.nodes, true, 1},
            {first, whole.nodes - 1, false, 1},
            {first - 1, whole.nodes, false, 0},
            {whole.nodes, first, true, 1},  // a second budget below the first is none
            {whole.nodes - 1, first, false, 1},
        };
        for (const auto& c : cases) {
            request.budget = c.budget;
            request.budgetOnceFound = c.onceFound;
            const triads::Outcome outcome = triads::Count(board, request);
            EXPECT_EQ(outcome.ended, c.ended) << text << " budgets " << c.budget << ", " << c.onceFound;
            EXPECT_EQ(outcome.found, c.found) << text << " budgets " << c.budget << ", " << c.onceFound;
        }
    }
    EXPECT_GE(compared, 3);
}

// A count whose triad search is cut short goes on in the other searches from
// the root that the triad search propagated, and counts again what the triad
// search had found: the count is the plain count's, to every limit, whether the
// cut comes before the first solution, just after it or later, and so where
// the triad search leaves a loosely held root alone. The cuts are set on each
// grid from the nodes its triad search takes to its first solution and to its
// end. The guesses before the triad search are left out, so that every grid
// reaches it.
TEST(TriadSearch, CutShortLeavesTheCountToTheOtherSearches) {
    // The grids with their counts up to three where the plain count is quick,
    // the slow ones with theirs up to two.
    struct Case {
        DigitGrid grid;
        int solutions;
        int known;  // the highest limit the count is known to
    };
    std::vector<Case> cases;
    for (const DigitGrid& grid : Grids()) {
        const int plain = reference::CountSolutionsWithin(grid, 3, 1'000'000);
        if (plain >= 0) {
            cases.push_back({grid, plain, 3});
        }
    }
    for (const slowgrids::SlowGrid& g : slowgrids::ALL) {
        if (!g.plainIsQuick) {
            cases.push_back({Grid(g.grid), g.solutions, 2});
        }
    }
    // The count runs its triad search on roots that the singles leave with
    // fewer open cells than this; sparser ones go to the other searches at
    // once.
    constexpr int TRIAD_ROOTS_OPEN = 65;
    constexpr std::int64_t UNBOUNDED = std::int64_t{1} << 40;
    int beforeFound = 0;  // cuts before the first solution
    int afterFound = 0;   // and after it
    int loose = 0;        // roots left alone
    for (const Case& c : cases) {
        singles::Board board;
        if (!singles::Start(board, c.grid) || !singles::Settle(board) || singles::Finished(board) ||
            std::popcount(board.open[0]) + std::popcount(board.open[1]) + std::popcount(board.open[2]) >=
                TRIAD_ROOTS_OPEN) {
            continue;
        }
        triads::Request request;
        request.budget = UNBOUNDED;
        request.limit = 1;
        const std::int64_t first = triads::Count(board, request).nodes;
        for (int limit = 1; limit <= c.known; ++limit) {
            request.limit = limit;
            const std::int64_t whole = triads::Count(board, request).nodes;
            const std::int64_t budgets[] = {1, first - 1, first, (first + whole) / 2, whole - 1};
            for (const std::int64_t budget : budgets) {
                if (budget < 1 || budget >= whole) {
                    continue;  // no cut
                }
                counter::Budgets cut;
                cut.triads = budget;
                cut.triadsOnceFound = 0;
                cut.triadPlaces = 729;
                EXPECT_EQ(counter::CountSolutionsWith(c.grid, limit, 0, cut), std::min(c.solutions, limit))
                    << Text(c.grid) << " limit " << limit << " cut at " << budget << " of " << whole
                    << " nodes, the first solution at " << first;
                (budget >= first && c.solutions > 0 ? afterFound : beforeFound) += 1;
            }
            counter::Budgets left;
            left.triadPlaces = 0;
            EXPECT_EQ(counter::CountSolutionsWith(c.grid, limit, 0, left), std::min(c.solutions, limit))
                << Text(c.grid) << " limit " << limit << " root left";
            request.mostPlaces = 0;
            const triads::Outcome unsearched = triads::Count(board, request);
            loose += !unsearched.ended && unsearched.nodes == 0 ? 1 : 0;
            request.mostPlaces = 729;
        }
    }
    EXPECT_GT(beforeFound, 100);
    EXPECT_GT(afterFound, 100);
    EXPECT_GT(loose, 100);
}

// FindSolution: a solution of every grid that has one, its givens in place,
// whether the triad search finds it or, on a sparse grid, the other searches
// do; none, the solution untouched, for a grid without.
TEST(FindSolution, FindsASolutionWhereThePlainCountDoes) {
    std::vector<std::pair<DigitGrid, int>> cases;
    for (const DigitGrid& grid : Grids()) {
        cases.emplace_back(grid, reference::CountSolutionsWithin(grid, 1, 1'000'000));
    }
    for (const slowgrids::SlowGrid& g : slowgrids::ALL) {
        cases.emplace_back(Grid(g.grid), g.solutions > 0 ? 1 : 0);
    }
    int seen[2] = {0, 0};
    for (const auto& [grid, solutions] : cases) {
        if (solutions < 0) {
            continue;  // not known
        }
        DigitGrid solution;
        solution.fill('x');
        const bool found = FindSolution(grid, solution);
        ASSERT_EQ(found, solutions == 1) << Text(grid);
        ++seen[solutions];
        if (!found) {
            EXPECT_EQ(Text(solution), std::string(81, 'x')) << Text(grid);
            continue;
        }
        EXPECT_TRUE(testgrids::IsSolvedGrid(solution)) << Text(grid) << " gave " << Text(solution);
        for (int i = 0; i < 81; ++i) {
            if (grid[i] != '0') {
                EXPECT_EQ(solution[i], grid[i]) << Text(grid) << " cell " << i;
            }
        }
    }
    EXPECT_GT(seen[0], 10);
    EXPECT_GT(seen[1], 100);
}

// The solution written is the puzzle's, its givens in place.
TEST(TriadSearch, WritesTheSolutionItFinds) {
    for (const char* text : HARD) {
        const DigitGrid grid = Grid(text);
        singles::Board board;
        ASSERT_TRUE(BoardOf(grid, board));
        DigitGrid solution{};
        triads::Request request;
        request.budget = std::int64_t{1} << 40;
        request.limit = 1;
        request.solution = &solution;
        ASSERT_EQ(triads::Count(board, request).found, 1) << text;
        EXPECT_TRUE(testgrids::IsSolvedGrid(solution)) << Text(solution);
        for (int i = 0; i < 81; ++i) {
            if (grid[i] != '0') {
                EXPECT_EQ(solution[i], grid[i]) << text << " cell " << i;
            }
        }
    }
}

}  // namespace
