// New game in the window: the question while a game is in progress, and No changing
// nothing; the board repainted with the givens; a failing secure source; the real
// question box. (The deal's rules are tested without a window: tests/game/.)
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <set>

#include "game/puzzle_bank.h"
#include "tests/gui/support.h"

using NewGameTest = MainDialogTest;

TEST_F(NewGameTest, TheWholeBoardIsRepaintedAndShowsTheGivens)
{
    PaintRecorder paints(Window());
    Deal(5);
    Pump();
    EXPECT_TRUE((QRegion(BOARD_LEFT, BOARD_TOP, BOARD_RIGHT - BOARD_LEFT, BOARD_BOTTOM - BOARD_TOP) - paints.painted).isEmpty());
    const QImage image = Render();
    // Puzzle 5 begins "5..3.874": a grey 5 in cell (0, 0), nothing in cell (0, 1).
    int grey = 0;
    int nonWhite = 0;
    const CRect box = DigitRect(0, 0);
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            grey += QColor(image.pixel(x, y)) == QColor(106, 106, 106);
            nonWhite += QColor(image.pixel(x + CELL_PITCH, y)) != QColor(255, 255, 255);
        }
    EXPECT_GT(grey, 5);
    EXPECT_EQ(nonWhite, 0);
}

TEST_F(NewGameTest, AsksOnlyWhileAGameIsInProgressAndNoChangesNothing)
{
    Deal(8);
    TypeAt(0, 1, '3');
    Click(IDC_CHECK);
    for (int i = 0; i < 7; ++i)
        dlg.SendMessage(WM_TIMER, CLOCK_TIMER_ID, 0);
    boxes.clear();

    const GameState before = State();
    answers.push_back(IDNO);
    Click(IDC_NEW_GAME);  // no random value is queued: a draw would fail the test
    EXPECT_EQ(Shown(), (std::vector<ShownBox>{{kAskEndGame, kCaption, kQuestion}}));
    GameState after = State();
    EXPECT_GE(after.elapsed, before.elapsed) << "the clock was not reset";
    after.elapsed = before.elapsed;
    EXPECT_EQ(after, before);
    EXPECT_EQ(Text(IDC_CHECK), CheckCaption(4));
    EXPECT_TRUE(ClockRunning());

    // Yes deals.
    boxes.clear();
    answers.push_back(IDYES);
    Deal(9);
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(State().lastPuzzle, 9);
    EXPECT_EQ(State().current, BoardText(PUZZLE_BANK[9]));
}

TEST_F(NewGameTest, AFailingRandomSourceStillDealsEveryPuzzle)
{
    // The secure source fails on every draw. Taken as it stood, each failed draw was
    // index 0: every deal puzzle 0 and every hint cell (0, 0).
    int draws = 0;
    platform::testing::SetRandomSource([&draws]() -> std::optional<unsigned> {
        ++draws;
        return std::nullopt;
    });
    std::set<int> dealt;
    for (int game = 0; game < 12; ++game) {
        answers.push_back(IDYES);
        Click(IDC_NEW_GAME);
        dealt.insert(State().lastPuzzle);
    }
    EXPECT_GE(draws, 12) << "the deals asked the source";
    // Twelve deals from a fallback that gives every puzzle its chance all land on the
    // same one with a probability below 1 in 10^30.
    EXPECT_GT(dealt.size(), 1u) << "every deal was puzzle " << *dealt.begin();
    std::set<int> indices;
    for (int i = 0; i < 3; ++i)
        indices.insert(TesraSudokuDlgProbe::GameOf(dlg).RandomIndex(1 << 30));
    EXPECT_GT(indices.size(), 1u) << "three draws of 2^30 all gave " << *indices.begin();
}

TEST_F(NewGameTest, TheRealQuestionBoxAnsweredNoAndYes)
{
    platform::testing::SetMessageBoxResponder({});  // real boxes from here on
    Deal(13);
    TypeAt(0, 0, '4');
    const GameState before = State();

    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    } seen;
    const auto answerWith = [&seen](QMessageBox::StandardButton answer) {
        WhenModalOpens([&seen, answer](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
            QTest::mouseClick(box->button(answer), Qt::LeftButton);
        });
    };

    answerWith(QMessageBox::No);
    Click(IDC_NEW_GAME);
    ASSERT_TRUE(QTest::qWaitFor([&seen] { return !seen.text.isEmpty(); }, kModalWatchMs));
    EXPECT_EQ(seen.title.toStdString(), kCaption);
    EXPECT_EQ(seen.text.toStdString(), kAskEndGame);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    GameState after = State();
    after.elapsed = before.elapsed;  // the clock runs on
    EXPECT_EQ(after, before);

    seen = {};
    answerWith(QMessageBox::Yes);
    Deal(14);
    ASSERT_TRUE(QTest::qWaitFor([&seen] { return !seen.text.isEmpty(); }, kModalWatchMs));
    EXPECT_EQ(seen.text.toStdString(), kAskEndGame);
    EXPECT_EQ(State().lastPuzzle, 14);
    EXPECT_EQ(State().current, BoardText(PUZZLE_BANK[14]));
}
