// The two play modes and what moves between them: the table of transitions, with the
// questions asked and the effects on the game's state of Solve, Clear, the mode
// switches and Replay; then the computer solve and Replay in detail.
#include "tests/game/game_test.h"

namespace {

// A complete, valid board built by shifting one row: row r is 1-9 rotated by
// 3 * (r mod 3) + r / 3.
std::string PatternSolution()
{
    std::string grid;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            grid += static_cast<char>('1' + (3 * (r % 3) + r / 3 + c) % 9);
    return grid;
}

const std::string kEmpty(81, '0');

enum class Mode { HumanNoGame, HumanInProgress, ComputerInputOpen, ComputerSolved };

const char* ModeName(Mode m)
{
    switch (m) {
    case Mode::HumanNoGame: return "human, no game";
    case Mode::HumanInProgress: return "human, game in progress";
    case Mode::ComputerInputOpen: return "computer, input open";
    case Mode::ComputerSolved: return "computer, solved";
    }
    return "";
}

}  // namespace

// The ways into each state of the two modes, as a player reaches them.
enum class Start {
    StartUp,                 // human, no game
    AfterDone,               // human, no game
    BackFromComputer,        // human, no game
    AfterNewGame,            // human, game in progress (digits typed, a hint and a check used, a cell selected)
    AfterReplay,             // human, game in progress
    ComputerEntered,         // computer, input open (a puzzle typed in)
    ComputerAfterClear,      // computer, input open (empty)
    ComputerAfterFailedSolve,  // computer, input open (the typed digits are givens)
    ComputerAfterSolve,      // computer, solved
    ComputerClash,           // computer, input open (two equal digits in a row)
};

class ModesTest : public GameTest {
protected:
    // Takes the game from start-up to `start`, with some play on the way and some
    // seconds on the clock wherever it runs.
    void Reach(Start start)
    {
        switch (start) {
        case Start::StartUp:
            break;
        case Start::AfterDone:
            Deal(15);
            TypeGrid(State().solution);
            for (int i = 0; i < 3; ++i)
                game.Tick();
            game.Done();
            break;
        case Start::BackFromComputer:
            game.ModeComputer();
            TypeAt(1, 1, '4');
            game.ModeHuman();
            break;
        case Start::AfterNewGame:
            Deal(16);
            TypeAt(0, 0, '9');
            TypeAt(0, 1, '1');
            randoms.push_back(RandomValueFor(3, 81));  // cell (0, 3), empty
            game.Hint();
            Check();
            game.SelectCell(5, 7);
            break;
        case Start::AfterReplay:
            Deal(16);
            TypeAt(0, 0, '9');
            game.Replay();
            TypeAt(0, 1, '2');
            break;
        case Start::ComputerEntered:
            game.ModeComputer();
            TypeGrid(BoardText(PUZZLE_BANK[17]));
            break;
        case Start::ComputerAfterClear:
            game.ModeComputer();
            TypeAt(3, 3, '3');
            game.ClearBoard();
            break;
        case Start::ComputerAfterFailedSolve:
            game.ModeComputer();
            TypeAt(4, 0, '6');
            TypeAt(4, 8, '6');  // twice in a row
            game.Solve();
            game.SelectCell(8, 8);
            break;
        case Start::ComputerAfterSolve:
            game.ModeComputer();
            TypeGrid(BoardText(PUZZLE_BANK[17]));
            game.Solve();
            break;
        case Start::ComputerClash:
            game.ModeComputer();
            TypeAt(6, 0, '2');
            TypeAt(6, 4, '2');
            break;
        }
        ASSERT_TRUE(randoms.empty());
        // Ticks of a running clock (it runs in a game that New game started), for the
        // transitions to reset or keep.
        if (start == Start::AfterNewGame || start == Start::AfterReplay)
            for (int i = 0; i < 5; ++i)
                game.Tick();
    }

    Mode CurrentMode() const
    {
        if (game.HumanMode())
            return game.Finished() ? Mode::HumanNoGame : Mode::HumanInProgress;
        return game.Finished() ? Mode::ComputerSolved : Mode::ComputerInputOpen;
    }
};

enum class Event { ClickHuman, ClickComputer, Solve, Clear, Replay };

