// Throughput of the built tesra-solve, each run a spawned process with a file on
// standard input and its output going to a file, timed on the wall clock, and
// set beside Debian's qqwing where it does the same work:
//
// - TesraSolveBankFile: plain solving (and --trace) of the 35 bank texts in bank
//   order repeated to 105,000 lines.
// - SolveAgainstQqwing: the same file solved by tesra-solve and by `qqwing
//   --solve` in the same run; "times_qqwing" is how many times faster
//   tesra-solve is (target: 30).
// - CountAgainstQqwing: --count on the mixed file, 40,000 puzzles from 10,000
//   puzzles of the generator (seed 1): each one (unique, singles finish it), the
//   same cut down while it keeps one solution (unique, mostly beyond singles),
//   that one with a given changed so that no solution is left (none), and with a
//   given taken away and others of its solution put back until exactly two
//   solutions are left (multiple). qqwing counts every solution, not just up to
//   two, so no puzzle here has more than two: both programs answer the same
//   question ("times_qqwing", target 45).
// - Generate: --generate 20,000 with and without --symmetric (target: 20,000 a
//   second).
// - HardAgainstQqwing: --count on the hard set (bench/engine/hard.txt: unique
//   puzzles with few givens, the hardest the counter meets; hard_climb.cpp says
//   where they come from) 100 times over, beside `qqwing --solve
//   --count-solutions` ("times_qqwing", target 60).
// - PublicHardSets: --count on the two public lists of hard puzzles (Norvig's
//   top 95 and a 300-puzzle sample of the forum's hardest 1905; the folder is
//   $TESRA_HARD_DATA, by default ../shared/data/hard beside the source tree),
//   each set in one run of rounds of two: tesra-solve and the peer named by
//   $TESRA_PEER (any program that reads puzzles, one a line, on standard
//   input and counts each to two solutions: a small driver around the fastest
//   published solver, say, built outside this tree), ours first in one round
//   and the peer first in the next, so that each runs after the other as
//   often as after itself; then as many rounds of tesra-solve and qqwing
//   (`--solve --count-solutions`) in the same way. (A run right after
//   qqwing's, which sweeps the caches, takes half a millisecond more on top
//   95: a third of the time.) "times_peer" and "times_qqwing" are the medians
//   of the rounds' ratios of their time to ours; the targets: the peer's pace
//   on top 95 (1), and 1.2 times it on the forum's sample. Each time is the
//   whole process, start-up included; run the benchmark pinned to one core
//   (taskset -c N) for figures to quote.
// - CountSparseNeighbours: --count on the 612 grids that add one given to a
//   sparse grid of 13 givens (most have no solution, found deep), the input that
//   once took the counter half a minute (target: the file in 0.1 s).
// - Jobs: the bank file and the mixed file with --jobs 0 (all cores), the rate
//   beside that of one job.
// - RateAgainstQqwing: --rate beside `qqwing --solve --stats` (which solves and
//   names qqwing's own level) on collections: 10,000 puzzles of the generator
//   (singles), the 10,000 puzzles of the mixed file cut while unique (most
//   random minimal puzzles), qqwing's own puzzles of its four levels
//   (bench/engine/qqwing/, 500 each, 10 times over) and the hard set 20 times
//   over. qqwing rates by the techniques it has and guesses past them; the
//   rating solver looks for each technique of its ladder and never guesses,
//   so on puzzles past qqwing's techniques it does more work ("times_qqwing";
//   targets: 2 on the generated and qqwing's simple to intermediate, 1 on
//   the cut and the hard set, 0.5 on qqwing's expert).
// - ReadFormats: the bank file's 105,000 puzzles as puzzle lines with a note
//   after each, as .sdk grids and as qqwing's grids with separators (target:
//   a third of the puzzles a second that plain lines reach).
//
// The comparisons with qqwing are skipped when it is not installed.
// "per_second" is the rate of the median repetition; "of_target" is that rate
// (or ratio) over the target: 1 or more is met. The inputs are made once per
// process, the same on every run. The program benchmarked is the one this was
// built with, or $TESRA_SOLVE.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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
constexpr int MIXED_BASES = 10'000;
constexpr long MIXED_PUZZLES = 4L * MIXED_BASES;
constexpr long GENERATED = 20'000;
// 13 givens; each of its 612 neighbours adds one.
constexpr const char* SPARSE = "000000000000000000030000070908000000070000000000000002001000050007430000400007000";
constexpr long SPARSE_NEIGHBOURS = 612;

