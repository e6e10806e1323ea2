// Selecting a cell with the mouse and filling it with the digit palette or the digit
// keys: the hit test's pixel bounds, givens, the keys that count, and the repaints.
#include <QTest>

#include "tests/gui/support.h"

namespace {

// The repaint rectangle of one cell: its inside and the grid lines around it.
QRegion CellArea(int row, int col) { return QRegion(GridLineX(col), GridLineY(row), CELL_PITCH + 1, CELL_PITCH + 1); }

// Left of the right-hand column of controls and below the digit buttons: where the
// board is, with room around it.
const QRect kBoardSurroundings(0, 70, 312, 320);

}  // namespace

using EntryTest = MainDialogTest;

TEST_F(EntryTest, OnlyClicksStrictlyInsideTheOuterGridLinesSelect)
{
    struct Case {
        int x, y;
        int row, col;  // -1, -1: the selection stays as it was
    };
    const Case cases[] = {
        {16, 86, 0, 0},     {293, 363, 8, 8},   {16, 363, 8, 0},    {293, 86, 0, 8},   // the four inner corners
        {15, 200, -1, -1},  {294, 200, -1, -1}, {150, 85, -1, -1},  {150, 364, -1, -1},  // the outer grid lines
        {14, 200, -1, -1},  {295, 200, -1, -1}, {150, 84, -1, -1},  {150, 365, -1, -1},  // just outside
        // Far outside; not (0, 0), which QTest takes for "the widget's centre".
        {1, 0, -1, -1},     {5, 379, -1, -1},   {310, 300, -1, -1}, {150, 75, -1, -1},
        {46, 200, 3, 1},    {45, 200, 3, 0},    {47, 200, 3, 1},    // an inner line belongs to the cell right of it
        {200, 116, 1, 5},   {200, 115, 0, 5},   {200, 117, 1, 5},   // and below it
        {108, 178, 3, 3},   {107, 177, 2, 2},   {263, 333, 8, 8},   {262, 332, 7, 7},  // box lines, crossings
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "click at " << c.x << "," << c.y);
        ClickCell(4, 4);
        ASSERT_EQ(State().selRow, 4);
        ClickAt(c.x, c.y);
        EXPECT_EQ(State().selRow, c.row < 0 ? 4 : c.row);
        EXPECT_EQ(State().selCol, c.row < 0 ? 4 : c.col);
    }
    // A click outside the board also changes nothing else.
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(State().current, std::string(81, '0'));
}

TEST_F(EntryTest, SelectingRepaintsTheOldAndTheNewCellOnlyAndTheSameCellNothing)
{
    PaintRecorder paints(Window());
    Pump();
    paints.Reset();
    ClickCell(2, 3);
    EXPECT_EQ(paints.painted & kBoardSurroundings, CellArea(2, 3));
    paints.Reset();
    ClickCell(6, 7);
    EXPECT_EQ(paints.painted & kBoardSurroundings, CellArea(2, 3) + CellArea(6, 7));
    paints.Reset();
    ClickAt(GridLineX(7) + 2, GridLineY(6) + 29);  // another point of the same cell
    ClickCell(6, 7);
    EXPECT_TRUE(paints.painted.isEmpty()) << "a click on the selected cell asks for no repaint";
    EXPECT_EQ(State().selRow, 6);
    EXPECT_EQ(State().selCol, 7);
    // What the window shows: one frame, on the selected cell.
    const QImage image = Screen();
    EXPECT_EQ(QColor(image.pixel(GridLineX(7) + 1, GridLineY(6) + 1)), QColor(242, 203, 80));
    EXPECT_EQ(QColor(image.pixel(GridLineX(3) + 1, GridLineY(2) + 1)), QColor(255, 255, 255));
}

TEST_F(EntryTest, ThePaletteLeavesGivensAloneWhileTheKeyboardOverwritesThem)
{
    Deal(0);  // row 0 is 000600070: a given 6 at (0, 3)
    ClickCell(0, 3);
    struct Step {
        const char* what;
        int button;  // a palette button, or 0
        int key;     // a digit key, or 0
        char cell;   // what the cell holds afterwards
        bool given;  // and whether it is a given then
    };
    const Step steps[] = {
        {"the palette on a given", IDC_DIGIT_5, 0, '6', true},
        {"X on a given", IDC_DIGIT_ERASE, 0, '6', true},
        {"the keyboard on a given", 0, Qt::Key_5, '5', false},
        {"the palette on the overwritten given", IDC_DIGIT_7, 0, '7', false},
        {"the given's digit typed back", 0, Qt::Key_6, '6', true},
        {"the palette on the given again", IDC_DIGIT_8, 0, '6', true},
        {"key 0 on a given", 0, Qt::Key_0, '0', false},
        {"the palette on the emptied given", IDC_DIGIT_6, 0, '6', true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.button)
            Click(step.button);
        else
            Key(step.key);
        EXPECT_EQ(State().current[3], step.cell);
        EXPECT_EQ(State().initial[3], '6') << "the puzzle never changes";
        // A given is grey, anything else blue.
        const QImage image = Render();
        int grey = 0;
        int blue = 0;
        for (int y = 88; y < 114; ++y)
            for (int x = 18 + 93; x < 44 + 93; ++x) {
                grey += QColor(image.pixel(x, y)) == QColor(106, 106, 106);
                blue += QColor(image.pixel(x, y)) == QColor(0, 0, 255);
            }
        EXPECT_EQ(grey > 0, step.cell != '0' && step.given);
        EXPECT_EQ(blue > 0, step.cell != '0' && !step.given);
    }
}