// What a transition does beyond the state it leads to.
enum class Effect {
    Nothing,             // the whole game state stays as it was
    SwitchToComputer,    // board cleared for input, clock stopped at 0
    BackToHuman,         // only the mode and the end of the game change
    ClearForInput,       // board, puzzle and selection emptied
    Solved,              // the board holds the solution of what was entered
    SolveFailed,         // what was entered becomes the givens, nothing else
    Replayed,            // board back to the puzzle, clock at 0
};

struct Transition {
    Start from;
    Event event;
    Ask ask;         // the question before the operation (Go: none)
    bool answerNo;   // the player answers it No
    Mode to;
    Effect effect;
};

// The table of transitions between the states of the two modes, each row reached in
// as many ways as there are.
using S = Start;
using E = Event;
using M = Mode;
using F = Effect;

const Transition kTransitions[] = {
    // From human solving to computer solving: a question only while a game is in progress.
    {S::StartUp, E::ClickComputer, Ask::Go, false, M::ComputerInputOpen, F::SwitchToComputer},
    {S::AfterDone, E::ClickComputer, Ask::Go, false, M::ComputerInputOpen, F::SwitchToComputer},
    {S::BackFromComputer, E::ClickComputer, Ask::Go, false, M::ComputerInputOpen, F::SwitchToComputer},
    {S::AfterNewGame, E::ClickComputer, Ask::EndGame, false, M::ComputerInputOpen, F::SwitchToComputer},
    {S::AfterReplay, E::ClickComputer, Ask::EndGame, false, M::ComputerInputOpen, F::SwitchToComputer},
    {S::AfterNewGame, E::ClickComputer, Ask::EndGame, true, M::HumanInProgress, F::Nothing},
    {S::AfterReplay, E::ClickComputer, Ask::EndGame, true, M::HumanInProgress, F::Nothing},
    // A click on the active mode's radio button.
    {S::StartUp, E::ClickHuman, Ask::Go, false, M::HumanNoGame, F::Nothing},
    {S::AfterDone, E::ClickHuman, Ask::Go, false, M::HumanNoGame, F::Nothing},
    {S::AfterNewGame, E::ClickHuman, Ask::Go, false, M::HumanInProgress, F::Nothing},
    {S::ComputerEntered, E::ClickComputer, Ask::Nothing, false, M::ComputerInputOpen, F::Nothing},
    {S::ComputerAfterFailedSolve, E::ClickComputer, Ask::Nothing, false, M::ComputerInputOpen, F::Nothing},
    {S::ComputerAfterSolve, E::ClickComputer, Ask::Nothing, false, M::ComputerSolved, F::Nothing},
    // Back to human solving, from either computer state.
    {S::ComputerEntered, E::ClickHuman, Ask::Go, false, M::HumanNoGame, F::BackToHuman},
    {S::ComputerAfterClear, E::ClickHuman, Ask::Go, false, M::HumanNoGame, F::BackToHuman},
    {S::ComputerAfterSolve, E::ClickHuman, Ask::Go, false, M::HumanNoGame, F::BackToHuman},
    // Solve: success, failure, and nothing once solved.
    {S::ComputerEntered, E::Solve, Ask::Go, false, M::ComputerSolved, F::Solved},
    {S::ComputerAfterClear, E::Solve, Ask::Go, false, M::ComputerInputOpen, F::SolveFailed},
    {S::ComputerAfterFailedSolve, E::Solve, Ask::Go, false, M::ComputerInputOpen, F::SolveFailed},
    {S::ComputerClash, E::Solve, Ask::Go, false, M::ComputerInputOpen, F::SolveFailed},
    {S::ComputerAfterSolve, E::Solve, Ask::Go, false, M::ComputerSolved, F::Nothing},
    // Clear, from either computer state.
    {S::ComputerEntered, E::Clear, Ask::Go, false, M::ComputerInputOpen, F::ClearForInput},
    {S::ComputerAfterFailedSolve, E::Clear, Ask::Go, false, M::ComputerInputOpen, F::ClearForInput},
    {S::ComputerAfterSolve, E::Clear, Ask::Go, false, M::ComputerInputOpen, F::ClearForInput},
    // Replay, from either human state, always asked; No changes nothing.
    {S::StartUp, E::Replay, Ask::Replay, false, M::HumanInProgress, F::Replayed},
    {S::AfterDone, E::Replay, Ask::Replay, false, M::HumanInProgress, F::Replayed},
    {S::BackFromComputer, E::Replay, Ask::Replay, false, M::HumanInProgress, F::Replayed},
    {S::AfterNewGame, E::Replay, Ask::Replay, false, M::HumanInProgress, F::Replayed},
    {S::AfterReplay, E::Replay, Ask::Replay, false, M::HumanInProgress, F::Replayed},
    {S::AfterNewGame, E::Replay, Ask::Replay, true, M::HumanInProgress, F::Nothing},
    {S::AfterDone, E::Replay, Ask::Replay, true, M::HumanNoGame, F::Nothing},
};

