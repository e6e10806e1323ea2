// Start-up: the main dialog as it first shows, built from its template, and the
// program's run from InitInstance to the close box.
#include <QFont>
#include <QFontMetrics>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "tests/gui/support.h"
#include "ui/tesra_sudoku_app.h"

namespace {

// Dialog units to pixels as the window system maps them: each edge on its own,
// rounded half away from zero, from the template font's average character width
// and cell height. The font is measured here independently of the platform.
struct DialogUnits {
    int x;
    int y;
    static int MulDiv(int a, int b, int c) { return static_cast<int>((2LL * a * b + c) / (2LL * c)); }
    QRect Map(int left, int top, int width, int height) const
    {
        const int l = MulDiv(left, x, 4);
        const int t = MulDiv(top, y, 8);
        return QRect(l, t, MulDiv(left + width, x, 4) - l, MulDiv(top + height, y, 8) - t);
    }
};

DialogUnits MainDialogUnits()
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(11);  // 8 points at 96 dots per inch
    const QFontMetrics metrics(arial);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return DialogUnits{(letters / 26 + 1) / 2, metrics.height()};
}

struct ControlRow {
    int id;
    const wchar_t* caption;
    bool visible;
    bool enabled;
    int x, y, w, h;  // template rectangle, dialog units
};

}  // namespace

using StartupTest = MainDialogTest;

TEST_F(StartupTest, DialogUnitsComeFromEightPointArial)
{
    // On this platform's metric-compatible Arial at 96 dpi: 6 x 12 pixels.
    const DialogUnits units = MainDialogUnits();
    EXPECT_EQ(units.x, 6);
    EXPECT_EQ(units.y, 12);
    RECT r{0, 0, 274, 211};
    dlg.MapDialogRect(&r);
    EXPECT_EQ(r.right, 411);
    EXPECT_EQ(r.bottom, 317);  // shorter than the board, whose bottom line is at y = 364
}

TEST_F(StartupTest, ClientAreaShowsTheWholeBoardWithALeftSizedMargin)
{
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 411);
    EXPECT_EQ(client.Height(), 364 + 1 + 15);
    const QImage shown = Render();
    EXPECT_EQ(QColor(shown.pixel(150, 364)), QColor(0, 0, 0)) << "bottom box line";
    EXPECT_EQ(QColor(shown.pixel(150, 379)), QColor(33, 105, 240)) << "margin below the board";
}

TEST_F(StartupTest, ControlsMatchTheTemplate)
{
    const DialogUnits du = MainDialogUnits();
    // Solve and Clear are moved onto New game and Hint; the rest keep their places.
    const ControlRow rows[] = {
        {IDC_DIGIT_1, L"1", true, true, 10, 30, 16, 14},
        {IDC_DIGIT_2, L"2", true, true, 29, 30, 16, 14},
        {IDC_DIGIT_3, L"3", true, true, 48, 30, 16, 14},
        {IDC_DIGIT_4, L"4", true, true, 67, 30, 16, 14},
        {IDC_DIGIT_5, L"5", true, true, 86, 30, 16, 14},
        {IDC_DIGIT_6, L"6", true, true, 105, 30, 16, 14},
        {IDC_DIGIT_7, L"7", true, true, 124, 30, 16, 14},
        {IDC_DIGIT_8, L"8", true, true, 143, 30, 16, 14},
        {IDC_DIGIT_9, L"9", true, true, 162, 30, 16, 14},
        {IDC_DIGIT_ERASE, L"X", true, true, 181, 30, 16, 14},
        {IDC_MODE_HUMAN, L"人脑解题", true, true, 215, 60, 47, 10},
        {IDC_MODE_COMPUTER, L"电脑解题", true, true, 215, 69, 47, 10},
        {IDC_NEW_GAME, L"新游戏", true, true, 212, 82, 55, 13},
        {IDC_DONE, L"完成", true, true, 212, 162, 55, 13},
        {IDC_REPLAY, L"重玩本局", true, true, 212, 142, 55, 13},
        {IDC_HINT, L"提示 (10)", true, false, 212, 102, 55, 13},
        {IDC_CHECK, L"检查 (5)", true, false, 212, 122, 55, 13},
        {IDC_SOLVE, L"电脑解题", false, true, 212, 82, 55, 13},
        {IDC_CLEAR, L"清除", false, true, 212, 102, 55, 13},
        {IDC_ABOUT, L"关于", true, true, 212, 182, 55, 13},
        {IDOK, L"OK", false, true, 127, 163, 55, 13},
        {IDCANCEL, L"Cancel", false, true, 127, 183, 55, 13},
        {IDC_CLOCK, L"0:00:00", true, true, 216, 38, 45, 8},
    };
    for (const ControlRow& row : rows) {
        SCOPED_TRACE(row.id);
        CWnd* item = Item(row.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetDlgCtrlID(), row.id);
        EXPECT_EQ(ItemText(row.id), CString(row.caption));
        EXPECT_EQ(item->IsWindowVisible() != FALSE, row.visible);
        EXPECT_EQ(item->IsWindowEnabled() != FALSE, row.enabled);
        EXPECT_EQ(Control(row.id)->geometry(), du.Map(row.x, row.y, row.w, row.h));
    }
    // Exact pixels of one button, to pin the mapping down: 212,82 55x13 -> 318,123 83x20.
    EXPECT_EQ(Control(IDC_NEW_GAME)->geometry(), QRect(318, 123, 83, 20));
}

