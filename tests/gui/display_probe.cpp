// display_probe: the program itself, started as a user starts it (the platform for the
// session, the scaling, the translations), checked on a real display server. Once its
// main window has been painted it reports on standard output:
//   platform <name> ratio <device-pixel ratio> title <window title>
//   frame <left> <top> <right> <bottom>  centre offset <dx> <dy>   (frame against the screen)
//   about offset <dx> <dy>                                       (About box against the main window)
//   <question|notice> box offset <dx> <dy> over main <dx> <dy> icons <n> coloured <n>
//                        (a message box's frame against the screen and against the main
//                        window's frame; its buttons with an icon, and their pixels in colour)
//   fault <text>                                                 (one line per fault found)
//   done <number of faults>
// then closes the window. It checks the layout, the grid lines and where they meet,
// the selection frame, the group boxes and the banner on the window's pixels as the
// display server holds them, and that repaints of single cells leave the pixels a
// full repaint gives. The exit
// status is 0 when nothing was found wrong.
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "ui/board_geometry.h"
#include "ui/tesra_sudoku_dlg.h"
#include "platform/qt/testing_qt.h"
#include "platform/testing.h"
#include "tests/gui/scale_checks.h"

namespace {

int g_faults = 0;

void Report(const scale_checks::Faults& faults)
{
    for (const std::string& f : faults)
        std::printf("fault %s\n", f.c_str());
    g_faults += static_cast<int>(faults.size());
}

// The window's pixels as the display server shows them, where the server lets a
// client read them back; else as the window paints itself.
QImage Pixels(QWidget* w)
{
    QApplication::processEvents();
    QImage image;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        image = w->screen()->grabWindow(w->winId()).toImage();
    if (image.isNull())
        image = w->grab().toImage();
    return image.convertToFormat(QImage::Format_RGB32);
}

// Calls `then` once `window` stands where the window manager puts it: at once where
// no window manager frames windows (`framed` false); else once its frame is known and
// has kept still for a poll, however long a loaded machine takes to frame it (up to
// ten seconds, after which the measures show the fault).
void WhenPlaced(QWidget* window, bool framed, std::function<void()> then, int waited = 0, QRect last = QRect())
{
    const QRect frame = window->frameGeometry();
    const bool known = !framed || frame != window->geometry();
    if ((known && frame == last) || waited >= 10000) {
        then();
        return;
    }
    QTimer::singleShot(100, window, [window, framed, then, waited, frame, known] {
        WhenPlaced(window, framed, then, waited + 100, known ? frame : QRect());
    });
}

// Runs `open`, which shows a modal window and returns once it is closed; `measure` gets
// the window once the window manager has framed and placed it (if the main window `w`
// has a frame, a window manager frames windows), and closes it; then `next` runs.
void OpenAndMeasure(QWidget* w, std::function<void()> open, std::function<void(QWidget*)> measure,
                    std::function<void()> next)
{
    QTimer::singleShot(0, w, [w, open, measure, next] {
        QTimer::singleShot(700, [w, measure] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                Report({"a modal window did not open"});
                return;
            }
            WhenPlaced(modal, w->frameGeometry() != w->geometry(), [measure, modal] { measure(modal); });
        });
        open();
        next();
    });
}

// A message box: where its frame is, against the screen it is on and against the main
// window's frame, and whether its buttons carry pictures; then it is answered.
void MeasureBox(QWidget* w, const char* name, QWidget* modal, QMessageBox::StandardButton answer)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) {
        Report({std::string("the ") + name + " is not a message box"});
        modal->close();
        return;
    }
    const QPoint screen = box->frameGeometry().center() - box->screen()->availableGeometry().center();
    const QPoint main = box->frameGeometry().center() - w->frameGeometry().center();
    int icons = 0, coloured = 0;
    const QColor highlight = box->palette().color(QPalette::Highlight);
    for (QAbstractButton* button : box->buttons()) {
        icons += !button->icon().isNull();
        // Text and the button's face are grey, or tinted with the style's highlight
        // colour (the default button's frame); a picture on the button brings other colour.
        QImage image;
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            const QRect r(button->mapTo(box, QPoint(0, 0)), button->size());
            image = box->screen()->grabWindow(box->winId(), r.x(), r.y(), r.width(), r.height()).toImage();
        }
        if (image.isNull())
            image = button->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                const int chroma = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
                const int hueApart = std::abs(c.hsvHue() - highlight.hsvHue());
                coloured += chroma >= 20 && std::min(hueApart, 360 - hueApart) > 30;
            }
    }
    std::printf("%s box offset %d %d over main %d %d icons %d coloured %d\n", name, screen.x(), screen.y(), main.x(),
                main.y(), icons, coloured);
    if (QAbstractButton* button = box->button(answer))
        button->click();
    else
        box->close();
}