class TransitionTest : public ModesTest, public ::testing::WithParamInterface<Transition> {};

TEST_P(TransitionTest, LeadsToItsStateWithItsEffects)
{
    const Transition& t = GetParam();
    Reach(t.from);
    const GameState before = State();

    // The question, then the operation, as the window's handler asks and calls them.
    const Ask asked = t.event == Event::ClickComputer ? game.AskBeforeModeComputer()
                      : t.event == Event::Replay      ? Game::AskBeforeReplay()
                                                      : Ask::Go;
    EXPECT_EQ(asked, t.ask);
    if (asked == Ask::Nothing || t.answerNo) {
        // The window goes no further: nothing of the game is called.
        EXPECT_EQ(CurrentMode(), t.to) << ModeName(CurrentMode());
        return;
    }
    Change change;
    switch (t.event) {
    case Event::ClickHuman: change = game.ModeHuman(); break;
    case Event::ClickComputer: change = game.ModeComputer(); break;
    case Event::Solve: change = game.Solve(); break;
    case Event::Clear: change = game.ClearBoard(); break;
    case Event::Replay: change = game.Replay(); break;
    }
    const GameState after = State();
    EXPECT_EQ(CurrentMode(), t.to) << ModeName(CurrentMode());

    GameState expected = before;
    Change shown;  // what the window must show anew
    switch (t.effect) {
    case Effect::Nothing:
        break;
    case Effect::SwitchToComputer:
        expected.current = expected.initial = kEmpty;
        expected.selRow = expected.selCol = -1;
        expected.finished = false;
        expected.humanMode = 0;
        expected.elapsed = 0;
        shown = Changed(true, false, true, true, Timer::Stop);
        break;
    case Effect::BackToHuman:
        expected.humanMode = 1;
        expected.finished = true;
        shown = Changed(false, false, true);
        break;
    case Effect::ClearForInput:
        expected.current = expected.initial = kEmpty;
        expected.selRow = expected.selCol = -1;
        expected.finished = false;
        shown = Changed(true);
        break;
    case Effect::Solved:
        EXPECT_TRUE(IsSolutionOf(after.current, before.current)) << after.current;
        expected.current = after.current;
        expected.initial = before.current;  // what was entered is the puzzle
        expected.finished = true;
        shown = Changed(true);
        break;
    case Effect::SolveFailed:
        expected.initial = before.current;
        shown = Changed(false, false, false, false, Timer::Keep, Notice::SolveFailed);
        break;
    case Effect::Replayed:
        expected.current = before.initial;
        expected.selRow = expected.selCol = -1;
        expected.finished = false;
        expected.elapsed = 0;
        shown = Changed(true, false, false, true);
        break;
    }
    EXPECT_EQ(after, expected);
    // Only New game starts the clock, and only Done and the switch to computer solving
    // stop it; the counters change in none of these.
    EXPECT_EQ(change, shown);
}

// "<start>_<event>[_<answer>]", for example "AfterNewGame_ClickComputer_No".
std::string TransitionName(const ::testing::TestParamInfo<Transition>& param)
{
    const char* starts[] = {"StartUp",         "AfterDone",          "BackFromComputer",
                            "AfterNewGame",    "AfterReplay",        "ComputerEntered",
                            "ComputerAfterClear", "ComputerAfterFailedSolve", "ComputerAfterSolve",
                            "ComputerClash"};
    const char* events[] = {"ClickHuman", "ClickComputer", "Solve", "Clear", "Replay"};
    const Transition& t = param.param;
    std::string name = std::string(starts[static_cast<int>(t.from)]) + "_" + events[static_cast<int>(t.event)];
    if (t.ask == Ask::EndGame || t.ask == Ask::Replay)
        name += t.answerNo ? "_No" : "_Yes";
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, TransitionTest, ::testing::ValuesIn(kTransitions), TransitionName);

