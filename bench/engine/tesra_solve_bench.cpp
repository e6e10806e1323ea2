// Throughput of the built tesra-solve, each run a spawned process with a file on
// standard input and its output going to a file, timed on the wall clock:
//
// - TesraSolveBankFile: plain solving (and --trace) of the 35 bank texts in bank
//   order repeated to 105,000 lines.
// - PlainSolveAgainstQqwing: the same file solved by tesra-solve and by
//   `qqwing --solve` (Debian's qqwing) in the same run; "times_qqwing" is how
//   many times faster tesra-solve is (target: 10). Skipped without qqwing.
// - CountMixedFile: --count on 10,000 mixed puzzles (target: 100,000 a second):
//   2,500 puzzles of the generator (seed 1), each followed by the same cut down
//   while it keeps one solution (unique, mostly beyond singles), and by the
//   generated one less one and less three givens (mostly several solutions).
// - Generate: --generate 2000 with and without --symmetric (target: 1,000 a
//   second).
// - CountSparseNeighbours: --count on the 612 grids that add one given to a
//   sparse grid of 13 givens (most have no solution, found deep), the input that
//   once took the counter half a minute (target: the file in 0.1 s).
//
// "per_second" is the rate of the median repetition; "of_target" is that rate
// over the target (1 or more: met). The inputs are made once per process, the
// same on every run. The program benchmarked is the one this was built with, or
// $TESRA_SOLVE.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "game/puzzle_bank.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int REPEATS = 3000;
constexpr long BANK_PUZZLES = static_cast<long>(REPEATS) * PUZZLE_BANK_SIZE;
constexpr int MIXED_BASES = 2500;
constexpr long MIXED_PUZZLES = 4L * MIXED_BASES;
constexpr long GENERATED = 2000;
// 13 givens; each of its 612 neighbours adds one.
constexpr const char* SPARSE = "000000000000000000030000070908000000070000000000000002001000050007430000400007000";
constexpr long SPARSE_NEIGHBOURS = 612;

std::string Text(const DigitGrid& grid) {
    return std::string(grid.begin(), grid.end());
}

// Takes away givens of `puzzle` in an order drawn from `random` while it keeps
// exactly one solution.
DigitGrid CutWhileUnique(DigitGrid puzzle, PuzzleRandom& random) {
    int cells[81];
    for (int i = 0; i < 81; ++i) {
        cells[i] = i;
    }
    for (int i = 80; i > 0; --i) {
        const auto j = static_cast<int>(random.Below(static_cast<std::uint64_t>(i) + 1));
        std::swap(cells[i], cells[j]);
    }
    for (const int cell : cells) {
        if (puzzle[cell] == '0') {
            continue;
        }
        const char given = puzzle[cell];
        puzzle[cell] = '0';
        if (CountSolutions(puzzle, 2) != 1) {
            puzzle[cell] = given;
        }
    }
    return puzzle;
}

DigitGrid WithoutGivens(DigitGrid puzzle, int count, PuzzleRandom& random) {
    while (count > 0) {
        const auto cell = static_cast<int>(random.Below(81));
        if (puzzle[cell] != '0') {
            puzzle[cell] = '0';
            --count;
        }
    }
    return puzzle;
}

// The scratch folder with the input files, made once per process.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "tesra-solve-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        m_dir = pattern;
        std::ofstream bank(BankFile(), std::ios::binary);
        for (int r = 0; r < REPEATS; ++r) {
            for (int i = 0; i < PUZZLE_BANK_SIZE; ++i) {
                bank << PUZZLE_BANK[i] << '\n';
            }
        }
        std::ofstream mixed(MixedFile(), std::ios::binary);
        PuzzleGenerator generator(1, false);
        PuzzleRandom random(2);
        for (int n = 0; n < MIXED_BASES; ++n) {
            DigitGrid puzzle;
            generator.Next(puzzle);
            mixed << Text(puzzle) << '\n'
                  << Text(CutWhileUnique(puzzle, random)) << '\n'
                  << Text(WithoutGivens(puzzle, 1, random)) << '\n'
                  << Text(WithoutGivens(puzzle, 3, random)) << '\n';
        }
        std::ofstream sparse(SparseFile(), std::ios::binary);
        for (int cell = 0; cell < 81; ++cell) {
            if (SPARSE[cell] != '0') {
                continue;
            }
            for (char digit = '1'; digit <= '9'; ++digit) {
                std::string grid(SPARSE);
                grid[cell] = digit;
                sparse << grid << '\n';
            }
        }
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    fs::path BankFile() const { return m_dir / "bank-lines.txt"; }
    fs::path MixedFile() const { return m_dir / "mixed.txt"; }
    fs::path SparseFile() const { return m_dir / "sparse-neighbours.txt"; }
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