TEST_F(EntryTest, PaletteDigitsAndErase)
{
    Deal(1);  // cell (0, 0) is empty
    ClickCell(0, 0);
    PaintRecorder paints(Window());
    struct Step {
        const char* what;
        int button;
        char cell;
        bool repaint;
    };
    const Step steps[] = {
        {"X on an empty cell", IDC_DIGIT_ERASE, '0', false},
        {"digit 1", IDC_DIGIT_1, '1', true},
        {"the same digit again", IDC_DIGIT_1, '1', false},
        {"digit 9 over it", IDC_DIGIT_9, '9', true},
        {"X", IDC_DIGIT_ERASE, '0', true},
        {"digit 5", IDC_DIGIT_5, '5', true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Pump();
        paints.Reset();
        const GameState before = State();
        Click(step.button);
        GameState expected = before;
        expected.current[0] = step.cell;
        GameState after = State();
        after.elapsed = before.elapsed;
        EXPECT_EQ(after, expected);
        EXPECT_EQ(paints.painted & kBoardSurroundings, step.repaint ? CellArea(0, 0) : QRegion());
        // The keys go to the board again: the focus is back on the dialog.
        EXPECT_EQ(QApplication::focusWidget(), Window());
        EXPECT_FALSE(Item(step.button)->SendMessage(BM_GETSTATE) & BST_PUSHED) << "the button does not stay pushed";
    }
    // Every palette button writes its own digit.
    for (int n = 1; n <= 9; ++n) {
        Click(IDC_DIGIT_1 + n - 1);
        EXPECT_EQ(State().current[0], '0' + n);
    }
}

TEST_F(EntryTest, DigitKeysOfTheMainRowCountWithOrWithoutShiftAndTheKeypadDoesNot)
{
    Deal(2);  // puzzle 2 begins "9..5": a given 9 at (0, 0)
    ClickCell(0, 1);
    PaintRecorder paints(Window());
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        char cell;  // afterwards
        bool repaint;
    };
    const Step steps[] = {
        {Qt::Key_3, Qt::NoModifier, '3', true},
        {Qt::Key_3, Qt::NoModifier, '3', true},  // the same key rewrites and repaints the cell
        {Qt::Key_7, Qt::ShiftModifier, '7', true},
        {Qt::Key_Ampersand, Qt::ShiftModifier, '7', true},  // Shift+7 as a US keyboard reports it
        {Qt::Key_8, Qt::KeypadModifier, '7', false},
        {Qt::Key_0, Qt::KeypadModifier, '7', false},
        {Qt::Key_8, Qt::ControlModifier, '8', true},
        {Qt::Key_A, Qt::NoModifier, '8', false},
        {Qt::Key_Backspace, Qt::NoModifier, '8', false},
        {Qt::Key_Delete, Qt::NoModifier, '8', false},
        {Qt::Key_Space, Qt::NoModifier, '8', false},
        {Qt::Key_0, Qt::NoModifier, '0', true},  // key 0 empties
        {Qt::Key_0, Qt::NoModifier, '0', true},
        {Qt::Key_ParenRight, Qt::ShiftModifier, '0', true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << "key " << step.key << " modifiers " << step.modifiers);
        Pump();
        paints.Reset();
        Key(step.key, step.modifiers);
        EXPECT_EQ(State().current[1], step.cell);
        EXPECT_EQ(paints.painted & kBoardSurroundings, step.repaint ? CellArea(0, 1) : QRegion());
    }
    // Key 0 empties a given as well.
    ClickCell(0, 0);
    Key(Qt::Key_0);
    EXPECT_EQ(State().current[0], '0');
    EXPECT_EQ(State().initial[0], '9');
}

TEST_F(EntryTest, WithoutASelectionNothingIsWrittenButThePaletteGivesTheFocusBack)
{
    struct Case {
        const char* what;
        std::function<void()> reach;
    };
    const Case cases[] = {
        {"at start-up", [] {}},
        {"after New game", [this] { Deal(3); }},
        {"after Replay",
         [this] {
             TypeAt(0, 0, '1');
             answers.push_back(IDYES);
             Click(IDC_REPLAY);
         }},
        {"after the switch to computer solving",
         [this] {
             TypeAt(0, 0, '1');
             answers.push_back(IDYES);
             Click(IDC_MODE_COMPUTER);
         }},
        {"after Clear",
         [this] {
             TypeAt(0, 0, '1');
             Click(IDC_CLEAR);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.reach();
        ASSERT_EQ(State().selRow, -1);
        const std::string board = State().current;
        Control(IDC_ABOUT)->setFocus();
        Click(IDC_DIGIT_4);
        EXPECT_EQ(QApplication::focusWidget(), Window());
        Click(IDC_DIGIT_ERASE);
        Key(Qt::Key_4);
        Key(Qt::Key_0);
        EXPECT_EQ(State().current, board);
        EXPECT_EQ(State().selRow, -1);
        EXPECT_EQ(State().selCol, -1);
    }
}

