// Window benchmarks on the offscreen platform:
//  - StartupToFirstPaint: from spawning the program (startup_probe, which is the
//    program with a reporter) to the line it prints after its main window is painted
//    completely for the first time. Also reports the child's peak resident memory.
//  - FullBoardPaint: one synchronous paint of the whole board rectangle of a dealt
//    game with a selection, through WM_PAINT and the main dialog's OnPaint.
//  - CellRepaint: one cell rectangle, as digit entry repaints it.
#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "ui/board_geometry.h"
#include "ui/tesra_sudoku_dlg.h"
#include "platform/qt/testing_qt.h"
#include "platform/testing.h"

extern char** environ;

namespace {

// Runs the probe once; returns the milliseconds to its "painted" line (or -1) and
// its reported peak memory.
double RunProbe(long* vmhwmKb)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    char* args[] = {const_cast<char*>(STARTUP_PROBE), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, STARTUP_PROBE, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    std::string line;
    char c = 0;
    double ms = -1;
    while (read(out[0], &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        break;
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    double sinceStart = 0;
    if (std::sscanf(line.c_str(), "painted %lf vmhwm_kb %ld", &sinceStart, vmhwmKb) != 2)
        return -1;
    return ms;
}

void StartupToFirstPaint(benchmark::State& state)
{
    long vmhwm = 0;
    for (auto _ : state) {
        const double ms = RunProbe(&vmhwm);
        if (ms < 0) {
            state.SkipWithError("the program did not report its first paint");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["vmhwm_MB"] = static_cast<double>(vmhwm) / 1024.0;
}
BENCHMARK(StartupToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A main dialog with puzzle 5 dealt and a cell selected, shown on the offscreen screen.
struct DealtDialog {
    CTesraSudokuDlg dlg;
    QWidget* window = nullptr;
    DealtDialog()
    {
        platform::testing::SetRandomSource([] { return 5u << 27; });
        dlg.Create(IDD_TESRASUDOKU_DIALOG);
        window = platform::qt::WidgetOf(&dlg);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NEW_GAME, BN_CLICKED), 0);
        dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(140, 200));
        QApplication::processEvents();
    }
    ~DealtDialog()
    {
        dlg.DestroyWindow();
        platform::testing::SetRandomSource({});
    }
};

void FullBoardPaint(benchmark::State& state)
{
    DealtDialog dealt;
    const QRect board(BOARD_LEFT, BOARD_TOP, BOARD_RIGHT - BOARD_LEFT + 1, BOARD_BOTTOM - BOARD_TOP + 1);
    for (auto _ : state)
        dealt.window->repaint(board);
}
BENCHMARK(FullBoardPaint)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void CellRepaint(benchmark::State& state)
{
    DealtDialog dealt;
    const QRect cell(GridLineX(4), GridLineY(4), CELL_PITCH + 1, CELL_PITCH + 1);
    for (auto _ : state)
        dealt.window->repaint(cell);
}
BENCHMARK(CellRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    auto app = platform::qt::CreateTestApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
