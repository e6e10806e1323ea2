// Reading tesra-solve's command line (options.h), and its help.
#include "options.h"

#include <sched.h>

#include <cstdint>
#include <string_view>
#include <thread>

#include "engine/engine.h"
#include "engine/rating.h"
#include "output.h"
#include "translation.h"

namespace {

constexpr std::string_view VERSION_LINE = "tesra-solve " TESRA_VERSION "\n";

// The help, a paragraph an entry, each with its blank line after it, as the catalogues
// translate them one by one (the options' names, the values written and the examples
// stay as they are).
constexpr const char* HELP[] = {
    // TRANSLATORS: a paragraph of tesra-solve --help. Keep the lines within 80
    // columns, the options' names, the words written to standard output in
    // quotes and the examples' commands as they are.
    N_("Usage: tesra-solve [-n] [--trace] [--count] [--rate] [--steps] [--solution]\n"
       "                   [--jobs N] [FILE...]\n"
       "       tesra-solve --generate N [--seed S [--first K]] [--rating R]\n"
       "                   [--symmetric] [--jobs N]\n"
       "Solves 9x9 Sudoku puzzles using naked and hidden singles only; counts their\n"
       "solutions and finds them; rates how hard they are for a person, and why;\n"
       "makes new puzzles that those singles finish, or of a rating.\n"
       "\n"),
    // TRANSLATORS: a paragraph of tesra-solve --help (as the first one says).
    N_("Reads each FILE in turn, or standard input when no FILE is named (\"-\" also\n"
       "means standard input). A cell is '1'-'9' for a given digit, '0' or '.' for an\n"
       "empty one. A puzzle is either\n"
       "  - a line of 81 cells, row by row from the top left, from the first column;\n"
       "    white space, or one of ; , : | #, and any text (a rating, a name) may\n"
       "    follow the 81st cell, but not another cell or any other character; or\n"
       "  - a grid of 9 rows, a line each, of 9 cells, with or without white space\n"
       "    and '|' between them, as .sdk, SadMan .ss and qqwing files have them;\n"
       "    separator lines of '-', '=', '+', '|' and '*' may stand between rows or\n"
       "    grids. Grids may follow each other; a blank line, a comment or a puzzle\n"
       "    line before its ninth row cuts a grid short, and it is malformed.\n"
       "Blank lines, lines starting with '#' and the line \"[Puzzle]\" are skipped.\n"
       "\n"),
    // TRANSLATORS: a paragraph of tesra-solve --help (as the first one says).
    N_("For each puzzle it writes one line: the grid in 81 characters ('0' for an empty\n"
       "cell), a TAB, and \"solved\" or \"unsolved\". A solved grid is the solution; an\n"
       "unsolved one is the puzzle unchanged. At a terminal, or from a pipe that has\n"
       "nothing more waiting, each answer is written as soon as its puzzle is read.\n"
       "\n"),
    // TRANSLATORS: a paragraph of tesra-solve --help (as the first one says).
    N_("Options:\n"
       "  -n, --line-number\n"
       "                 first write where the puzzle stands, FILE:LINE (a grid's\n"
       "                 first row) and a TAB, and for each malformed line too a line\n"
       "                 of its own, FILE:LINE, a TAB and \"malformed\"\n"
       "  --trace        also write a TAB and the number of settled cells after each\n"
       "                 pass of the solver, comma-separated\n"
       "  --count        also write a TAB and the number of solutions of the puzzle\n"
       "                 as given, by a complete search: \"none\", \"unique\" or\n"
       "                 \"multiple\" (whether or not the singles solved it)\n"
       "  --rate         also write three columns: the puzzle's rating by the\n"
       "                 techniques a person needs, the easiest that makes progress\n"
       "                 taken step by step: the level (\"easy\", \"medium\", \"hard\",\n"
       "                 \"unfair\" or \"extreme\"; \"beyond\" for a puzzle with one\n"
       "                 solution that needs more than those techniques, \"none\" or\n"
       "                 \"multiple\" for one without just one), the score (the steps'\n"
       "                 scores added up) and the hardest technique (\"-\" for both\n"
       "                 when unrated). The techniques' order, scores and levels are\n"
       "                 HoDoKu's (the manual page lists them); nothing is guessed\n"
       "  --steps        after each result line, the rating solver's steps, a line\n"
       "                 each, as comments (\"#   7. naked pair: 3,7 in r1c2,r1c5\n"
       "                 (row 1) => r1c1<>3\"), and a line that says how it came out\n"
       "  --solution     also write, last, a TAB and the solution of a puzzle that has\n"
       "                 exactly one, by the complete search (whether or not the\n"
       "                 singles found it); \"none\" or \"multiple\" for any other\n"
       "  --generate N   write N new puzzles instead of reading any (N from 0 to\n"
       "                 7838208000), after a first line \"# tesra-solve --generate N\n"
       "                 --seed S\" that repeats the run. Each puzzle has exactly one\n"
       "                 solution, is solved by the singles alone (or is rated as\n"
       "                 --rating asks), and needs every one of its givens for that;\n"
       "                 the puzzles of a run are all different\n"
       "  --seed S       with --generate: make the puzzles of seed S (0 to\n"
       "                 18446744073709551615); the same N, S and options give the\n"
       "                 same output on every machine. Without it the seed is random\n"
       "  --first K      with --generate and --seed: write puzzles K to K+N-1 of the\n"
       "                 seed's run (K+N up to 7838208000) and no first line: shards of\n"
       "                 one run, made on any machines and joined in order after the\n"
       "                 run's first line, are that run's output byte for byte\n"
       "  --rating R     with --generate: puzzles that --rate rates R (easy, medium,\n"
       "                 hard, unfair or extreme), each minimal for it: take any given\n"
       "                 away and the techniques up to R no longer finish it\n"
       "  --symmetric    with --generate: givens symmetric under a half turn about the\n"
       "                 centre, and every symmetric pair of givens needed\n"
       "  -j, --jobs N   spread the work over N threads (0: one for each available\n"
       "                 core); the output is the same, byte for byte, as with one\n"
       "  --version      show the version and exit\n"
       "  --help         show this help and exit\n"
       "  --             take every later argument as a file name\n"
       "\n"),
    // TRANSLATORS: a paragraph of tesra-solve --help (as the first one says).
    N_("Examples:\n"
       "  tesra-solve --generate 100 --symmetric > new.txt\n"
       "  tesra-solve --count --trace new.txt\n"
       "  tesra-solve -n --solution puzzles.sdk collection.txt\n"
       "  tesra-solve --generate 20 --rating hard | tesra-solve --rate --steps\n"
       "  # what tesra-solve --generate 200 --seed 7 writes, made as two shards:\n"
       "  { echo '# tesra-solve --generate 200 --seed 7'\n"
       "    tesra-solve --generate 100 --seed 7 --first 0\n"
       "    tesra-solve --generate 100 --seed 7 --first 100; } > run.txt\n"
       "\n"),
    // TRANSLATORS: a paragraph of tesra-solve --help (as the first one says).
    N_("A malformed line writes a message naming the file (or standard input) and the\n"
       "line number to standard error, and nothing to standard output (a line of its\n"
       "own with -n); the other lines and files are still processed, and so are the\n"
       "files after one that cannot be read. After 10 malformed lines in a row, one\n"
       "message tells how many more followed.\n"
       "\n"),
    // TRANSLATORS: a paragraph of tesra-solve --help (as the first one says).
    N_("Exit status: 0 if every puzzle was solved (and after --generate), 1 if any was\n"
       "unsolved, 2 if any line was malformed, a file could not be read or the options\n"
       "were wrong (2 wins over 1).\n"),
};

// The processors this process may run on, for --jobs 0.
int AvailableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int cores = CPU_COUNT(&set);
        if (cores > 0) {
            return cores;
        }
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

// A whole number in decimal digits, nothing else, at most `max`.
bool ParseNumber(std::string_view text, std::uint64_t max, std::uint64_t& value) {
    if (text.empty()) {
        return false;
    }
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (max - digit) / 10) {
            return false;
        }
        value = value * 10 + digit;
    }
    return true;
}

