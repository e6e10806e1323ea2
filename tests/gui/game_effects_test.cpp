// What each operation of the game changes in the dialog's state, and what it leaves
// alone: one row per operation, each starting from a state in which every field holds
// something other than its start-up value.
#include "game/puzzle_bank.h"
#include "tests/gui/support.h"

namespace {

enum class From {
    HumanGame,     // a game with entered digits, a hint and a check used, a selection, time on the clock
    SolvedBoard,   // the same game with the board complete and right
    ComputerInput, // computer solving with a puzzle typed in and a cell selected
    ComputerClash, // computer solving with two equal digits in a row
};

enum class Op {
    NewGame, ClickCell, PaletteDigit, DigitKey, Hint, Check, DoneCorrect, Tick, SolveSucceeds, SolveFails,
    Clear, ModeHuman, ModeComputer, Replay,
};

struct EffectRow {
    const char* name;
    From from;
    Op op;
};

const EffectRow kEffects[] = {
    {"NewGame", From::HumanGame, Op::NewGame},
    {"SelectCell", From::HumanGame, Op::ClickCell},
    {"OnDigit", From::HumanGame, Op::PaletteDigit},
    {"OnKeyUp", From::HumanGame, Op::DigitKey},
    {"OnHint", From::HumanGame, Op::Hint},
    {"OnCheck", From::HumanGame, Op::Check},
    {"OnDoneOnACorrectBoard", From::SolvedBoard, Op::DoneCorrect},
    {"OnTimer", From::HumanGame, Op::Tick},
    {"OnSolveSucceeds", From::ComputerInput, Op::SolveSucceeds},
    {"OnSolveFails", From::ComputerClash, Op::SolveFails},
    {"OnClear", From::ComputerInput, Op::Clear},
    {"OnModeHuman", From::ComputerInput, Op::ModeHuman},
    {"OnModeComputer", From::HumanGame, Op::ModeComputer},
    {"OnReplay", From::HumanGame, Op::Replay},
    {"OnDigitInComputerSolving", From::ComputerInput, Op::PaletteDigit},
    {"OnKeyUpInComputerSolving", From::ComputerInput, Op::DigitKey},
    {"OnTimerInComputerSolving", From::ComputerInput, Op::Tick},
};

constexpr int kPuzzle = 19;
constexpr int kNextPuzzle = 20;
// Cells of puzzle 19 ("....8....27.....54..."): (2, 0) and (0, 1) are empty, (0, 4) holds a given 8.
constexpr int kEmptyCell = 18;
constexpr int kHintCell = 1;

}  // namespace

class EffectTest : public MainDialogTest, public ::testing::WithParamInterface<EffectRow> {
protected:
    void Reach(From from)
    {
        const std::string puzzle = BoardText(PUZZLE_BANK[kPuzzle]);
        switch (from) {
        case From::HumanGame:
        case From::SolvedBoard:
            Deal(kPuzzle);
            if (from == From::SolvedBoard) {
                TypeGrid(State().solution);
            } else {
                TypeAt(8, 8, Solution()[80] == '1' ? '2' : '1');  // a wrong digit
                TypeAt(0, 4, '3');                               // a given overwritten
                randoms.push_back(RandomValueFor(kHintCell + 2, 81));
                Click(IDC_HINT);
                Click(IDC_CHECK);
                ClickCell(kEmptyCell / 9, kEmptyCell % 9);
            }
            for (int i = 0; i < 7; ++i)
                dlg.SendMessage(WM_TIMER, CLOCK_TIMER_ID, 0);
            // From here on the test sends the clock's ticks itself, so that m_elapsed
            // does not depend on when the rows run.
            dlg.KillTimer(CLOCK_TIMER_ID);
            break;
        case From::ComputerInput:
            Click(IDC_MODE_COMPUTER);
            TypeGrid(puzzle);
            ClickCell(kEmptyCell / 9, kEmptyCell % 9);
            break;
        case From::ComputerClash:
            Click(IDC_MODE_COMPUTER);
            TypeAt(6, 0, '2');
            TypeAt(6, 4, '2');
            break;
        }
        boxes.clear();
        ASSERT_TRUE(randoms.empty());
    }

