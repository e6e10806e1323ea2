// A hint and Done as the window shows them: the revealed cell painted, and the end of a
// game told in its box, with the clock stopped at the time reached. (The rules of
// hints, checks and Done are tested without a window: tests/game/.)
#include "tests/gui/support.h"

using HintTest = MainDialogTest;

TEST_F(HintTest, TheRevealedCellIsFramedAndItsDigitBlue)
{
    Deal(0);  // cell (1, 0) is empty
    randoms.push_back(RandomValueFor(9, 81));
    Click(IDC_HINT);
    const QImage image = Render();
    const int x0 = GridLineX(0), y0 = GridLineY(1);
    EXPECT_EQ(QColor(image.pixel(x0 + 1, y0 + 1)), QColor(242, 203, 80)) << "the selection frame";
    EXPECT_EQ(QColor(image.pixel(x0 + 30, y0 + 30)), QColor(242, 203, 80));
    int blue = 0;
    for (int y = y0 + 3; y < y0 + 29; ++y)
        for (int x = x0 + 3; x < x0 + 29; ++x)
            blue += QColor(image.pixel(x, y)) == QColor(0, 0, 255);
    EXPECT_GT(blue, 5) << "painted as an entered digit, not a given";
}

using DoneTest = MainDialogTest;

TEST_F(DoneTest, ACorrectBoardEndsTheGameAndStopsTheClock)
{
    Deal(7);
    HoldingTheClock([this] { TypeGrid(State().solution); });
    for (int i = 0; i < 83; ++i)
        dlg.SendMessage(WM_TIMER, CLOCK_TIMER_ID, 0);
    const std::string shownTime = Text(IDC_CLOCK);
    boxes.clear();
    Click(IDC_DONE);
    EXPECT_EQ(Shown(), (std::vector<ShownBox>{{kSolved, kCaption, MB_OK}}));
    EXPECT_TRUE(State().finished);
    EXPECT_FALSE(ClockRunning());
    EXPECT_EQ(Text(IDC_CLOCK), shownTime) << "the time reached stays";
    EXPECT_EQ(State().elapsed, 83);

    // A second Done does nothing; Hint and Check keep their look but do nothing either.
    boxes.clear();
    const GameState done = State();
    Click(IDC_DONE);
    Click(IDC_CHECK);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(State(), done);
    EXPECT_TRUE(Item(IDC_HINT)->IsWindowEnabled());
    EXPECT_TRUE(Item(IDC_CHECK)->IsWindowEnabled());
}

