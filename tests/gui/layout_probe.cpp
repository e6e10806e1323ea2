// layout_probe: where the main dialog puts its board and the controls that scripts
// click with real input (scripts/storm and scripts/leakcheck read it through
// scripts/lib/layout.sh), in client pixels at a device-pixel ratio of 1, taken from
// the dialog itself as it opens on the offscreen platform. One line each:
//   board <left> <top> <cell pitch> <cells> <digit inset> <digit box>
//   control <name> <left> <top> <width> <height> <x> <y>
// <name> is the control's id without IDC_; <x> <y> is a point where a click presses
// it: the middle of a push button, the middle of a radio button's circle and caption
// together (a click on the rest of its rectangle does nothing). Solve and Clear
// stand where New game and Hint stand, as the dialog places them. Fails, with a
// message, when the ratio is not 1.
#include <QApplication>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <cstdio>

#include "ui/board_geometry.h"
#include "ui/tesra_sudoku_dlg.h"
#include "platform/qt/testing_qt.h"
#include "res/resource.h"

namespace {

struct Control {
    const char* name;
    int id;
};

constexpr Control kControls[] = {
    {"DIGIT_1", IDC_DIGIT_1},         {"DIGIT_2", IDC_DIGIT_2},       {"DIGIT_3", IDC_DIGIT_3},
    {"DIGIT_4", IDC_DIGIT_4},         {"DIGIT_5", IDC_DIGIT_5},       {"DIGIT_6", IDC_DIGIT_6},
    {"DIGIT_7", IDC_DIGIT_7},         {"DIGIT_8", IDC_DIGIT_8},       {"DIGIT_9", IDC_DIGIT_9},
    {"DIGIT_ERASE", IDC_DIGIT_ERASE}, {"MODE_HUMAN", IDC_MODE_HUMAN}, {"MODE_COMPUTER", IDC_MODE_COMPUTER},
    {"NEW_GAME", IDC_NEW_GAME},       {"HINT", IDC_HINT},             {"CHECK", IDC_CHECK},
    {"REPLAY", IDC_REPLAY},           {"DONE", IDC_DONE},             {"ABOUT", IDC_ABOUT},
    {"SOLVE", IDC_SOLVE},             {"CLEAR", IDC_CLEAR},
};

}  // namespace

int main(int argc, char** argv)
{
    auto app = platform::qt::CreateTestApplication(argc, argv);
    CTesraSudokuDlg dlg;
    dlg.Create(IDD_TESRASUDOKU_DIALOG);
    QWidget* window = platform::qt::WidgetOf(&dlg);
    QApplication::processEvents();
    if (window->devicePixelRatioF() != 1.0) {
        std::fprintf(stderr, "layout_probe: the device-pixel ratio is %g, not 1 (a scale factor is set)\n",
                     window->devicePixelRatioF());
        return 1;
    }

    std::printf("board %d %d %d %d %d %d\n", BOARD_LEFT, BOARD_TOP, CELL_PITCH, BOARD_CELLS, DIGIT_INSET,
                DIGIT_BOX);
    for (const Control& control : kControls) {
        CWnd* item = dlg.GetDlgItem(control.id);
        CRect rect;
        item->GetWindowRect(&rect);
        dlg.ScreenToClient(&rect);
        CPoint click = rect.CenterPoint();
        if (auto* radio = qobject_cast<QRadioButton*>(platform::qt::WidgetOf(item))) {
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            option.icon = radio->icon();
            option.iconSize = radio->iconSize();
            const QRect hit = radio->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, radio);
            const QPoint centre = radio->mapTo(window, hit.center());
            click = CPoint(centre.x(), centre.y());
        }
        std::printf("control %s %ld %ld %d %d %ld %ld\n", control.name, static_cast<long>(rect.left),
                    static_cast<long>(rect.top), rect.Width(), rect.Height(), static_cast<long>(click.x),
                    static_cast<long>(click.y));
    }
    dlg.DestroyWindow();
    return 0;
}