using ComputerSolveTest = ModesTest;

TEST_F(ComputerSolveTest, AnEmptyBoardFailsAndStaysWithoutGivens)
{
    game.ModeComputer();
    EXPECT_EQ(game.Solve().notice, Notice::SolveFailed);
    EXPECT_EQ(State().initial, kEmpty);
    EXPECT_EQ(State().current, kEmpty);
    EXPECT_FALSE(State().finished);
}

TEST_F(ComputerSolveTest, BoardsThatBreakTheRulesFail)
{
    struct Case {
        const char* what;
        int a, b;  // two cells given the same digit
    };
    const Case cases[] = {
        {"twice in a row", 9 * 2 + 1, 9 * 2 + 7},
        {"twice in a column", 9 * 0 + 5, 9 * 8 + 5},
        {"twice in a box", 9 * 3 + 3, 9 * 5 + 5},
    };
    game.ModeComputer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.ClearBoard();
        // A puzzle that solves, spoilt by one more digit.
        std::string board = BoardText(PUZZLE_BANK[1]);
        board[static_cast<std::size_t>(c.a)] = '0';
        board[static_cast<std::size_t>(c.b)] = '0';
        TypeGrid(board);
        TypeAt(c.a / 9, c.a % 9, '4');
        TypeAt(c.b / 9, c.b % 9, '4');
        const std::string entered = State().current;
        EXPECT_EQ(game.Solve().notice, Notice::SolveFailed);
        EXPECT_EQ(State().current, entered);
        EXPECT_EQ(State().initial, entered);
        EXPECT_FALSE(State().finished);
    }
}

TEST_F(ComputerSolveTest, ACompleteValidBoardSucceedsSilentlyAndItsDigitsBecomeGivens)
{
    game.ModeComputer();
    const std::string full = PatternSolution();
    TypeGrid(full);
    EXPECT_EQ(game.Solve(), Changed(true)) << "the board repainted, nothing told";
    EXPECT_EQ(State().current, full);
    EXPECT_EQ(State().initial, full);
    EXPECT_TRUE(State().finished);
    // Every digit is a given now: the palette leaves it alone.
    game.SelectCell(0, 0);
    EXPECT_TRUE(game.IsGiven(0));
    EXPECT_FALSE(game.EnterFromPalette('9').Any());
    EXPECT_EQ(State().current[0], full[0]);

    // Solve again does nothing, also after a digit has changed; Clear opens the board again.
    TypeAt(8, 8, '0');
    const GameState solved = State();
    EXPECT_FALSE(game.Solve().Any());
    EXPECT_EQ(State(), solved);
    game.ClearBoard();
    TypeGrid(full);
    EXPECT_EQ(game.Solve().notice, Notice::None);
    EXPECT_TRUE(State().finished);
}

using ReplayTest = ModesTest;

TEST_F(ReplayTest, RemovesEnteredAndHintedDigitsButNotTheUsedCounts)
{
    Deal(18);
    const std::string puzzle = State().current;
    TypeAt(0, 0, '1');
    const std::vector<int> empty = [&] {
        std::vector<int> cells;
        for (int i = 0; i < 81; ++i)
            if (puzzle[static_cast<std::size_t>(i)] == '0')
                cells.push_back(i);
        return cells;
    }();
    randoms.push_back(RandomValueFor(empty.back(), 81));
    game.Hint();
    Check();
    ASSERT_NE(State().current, puzzle);
    EXPECT_EQ(Game::AskBeforeReplay(), Ask::Replay);
    EXPECT_EQ(game.Replay(), Changed(true, false, false, true)) << "the counters' captions stay";
    EXPECT_EQ(State().current, puzzle);
    EXPECT_EQ(State().initial, puzzle);
    EXPECT_EQ(State().hints, 9);
    EXPECT_EQ(State().checks, 4);
}