TEST_F(StartupTest, StartsInHumanModeWithNoGame)
{
    EXPECT_EQ(Item(IDC_MODE_HUMAN)->SendMessage(BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(Item(IDC_MODE_COMPUTER)->SendMessage(BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(QApplication::focusWidget(), Control(IDC_NEW_GAME));
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"Tesra Sudoku"));
    EXPECT_EQ(GridText(Current()), std::string(81, '0'));
    EXPECT_EQ(GridText(Solution()), std::string(81, '0'));
    EXPECT_TRUE(TesraSudokuDlgProbe::Finished(dlg));
    EXPECT_EQ(TesraSudokuDlgProbe::SelRow(dlg), -1);
    EXPECT_EQ(TesraSudokuDlgProbe::LastPuzzle(dlg), -1);
    // The icon of the window is the program's, and the same one drags the minimised window.
    HICON icon = TesraSudokuDlgProbe::Icon(dlg);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(dlg.GetIcon(TRUE), icon);
    EXPECT_EQ(dlg.GetIcon(FALSE), icon);
    EXPECT_EQ(reinterpret_cast<HICON>(dlg.SendMessage(WM_QUERYDRAGICON)), icon);
    EXPECT_FALSE(Window()->windowIcon().isNull());
}

TEST_F(StartupTest, BannerKeepsItsLowerRightCornerAndTheGroupBoxesLieUnderTheRadios)
{
    const DialogUnits du = MainDialogUnits();
    QWidget* banner = Window()->childAt(200, 20);
    ASSERT_NE(banner, nullptr);
    const QRect templateRect = du.Map(-5, 0, 276, 29);
    EXPECT_EQ(banner->geometry().bottomRight(), templateRect.bottomRight());
    EXPECT_EQ(banner->size(), QSize(412 + 2, 45 + 2)) << "the bitmap and its sunken edge";
    // The first control of the template lies on top: a click on a radio button inside
    // the group box reaches the radio button.
    EXPECT_EQ(Window()->childAt(Control(IDC_MODE_COMPUTER)->geometry().center()), Control(IDC_MODE_COMPUTER));
}

TEST_F(StartupTest, WindowMenuEndsWithTheAboutItem)
{
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    const int n = menu->GetMenuItemCount();
    ASSERT_GE(n, 3);
    EXPECT_EQ(menu->GetMenuItemID(0), SC_RESTORE);
    EXPECT_NE(menu->GetMenuState(n - 2, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    EXPECT_EQ(menu->GetMenuItemID(n - 1), IDM_ABOUTBOX);
    CString text;
    menu->GetMenuString(n - 1, text, MF_BYPOSITION);
    EXPECT_EQ(text, CString(L"&About TesraSudoku..."));
    // The standard items come before: Close is the last of them.
    EXPECT_EQ(menu->GetMenuItemID(n - 3), SC_CLOSE);
}

TEST_F(StartupTest, AltSpaceAndARightClickOpenTheWindowMenu)
{
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "Alt+Space" : "right click");
        const QStringList items = PopupMenuItems([this, way] {
            if (way == 0)
                Key(Qt::Key_Space, Qt::AltModifier);
            else
                QTest::mouseClick(Window(), Qt::RightButton, Qt::NoModifier, QPoint(100, 200));
        });
        EXPECT_EQ(items, QStringList({"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "-", "&Close\tAlt+F4", "-",
                                      "&About TesraSudoku..."}));
    }
}

TEST(ApplicationTest, InitInstanceRunsTheDialogUntilTheCloseBox)
{
    // The close box of the running dialog: the window system's close request.
    QTimer::singleShot(300, [] {
        QWidget* main = platform::qt::WidgetOf(AfxGetMainWnd());
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->isVisible());
        main->close();
    });
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_STREQ(theApp.m_pszRegistryKey, L"Local AppWizard-Generated Applications");
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral(TESRA_VERSION));
}

TEST(ApplicationTest, CloseBoxAndWindowMenuCloseEndTheDialogWithCancel)
{
    for (const bool viaMenu : {false, true}) {
        SCOPED_TRACE(viaMenu ? "window menu Close" : "close box");
        CTesraSudokuDlg dialog;
        QTimer::singleShot(200, [&dialog, viaMenu] {
            if (!viaMenu) {
                platform::qt::WidgetOf(&dialog)->close();
                return;
            }
            WhenModalOpens([](QWidget* popup) {
                auto* menu = qobject_cast<QMenu*>(popup);
                ASSERT_NE(menu, nullptr);
                for (QAction* a : menu->actions())
                    if (a->text().startsWith(QStringLiteral("&Close")))
                        menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
            });
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::AltModifier);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}
