// display_probe: the program itself, started as a user starts it (the platform for the
// session, the scaling, the translations), checked on a real display server. Once its
// main window has been painted it reports on standard output:
//   platform <name> ratio <device-pixel ratio> title <window title>
//   frame <left> <top> <right> <bottom>  centre offset <dx> <dy>   (frame against the screen)
//   about offset <dx> <dy>                                       (About box against the main window)
//   fault <text>                                                 (one line per fault found)
//   done <number of faults>
// then closes the window. It checks the layout, the grid lines, the selection frame
// and the banner on the window's pixels as the display server holds them. The exit
// status is 0 when nothing was found wrong.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <string>

#include "game/tesra_sudoku_dlg.h"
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
    dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15 + 31 * 5 + 15, 85 + 31 * 3 + 15));
    dlg->UpdateWindow();
    image = Pixels(w);
    Report(scale_checks::CheckSelectionFrame(image, ratio, 3, 5));
    Report(scale_checks::CheckGridLines(image, ratio));
    if (ratio >= 2)
        Report(scale_checks::CheckDigitsSharp(image, ratio, {{0, 3}, {0, 7}, {1, 2}, {1, 3}}));

    // The About box opens centred over the main window's frame.
    QTimer::singleShot(0, [w] {
        QTimer::singleShot(700, [w] {
            QWidget* about = QApplication::activeModalWidget();
            if (!about) {
                Report({"the About box did not open"});
            } else {
                const QPoint d = about->frameGeometry().center() - w->frameGeometry().center();
                std::printf("about offset %d %d\n", d.x(), d.y());
                about->close();
            }
            // The main window takes its close box once the About box has gone.
            QTimer::singleShot(200, [w] {
                std::printf("done %d\n", g_faults);
                std::fflush(stdout);
                w->close();
            });
        });
        AfxGetMainWnd()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ABOUT, BN_CLICKED), 0);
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
        // Time for the window manager to frame and place the window, and for the
        // controls to paint.
        QTimer::singleShot(700, [] {
            if (QWidget* w = platform::qt::WidgetOf(AfxGetMainWnd()))
                Check(w);
        });
    });
    const int status = AfxWinMain(argc, argv);
    return status != 0 ? status : (g_faults == 0 && started ? 0 : 1);
}
