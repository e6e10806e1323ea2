// The message routing of the platform as the main dialog depends on it: keys on any
// control reach the dialog's OnKeyUp as virtual-key codes, the dialog keyboard is off,
// Alt keys are not routed, and timer ticks arrive also inside a modal message box.
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <vector>

#include "tests/gui/support.h"

namespace {

// A main dialog that also counts what reaches its handlers; its message map lists
// only what it adds, and the rest comes from the main dialog's map.
class CountingDlg : public CTesraSudokuDlg {
public:
    int keyUps = 0;
    UINT lastKey = 0;

protected:
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        ++keyUps;
        lastKey = nChar;
        CTesraSudokuDlg::OnKeyUp(nChar, nRepCnt, nFlags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountingDlg, CTesraSudokuDlg)
    ON_WM_KEYUP()
END_MESSAGE_MAP()

}  // namespace

using RoutingTest = MainDialogTest;

TEST_F(RoutingTest, DigitKeysOnAnyFocusedControlWriteTheSelectedCell)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        char expected;  // '-' for "the cell stays as it was"
    };
    const Case keys[] = {
        {Qt::Key_5, Qt::NoModifier, '5'},
        {Qt::Key_Percent, Qt::ShiftModifier, '5'},   // Shift+5 is still the key 5
        {Qt::Key_ParenRight, Qt::ShiftModifier, '0'},
        {Qt::Key_5, Qt::KeypadModifier, '-'},        // the keypad has codes of its own
        {Qt::Key_A, Qt::NoModifier, '-'},
        {Qt::Key_Minus, Qt::NoModifier, '-'},
        {Qt::Key_5, Qt::AltModifier, '-'},           // a system key: not routed
    };
    const int focusTargets[] = {0, IDC_NEW_GAME, IDC_DIGIT_3, IDC_MODE_HUMAN, IDC_ABOUT};
    ClickCell(6, 6);
    for (int target : focusTargets) {
        for (const Case& c : keys) {
            SCOPED_TRACE(::testing::Message() << "focus " << target << " key " << c.key);
            // Start from a known cell, then focus the control (or the dialog itself).
            dlg.SendMessage(WM_KEYUP, '1', 0);
            QWidget* focus = target ? Control(target) : Window();
            focus->setFocus();
            ASSERT_TRUE(target == 0 || QApplication::focusWidget() == focus);
            Key(c.key, c.modifiers);
            EXPECT_EQ(Current()[6 * 9 + 6], c.expected == '-' ? '1' : c.expected);
        }
    }
    EXPECT_TRUE(randoms.empty() && boxes.empty()) << "no button was pressed by a key";
}

TEST_F(RoutingTest, DialogKeysDoNothing)
{
    const int keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space,
                        Qt::Key_Left,   Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down};
    for (int target : {IDC_NEW_GAME, IDC_MODE_HUMAN, IDC_DIGIT_1}) {
        Control(target)->setFocus();
        for (int key : keys) {
            SCOPED_TRACE(::testing::Message() << "focus " << target << " key " << key);
            Key(key);
            EXPECT_EQ(QApplication::focusWidget(), Control(target)) << "the focus did not move";
            EXPECT_EQ(dlg.GetEndResult(), -1) << "the dialog did not end";
            EXPECT_TRUE(Window()->isVisible());
            EXPECT_EQ(Item(IDC_MODE_HUMAN)->SendMessage(BM_GETCHECK), BST_CHECKED);
        }
    }
    // Space on a focused button did not press it: New game would have drawn a puzzle.
    EXPECT_EQ(Played().LastPuzzle(), -1);
    EXPECT_TRUE(boxes.empty());
}

