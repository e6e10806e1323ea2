// What each operation of play changes in the game's state, and what it leaves alone:
// one row per operation, each starting from a state in which every field holds
// something other than its start-up value; and what the window must show anew of it.
// Solve, Clear, the mode switches and Replay move between the modes' states: their
// effects are in the table of transitions (modes_test.cpp).
#include "tests/game/game_test.h"

namespace {

enum class From {
    HumanGame,     // a game with entered digits, a hint and a check used, a selection, time on the clock
    SolvedBoard,   // the same game with the board complete and right
    ComputerInput, // computer solving with a puzzle typed in and a cell selected
};

enum class Op {
    NewGame, SelectCell, PaletteDigit, DigitKey, Hint, Check, DoneCorrect, Tick,
};

struct EffectRow {
    const char* name;
    From from;
    Op op;
};

const EffectRow kEffects[] = {
    {"NewGame", From::HumanGame, Op::NewGame},
    {"SelectCell", From::HumanGame, Op::SelectCell},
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

class EffectTest : public GameTest, public ::testing::WithParamInterface<EffectRow> {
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
                TypeAt(8, 8, game.Solution()[80] == '1' ? '2' : '1');  // a wrong digit
                TypeAt(0, 4, '3');                                    // a given overwritten
                randoms.push_back(RandomValueFor(kHintCell + 2, 81));
                game.Hint();
                Check();
                game.SelectCell(kEmptyCell / 9, kEmptyCell % 9);
            }
            for (int i = 0; i < 7; ++i)
                game.Tick();
            break;
        case From::ComputerInput:
            game.ModeComputer();
            TypeGrid(puzzle);
            game.SelectCell(kEmptyCell / 9, kEmptyCell % 9);
            break;
        }
        ASSERT_TRUE(randoms.empty());
    }

    Change Do(Op op)
    {
        switch (op) {
        case Op::NewGame:
            return Deal(kNextPuzzle);
        case Op::SelectCell:
            return game.SelectCell(7, 2);
        case Op::PaletteDigit:
            return game.EnterFromPalette('4');
        case Op::DigitKey:
            return game.EnterFromKey('6');
        case Op::Hint:
            randoms.push_back(RandomValueFor(kHintCell, 81));
            return game.Hint();
        case Op::Check:
            // The errors are told first, then the check is counted.
            EXPECT_TRUE(game.CheckErrors().has_value());
            return game.UseCheck();
        case Op::DoneCorrect:
            return game.Done();
        case Op::Tick:
            return game.Tick();
        }
        return {};
    }
};

TEST_P(EffectTest, ChangesItsFieldsAndNothingElse)
{
    const EffectRow& row = GetParam();
    Reach(row.from);
    const GameState before = State();
    const Change change = Do(row.op);
    const GameState after = State();

    GameState expected = before;  // whatever a row does not name stays
    const Cell selected{kEmptyCell / 9, kEmptyCell % 9};
    Change shown;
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
        shown = Changed(true, true, false, true, Timer::Start);
        break;
    case Op::SelectCell:
        expected.selRow = 7;
        expected.selCol = 2;
        shown = CellsChanged({selected, Cell{7, 2}});
        break;
    case Op::PaletteDigit:
        expected.current[kEmptyCell] = '4';
        shown = CellsChanged({selected});
        break;
    case Op::DigitKey:
        expected.current[kEmptyCell] = '6';
        shown = CellsChanged({selected});
        break;
    case Op::Hint:
        expected.current[kHintCell] = before.solution[kHintCell];
        expected.selRow = kHintCell / 9;
        expected.selCol = kHintCell % 9;
        expected.hints = before.hints - 1;
        shown = CellsChanged({selected, Cell{kHintCell / 9, kHintCell % 9}}, true);
        break;
    case Op::Check:
        expected.checks = before.checks - 1;
        shown = Changed(false, true);
        break;
    case Op::DoneCorrect:
        expected.finished = true;
        shown = Changed(false, false, false, false, Timer::Stop, Notice::Solved);
        break;
    case Op::Tick:
        expected.elapsed = before.elapsed + 1;
        shown = Changed(false, false, false, true);
        break;
    }
    EXPECT_EQ(after, expected);
    EXPECT_EQ(change, shown);
    EXPECT_TRUE(randoms.empty());
}

std::string EffectName(const ::testing::TestParamInfo<EffectRow>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Table, EffectTest, ::testing::ValuesIn(kEffects), EffectName);
