// What the window shows of the game, through the real buttons and the platform's
// routing: every question and notice in its message box, the counters in their
// buttons' captions and states, and each play mode in its radio buttons, its controls
// and the clock. The rules behind them are tested without a window (tests/game/).
#include <functional>

#include "game/puzzle_bank.h"
#include "tests/gui/support.h"

namespace {

// A digit that is not `digit`.
char Other(char digit) { return digit == '9' ? '1' : static_cast<char>(digit + 1); }

}  // namespace

using GameShowsTest = MainDialogTest;

TEST_F(GameShowsTest, EveryQuestionAndNoticeInItsMessageBox)
{
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<ShownBox> shown;
    };
    const auto answeringNo = [this](int button) {
        return [this, button] {
            answers.push_back(IDNO);
            Click(button);
        };
    };
    const auto click = [this](int button) { return [this, button] { Click(button); }; };
    const Step steps[] = {
        {"New game without a game: no question", [this] { Deal(23); }, {}},
        {"New game in a game", answeringNo(IDC_NEW_GAME), {{kAskEndGame, kCaption, kQuestion}}},
        {"the switch to computer solving in a game", answeringNo(IDC_MODE_COMPUTER),
         {{kAskEndGame, kCaption, kQuestion}}},
        {"Replay", answeringNo(IDC_REPLAY), {{kAskReplay, kCaption, kQuestion}}},
        {"a check without wrong digits", click(IDC_CHECK), {{CheckResult(0), kCheckCaption, MB_OK}}},
        {"a check of one wrong digit",
         [this] {
             TypeAt(8, 8, Other(Solution()[80]));
             Click(IDC_CHECK);
         },
         {{CheckResult(1), kCheckCaption, MB_OK}}},
        {"a check of two wrong digits",
         [this] {
             TypeAt(8, 7, Other(Solution()[79]));
             Click(IDC_CHECK);
         },
         {{CheckResult(2), kCheckCaption, MB_OK}}},
        {"Done on a board not solved", click(IDC_DONE), {{kNotSolved, kCaption, MB_OK}}},
        {"Done on the solved board",
         [this] {
             HoldingTheClock([this] { TypeGrid(State().solution); });
             Click(IDC_DONE);
         },
         {{kSolved, kCaption, MB_OK}}},
        {"Hint, Check and Done after the game: nothing",
         [this] {
             for (int id : {IDC_HINT, IDC_CHECK, IDC_DONE})
                 Click(id);
         },
         {}},
        {"the switch to computer solving without a game: no question", click(IDC_MODE_COMPUTER), {}},
        {"a computer solve that fails",
         [this] {
             TypeAt(0, 0, '1');
             TypeAt(0, 1, '1');
             Click(IDC_SOLVE);
         },
         {{kSolveFailed, kCaption, MB_OK}}},
        {"New game back in human solving: no question",
         [this] {
             Click(IDC_MODE_HUMAN);
             Deal(24);
         },
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        boxes.clear();
        step.act();
        EXPECT_EQ(Shown(), step.shown);
        EXPECT_TRUE(answers.empty()) << "the question was asked";
        answers.clear();
    }
    EXPECT_EQ(State().lastPuzzle, 24);
}

TEST_F(GameShowsTest, TheCountersShowInTheirButtons)
{
    // No game yet: the template's captions on disabled buttons.
    EXPECT_EQ(Text(IDC_HINT), HintCaption(10));
    EXPECT_EQ(Text(IDC_CHECK), CheckCaption(5));
    EXPECT_FALSE(Item(IDC_HINT)->IsWindowEnabled());
    EXPECT_FALSE(Item(IDC_CHECK)->IsWindowEnabled());

    Deal(6);
    EXPECT_EQ(Text(IDC_HINT), HintCaption(10));
    EXPECT_EQ(Text(IDC_CHECK), CheckCaption(5));
    EXPECT_TRUE(Item(IDC_HINT)->IsWindowEnabled());
    EXPECT_TRUE(Item(IDC_CHECK)->IsWindowEnabled());

    // Ten hints: the caption counts down, and the button goes off at 0.
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(::testing::Message() << "hint " << n);
        const std::string board = State().current;
        randoms.push_back(RandomValueFor(static_cast<int>(board.find('0')), 81));
        Click(IDC_HINT);
        EXPECT_EQ(Text(IDC_HINT), HintCaption(10 - n));
        EXPECT_EQ(Item(IDC_HINT)->IsWindowEnabled() != FALSE, n < 10);
        EXPECT_EQ(Text(IDC_CHECK), CheckCaption(5));
    }

    // Five checks: each result is shown while the button still shows the check as not
    // used; the caption counts once the box is closed.
    std::vector<std::string> captionsWhileShown;
    platform::testing::SetMessageBoxResponder([this, &captionsWhileShown](const platform::testing::MessageBoxCall& call) {
        boxes.push_back(call);
        captionsWhileShown.push_back(Text(IDC_CHECK));
        return IDOK;
    });
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(::testing::Message() << "check " << n);
        Click(IDC_CHECK);
        ASSERT_EQ(captionsWhileShown.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(captionsWhileShown.back(), CheckCaption(6 - n));
        EXPECT_EQ(Text(IDC_CHECK), CheckCaption(5 - n));
        EXPECT_EQ(Item(IDC_CHECK)->IsWindowEnabled() != FALSE, n < 5);
        EXPECT_EQ(Text(IDC_HINT), HintCaption(0));
    }
    boxes.clear();
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CHECK, BN_CLICKED), 0);
    EXPECT_TRUE(boxes.empty()) << "no sixth check, even when asked past the disabled button";

    // Replay gives nothing back; New game gives a game its full counts.
    answers.push_back(IDYES);
    Click(IDC_REPLAY);
    EXPECT_EQ(Text(IDC_HINT), HintCaption(0));
    EXPECT_EQ(Text(IDC_CHECK), CheckCaption(0));
    answers.push_back(IDYES);
    Deal(7);
    EXPECT_EQ(Text(IDC_HINT), HintCaption(10));
    EXPECT_EQ(Text(IDC_CHECK), CheckCaption(5));
    EXPECT_TRUE(Item(IDC_HINT)->IsWindowEnabled());
    EXPECT_TRUE(Item(IDC_CHECK)->IsWindowEnabled());

    // A hint used; back from computer solving both buttons are off and keep their counts.
    randoms.push_back(RandomValueFor(static_cast<int>(State().current.find('0')), 81));
    Click(IDC_HINT);
    answers.push_back(IDYES);
    Click(IDC_MODE_COMPUTER);
    Click(IDC_MODE_HUMAN);
    EXPECT_EQ(Text(IDC_HINT), HintCaption(9));
    EXPECT_EQ(Text(IDC_CHECK), CheckCaption(5));
    EXPECT_FALSE(Item(IDC_HINT)->IsWindowEnabled());
    EXPECT_FALSE(Item(IDC_CHECK)->IsWindowEnabled());
}

