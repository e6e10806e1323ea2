// The elapsed-time clock: its text, the ticks that count, and who starts, stops and
// resets it.
#include <QTest>

#include "tests/gui/support.h"

using ClockTest = MainDialogTest;

TEST_F(ClockTest, ShowsHoursMinutesAndSeconds)
{
    struct Sample {
        int elapsed;
        const char* text;
    };
    const Sample samples[] = {
        {1, "0:00:01"},    {59, "0:00:59"},    {60, "0:01:00"},   {3599, "0:59:59"},
        {3600, "1:00:00"}, {3661, "1:01:01"}, {36000, "10:00:00"}, {36001, "10:00:01"},
    };
    // No clock runs at start-up: the ticks are sent as the timer would send them.
    ASSERT_FALSE(ClockRunning());
    int sent = 0;
    for (const Sample& s : samples) {
        for (; sent < s.elapsed; ++sent)
            dlg.SendMessage(WM_TIMER, CLOCK_TIMER_ID, 0);
        EXPECT_EQ(Played().Elapsed(), s.elapsed);
        EXPECT_EQ(Text(IDC_CLOCK), s.text);
    }
}

TEST_F(ClockTest, TicksOfOtherTimersChangeNothing)
{
    Deal(0);
    dlg.SendMessage(WM_TIMER, CLOCK_TIMER_ID, 0);
    dlg.SendMessage(WM_TIMER, CLOCK_TIMER_ID, 0);
    dlg.KillTimer(CLOCK_TIMER_ID);  // no real tick in between
    for (const WPARAM id : {WPARAM(0), WPARAM(2), WPARAM(0x7FFF), WPARAM(0x10001)}) {
        dlg.SendMessage(WM_TIMER, id, 0);
        EXPECT_EQ(Played().Elapsed(), 2) << "timer " << id;
        EXPECT_EQ(Text(IDC_CLOCK), "0:00:02");
    }
}

TEST_F(ClockTest, NewGameStartsItAndItTicksOnItsOwn)
{
    Deal(1);
    EXPECT_EQ(Text(IDC_CLOCK), "0:00:00");
    // A real tick of the running timer: wait for it, however long the machine takes.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Text(IDC_CLOCK) == "0:00:01"; }, 10000));
    EXPECT_EQ(Played().Elapsed(), 1);

    // New game during a game shows "0:00:00" at once and runs on.
    for (int i = 0; i < 124; ++i)
        dlg.SendMessage(WM_TIMER, CLOCK_TIMER_ID, 0);
    ASSERT_EQ(Text(IDC_CLOCK), "0:02:05");
    answers.push_back(IDYES);
    Deal(2);
    EXPECT_EQ(Text(IDC_CLOCK), "0:00:00");
    EXPECT_EQ(Played().Elapsed(), 0);
    EXPECT_TRUE(ClockRunning());
}

TEST_F(ClockTest, DoneOnACorrectBoardStopsItAtTheTimeReached)
{
    Deal(3);
    HoldingTheClock([this] { TypeGrid(State().solution); });
    for (int i = 0; i < 75; ++i)
        dlg.SendMessage(WM_TIMER, CLOCK_TIMER_ID, 0);
    Click(IDC_DONE);
    ASSERT_TRUE(State().finished);
    EXPECT_FALSE(ClockRunning());
    EXPECT_EQ(Text(IDC_CLOCK), "0:01:15");

    // Replay now shows "0:00:00", and the clock stays stopped.
    answers.push_back(IDYES);
    Click(IDC_REPLAY);
    EXPECT_EQ(Text(IDC_CLOCK), "0:00:00");
    EXPECT_FALSE(ClockRunning());
}

TEST_F(ClockTest, ReplayDuringAGameCountsOnFromZero)
{
    Deal(4);
    for (int i = 0; i < 30; ++i)
        dlg.SendMessage(WM_TIMER, CLOCK_TIMER_ID, 0);
    answers.push_back(IDYES);
    Click(IDC_REPLAY);
    EXPECT_EQ(Text(IDC_CLOCK), "0:00:00");
    EXPECT_TRUE(QTest::qWaitFor([this] { return Text(IDC_CLOCK) == "0:00:01"; }, 10000));
}

TEST_F(ClockTest, TheSwitchToComputerSolvingStopsAndResetsIt)
{
    Deal(5);
    for (int i = 0; i < 42; ++i)
        dlg.SendMessage(WM_TIMER, CLOCK_TIMER_ID, 0);
    answers.push_back(IDYES);
    Click(IDC_MODE_COMPUTER);
    EXPECT_EQ(Text(IDC_CLOCK), "0:00:00");
    EXPECT_EQ(Played().Elapsed(), 0);
    EXPECT_FALSE(ClockRunning());

    // Back in human solving it stays stopped at "0:00:00" until New game.
    Click(IDC_MODE_HUMAN);
    EXPECT_EQ(Text(IDC_CLOCK), "0:00:00");
    EXPECT_FALSE(ClockRunning());
    Deal(6);
    EXPECT_TRUE(ClockRunning());
}

TEST_F(ClockTest, TheQuestionAnsweredNoLeavesItRunning)
{
    Deal(7);
    for (int i = 0; i < 9; ++i)
        dlg.SendMessage(WM_TIMER, CLOCK_TIMER_ID, 0);
    for (int id : {IDC_NEW_GAME, IDC_MODE_COMPUTER, IDC_REPLAY}) {
        SCOPED_TRACE(id);
        answers.push_back(IDNO);
        Click(id);
        EXPECT_TRUE(ClockRunning());
        EXPECT_GE(Played().Elapsed(), 9);
    }
}