TEST(KeyRoutingTest, KeyUpArrivesOnceAsAVirtualKeyCodeAfterAutoRepeat)
{
    CountingDlg counting;
    ASSERT_TRUE(counting.Create(IDD_TESRASUDOKU_DIALOG));
    QWidget* button = platform::qt::WidgetOf(counting.GetDlgItem(IDC_NEW_GAME));
    // Held down: the key repeats its presses (the platform pairs them with releases
    // marked auto-repeat); only the final release is a key-up.
    QTest::sendKeyEvent(QTest::Press, button, Qt::Key_7, '7', Qt::NoModifier);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"), true);
        QApplication::sendEvent(button, &release);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"), true);
        QApplication::sendEvent(button, &press);
    }
    QTest::sendKeyEvent(QTest::Release, button, Qt::Key_7, '7', Qt::NoModifier);
    EXPECT_EQ(counting.keyUps, 1);
    EXPECT_EQ(counting.lastKey, 0x37u);
    counting.DestroyWindow();
}

TEST_F(RoutingTest, AKeyUpWritesOnlyWhenItsKeyDownCameThroughTheDialog)
{
    // A screen reader that takes a key combination for itself (Orca's CapsLock+7,
    // "click") keeps the key-down and lets the key-up through.
    enum Kind { Press, Release, Erase };
    struct Step {
        Kind kind;
        int key = 0;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        int target = 0;  // the control the key event is sent to; 0 for the dialog
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        char expected;
    };
    const Case cases[] = {
        {"a key-up alone", {{Release, Qt::Key_7}}, '0'},
        {"a keystroke", {{Press, Qt::Key_7}, {Release, Qt::Key_7}}, '7'},
        {"held down, repeating", {{Press, Qt::Key_4}, {Press, Qt::Key_4}, {Press, Qt::Key_4}, {Release, Qt::Key_4}}, '4'},
        {"with Shift",
         {{Press, Qt::Key_Shift}, {Press, Qt::Key_Percent, Qt::ShiftModifier}, {Release, Qt::Key_Percent, Qt::ShiftModifier},
          {Release, Qt::Key_Shift}},
         '5'},
        {"down on a button, up on the dialog", {{Press, Qt::Key_8, Qt::NoModifier, IDC_NEW_GAME}, {Release, Qt::Key_8}}, '8'},
        {"a stray key-up, then a keystroke", {{Release, Qt::Key_7}, {Press, Qt::Key_3}, {Release, Qt::Key_3}}, '3'},
        {"a second key-up of one keystroke", {{Press, Qt::Key_6}, {Release, Qt::Key_6}, {Erase}, {Release, Qt::Key_6}}, '0'},
        {"another key's key-down", {{Press, Qt::Key_2}, {Release, Qt::Key_9}, {Release, Qt::Key_2}}, '2'},
    };
    ClickCell(6, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click(IDC_DIGIT_ERASE);
        ASSERT_EQ(Current()[6 * 9 + 6], '0');
        for (const Step& step : c.steps) {
            QWidget* target = step.target ? Control(step.target) : Window();
            if (step.kind == Erase)
                Click(IDC_DIGIT_ERASE);
            else
                QTest::sendKeyEvent(step.kind == Press ? QTest::Press : QTest::Release, target,
                                    static_cast<Qt::Key>(step.key), QString(), step.modifiers);
            Pump();
        }
        EXPECT_EQ(Current()[6 * 9 + 6], c.expected);
    }
}

TEST_F(RoutingTest, ClockTicksWhileARealMessageBoxIsOpen)
{
    platform::testing::SetMessageBoxResponder({});  // real boxes from here on
    Deal(0);
    QString title;
    QString text;
    bool ticked = false;
    WhenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        // Inside the box's own loop: wait for the dialog's clock to move, then press OK.
        ticked = QTest::qWaitFor([this] { return ItemText(IDC_CLOCK) != CString(L"0:00:00"); }, 5000);
        box->button(QMessageBox::Ok)->click();
    });
    Click(IDC_CHECK);
    EXPECT_TRUE(ticked);
    EXPECT_EQ(title.toStdString(), kCheckCaption);
    EXPECT_EQ(text.toStdString(), CheckResult(0));
    EXPECT_EQ(Text(IDC_CHECK), CheckCaption(4));
}
