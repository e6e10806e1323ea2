// The computer solve as the window shows it: the board repainted with the solution,
// or left as it is with the failure told, and the digits entered as givens for the
// palette, the keyboard and the painting. (The modes' rules, with the table of their
// transitions, are tested without a window: tests/game/modes_test.cpp.)
#include "game/puzzle_bank.h"
#include "tests/gui/support.h"

using ComputerSolveTest = MainDialogTest;

TEST_F(ComputerSolveTest, AnEnteredPuzzleIsSolvedInPlace)
{
    Click(IDC_MODE_COMPUTER);
    const std::string puzzle = BoardText(PUZZLE_BANK[0]);
    TypeGrid(puzzle);
    PaintRecorder paints(Window());
    Click(IDC_SOLVE);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(IsSolutionOf(State().current, puzzle)) << State().current;
    EXPECT_EQ(State().initial, puzzle);
    EXPECT_TRUE((QRegion(15, 85, 279, 279) - paints.painted).isEmpty()) << "the whole board is repainted";
    // The solved digits are blue, the entered ones grey: cell (0, 0) was empty, and
    // cell (0, 3) holds an entered 6.
    const QImage image = Render();
    int blue = 0;
    int grey = 0;
    for (int y = 88; y < 114; ++y)
        for (int x = 18; x < 44; ++x) {
            blue += QColor(image.pixel(x, y)) == QColor(0, 0, 255);
            grey += QColor(image.pixel(x + 93, y)) == QColor(106, 106, 106);
        }
    EXPECT_GT(blue, 5);
    EXPECT_GT(grey, 5);
}

TEST_F(ComputerSolveTest, AfterAFailureTheEnteredDigitsAreGivensForThePaletteOnly)
{
    Click(IDC_MODE_COMPUTER);
    TypeAt(0, 0, '5');
    TypeAt(0, 1, '5');
    PaintRecorder paints(Window());
    Click(IDC_SOLVE);
    EXPECT_EQ(Shown(), (std::vector<ShownBox>{{kSolveFailed, kCaption, MB_OK}}));
    EXPECT_TRUE((paints.painted & QRect(15, 85, 279, 279)).isEmpty()) << "no repaint is asked for";

    ClickCell(0, 1);
    Click(IDC_DIGIT_6);
    EXPECT_EQ(State().current[1], '5') << "the palette leaves a given alone";
    Click(IDC_DIGIT_ERASE);
    EXPECT_EQ(State().current[1], '5');
    Key(Qt::Key_6);
    EXPECT_EQ(State().current[1], '6') << "the keyboard overwrites it";
    Click(IDC_DIGIT_7);
    EXPECT_EQ(State().current[1], '7') << "no longer a given, the palette changes it";

    // Solve again takes the board as it is now.
    boxes.clear();
    Click(IDC_SOLVE);
    EXPECT_EQ(State().initial.substr(0, 3), "570");
    EXPECT_EQ(boxes.size(), 1u);
}

