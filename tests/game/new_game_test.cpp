// New game: the question while a game is in progress, the draw from the bank (and the
// one redraw of a repeated puzzle), the random index, and what a deal sets.
#include "tests/game/game_test.h"

using NewGameTest = GameTest;

TEST_F(NewGameTest, EveryBankPuzzleDealsWithItsSolutionAndFreshCounters)
{
    for (int index = 0; index < PUZZLE_BANK_SIZE; ++index) {
        SCOPED_TRACE(::testing::Message() << "puzzle " << index);
        if (index > 0) {
            // Leave traces of the game before, for the deal to reset: a digit, a
            // selection, a tick and a check used.
            TypeAt(4, 4, '0');
            game.Tick();
            Check();
        }
        // Only the question of a game in progress, never for the first deal.
        EXPECT_EQ(game.AskBeforeNewGame(), index == 0 ? Ask::Go : Ask::EndGame);
        const Change change = Deal(index);
        const std::string board = BoardText(PUZZLE_BANK[index]);
        const GameState s = State();
        EXPECT_EQ(s.current, board);
        EXPECT_EQ(s.initial, board);
        EXPECT_TRUE(IsSolutionOf(s.solution, board)) << s.solution;
        EXPECT_EQ(s.lastPuzzle, index);
        EXPECT_EQ(s.selRow, -1);
        EXPECT_EQ(s.selCol, -1);
        EXPECT_FALSE(s.finished);
        EXPECT_EQ(s.hints, HINTS_PER_GAME);
        EXPECT_EQ(s.checks, CHECKS_PER_GAME);
        EXPECT_EQ(s.elapsed, 0);
        EXPECT_TRUE(s.humanMode);
        // The whole board, the counters and the clock show anew, and the clock runs.
        EXPECT_EQ(change, Changed(true, true, false, true, Timer::Start));
    }
}

TEST_F(NewGameTest, NoQuestionAfterDoneOrAfterComingBackFromComputerSolving)
{
    // After Done on a correct board.
    Deal(10);
    TypeGrid(State().solution);
    ASSERT_EQ(game.Done().notice, Notice::Solved);
    EXPECT_EQ(game.AskBeforeNewGame(), Ask::Go);
    Deal(11);
    EXPECT_EQ(State().lastPuzzle, 11);

    // After a return from computer solving, even with a game in progress before it.
    ASSERT_EQ(game.AskBeforeModeComputer(), Ask::EndGame);
    game.ModeComputer();
    game.ModeHuman();
    EXPECT_EQ(game.AskBeforeNewGame(), Ask::Go);
    Deal(12);
    EXPECT_EQ(State().lastPuzzle, 12);
}

TEST_F(NewGameTest, ARepeatedPuzzleIsDrawnOnceMoreAndOnlyOnce)
{
    struct Case {
        const char* what;
        int first;   // the first draw
        int second;  // the second draw, -1 for none
        int dealt;
    };
    const Case cases[] = {
        {"a different puzzle is kept", 21, -1, 21},
        {"the last puzzle again: drawn once more", 21, 22, 22},
        {"the last puzzle twice: the second draw stands", 22, 22, 22},
        {"index 0 after index 22", 0, -1, 0},
        {"index 0 again", 0, 34, 34},
    };
    Deal(20);  // the first deal: one draw, kept
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        randoms.push_back(RandomValueFor(c.first, PUZZLE_BANK_SIZE));
        if (c.second >= 0)
            randoms.push_back(RandomValueFor(c.second, PUZZLE_BANK_SIZE));
        game.NewGame();  // a third draw would find the random source empty and fail
        EXPECT_TRUE(randoms.empty()) << "every queued draw was used";
        EXPECT_EQ(State().lastPuzzle, c.dealt);
        EXPECT_EQ(State().current, BoardText(PUZZLE_BANK[c.dealt]));
    }
}

TEST_F(NewGameTest, RandomIndexMapsTheWholeRangeOfTheSource)
{
    struct Case {
        int n;
        unsigned u;
        int expected;
    };
    const Case cases[] = {
        {35, 0u, 0},          {35, 4294967295u, 34}, {35, 122713351u, 0}, {35, 122713352u, 1},
        {35, 2147483648u, 17}, {81, 0u, 0},          {81, 4294967295u, 80}, {81, 53024287u, 0},
        {81, 53024288u, 1},    {81, 2147483648u, 40}, {1, 4294967295u, 0},
    };
    for (const Case& c : cases) {
        randoms.push_back(c.u);
        EXPECT_EQ(game.RandomIndex(c.n), c.expected) << "n " << c.n << " u " << c.u;
    }
    EXPECT_TRUE(randoms.empty()) << "one value per index";

    // Through the game: the top value of the source deals the last puzzle, and the
    // bottom and top values reveal the first and the last cell.
    randoms.push_back(4294967295u);
    game.NewGame();
    EXPECT_EQ(State().lastPuzzle, 34);
    Deal(0);  // row 0 begins with an empty cell, and row 8 ends with one
    randoms.push_back(0u);
    game.Hint();
    EXPECT_EQ(State().selRow, 0);
    EXPECT_EQ(State().selCol, 0);
    EXPECT_EQ(game.Current()[0], game.Solution()[0]);
    randoms.push_back(4294967295u);
    game.Hint();
    EXPECT_EQ(State().selRow, 8);
    EXPECT_EQ(State().selCol, 8);
    EXPECT_EQ(game.Current()[80], game.Solution()[80]);
}