// A wrong command line: one message, then a pointer to --help. Returns the exit
// status that goes with it.
int EmitUsageError(ErrorMessage& message) {
    message.Text().Append('\n');
    message.Text().Append(Tr(N_("Try 'tesra-solve --help' for more information.")));
    message.Emit();
    return 2;
}

// `what`, in the user's language; where it has a %s, the argument that the message
// is about stands there.
int UsageError(const char* what, std::string_view argument = {}) {
    ErrorMessage message;
    MessageText name;
    AppendName(name, argument);
    AppendFormat(message.Text(), Tr(what), {name.View()});
    return EmitUsageError(message);
}

// An option that takes a whole number from 0 to `max`, and its messages when
// the number is missing or bad (the number quoted at the %s).
struct NumberOption {
    std::uint64_t max;
    const char* missing;
    const char* bad;
};

constexpr NumberOption PUZZLES_NUMBER = {
    PuzzleGenerator::MAX_PUZZLES, N_("--generate needs the number of puzzles to make"),
    N_("bad number of puzzles '%s' for --generate: give a whole number from 0 to 7838208000")};
constexpr NumberOption FIRST_NUMBER = {
    PuzzleGenerator::MAX_PUZZLES, N_("--first needs the number of the first puzzle to make"),
    N_("bad first puzzle '%s' for --first: give a whole number from 0 to 7838208000")};
