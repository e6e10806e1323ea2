// gui_snapshot DIR: draws the main dialog (empty, and in a game with a selection), the
// About box and two message boxes (a question and a check's result) on the offscreen
// platform and writes them to DIR as PNG files, with the measured layout on standard
// output, and in DIR/names.txt what screen readers are told of the main dialog's
// controls and of the selected cell. For developers and translators to look at the
// windows, in the language of the environment.
#include <QAccessible>
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <string>

#include "ui/board_geometry.h"
#include "ui/tesra_sudoku_dlg.h"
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

    // What screen readers are told: each control's role and name, and the cell's.
    QFile names(QString::fromStdString(dir + "/names.txt"));
    if (names.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream out(&names);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w);
        for (int i = 0; window && i < window->childCount(); ++i) {
            QAccessibleInterface* c = window->child(i);
            if (!c || c->state().invisible)
                continue;
            const QAccessible::Role role = c->role();
            const char* kind = role == QAccessible::Button        ? "button"
                               : role == QAccessible::RadioButton ? "radio button"
                               : role == QAccessible::Grouping    ? "group"
                               : role == QAccessible::StaticText  ? "text"
                               : role == QAccessible::Graphic     ? "picture"
                               : role == QAccessible::Table       ? "table"
                                                                  : "other";
            out << kind << ": " << c->text(QAccessible::Name) << "\n";
            if (c->role() == QAccessible::Table && c->tableInterface()) {
                if (QAccessibleInterface* cell = c->tableInterface()->cellAt(4, 4))
                    out << "  cell 5,5: " << cell->text(QAccessible::Name) << "\n";
            }
        }
    }

    // Two message boxes as they show: New game's question in a game, and a check.
    const auto grabBox = [&dir](const std::string& name) {
        QTimer::singleShot(200, [&dir, name] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            box->grab().save(QString::fromStdString(dir + "/" + name + ".png"));
            QAbstractButton* last = box->buttons().value(0);
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QMessageBox::NoRole || box->buttonRole(b) == QMessageBox::AcceptRole)
                    last = b;
            if (last)
                last->click();
        });
    };
    grabBox("message-question");
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NEW_GAME, BN_CLICKED), 0);
    grabBox("message-check");
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CHECK, BN_CLICKED), 0);
    dlg.DestroyWindow();
    return 0;
}
