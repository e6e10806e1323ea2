// What each operation of play changes in the dialog's state, and what it leaves alone:
// one row per operation, each starting from a state in which every field holds
// something other than its start-up value. Solve, Clear, the mode switches and Replay
// move between the modes' states: their effects are in the table of transitions
// (game_modes_test.cpp).
#include "game/puzzle_bank.h"
#include "tests/gui/support.h"

namespace {

enum class From {
    HumanGame,     // a game with entered digits, a hint and a check used, a selection, time on the clock
    SolvedBoard,   // the same game with the board complete and right
    ComputerInput, // computer solving with a puzzle typed in and a cell selected
};

enum class Op {
    NewGame, ClickCell, PaletteDigit, DigitKey, Hint, Check, DoneCorrect, Tick,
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
    }
    EXPECT_EQ(after, expected);
    EXPECT_TRUE(randoms.empty());
}

std::string EffectName(const ::testing::TestParamInfo<EffectRow>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Table, EffectTest, ::testing::ValuesIn(kEffects), EffectName);
