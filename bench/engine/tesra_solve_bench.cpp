// Throughput of the built tesra-solve: a file of bank puzzles, one per line, the
// 35 texts in bank order repeated to 105,000 lines (the same file on every run),
// solved by spawning the program with the file on standard input and its output
// going to a file. Reports puzzles per second as the median of five repetitions.
// The program benchmarked is the one this was built with, or $TESRA_SOLVE.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "game/puzzle_bank.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int REPEATS = 3000;
constexpr long PUZZLES = static_cast<long>(REPEATS) * PUZZLE_BANK_SIZE;

// The scratch folder with the input file, made once per process.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "tesra-solve-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        m_dir = pattern;
        std::ofstream input(Input(), std::ios::binary);
        for (int r = 0; r < REPEATS; ++r) {
            for (int i = 0; i < PUZZLE_BANK_SIZE; ++i) {
                input << PUZZLE_BANK[i] << '\n';
            }
        }
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    fs::path Input() const { return m_dir / "bank-lines.txt"; }
    fs::path Output() const { return m_dir / "results.txt"; }

private:
    fs::path m_dir;
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

const char* Program() {
    const char* path = std::getenv("TESRA_SOLVE");
    return path != nullptr ? path : TESRA_SOLVE_PATH;
}

// Runs the program once over the input; returns its exit status, or -1.
int RunOnce(bool trace) {
    const Scratch& scratch = TheScratch();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, scratch.Input().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, scratch.Output().c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = Program();
    std::string option = "--trace";
    char* argv[] = {program.data(), trace ? option.data() : nullptr, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_TesraSolveBankFile(benchmark::State& state) {
    const bool trace = state.range(0) != 0;
    TheScratch();  // make the input before timing starts
    for (auto _ : state) {
        if (RunOnce(trace) != 0) {
            state.SkipWithError("tesra-solve did not solve every puzzle");
            break;
        }
    }
    // Each result line is 81 cells and "\tsolved\n"; --trace adds the counts.
    const auto size = static_cast<long>(fs::file_size(TheScratch().Output()));
    if (!trace && size != PUZZLES * 89) {
        state.SkipWithError("unexpected output size");
    }
    state.SetItemsProcessed(state.iterations() * PUZZLES);
    state.counters["puzzles"] = static_cast<double>(PUZZLES);
}

// Wall-clock time, since the work happens in the child process. Five repetitions
// each, shown as aggregates; items_per_second of the median is puzzles per second.
BENCHMARK(BM_TesraSolveBankFile)->ArgName("trace")->Arg(0)->Arg(1)
    ->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0)
    ->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