void Check(QWidget* w)
{
    CWnd* dlg = AfxGetMainWnd();
    const qreal ratio = w->devicePixelRatioF();
    std::printf("platform %s ratio %g title %s\n", qPrintable(QGuiApplication::platformName()), ratio,
                qPrintable(w->windowTitle()));
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    const QPoint offset = frame.center() - w->screen()->availableGeometry().center();
    std::printf("frame %d %d %d %d centre offset %d %d\n", client.left() - frame.left(), client.top() - frame.top(),
                frame.right() - client.right(), frame.bottom() - client.bottom(), offset.x(), offset.y());

    Report(scale_checks::CheckLayout(w));
    QImage image = Pixels(w);
    Report(scale_checks::CheckGridLines(image, ratio));
    Report(scale_checks::CheckLinesMeet(image, ratio));
    Report(scale_checks::CheckGroupBoxes(w, image, ratio));
    Report(scale_checks::CheckBanner(w, image, ratio));
    // A deal and a selection, as a user makes them.
    platform::testing::SetRandomSource([] { return 0u; });
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NEW_GAME, BN_CLICKED), 0);
    // The selection moves about (each click repaints two cells' rectangles only) and
    // comes to cell (3, 5): the window then shows what a full repaint shows.
    for (const auto& [row, col] : {std::pair{3, 6}, std::pair{4, 6}, std::pair{4, 5}, std::pair{2, 5}, std::pair{3, 5}}) {
        dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(GridLineX(col) + CELL_PITCH / 2, GridLineY(row) + CELL_PITCH / 2));
        dlg->UpdateWindow();
    }
    image = Pixels(w);
    w->repaint();
    const QImage full = Pixels(w);
    // The board's pixels, its outer lines and a pixel's margin included: the clock
    // beside it may tick between the two pictures on a slow machine (under
    // emulation, a loaded one), and a second's new digits are no fault of the
    // repaints.
    const QRect board =
        QRect(QPoint(static_cast<int>(std::floor((BOARD_LEFT - 3) * ratio)), static_cast<int>(std::floor((BOARD_TOP - 3) * ratio))),
              QPoint(static_cast<int>(std::ceil((BOARD_RIGHT + 3) * ratio)), static_cast<int>(std::ceil((BOARD_BOTTOM + 3) * ratio))))
            .intersected(full.rect());
    int differ = 0;
    for (int y = board.top(); y <= board.bottom(); ++y)
        for (int x = board.left(); x <= board.right(); ++x)
            differ += image.pixel(x, y) != full.pixel(x, y);
    if (differ)
        Report({"after repaints of single cells " + std::to_string(differ) + " device pixels of the board differ from a full repaint"});
    Report(scale_checks::CheckSelectionFrame(image, ratio, 3, 5));
    Report(scale_checks::CheckSelectionRings(image, ratio, 3, 5));
    Report(scale_checks::CheckGridLines(image, ratio));
    Report(scale_checks::CheckLinesMeet(image, ratio));
    if (ratio >= 2)
        Report(scale_checks::CheckDigitsSharp(image, ratio, {{0, 3}, {0, 7}, {1, 2}, {1, 3}}));

    // The About box opens centred over the main window's frame; then a question and a
    // notice, each centred on the screen, frame included.
    OpenAndMeasure(
        w, [] { AfxGetMainWnd()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ABOUT, BN_CLICKED), 0); },
        [w](QWidget* about) {
            const QPoint d = about->frameGeometry().center() - w->frameGeometry().center();
            std::printf("about offset %d %d\n", d.x(), d.y());
            about->close();
        },
        [w] {
            // A game is in progress: the switch to computer solving asks first; No keeps the game.
            OpenAndMeasure(
                w, [] { AfxGetMainWnd()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MODE_COMPUTER, BN_CLICKED), 0); },
                [w](QWidget* box) { MeasureBox(w, "question", box, QMessageBox::No); },
                [w] {
                    // Done on a board with empty cells: a notice.
                    OpenAndMeasure(
                        w, [] { AfxGetMainWnd()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DONE, BN_CLICKED), 0); },
                        [w](QWidget* box) { MeasureBox(w, "notice", box, QMessageBox::Ok); },
                        [w] {
                            // The main window takes its close box once the boxes have gone.
                            QTimer::singleShot(200, [w] {
                                std::printf("done %d\n", g_faults);
                                std::fflush(stdout);
                                w->close();
                            });
                        });
                });
        });
}

}  // namespace

int main(int argc, char** argv)
{
    bool started = false;
    platform::testing::SetPaintObserver([&started](CWnd* wnd) {
        if (started || wnd != AfxGetMainWnd())
            return;
        started = true;
        // Time for the controls to paint, and for the window manager (if the session
        // has one: TESRA_PROBE_WINDOW_MANAGER) to frame and place the window.
        QTimer::singleShot(700, [] {
            if (QWidget* w = platform::qt::WidgetOf(AfxGetMainWnd()))
                WhenPlaced(w, qEnvironmentVariableIsSet("TESRA_PROBE_WINDOW_MANAGER"), [w] { Check(w); });
        });
    });
    const int status = AfxWinMain(argc, argv);
    return status != 0 ? status : (g_faults == 0 && started ? 0 : 1);
}
