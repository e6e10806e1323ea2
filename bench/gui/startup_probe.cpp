// startup_probe: the program itself, started as a user starts it, that reports when
// its main window has been painted completely for the first time and then closes
// it through the close box. On standard output, one line:
//   painted <ms since the process started> vmhwm_kb <peak resident memory>
// The startup benchmark runs it as a child process and times it from the outside.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <fstream>
#include <string>
#include <time.h>
#include <unistd.h>  // sysconf, _SC_CLK_TCK

#include "platform/qt/testing_qt.h"
#include "platform/testing.h"
#include "platform/wnd.h"

namespace {

long PeakResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Milliseconds since this process started, from the kernel's start time of the process.
double MsSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Field 22 (starttime, in clock ticks since boot) follows the command name in parentheses.
    std::size_t at = content.rfind(')');
    for (int field = 2; field < 22 && at != std::string::npos; ++field)
        at = content.find(' ', at + 1);
    const double startTicks = at == std::string::npos ? 0 : std::stod(content.substr(at + 1));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (now.tv_sec + now.tv_nsec / 1e9) * 1000.0 - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv)
{
    bool reported = false;
    platform::testing::SetPaintObserver([&reported](CWnd* wnd) {
        if (reported || wnd != AfxGetMainWnd())
            return;
        reported = true;
        // The controls are painted in the same pass, after the dialog itself: report
        // once the pass is over.
        QTimer::singleShot(0, [] {
            std::printf("painted %.1f vmhwm_kb %ld\n", MsSinceProcessStart(), PeakResidentKb());
            std::fflush(stdout);
            if (QWidget* main = platform::qt::WidgetOf(AfxGetMainWnd()))
                main->close();
        });
    });
    return AfxWinMain(argc, argv);
}
