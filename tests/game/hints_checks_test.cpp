// Hints, checks and Done: the counts, what a hint reveals, what a check counts, and
// Done's verdicts.
#include <functional>
#include <vector>

#include "tests/game/game_test.h"

namespace {

// The empty cells of a board text, in row-major order.
std::vector<int> EmptyCells(const std::string& board)
{
    std::vector<int> cells;
    for (int i = 0; i < 81; ++i)
        if (board[static_cast<std::size_t>(i)] == '0')
            cells.push_back(i);
    return cells;
}

// A digit that is not `digit`.
char Other(char digit) { return digit == '9' ? '1' : static_cast<char>(digit + 1); }

}  // namespace

using HintTest = GameTest;

TEST_F(HintTest, TenHintsCountDownAndEachRevealsTheSolutionDigit)
{
    Deal(6);
    const std::vector<int> empty = EmptyCells(State().current);
    ASSERT_GE(empty.size(), 37u);
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(::testing::Message() << "hint " << n + 1);
        // Every fourth empty cell, from the last one backwards.
        const int cell = empty[empty.size() - 1 - static_cast<std::size_t>(4 * n)];
        randoms.push_back(RandomValueFor(cell, 81));
        const GameState before = State();
        const Change change = game.Hint();
        const GameState after = State();
        EXPECT_EQ(after.current[static_cast<std::size_t>(cell)], after.solution[static_cast<std::size_t>(cell)]);
        EXPECT_EQ(after.selRow, cell / 9);
        EXPECT_EQ(after.selCol, cell % 9);
        // Nothing else of the board changed; the revealed digit is no given.
        std::string expected = before.current;
        expected[static_cast<std::size_t>(cell)] = after.solution[static_cast<std::size_t>(cell)];
        EXPECT_EQ(after.current, expected);
        EXPECT_EQ(after.initial, before.initial);
        EXPECT_FALSE(game.IsGiven(cell));
        EXPECT_EQ(after.hints, 9 - n);
        EXPECT_EQ(after.checks, 5);
        // What shows anew: the cell selected before (its frame goes), the revealed
        // cell, and the counters.
        const Cell revealed{cell / 9, cell % 9};
        EXPECT_EQ(change, n == 0 ? CellsChanged({revealed}, true)
                                 : CellsChanged({Cell{before.selRow, before.selCol}, revealed}, true));
    }
    // Used up: nothing happens, and nothing is drawn.
    const GameState spent = State();
    EXPECT_FALSE(game.Hint().Any());
    EXPECT_EQ(State(), spent);
}