constexpr NumberOption SEED_NUMBER = {
    UINT64_MAX, N_("--seed needs a number"),
    N_("bad seed '%s' for --seed: give a whole number from 0 to 18446744073709551615")};
constexpr NumberOption JOBS_NUMBER = {
    256, N_("--jobs needs the number of threads"),
    N_("bad number of jobs '%s' for --jobs: give a whole number from 0 (the available cores) to 256")};

// The number given to an option (none when not `found`) into `number`. Returns
// -1 when it is good, else the exit status after its message.
int ReadNumber(bool found, std::string_view value, const NumberOption& option, std::uint64_t& number) {
    if (!found) {
        return UsageError(option.missing);
    }
    if (!ParseNumber(value, option.max, number)) {
        return UsageError(option.bad, value);
    }
    return -1;
}

// "--name" or "--name=VALUE".
bool IsOption(std::string_view arg, std::string_view name) {
    return arg.substr(0, name.size()) == name &&
           (arg.size() == name.size() || arg[name.size()] == '=');
}

// The value of an option that takes one: "--name VALUE" or "--name=VALUE".
// False when it is missing.
bool OptionValue(int argc, char** argv, int& i, std::string_view name, std::string_view& value) {
    const std::string_view arg = argv[i];
    if (arg.size() > name.size()) {
        value = arg.substr(name.size() + 1);
        return true;
    }
    if (i + 1 >= argc) {
        return false;
    }
    value = argv[++i];
    return true;
}

// --first K with --generate N past the last puzzle of the run.
int PastTheRun(std::uint64_t first, std::uint64_t puzzles) {
    ErrorMessage message;
    AppendFormat(message.Text(),
                 Tr(N_("--first %s and --generate %s go past the end of the run: a run has puzzles 0 to "
                       "7838207999, so the two may add up to 7838208000 at most")),
                 {NumberText(first), NumberText(puzzles)});
    return EmitUsageError(message);
}

}  // namespace