constexpr int HARD_REPEATS = 100;

constexpr double SOLVE_TARGET = 30;     // times qqwing
constexpr double COUNT_TARGET = 45;     // times qqwing
constexpr double HARD_TARGET = 60;      // times qqwing
constexpr double GENERATE_TARGET = 20'000;  // puzzles a second
constexpr double READ_TARGET = 700'000;      // puzzles a second: a third of plain lines' rate

std::string Text(const DigitGrid& grid) {
    return std::string(grid.begin(), grid.end());
}

// The 81 cells in an order drawn from `random`.
std::array<int, 81> ShuffledCells(PuzzleRandom& random) {
    std::array<int, 81> cells{};
    for (int i = 0; i < 81; ++i) {
        cells[static_cast<std::size_t>(i)] = i;
    }
    for (int i = 80; i > 0; --i) {
        const auto j = static_cast<std::size_t>(random.Below(static_cast<std::uint64_t>(i) + 1));
        std::swap(cells[static_cast<std::size_t>(i)], cells[j]);
    }
    return cells;
}

// Takes away givens of `puzzle` in a random order while it keeps exactly one
// solution.
DigitGrid CutWhileUnique(DigitGrid puzzle, PuzzleRandom& random) {
    for (const int cell : ShuffledCells(random)) {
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

bool Clashes(const DigitGrid& puzzle, int cell, char digit) {
    for (int other = 0; other < 81; ++other) {
        const bool peer = other / 9 == cell / 9 || other % 9 == cell % 9 ||
                          (other / 27 == cell / 27 && other % 9 / 3 == cell % 9 / 3);
        if (other != cell && peer && puzzle[other] == digit) {
            return true;
        }
    }
    return false;
}

// The unique `puzzle` with one given changed to a digit that clashes with no
// other given, so that no solution is left.
DigitGrid WithoutSolution(const DigitGrid& puzzle, PuzzleRandom& random) {
    for (;;) {
        const auto cell = static_cast<int>(random.Below(81));
        const auto digit = static_cast<char>('1' + random.Below(9));
        if (puzzle[cell] == '0' || puzzle[cell] == digit) {
            continue;
        }
        DigitGrid changed = puzzle;
        changed[cell] = '0';
        if (Clashes(changed, cell, digit)) {
            continue;
        }
        changed[cell] = digit;
        if (CountSolutions(changed, 1) == 0) {
            return changed;
        }
    }
}

// The unique `puzzle` (of solution `solution`) with a given taken away and
// cells of its solution given until exactly two solutions are left.
DigitGrid WithTwoSolutions(const DigitGrid& puzzle, const DigitGrid& solution, PuzzleRandom& random) {
    for (;;) {
        DigitGrid fewer = puzzle;
        int taken;
        do {
            taken = static_cast<int>(random.Below(81));
        } while (fewer[taken] == '0');
        fewer[taken] = '0';
        for (const int cell : ShuffledCells(random)) {
            const int count = CountSolutions(fewer, 3);
            if (count == 2) {
                return fewer;
            }
            if (count < 2) {
                break;  // one given too many: start again
            }
            if (fewer[cell] == '0' && cell != taken) {
                fewer[cell] = solution[cell];
            }
        }
    }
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
        std::vector<std::string> generated;
        std::vector<std::string> cut;
        for (int n = 0; n < MIXED_BASES; ++n) {
            DigitGrid puzzle;
            generator.Next(puzzle);
            DigitGrid solution = puzzle;
            SolveGrid(solution);
            const DigitGrid unique = CutWhileUnique(puzzle, random);
            mixed << Text(puzzle) << '\n'
                  << Text(unique) << '\n'
                  << Text(WithoutSolution(unique, random)) << '\n'
                  << Text(WithTwoSolutions(unique, solution, random)) << '\n';
            generated.push_back(Text(puzzle));
            cut.push_back(Text(unique));
        }
        std::ofstream sparse(SparseFile(), std::ios::binary);
        for (int cell = 0; cell < 81; ++cell) {
            if (SPARSE[cell] != '0') {
                continue;
            }
            for (char digit = '1'; digit <= '9'; ++digit) {
                std::string grid(SPARSE);
                grid[static_cast<std::size_t>(cell)] = digit;
                sparse << grid << '\n';
            }
        }
        // The hard set, HARD_REPEATS times over.
        std::vector<std::string> hardSet;
        std::ifstream hard(TESRA_HARD_FILE);
        for (std::string line; std::getline(hard, line);) {
            if (line.size() >= 81 && line[0] != '#') {
                hardSet.push_back(line.substr(0, 81));
            }
        }
        std::ofstream hardLines(HardFile(), std::ios::binary);
        for (int k = 0; k < HARD_REPEATS; ++k) {
            for (const std::string& puzzle : hardSet) {
                hardLines << puzzle << '\n';
                ++m_hardPuzzles;
            }
        }
        MakeRateFiles(generated, cut, hardSet);
        MakeFormatFiles();
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    fs::path BankFile() const { return m_dir / "bank-lines.txt"; }
    fs::path MixedFile() const { return m_dir / "mixed.txt"; }
    fs::path SparseFile() const { return m_dir / "sparse-neighbours.txt"; }
    fs::path HardFile() const { return m_dir / "hard.txt"; }
    long HardPuzzles() const { return m_hardPuzzles; }
    fs::path RateFile(int which) const { return m_dir / ("rate-" + std::to_string(which) + ".txt"); }
    long RatePuzzles(int which) const { return m_ratePuzzles[static_cast<std::size_t>(which)]; }
    fs::path FormatFile(int which) const { return m_dir / ("format-" + std::to_string(which) + ".txt"); }
    fs::path Output() const { return m_dir / "results.txt"; }

private:
    // The collections RateAgainstQqwing rates, lines of 81 cells alone (qqwing
    // reads no comments).
    void MakeRateFiles(const std::vector<std::string>& generated, const std::vector<std::string>& cut,
                       const std::vector<std::string>& hard) {
        const auto write = [this](int which, const std::vector<std::string>& puzzles, int times) {
            std::ofstream out(RateFile(which), std::ios::binary);
            for (int k = 0; k < times; ++k) {
                for (const std::string& puzzle : puzzles) {
                    out << puzzle << '\n';
                }
            }
            m_ratePuzzles[static_cast<std::size_t>(which)] = static_cast<long>(puzzles.size()) * times;
        };
        write(0, generated, 1);
        write(1, cut, 1);
        int which = 2;
        for (const char* level : {"simple", "easy", "intermediate", "expert"}) {
            std::vector<std::string> puzzles;
            std::ifstream in(std::string(TESRA_QQWING_DIR) + "/" + level + ".txt");
            for (std::string line; std::getline(in, line);) {
                if (line.size() >= 81 && line[0] != '#') {
                    puzzles.push_back(line.substr(0, 81));
                }
            }
            write(which++, puzzles, 10);
        }
        write(which, hard, 20);
    }

    // The bank file's puzzles in the other forms ReadFormats reads.
    void MakeFormatFiles() {
        std::ofstream notes(FormatFile(0), std::ios::binary);
        std::ofstream sdk(FormatFile(1), std::ios::binary);
        std::ofstream qqwing(FormatFile(2), std::ios::binary);
        for (int r = 0; r < REPEATS; ++r) {
            for (int i = 0; i < PUZZLE_BANK_SIZE; ++i) {
                const std::string puzzle = PUZZLE_BANK[i];
                notes << puzzle << ";1.2;bank " << i << '\n';
                sdk << "#Abank\n";
                for (int row = 0; row < 9; ++row) {
                    sdk << puzzle.substr(static_cast<std::size_t>(9 * row), 9) << '\n';
                    for (int column = 0; column < 9; ++column) {
                        qqwing << ' ' << puzzle[static_cast<std::size_t>(9 * row + column)]
                               << (column == 2 || column == 5 ? " |" : "");
                    }
                    qqwing << '\n' << (row == 2 || row == 5 ? "-------|-------|-------\n" : "");
                }
                qqwing << '\n';
            }
        }
    }

    fs::path m_dir;
    long m_hardPuzzles = 0;
    std::array<long, 7> m_ratePuzzles{};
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

bool HaveQqwing() {
    return ::access("/usr/bin/qqwing", X_OK) == 0;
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

// tesra-solve and qqwing on the same file in each iteration, each timed on its
// own; `ours` and `theirs` are their command lines and the exit status each
// must give.
void AgainstQqwing(benchmark::State& state, const fs::path& input, long puzzles,
                   const std::vector<std::string>& ours, int ourExit,
                   const std::vector<std::string>& theirs, double target) {
    if (!HaveQqwing()) {
        state.SkipWithError("qqwing is not installed (Debian package qqwing)");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double ourTime = 0;
    double theirTime = 0;
    for (auto _ : state) {
        // Each program's time is its process alone: our output is counted
        // outside it, as theirs is.
        const auto start = Clock::now();
        const int ourStatus = RunOnce(ours, input);
        const auto ourEnd = Clock::now();
        const long ourLines = OutputLines();
        const auto middle = Clock::now();
        const int theirStatus = RunOnce(theirs, input);
        const auto end = Clock::now();
        if (ourStatus != ourExit || theirStatus != 0 || ourLines != puzzles || OutputLines() < puzzles) {
            state.SkipWithError("a program failed on the file");
            return;
        }
        ourTime += std::chrono::duration<double>(ourEnd - start).count();
        theirTime += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(ourEnd - start).count());
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["tesra_per_second"] = static_cast<double>(puzzles) * runs / ourTime;
    state.counters["qqwing_per_second"] = static_cast<double>(puzzles) * runs / theirTime;
    state.counters["times_qqwing"] = theirTime / ourTime;
    state.counters["of_target"] = theirTime / ourTime / target;
}

void BM_SolveAgainstQqwing(benchmark::State& state) {
    AgainstQqwing(state, TheScratch().BankFile(), BANK_PUZZLES, {Program()}, 0,
                  {"/usr/bin/qqwing", "--solve", "--one-line"}, SOLVE_TARGET);
}

void BM_CountAgainstQqwing(benchmark::State& state) {
    // Most puzzles are beyond singles: exit status 1.
    AgainstQqwing(state, TheScratch().MixedFile(), MIXED_PUZZLES, {Program(), "--count"}, 1,
                  {"/usr/bin/qqwing", "--solve", "--count-solutions", "--nosolution", "--one-line"},
                  COUNT_TARGET);
}

void BM_HardAgainstQqwing(benchmark::State& state) {
    // The singles finish none of them: exit status 1.
    AgainstQqwing(state, TheScratch().HardFile(), TheScratch().HardPuzzles(), {Program(), "--count"}, 1,
                  {"/usr/bin/qqwing", "--solve", "--count-solutions", "--nosolution", "--one-line"},
                  HARD_TARGET);
}

// One file through tesra-solve with the given options; `exit` the status it
// must give, `lines` the output lines it must write.
void Throughput(benchmark::State& state, const fs::path& input, std::vector<std::string> args,
                int exit, long lines, long perRun, double target) {
    args.insert(args.begin(), Program());
    for (auto _ : state) {
        if (RunOnce(args, input) != exit) {
            state.SkipWithError("tesra-solve failed");
            return;
        }
    }
    if (OutputLines() != lines) {
        state.SkipWithError("unexpected number of output lines");
    }
    ReportRate(state, perRun, target);
}

// The folder of the public hard sets.
fs::path HardDataDir() {
    const char* dir = std::getenv("TESRA_HARD_DATA");
    return dir != nullptr ? fs::path(dir) : fs::path(TESRA_PUBLIC_HARD_DIR);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One public set: rounds of tesra-solve --count and the peer (when
// $TESRA_PEER names one), then of tesra-solve and qqwing (when installed),
// each timed as a whole process, the order turned from round to round.
void BM_PublicHardSet(benchmark::State& state, const char* file, double target) {
    const fs::path input = HardDataDir() / file;
    long puzzles = 0;
    {
        std::ifstream in(input);
        for (std::string line; std::getline(in, line);) {
            puzzles += line.size() >= 81 && line[0] != '#' ? 1 : 0;
        }
    }
    if (puzzles == 0) {
        state.SkipWithError("the public hard set is not there (set TESRA_HARD_DATA)");
        return;
    }
    const char* peer = std::getenv("TESRA_PEER");
    const std::vector<std::string> ours = {Program(), "--count"};
    std::vector<std::string> others[2];
    if (peer != nullptr) {
        others[0] = {peer};
    }
    if (HaveQqwing()) {
        others[1] = {"/usr/bin/qqwing", "--solve", "--count-solutions", "--nosolution", "--one-line"};
    }
    TheScratch();  // made before the first round, not in it
    using Clock = std::chrono::steady_clock;
    // Runs `program` once: its time, or a negative one when it failed.
    const auto timed = [&](const std::vector<std::string>& program, bool isOurs) {
        const auto start = Clock::now();
        const int status = RunOnce(program, input);
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        // The singles finish none of them: exit status 1.
        const bool ok = isOurs ? status == 1 && OutputLines() == puzzles : status == 0 && OutputLines() >= puzzles;
        return ok ? took : -1.0;
    };
    std::vector<double> ourTimes;
    std::vector<double> ratios[2];
    long round = 0;
    const auto pair = [&](int k) {
        double ourTime = 0;
        double theirTime = 0;
        if (round++ % 2 == 0) {
            ourTime = timed(ours, true);
            theirTime = timed(others[k], false);
        } else {
            theirTime = timed(others[k], false);
            ourTime = timed(ours, true);
        }
        if (ourTime < 0 || theirTime < 0) {
            state.SkipWithError(ourTime < 0 ? "tesra-solve failed on the set"
                                            : k == 0 ? "the peer failed on the set" : "qqwing failed on the set");
            return -1.0;
        }
        ratios[k].push_back(theirTime / ourTime);
        return ourTime;
    };
    for (auto _ : state) {
        double ourTime = 0;
        if (!others[0].empty()) {
            ourTime = pair(0);
        } else {
            ourTime = timed(ours, true);
            if (ourTime < 0) {
                state.SkipWithError("tesra-solve failed on the set");
            }
        }
        if (ourTime < 0) {
            return;
        }
        ourTimes.push_back(ourTime);
        state.SetIterationTime(ourTime);
    }
    for (std::size_t k = 0; k < ourTimes.size() && !others[1].empty(); ++k) {
        if (pair(1) < 0) {
            return;
        }
    }
    state.counters["tesra_per_second"] = static_cast<double>(puzzles) / Median(ourTimes);
    if (!ratios[0].empty()) {
        state.counters["times_peer"] = Median(ratios[0]);
        state.counters["of_target"] = Median(ratios[0]) / target;
    }
    if (!ratios[1].empty()) {
        state.counters["times_qqwing"] = Median(ratios[1]);
    }
}

void BM_CountSparseNeighbours(benchmark::State& state) {
    // None is solved by the singles: exit status 1.
    Throughput(state, TheScratch().SparseFile(), {"--count"}, 1, SPARSE_NEIGHBOURS, SPARSE_NEIGHBOURS,
               SPARSE_NEIGHBOURS / 0.1);
}

void BM_Generate(benchmark::State& state) {
    std::vector<std::string> args = {"--generate", std::to_string(GENERATED), "--seed", "7"};
    if (state.range(0) != 0) {
        args.push_back("--symmetric");
    }
    Throughput(state, {}, args, 0, GENERATED + 1, GENERATED, GENERATE_TARGET);
}

// All cores against one: the rate of each, on the bank file (solving) and the
// mixed file (counting).
void BM_Jobs(benchmark::State& state) {
    const bool count = state.range(0) != 0;
    const std::string jobs = state.range(1) == 0 ? "0" : "1";
    std::vector<std::string> args = {"--jobs", jobs};
    if (count) {
        args.push_back("--count");
    }
    const long puzzles = count ? MIXED_PUZZLES : BANK_PUZZLES;
    Throughput(state, count ? TheScratch().MixedFile() : TheScratch().BankFile(), args, count ? 1 : 0,
               puzzles, puzzles, 1);
    state.counters.erase("of_target");
}

// The collections of RateAgainstQqwing, in their order, with the target of each.
struct RateCollection {
    const char* name;
    double target;  // times qqwing
};
constexpr RateCollection RATE_COLLECTIONS[] = {
    {"generated", 2}, {"cut_unique", 1}, {"qqwing_simple", 2}, {"qqwing_easy", 2},
    {"qqwing_intermediate", 2}, {"qqwing_expert", 0.5}, {"hard_set", 1},
};

void BM_RateAgainstQqwing(benchmark::State& state) {
    const auto which = static_cast<int>(state.range(0));
    state.SetLabel(RATE_COLLECTIONS[which].name);
    // Puzzles past the singles leave status 1; qqwing's simple ones are all
    // singles, the generated too.
    const int exit = which == 0 || which == 2 || which == 3 ? 0 : 1;
    AgainstQqwing(state, TheScratch().RateFile(which), TheScratch().RatePuzzles(which), {Program(), "--rate"}, exit,
                  {"/usr/bin/qqwing", "--solve", "--stats", "--one-line"}, RATE_COLLECTIONS[which].target);
}

void BM_ReadFormats(benchmark::State& state) {
    const auto which = static_cast<int>(state.range(0));
    static constexpr const char* NAMES[] = {"lines_with_notes", "sdk_grids", "qqwing_grids"};
    state.SetLabel(NAMES[which]);
    Throughput(state, TheScratch().FormatFile(which), {}, 0, BANK_PUZZLES, BANK_PUZZLES, READ_TARGET);
}

// Wall-clock time, since the work happens in the child process. Repetitions shown
// as aggregates; read the medians.
BENCHMARK(BM_TesraSolveBankFile)->ArgName("trace")->Arg(0)->Arg(1)
    ->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0)
    ->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_SolveAgainstQqwing)->Name("SolveAgainstQqwing")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(3)->DisplayAggregatesOnly(true);
BENCHMARK(BM_CountAgainstQqwing)->Name("CountAgainstQqwing")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(3)->DisplayAggregatesOnly(true);
BENCHMARK(BM_HardAgainstQqwing)->Name("HardAgainstQqwing")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(3)->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PublicHardSet, Top95, "top95.txt", 1.0)->Name("PublicHardSets/top95")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(41);
BENCHMARK_CAPTURE(BM_PublicHardSet, ForumSample, "forum_hardest_1905_sample300.txt", 1.2)
    ->Name("PublicHardSets/forum_hardest_1905_sample300")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_CountSparseNeighbours)->Name("CountSparseNeighbours")
    ->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0)
    ->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_Generate)->Name("Generate")->ArgName("symmetric")->Arg(0)->Arg(1)
    ->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0)
    ->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_RateAgainstQqwing)->Name("RateAgainstQqwing")->DenseRange(0, 6)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(3)->DisplayAggregatesOnly(true);
BENCHMARK(BM_ReadFormats)->Name("ReadFormats")->DenseRange(0, 2)
    ->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0)
    ->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_Jobs)->Name("Jobs")->ArgNames({"count", "all_cores"})->ArgsProduct({{0, 1}, {0, 1}})
    ->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0)
    ->Repetitions(3)->DisplayAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
