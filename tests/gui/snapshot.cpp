// gui_snapshot DIR: draws the main dialog (empty, and in a game with a selection) and
// the About box on the offscreen platform and writes them to DIR as PNG files, with
// the measured layout on standard output. For developers to look at the windows.
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <string>

#include "game/board_geometry.h"
#include "game/tesra_sudoku_dlg.h"
#include "platform/qt/testing_qt.h"
#include "platform/testing.h"
#include "ui/about_dlg.h"

int main(int argc, char** argv)
{
    auto app = platform::qt::CreateTestApplication(argc, argv);
    const std::string dir = argc > 1 ? argv[1] : ".";

    CTesraSudokuDlg dlg;
    dlg.Create(IDD_TESRASUDOKU_DIALOG);
    QWidget* w = platform::qt::WidgetOf(&dlg);
    QApplication::processEvents();
    RECT r{0, 0, 274, 211};
    dlg.MapDialogRect(&r);
    std::printf("template client %ld x %ld px, opened client %d x %d px\n", static_cast<long>(r.right),
                static_cast<long>(r.bottom), w->width(), w->height());
    w->grab().save(QString::fromStdString(dir + "/main-empty.png"));

    unsigned next = 5u << 27;  // deals puzzle 5
    platform::testing::SetRandomSource([&next] { return next; });
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NEW_GAME, BN_CLICKED), 0);
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(GridLineX(4) + 10, GridLineY(4) + 10));
    dlg.SendMessage(WM_KEYUP, '7', 0);
    QApplication::processEvents();
    w->grab().save(QString::fromStdString(dir + "/main-game.png"));

    dlg.ShowWindow(SW_MINIMIZE);
    QApplication::processEvents();
    w->grab().save(QString::fromStdString(dir + "/main-minimised.png"));
    dlg.ShowWindow(SW_RESTORE);

    QTimer::singleShot(200, [&dir] {
        QWidget* about = QApplication::activeModalWidget();
        if (!about)
            about = QApplication::activeWindow();
        if (about) {
            about->grab().save(QString::fromStdString(dir + "/about.png"));
            about->close();
        }
    });
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ABOUT, BN_CLICKED), 0);
    dlg.DestroyWindow();
    return 0;
}