int ReadOptions(int argc, char** argv, Options& options) {
    // Options first, wherever they stand; the file names keep their order.
    std::uint64_t jobs = 1;  // 0: the available cores
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view value;
        int status = -1;  // to end with, after an option's message
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            argv[1 + options.files++] = argv[i];
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--trace") {
            options.solving.trace = true;
        } else if (arg == "--count") {
            options.solving.count = true;
        } else if (arg == "--solution") {
            options.solving.solution = true;
        } else if (arg == "--rate") {
            options.solving.rate = true;
        } else if (arg == "--steps") {
            options.solving.steps = true;
        } else if (arg == "-n" || arg == "--line-number") {
            options.solving.places = true;
        } else if (arg == "--symmetric") {
            options.generating.symmetric = true;
        } else if (IsOption(arg, "--generate")) {
            const bool found = OptionValue(argc, argv, i, "--generate", value);
            status = ReadNumber(found, value, PUZZLES_NUMBER, options.generating.puzzles);
            options.generate = true;
        } else if (IsOption(arg, "--first")) {
            const bool found = OptionValue(argc, argv, i, "--first", value);
            status = ReadNumber(found, value, FIRST_NUMBER, options.generating.first);
            options.generating.shard = true;
        } else if (IsOption(arg, "--rating")) {
            if (!OptionValue(argc, argv, i, "--rating", value)) {
                return UsageError(N_("--rating needs a level: easy, medium, hard, unfair or extreme"));
            }
            if (!rating::LevelOf(value, options.generating.level)) {
                return UsageError(N_("bad rating '%s' for --rating: give easy, medium, hard, unfair or extreme"), value);
            }
            options.generating.rated = true;
        } else if (IsOption(arg, "--seed")) {
            const bool found = OptionValue(argc, argv, i, "--seed", value);
            status = ReadNumber(found, value, SEED_NUMBER, options.generating.seed);
            options.generating.seedGiven = true;
        } else if (IsOption(arg, "--jobs") || arg.substr(0, 2) == "-j") {
            // --jobs N, --jobs=N, -j N or -jN.
            const bool joined = arg.substr(0, 2) == "-j" && arg.size() > 2;
            if (joined) {
                value = arg.substr(2);
            }
            const bool found = joined || OptionValue(argc, argv, i, arg == "-j" ? "-j" : "--jobs", value);
            status = ReadNumber(found, value, JOBS_NUMBER, jobs);
        } else if (arg == "--help" || arg == "-h") {
            for (const char* paragraph : HELP) {
                g_out.Append(Tr(paragraph));
            }
            FlushOutput();
            return 0;
        } else if (arg == "--version") {
            g_out.Append(VERSION_LINE);
            FlushOutput();
            return 0;
        } else {
            return UsageError(N_("unknown option '%s'"), arg);
        }
        if (status >= 0) {
            return status;
        }
    }

    // Options that do not go together.
    if (options.generate) {
        if (options.files > 0) {
            return UsageError(N_("--generate reads no input, but a file was named: '%s'"), argv[1]);
        }
        const SolveSettings& solving = options.solving;
        const char* reading = solving.count      ? "--count"
                              : solving.trace    ? "--trace"
                              : solving.solution ? "--solution"
                              : solving.places   ? "--line-number"
                              : solving.rate     ? "--rate"
                              : solving.steps    ? "--steps"
                                                 : nullptr;
        if (reading != nullptr) {
            ErrorMessage message;
            AppendFormat(message.Text(), Tr(N_("--generate and %s cannot be combined")), {reading});
            return EmitUsageError(message);
        }
        if (options.generating.shard) {
            if (!options.generating.seedGiven) {
                return UsageError(N_("--first needs --seed: the shards of a run must all be made from its seed"));
            }
            if (options.generating.puzzles > PuzzleGenerator::MAX_PUZZLES - options.generating.first) {
                return PastTheRun(options.generating.first, options.generating.puzzles);
            }
        }
    } else if (options.generating.seedGiven || options.generating.shard || options.generating.symmetric ||
               options.generating.rated) {
        return UsageError(options.generating.seedGiven ? N_("--seed goes only with --generate")
                          : options.generating.shard   ? N_("--first goes only with --generate")
                          : options.generating.rated   ? N_("--rating goes only with --generate (--rate rates puzzles read)")
                                                       : N_("--symmetric goes only with --generate"));
    }
    const int threads = jobs == 0 ? AvailableCores() : static_cast<int>(jobs);
    options.solving.jobs = threads;
    options.generating.jobs = threads;
    return -1;
}

