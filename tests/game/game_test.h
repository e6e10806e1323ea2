// The fixture of the game's rules tests: a game whose random source answers with the
// values a test queues, and the player's actions as the window passes them on.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

#include "game/puzzle_bank.h"
#include "tests/game/game_support.h"

class GameTest : public ::testing::Test {
protected:
    GameTest() { game.Begin(); }

    // New game, dealing bank puzzle `index` (the random source answers for it).
    Change Deal(int index)
    {
        randoms.push_back(RandomValueFor(index, PUZZLE_BANK_SIZE));
        return game.NewGame();
    }
    // Selects a cell and writes a digit ('0' empties) as the digit key does.
    void TypeAt(int row, int col, char digit)
    {
        game.SelectCell(row, col);
        game.EnterFromKey(digit);
    }
    // Types every cell of the board whose digit differs from `grid` (81 characters).
    void TypeGrid(const std::string& grid)
    {
        for (int i = 0; i < 81; ++i)
            if (game.Current()[static_cast<std::size_t>(i)] != grid[static_cast<std::size_t>(i)])
                TypeAt(i / 9, i % 9, grid[static_cast<std::size_t>(i)]);
    }
    // A check as the window makes it: the errors counted, told, and the check used.
    int Check()
    {
        const std::optional<int> errors = game.CheckErrors();
        EXPECT_TRUE(errors.has_value()) << "a check could be made";
        game.UseCheck();
        return errors.value_or(-1);
    }
    GameState State() const { return StateOf(game); }

    // Values for the random source, used in order; the test fails if it runs out.
    std::deque<unsigned> randoms;
    Game game{QueuedValues(randoms)};
};

// A Change as a test writes the one it expects.
inline Change Changed(bool board, bool counters = false, bool modeControls = false, bool clock = false,
                      Timer timer = Timer::Keep, Notice notice = Notice::None)
{
    Change c;
    c.board = board;
    c.counters = counters;
    c.modeControls = modeControls;
    c.clock = clock;
    c.timer = timer;
    c.notice = notice;
    return c;
}
// The same for cells to repaint, and nothing else but the counters.
inline Change CellsChanged(std::initializer_list<Cell> cells, bool counters = false)
{
    Change c;
    for (const Cell& cell : cells)
        c.cells[static_cast<std::size_t>(c.cellCount++)] = cell;
    c.counters = counters;
    return c;
}