TEST_F(GameShowsTest, EachModeShowsInItsRadioButtonsItsControlsAndTheClock)
{
    const auto expectMode = [this](bool human) {
        EXPECT_EQ(Item(IDC_MODE_HUMAN)->SendMessage(BM_GETCHECK), human ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(Item(IDC_MODE_COMPUTER)->SendMessage(BM_GETCHECK), human ? BST_UNCHECKED : BST_CHECKED);
        EXPECT_TRUE(human ? ShowsHumanControls() : ShowsComputerControls());
    };
    // No digit painted in cell (0, 0).
    const auto emptyFirstCell = [this] {
        const QImage image = Render();
        const CRect box = DigitRect(0, 0);
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (QColor(image.pixel(x, y)) != QColor(255, 255, 255))
                    return false;
        return true;
    };
    {
        SCOPED_TRACE("start-up");
        expectMode(true);
        EXPECT_EQ(Text(IDC_CLOCK), "0:00:00");
        EXPECT_FALSE(ClockRunning());
    }
    {
        SCOPED_TRACE("a deal: the clock runs from 0, and another restarts it");
        Deal(25);
        for (int i = 0; i < 12; ++i)
            dlg.SendMessage(WM_TIMER, CLOCK_TIMER_ID, 0);
        Deal(0);  // a game is in progress: the question is answered Yes
        expectMode(true);
        EXPECT_EQ(Text(IDC_CLOCK), "0:00:00");
        EXPECT_TRUE(ClockRunning());
    }
    Deal(1);  // puzzle 1 begins ".8.41": (0, 0) is empty
    TypeAt(0, 0, '5');
    ASSERT_FALSE(emptyFirstCell());
    for (int i = 0; i < 4; ++i)
        dlg.SendMessage(WM_TIMER, CLOCK_TIMER_ID, 0);
    {
        SCOPED_TRACE("the switch to computer solving answered No");
        answers.push_back(IDNO);
        HoldingTheClock([this] { Click(IDC_MODE_COMPUTER); });
        expectMode(true);
        EXPECT_EQ(Text(IDC_CLOCK), "0:00:04");
        EXPECT_TRUE(ClockRunning());
    }
    {
        SCOPED_TRACE("computer solving");
        answers.push_back(IDYES);
        Click(IDC_MODE_COMPUTER);
        expectMode(false);
        EXPECT_EQ(Text(IDC_CLOCK), "0:00:00");
        EXPECT_FALSE(ClockRunning());
        EXPECT_TRUE(emptyFirstCell()) << "the board is cleared";
    }
    {
        SCOPED_TRACE("back to human solving");
        Click(IDC_MODE_HUMAN);
        expectMode(true);
        EXPECT_FALSE(Item(IDC_HINT)->IsWindowEnabled());
        EXPECT_FALSE(Item(IDC_CHECK)->IsWindowEnabled());
        EXPECT_EQ(Text(IDC_CLOCK), "0:00:00");
        EXPECT_FALSE(ClockRunning());
    }
    {
        SCOPED_TRACE("Replay with the clock stopped: it stays so");
        answers.push_back(IDYES);
        Click(IDC_REPLAY);
        EXPECT_EQ(Text(IDC_CLOCK), "0:00:00");
        EXPECT_FALSE(ClockRunning());
    }
}