    void Do(Op op)
    {
        switch (op) {
        case Op::NewGame:
            answers.push_back(IDYES);
            Deal(kNextPuzzle);
            break;
        case Op::ClickCell:
            ClickCell(7, 2);
            break;
        case Op::PaletteDigit:
            Click(IDC_DIGIT_4);
            break;
        case Op::DigitKey:
            Key(Qt::Key_6);
            break;
        case Op::Hint:
            randoms.push_back(RandomValueFor(kHintCell, 81));
            Click(IDC_HINT);
            break;
        case Op::Check:
            Click(IDC_CHECK);
            break;
        case Op::DoneCorrect:
            Click(IDC_DONE);
            break;
        case Op::Tick:
            dlg.SendMessage(WM_TIMER, CLOCK_TIMER_ID, 0);
            break;
        case Op::SolveSucceeds:
        case Op::SolveFails:
            Click(IDC_SOLVE);
            break;
        case Op::Clear:
            Click(IDC_CLEAR);
            break;
        case Op::ModeHuman:
            Click(IDC_MODE_HUMAN);
            break;
        case Op::ModeComputer:
            answers.push_back(IDYES);
            Click(IDC_MODE_COMPUTER);
            break;
        case Op::Replay:
            answers.push_back(IDYES);
            Click(IDC_REPLAY);
            break;
        }
    }
};

TEST_P(EffectTest, ChangesItsFieldsAndNothingElse)
{
    const EffectRow& row = GetParam();
    Reach(row.from);
    const GameState before = State();
    Do(row.op);
    const GameState after = State();

    const std::string empty(81, '0');
    GameState expected = before;  // whatever a row does not name stays
    switch (row.op) {
    case Op::NewGame:
        expected.current = expected.initial = BoardText(PUZZLE_BANK[kNextPuzzle]);
        EXPECT_TRUE(IsSolutionOf(after.solution, expected.initial));
        expected.solution = after.solution;
        expected.selRow = expected.selCol = -1;
        expected.finished = false;
        expected.lastPuzzle = kNextPuzzle;
        expected.hints = 10;
        expected.checks = 5;
        expected.elapsed = 0;
        break;
    case Op::ClickCell:
        expected.selRow = 7;
        expected.selCol = 2;
        break;
    case Op::PaletteDigit:
        expected.current[kEmptyCell] = '4';
        break;
    case Op::DigitKey:
        expected.current[kEmptyCell] = '6';
        break;
    case Op::Hint:
        expected.current[kHintCell] = before.solution[kHintCell];
        expected.selRow = kHintCell / 9;
        expected.selCol = kHintCell % 9;
        expected.hints = before.hints - 1;
        break;
    case Op::Check:
        expected.checks = before.checks - 1;
        break;
    case Op::DoneCorrect:
        expected.finished = true;
        break;
    case Op::Tick:
        expected.elapsed = before.elapsed + 1;
        break;
    case Op::SolveSucceeds:
        EXPECT_TRUE(IsSolutionOf(after.current, before.current));
        expected.current = after.current;
        expected.initial = before.current;
        expected.finished = true;
        break;
    case Op::SolveFails:
        expected.initial = before.current;
        break;
    case Op::Clear:
        expected.current = expected.initial = empty;
        expected.selRow = expected.selCol = -1;
        expected.finished = false;
        break;
    case Op::ModeHuman:
        expected.finished = true;
        expected.humanMode = TRUE;
        break;
    case Op::ModeComputer:
        expected.current = expected.initial = empty;
        expected.selRow = expected.selCol = -1;
        expected.finished = false;
        expected.humanMode = FALSE;
        expected.elapsed = 0;
        break;
    case Op::Replay:
        expected.current = before.initial;
        expected.selRow = expected.selCol = -1;
        expected.finished = false;
        expected.elapsed = 0;
        break;
    }
    EXPECT_EQ(after, expected);
    EXPECT_TRUE(randoms.empty());
}

std::string EffectName(const ::testing::TestParamInfo<EffectRow>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Table, EffectTest, ::testing::ValuesIn(kEffects), EffectName);

using StartUpStateTest = MainDialogTest;

// The values after construction and OnInitDialog.
TEST_F(StartUpStateTest, FieldsHoldTheirStartValues)
{
    const std::string empty(81, '0');
    EXPECT_EQ(State(), (GameState{empty, empty, empty, -1, -1, true, -1, TRUE, 0, 0, 0}));
    EXPECT_FALSE(ClockRunning());
    EXPECT_EQ(Text(IDC_CLOCK), "0:00:00");
}