// Runs `args` (args[0] the program) with `input` on standard input (none: empty)
// and standard output to the scratch output file; the exit status, or -1.
int RunOnce(std::vector<std::string> args, const fs::path& input) {
    const Scratch& scratch = TheScratch();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(),
                                     O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, scratch.Output().c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long OutputLines() {
    std::ifstream in(TheScratch().Output(), std::ios::binary);
    long lines = 0;
    for (std::string line; std::getline(in, line);) {
        ++lines;
    }
    return lines;
}

void ReportRate(benchmark::State& state, long perRun, double target) {
    state.SetItemsProcessed(state.iterations() * perRun);
    state.counters["per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations() * perRun), benchmark::Counter::kIsRate);
    state.counters["of_target"] = benchmark::Counter(
        static_cast<double>(state.iterations() * perRun) / target, benchmark::Counter::kIsRate);
}

void BM_TesraSolveBankFile(benchmark::State& state) {
    const bool trace = state.range(0) != 0;
    const fs::path input = TheScratch().BankFile();
    std::vector<std::string> args = {Program()};
    if (trace) {
        args.push_back("--trace");
    }
    for (auto _ : state) {
        if (RunOnce(args, input) != 0) {
            state.SkipWithError("tesra-solve did not solve every puzzle");
            break;
        }
    }
    // Each result line is 81 cells and "\tsolved\n"; --trace adds the counts.
    const auto size = static_cast<long>(fs::file_size(TheScratch().Output()));
    if (!trace && size != BANK_PUZZLES * 89) {
        state.SkipWithError("unexpected output size");
    }
    state.SetItemsProcessed(state.iterations() * BANK_PUZZLES);
    state.counters["puzzles"] = static_cast<double>(BANK_PUZZLES);
}

// Both programs on the same file in each iteration, each timed on its own.
void BM_PlainSolveAgainstQqwing(benchmark::State& state) {
    if (::access("/usr/bin/qqwing", X_OK) != 0) {
        state.SkipWithError("qqwing is not installed (Debian package qqwing)");
        return;
    }
    const fs::path input = TheScratch().BankFile();
    using Clock = std::chrono::steady_clock;
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const int ourStatus = RunOnce({Program()}, input);
        const auto middle = Clock::now();
        const int theirStatus = RunOnce({"/usr/bin/qqwing", "--solve", "--one-line"}, input);
        const auto end = Clock::now();
        if (ourStatus != 0 || theirStatus != 0 || OutputLines() < BANK_PUZZLES) {
            state.SkipWithError("a program failed on the bank file");
            return;
        }
        ours += std::chrono::duration<double>(middle - start).count();
        theirs += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["tesra_per_second"] = BANK_PUZZLES * runs / ours;
    state.counters["qqwing_per_second"] = BANK_PUZZLES * runs / theirs;
    state.counters["times_qqwing"] = theirs / ours;
    state.counters["of_target"] = theirs / ours / 10.0;
}

void BM_CountMixedFile(benchmark::State& state) {
    const fs::path input = TheScratch().MixedFile();
    for (auto _ : state) {
        // Many of the mixed puzzles are beyond singles: exit status 1.
        if (RunOnce({Program(), "--count"}, input) != 1) {
            state.SkipWithError("tesra-solve --count failed");
            return;
        }
    }
    if (OutputLines() != MIXED_PUZZLES) {
        state.SkipWithError("unexpected number of output lines");
    }
    ReportRate(state, MIXED_PUZZLES, 100'000);
}

void BM_CountSparseNeighbours(benchmark::State& state) {
    const fs::path input = TheScratch().SparseFile();
    for (auto _ : state) {
        // None is solved by the singles: exit status 1.
        if (RunOnce({Program(), "--count"}, input) != 1) {
            state.SkipWithError("tesra-solve --count failed");
            return;
        }
    }
    if (OutputLines() != SPARSE_NEIGHBOURS) {
        state.SkipWithError("unexpected number of output lines");
    }
    ReportRate(state, SPARSE_NEIGHBOURS, SPARSE_NEIGHBOURS / 0.1);
}

void BM_Generate(benchmark::State& state) {
    std::vector<std::string> args = {Program(), "--generate", std::to_string(GENERATED), "--seed", "7"};
    if (state.range(0) != 0) {
        args.push_back("--symmetric");
    }
    for (auto _ : state) {
        if (RunOnce(args, {}) != 0) {
            state.SkipWithError("tesra-solve --generate failed");
            return;
        }
    }
    if (OutputLines() != GENERATED + 1) {
        state.SkipWithError("unexpected number of output lines");
    }
    ReportRate(state, GENERATED, 1'000);
}

// Wall-clock time, since the work happens in the child process. Repetitions shown
// as aggregates; read the medians.
BENCHMARK(BM_TesraSolveBankFile)->ArgName("trace")->Arg(0)->Arg(1)
    ->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0)
    ->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_PlainSolveAgainstQqwing)->Name("PlainSolveAgainstQqwing")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(3)->DisplayAggregatesOnly(true);
BENCHMARK(BM_CountMixedFile)->Name("CountMixedFile")
    ->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0)
    ->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_CountSparseNeighbours)->Name("CountSparseNeighbours")
    ->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0)
    ->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_Generate)->Name("Generate")->ArgName("symmetric")->Arg(0)->Arg(1)
    ->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0)
    ->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