TEST_F(HintTest, AHintThatFindsNoEmptyCellInItsHundredDrawsChangesNothing)
{
    Deal(1);
    const std::vector<int> empty = EmptyCells(State().current);
    const int filled = 1;  // puzzle 1 has a given 8 at cell 1
    ASSERT_NE(State().current[filled], '0');
    game.SelectCell(5, 5);

    struct Case {
        const char* what;
        int misses;   // draws that hit a filled cell
        bool reveals;  // a last draw hits an empty cell
    };
    const Case cases[] = {
        {"a hundred misses: nothing happens and the hint is not used", 100, false},
        {"ninety-nine misses, then an empty cell: the hundredth draw counts", 99, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameState before = State();
        for (int i = 0; i < c.misses; ++i)
            randoms.push_back(RandomValueFor(filled, 81));
        if (c.reveals)
            randoms.push_back(RandomValueFor(empty.front(), 81));
        const Change change = game.Hint();  // a 101st draw would find the source empty and fail the test
        EXPECT_TRUE(randoms.empty());
        GameState expected = before;
        if (c.reveals) {
            const int cell = empty.front();
            expected.current[static_cast<std::size_t>(cell)] = before.solution[static_cast<std::size_t>(cell)];
            expected.selRow = cell / 9;
            expected.selCol = cell % 9;
            expected.hints = 9;
        }
        EXPECT_EQ(State(), expected);
        EXPECT_EQ(change.Any(), c.reveals);
        EXPECT_EQ(change.notice, Notice::None);
    }
}

TEST_F(HintTest, AFullButWrongBoardTakesNoHint)
{
    Deal(2);
    std::string wrong = State().solution;
    wrong[40] = Other(wrong[40]);
    TypeGrid(wrong);
    const GameState before = State();
    for (int i = 0; i < 100; ++i)
        randoms.push_back(RandomValueFor(i % 81, 81));
    EXPECT_FALSE(game.Hint().Any());
    EXPECT_TRUE(randoms.empty());
    EXPECT_EQ(State(), before);
}

TEST_F(HintTest, HintCheckAndDoneDoNothingWithoutAGame)
{
    struct Case {
        const char* what;
        std::function<void()> reach;
    };
    const Case cases[] = {
        {"before the first deal", [] {}},
        {"after Done on a correct board",
         [this] {
             Deal(3);
             TypeGrid(State().solution);
             game.Done();
         }},
        {"after a return from computer solving",
         [this] {
             game.ModeComputer();
             TypeAt(0, 0, '5');
             game.ModeHuman();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.reach();
        ASSERT_TRUE(game.Finished());
        const GameState before = State();
        EXPECT_FALSE(game.Hint().Any());  // no random value is asked for either
        EXPECT_EQ(game.CheckErrors(), std::nullopt) << "no check, so nothing to tell";
        EXPECT_FALSE(game.UseCheck().Any());
        EXPECT_FALSE(game.Done().Any()) << "nothing to tell";
        EXPECT_EQ(State(), before);
    }
}

using CheckTest = GameTest;

TEST_F(CheckTest, FiveChecksCountWrongDigitsButNotEmptyCells)
{
    Deal(4);  // puzzle 4 begins "5...93.76": a given 5 in cell 0, empty cells 1 to 3
    const std::string solution = State().solution;
    struct Step {
        const char* what;
        std::function<void()> play;
        int errors;
        int checksLeft;
    };
    const Step steps[] = {
        {"the dealt board", [] {}, 0, 4},
        {"one right digit", [&] { TypeAt(0, 1, solution[1]); }, 0, 3},
        {"one wrong digit", [&] { TypeAt(0, 2, Other(solution[2])); }, 1, 2},
        {"a given overwritten by the keyboard", [&] { TypeAt(0, 0, Other(solution[0])); }, 2, 1},
        {"the wrong digit emptied again", [&] { TypeAt(0, 2, '0'); }, 1, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.play();
        const GameState before = State();
        EXPECT_EQ(game.CheckErrors(), step.errors);
        EXPECT_EQ(State(), before) << "the result is told before the check counts";
        EXPECT_EQ(game.UseCheck(), Changed(false, true));
        GameState expected = before;
        expected.checks = step.checksLeft;
        EXPECT_EQ(State(), expected) << "a check changes nothing but its count";
    }
    EXPECT_EQ(game.CheckErrors(), std::nullopt) << "no sixth check";
    EXPECT_FALSE(game.UseCheck().Any());
    EXPECT_EQ(State().checks, 0);

    // New game gives the next game its full counts.
    Deal(5);
    EXPECT_EQ(State().checks, 5);
    EXPECT_EQ(State().hints, 10);
}

// Boards on which Done finds no solution.
enum class Unsolved { AsDealt, WrongDigit, EmptyCell, ReplayBeforeAnyDeal, ReplayAfterComputerSolving };

class DoneUnsolvedTest : public GameTest, public ::testing::WithParamInterface<Unsolved> {
protected:
    void Reach(Unsolved board)
    {
        std::string solution;
        switch (board) {
        case Unsolved::AsDealt:
            Deal(8);
            break;
        case Unsolved::WrongDigit:
            Deal(8);
            solution = State().solution;
            solution[80] = Other(solution[80]);
            TypeGrid(solution);
            break;
        case Unsolved::EmptyCell:
            Deal(8);
            solution = State().solution;
            solution[0] = '0';
            TypeGrid(solution);
            break;
        case Unsolved::ReplayBeforeAnyDeal:
            // The board and the stored solution are both empty, and a game counts as
            // in progress: an empty board is still no solved one.
            game.Replay();
            break;
        case Unsolved::ReplayAfterComputerSolving:
            game.ModeComputer();
            TypeAt(2, 2, '7');
            game.Solve();  // fails, and the digit becomes the puzzle
            game.ModeHuman();
            game.Replay();
            break;
        }
    }
};

TEST_P(DoneUnsolvedTest, SaysSoAndTheGameGoesOn)
{
    Reach(GetParam());
    ASSERT_FALSE(State().finished) << "a game is in progress";
    const GameState before = State();
    // The player is told, and nothing else changes: the clock's timer is not touched.
    EXPECT_EQ(game.Done(), Changed(false, false, false, false, Timer::Keep, Notice::NotSolved));
    EXPECT_EQ(State(), before) << "the game goes on";
    // And again: Done may be pressed any number of times.
    EXPECT_EQ(game.Done().notice, Notice::NotSolved);
}

std::string UnsolvedName(const ::testing::TestParamInfo<Unsolved>& param)
{
    const char* names[] = {"AsDealt", "WrongDigit", "EmptyCell", "ReplayBeforeAnyDeal", "ReplayAfterComputerSolving"};
    return names[static_cast<int>(param.param)];
}

INSTANTIATE_TEST_SUITE_P(Boards, DoneUnsolvedTest,
                         ::testing::Values(Unsolved::AsDealt, Unsolved::WrongDigit, Unsolved::EmptyCell,
                                           Unsolved::ReplayBeforeAnyDeal, Unsolved::ReplayAfterComputerSolving),
                         UnsolvedName);

using DoneTest = GameTest;

TEST_F(DoneTest, ACorrectBoardEndsTheGameAndStopsTheClock)
{
    Deal(7);
    TypeGrid(State().solution);
    for (int i = 0; i < 83; ++i)
        game.Tick();
    GameState expected = State();
    EXPECT_EQ(game.Done(), Changed(false, false, false, false, Timer::Stop, Notice::Solved));
    expected.finished = true;
    EXPECT_EQ(State(), expected) << "the time reached stays";
    // A second Done does nothing, and neither do Hint and Check.
    EXPECT_FALSE(game.Done().Any());
    EXPECT_EQ(game.CheckErrors(), std::nullopt);
    EXPECT_FALSE(game.Hint().Any());
    EXPECT_EQ(State(), expected);
}

// Done after a return from computer solving: Replay puts the puzzle typed there on the
// board, while the stored solution is still that of the last puzzle dealt. Done judges
// the board by the puzzle on it.
namespace {

// A complete sudoku with `digit` at index `at`: a solution with two digits swapped everywhere.
std::string ValidGridWith(const std::string& solution, std::size_t at, char digit)
{
    std::string grid = solution;
    const char was = solution[at];
    for (char& c : grid)
        c = c == was ? digit : c == digit ? was : c;
    return grid;
}

// A complete sudoku that keeps the solution's digit at `at` but differs from it: two
// other digits swapped everywhere.
std::string OtherValidGridKeeping(const std::string& solution, std::size_t at)
{
    const char kept = solution[at];
    const char a = kept == '1' ? '2' : '1';
    const char b = kept == '9' ? '8' : '9';
    std::string grid = solution;
    for (char& c : grid)
        c = c == a ? b : c == b ? a : c;
    return grid;
}

struct AfterComputerCase {
    const char* name;
    // The typed puzzle: bank puzzle 17; one digit alone, other than the dealt solution's
    // there; or one digit alone, the dealt solution's there.
    enum { Bank17, OtherDigit, DealtDigit } typed;
    enum { Solution, TwoCellsSwapped, GivenOverwritten } board;
    bool solved;
};

class DoneAfterComputerSolvingTest : public GameTest, public ::testing::WithParamInterface<AfterComputerCase> {};

}  // namespace

TEST_P(DoneAfterComputerSolvingTest, JudgesTheBoardByThePuzzleOnIt)
{
    const AfterComputerCase& c = GetParam();
    Deal(8);
    const std::string dealtSolution = State().solution;
    game.ModeComputer();  // ends the game
    std::string puzzle(81, '0');
    const bool solvesBySingles = c.typed == AfterComputerCase::Bank17;
    if (solvesBySingles)
        puzzle = BoardText(PUZZLE_BANK[17]);
    else  // far too little for singles: Solve fails, the digit stays the puzzle
        puzzle[20] = c.typed == AfterComputerCase::DealtDigit ? dealtSolution[20] : dealtSolution[20] == '7' ? '3' : '7';
    TypeGrid(puzzle);
    game.Solve();
    const std::string solvedBoard = GridText(game.Current());
    ASSERT_EQ(State().finished, solvesBySingles);
    game.ModeHuman();
    game.Replay();
    ASSERT_EQ(GridText(game.Current()), puzzle);
    ASSERT_EQ(State().solution, dealtSolution) << "the stored solution is still the dealt puzzle's";

    // A completion of the puzzle on the board, right or spoilt; where the puzzle allows,
    // one that is not the dealt solution, though the stored solution keeps its given.
    std::string board = solvesBySingles ? solvedBoard
                        : c.typed == AfterComputerCase::DealtDigit ? OtherValidGridKeeping(dealtSolution, 20)
                                                                    : ValidGridWith(dealtSolution, 20, puzzle[20]);
    ASSERT_TRUE(IsSolutionOf(board, puzzle));
    ASSERT_NE(board, dealtSolution);
    switch (c.board) {
    case AfterComputerCase::Solution:
        break;
    case AfterComputerCase::TwoCellsSwapped: {
        // Two entered cells of one row swap digits: every cell filled, a column broken.
        std::size_t a = 81, b = 81;
        for (std::size_t i = 72; i < 81; ++i)
            if (puzzle[i] == '0')
                (a == 81 ? a : b) = i;
        ASSERT_LT(b, 81u);
        std::swap(board[a], board[b]);
        break;
    }
    case AfterComputerCase::GivenOverwritten:
        // A complete, valid sudoku that does not keep the puzzle's given.
        board = ValidGridWith(dealtSolution, 20, puzzle[20] == '3' ? '4' : '3');
        ASSERT_NE(board[20], puzzle[20]);
        break;
    }
    TypeGrid(board);
    ASSERT_EQ(GridText(game.Current()), board);
    EXPECT_EQ(game.Done().notice, c.solved ? Notice::Solved : Notice::NotSolved);
    EXPECT_EQ(State().finished, c.solved);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, DoneAfterComputerSolvingTest,
    ::testing::Values(AfterComputerCase{"SolvedPuzzleCompleted", AfterComputerCase::Bank17, AfterComputerCase::Solution, true},
                      AfterComputerCase{"SolvedPuzzleSpoilt", AfterComputerCase::Bank17, AfterComputerCase::TwoCellsSwapped, false},
                      AfterComputerCase{"UnsolvedPuzzleCompleted", AfterComputerCase::OtherDigit, AfterComputerCase::Solution, true},
                      AfterComputerCase{"UnsolvedPuzzleSpoilt", AfterComputerCase::OtherDigit, AfterComputerCase::TwoCellsSwapped, false},
                      AfterComputerCase{"GivenOverwritten", AfterComputerCase::OtherDigit, AfterComputerCase::GivenOverwritten, false},
                      // The typed digit is the dealt solution's: that solution keeps every given
                      // of the puzzle on the board, and still any valid completion is right.
                      AfterComputerCase{"DealtDigitCompletedOtherwise", AfterComputerCase::DealtDigit, AfterComputerCase::Solution, true},
                      AfterComputerCase{"DealtDigitSpoilt", AfterComputerCase::DealtDigit, AfterComputerCase::TwoCellsSwapped, false}),
    [](const ::testing::TestParamInfo<AfterComputerCase>& p) { return std::string(p.param.name); });
