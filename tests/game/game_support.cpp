/*
 * Turns the game's state and its random draws into plain values that a test can compare, print and
 * set. StateOf copies what the game holds into one GameState, and the PrintTo functions, which
 * GoogleTest finds by the argument's type, spell out states and changes when a comparison fails.
 * RandomValueFor works out the number behind a wanted draw, and QueuedValues hands such numbers to
 * the game in order.
 */
#include "tests/game/game_support.h"

#include <algorithm>

#include <gtest/gtest.h>

std::string GridText(const DigitGrid& grid) { return std::string(grid.begin(), grid.end()); }

DigitGrid GridFromText(const char* text)
{
    DigitGrid grid;
    LoadPuzzleText(grid, text);
    return grid;
}

std::string BoardText(const char* puzzle)
{
    std::string board(puzzle);
    for (char& c : board)
        if (c == '.')
            c = '0';
    return board;
}

bool IsSolutionOf(const std::string& grid, const std::string& givens)
{
    if (grid.size() != 81 || givens.size() != 81)
        return false;
    for (int unit = 0; unit < 9; ++unit) {
        std::string row, col, box;
        for (int k = 0; k < 9; ++k) {
            row += grid[static_cast<std::size_t>(9 * unit + k)];
            col += grid[static_cast<std::size_t>(9 * k + unit)];
            // Unit counts the boxes row by row and k the cells within one: unit 4, k 5 gives row
            // 4, column 5, index 41.
            box += grid[static_cast<std::size_t>(9 * (3 * (unit / 3) + k / 3) + 3 * (unit % 3) + k % 3)];
        }
        // Sorted, a complete unit can only read 123456789, so one comparison catches repeated,
        // missing and '0' digits.
        for (std::string* digits : {&row, &col, &box}) {
            std::sort(digits->begin(), digits->end());
            if (*digits != "123456789")
                return false;
        }
    }
    for (std::size_t i = 0; i < 81; ++i)
        if (givens[i] != '0' && givens[i] != grid[i])
            return false;
    return true;
}

// Index must be below n. For index 1 of 81 the division rounds up to 53024288; one less would
// still draw index 0.
unsigned RandomValueFor(int index, int n)
{
    // The smallest u with floor(u * n / 2^32) == index.
    const unsigned long long u = ((static_cast<unsigned long long>(index) << 32) + static_cast<unsigned>(n) - 1) /
                                 static_cast<unsigned>(n);
    return static_cast<unsigned>(u);
}

RandomSource QueuedValues(std::deque<unsigned>& values)
{
    // The queue is held by reference: values pushed later are seen, and it must outlive the
    // source.
    return [&values]() -> std::optional<std::uint32_t> {
        if (values.empty()) {
            ADD_FAILURE() << "the random source was asked for more values than the test gave";
            // ADD_FAILURE does not stop the test, so a value is still needed for play to go on.
            return 0u;
        }
        const unsigned v = values.front();
        values.pop_front();
        return v;
    };
}

GameState StateOf(const Game& game)
{
    // The values go in by position, so they must follow the order of GameState's fields; two
    // swapped counts would still compile.
    return GameState{GridText(game.Current()), GridText(game.Initial()), GridText(game.Solution()),
                     game.SelRow(),           game.SelCol(),            game.Finished(),
                     game.LastPuzzle(),       game.HumanMode(),         game.HintsLeft(),
                     game.ChecksLeft(),       game.Elapsed()};
}

void PrintTo(const GameState& s, std::ostream* os)
{
    *os << "\n  current  " << s.current << "\n  initial  " << s.initial << "\n  solution " << s.solution
        << "\n  selection " << s.selRow << "," << s.selCol << "  finished " << s.finished << "  lastPuzzle "
        << s.lastPuzzle << "  humanMode " << s.humanMode << "  hints " << s.hints << "  checks " << s.checks
        << "  elapsed " << s.elapsed;
}

void PrintTo(const Change& c, std::ostream* os)
{
    // Both tables are indexed by the enum's value and must keep the order of Timer and Notice.
    static const char* const timers[] = {"keep", "start", "stop"};
    static const char* const notices[] = {"none", "solved", "not solved", "solve failed"};
    *os << "{board " << c.board << ", cells";
    for (int k = 0; k < c.cellCount; ++k)
        *os << " (" << c.cells[static_cast<std::size_t>(k)].row << "," << c.cells[static_cast<std::size_t>(k)].col << ")";
    *os << ", counters " << c.counters << ", mode controls " << c.modeControls << ", clock " << c.clock
        << ", timer " << timers[static_cast<int>(c.timer)] << ", notice " << notices[static_cast<int>(c.notice)] << "}";
}
