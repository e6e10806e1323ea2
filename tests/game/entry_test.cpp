// Cell selection and digit entry: what the palette and the keys write, on givens and
// on other cells, with a selection and without one, in a game and after it.
#include "tests/game/game_test.h"

using EntryTest = GameTest;

TEST_F(EntryTest, ThePaletteLeavesGivensAloneWhileTheKeyboardOverwritesThem)
{
    Deal(0);  // row 0 is 000600070: a given 6 at (0, 3), cell (0, 0) empty
    struct Step {
        const char* what;
        int cell;      // selected before the entry
        bool palette;  // the palette, or the digit key
        char digit;
        char after;    // what the cell holds afterwards
        bool given;    // and whether it is a given then
        bool repaint;  // the cell is repainted
    };
    const Step steps[] = {
        {"the palette on a given", 3, true, '5', '6', true, false},
        {"X on a given", 3, true, '0', '6', true, false},
        {"the keyboard on a given", 3, false, '5', '5', false, true},
        {"the palette on the overwritten given", 3, true, '7', '7', false, true},
        {"the given's digit typed back", 3, false, '6', '6', true, true},
        {"the palette on the given again", 3, true, '8', '6', true, false},
        {"the same digit key on the given: written and repainted", 3, false, '6', '6', true, true},
        {"key 0 on a given", 3, false, '0', '0', false, true},
        {"the palette on the emptied given", 3, true, '6', '6', true, true},
        {"X on an empty cell", 0, true, '0', '0', false, false},
        {"a digit of the palette", 0, true, '1', '1', false, true},
        {"the same digit of the palette", 0, true, '1', '1', false, false},
        {"another digit over it", 0, true, '9', '9', false, true},
        {"X", 0, true, '0', '0', false, true},
        {"key 0 on an empty cell: written and repainted", 0, false, '0', '0', false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (game.SelRow() != 0 || game.SelCol() != step.cell)
            game.SelectCell(0, step.cell);
        const GameState before = State();
        const Change change = step.palette ? game.EnterFromPalette(step.digit) : game.EnterFromKey(step.digit);
        GameState expected = before;
        expected.current[static_cast<std::size_t>(step.cell)] = step.after;
        EXPECT_EQ(State(), expected) << "the puzzle never changes";
        EXPECT_EQ(game.IsGiven(step.cell), step.given);
        EXPECT_EQ(change, step.repaint ? CellsChanged({Cell{0, step.cell}}) : Change{});
    }
}

TEST_F(EntryTest, WithoutASelectionNothingIsWritten)
{
    Deal(3);
    ASSERT_FALSE(game.HasSelection());
    const GameState before = State();
    for (char digit : {'0', '4', '9'}) {
        EXPECT_FALSE(game.EnterFromPalette(digit).Any());
        EXPECT_FALSE(game.EnterFromKey(digit).Any());
    }
    EXPECT_EQ(State(), before);
}

TEST_F(EntryTest, SelectingRepaintsTheOldCellAndTheNew)
{
    EXPECT_EQ(game.SelectCell(2, 3), CellsChanged({Cell{2, 3}})) << "nothing was selected";
    EXPECT_EQ(game.SelectCell(6, 7), CellsChanged({Cell{2, 3}, Cell{6, 7}}));
    // The same cell again: the click's handler asks for nothing, but a hint that
    // selects the cell it fills does, and gets the cell twice.
    EXPECT_EQ(game.SelectCell(6, 7), CellsChanged({Cell{6, 7}, Cell{6, 7}}));
    EXPECT_EQ(State().selRow, 6);
    EXPECT_EQ(State().selCol, 7);
}

TEST_F(EntryTest, EntryWorksWithoutAGameInProgress)
{
    // After Done on a correct board.
    Deal(4);
    TypeGrid(State().solution);
    game.Done();
    ASSERT_TRUE(State().finished);
    const char first = State().current[0];
    TypeAt(0, 0, '0');
    EXPECT_EQ(State().current[0], '0');
    game.EnterFromPalette(first);
    EXPECT_EQ(State().current[0], first);

    // After a successful computer solve.
    game.ModeComputer();
    TypeGrid(BoardText(PUZZLE_BANK[4]));
    game.Solve();
    ASSERT_TRUE(State().finished);
    game.SelectCell(8, 8);
    const char solved = State().current[80];
    game.EnterFromKey(solved == '1' ? '2' : '1');
    EXPECT_NE(State().current[80], solved);
}
