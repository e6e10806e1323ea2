// Qt's own texts in the user's language: the buttons of real message boxes and the
// standard items of the window menu. The locale is the process's (LC_ALL), so the
// suite runs once per locale; TESRA_EXPECTED_LANGUAGE says which texts that locale
// must give. The program's own texts are the same in every locale.
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "tests/gui/support.h"

namespace {

bool Chinese() { return qEnvironmentVariable("TESRA_EXPECTED_LANGUAGE") == QLatin1String("zh"); }

// The texts of the buttons of the message box that opens while `show` runs, and the
// answer that a click on the last of them gives.
QStringList ButtonTexts(const std::function<int()>& show, int* answer)
{
    QStringList texts;
    WhenModalOpens([&texts](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        QList<QAbstractButton*> buttons = box->buttons();
        std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
        for (QAbstractButton* b : buttons)
            texts << b->text();
        QTest::mouseClick(buttons.back(), Qt::LeftButton);
    });
    *answer = show();
    return texts;
}

}  // namespace

using LanguageTest = MainDialogTest;

TEST_F(LanguageTest, MessageBoxButtonsFollowTheLocale)
{
    platform::testing::SetMessageBoxResponder({});  // real message boxes
    int answer = 0;
    const QStringList yesNo = ButtonTexts(
        [this] { return dlg.MessageBox(L"确定重玩本局？", L"Tesra Sudoku", MB_ICONWARNING | MB_YESNO); }, &answer);
    EXPECT_EQ(yesNo.size(), 2);
    const QStringList expectedYesNo = Chinese() ? QStringList{"是(&Y)", "否(&N)"} : QStringList{"&Yes", "&No"};
    // The order of Yes and No is the desktop style's; both are there, each once.
    for (const QString& text : expectedYesNo)
        EXPECT_EQ(yesNo.count(text), 1) << qPrintable(yesNo.join(" | "));
    EXPECT_EQ(answer, yesNo.back() == expectedYesNo[0] ? IDYES : IDNO);

    const QStringList ok =
        ButtonTexts([this] { return dlg.MessageBox(L"此局中包含0个错误。", L"检查结果", MB_OK); }, &answer);
    EXPECT_EQ(ok, QStringList{Chinese() ? "确定" : "OK"});
    EXPECT_EQ(answer, IDOK);
}

TEST_F(LanguageTest, WindowMenuStandardItemsFollowTheLocaleAndTheProgramsItemStays)
{
    const QStringList items = PopupMenuItems([this] { Key(Qt::Key_Space, Qt::AltModifier); });
    const QStringList expected =
        Chinese() ? QStringList{"恢复(&R)", "移动(&M)", "大小(&S)", "最小化(&N)", "最大化(&X)", "-", "关闭(&C)\tAlt+F4", "-",
                                "&About TesraSudoku..."}
                  : QStringList{"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "-", "&Close\tAlt+F4", "-",
                                "&About TesraSudoku..."};
    EXPECT_EQ(items, expected);
}

TEST_F(LanguageTest, TheProgramsOwnTextsStayAsTheyAre)
{
    EXPECT_EQ(Text(IDC_NEW_GAME), "新游戏");
    EXPECT_EQ(Text(IDC_HINT), "提示 (10)");
    EXPECT_EQ(Text(IDC_CLOCK), "0:00:00");
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"Tesra Sudoku"));
}
