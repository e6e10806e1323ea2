// tesra-solve: solves 9x9 Sudoku puzzles given one per line with the engine's
// singles solver, counts their solutions, and makes new puzzles that the singles
// solver finishes, for batch use by people who set or check puzzles.
//
// It streams: input is read in fixed-size blocks and PuzzleReader judges each
// line as it arrives, so a line of any length costs no memory beyond the block;
// output goes through one fixed buffer, and generating N puzzles keeps one
// puzzle at a time. Nothing is allocated per line or per puzzle.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <thread>

#include "engine/engine.h"
#include "ordered_work.h"
#include "puzzle_reader.h"
#include "text_buffer.h"

namespace {

constexpr std::string_view PROGRAM = "tesra-solve";
constexpr std::string_view VERSION_LINE = "tesra-solve " TESRA_VERSION "\n";
constexpr std::string_view STDIN_NAME = "(standard input)";

constexpr std::string_view HELP =
    "Usage: tesra-solve [--trace] [--count] [--jobs N] [FILE...]\n"
    "       tesra-solve --generate N [--seed S] [--symmetric] [--jobs N]\n"
    "Solves 9x9 Sudoku puzzles, one per line, using naked and hidden singles only;\n"
    "counts their solutions; makes new puzzles that those singles finish.\n"
    "\n"
    "Reads each FILE in turn, or standard input when no FILE is named (\"-\" also\n"
    "means standard input). A puzzle line holds exactly 81 characters, row by row\n"
    "from the top left: '1'-'9' for a given digit, '0' or '.' for an empty cell;\n"
    "trailing white space and a carriage return are allowed. Blank lines and lines\n"
    "starting with '#' are skipped.\n"
    "\n"
    "For each puzzle it writes one line: the grid in 81 characters ('0' for an empty\n"
    "cell), a TAB, and \"solved\" or \"unsolved\". A solved grid is the solution; an\n"
    "unsolved one is the puzzle unchanged.\n"
    "\n"
    "Options:\n"
    "  --trace        also write a TAB and the number of settled cells after each\n"
    "                 pass of the solver, comma-separated\n"
    "  --count        also write, last, a TAB and the number of solutions of the\n"
    "                 puzzle as given, by a complete search: \"none\", \"unique\" or\n"
    "                 \"multiple\" (whether or not the singles solved it)\n"
    "  --generate N   write N new puzzles instead of reading any (N from 0 to\n"
    "                 7838208000), after a first line \"# tesra-solve --generate N\n"
    "                 --seed S\" that repeats the run. Each puzzle has exactly one\n"
    "                 solution, is solved by the singles alone, and needs every one\n"
    "                 of its givens for that; the puzzles of a run are all different\n"
    "  --seed S       with --generate: make the puzzles of seed S (0 to\n"
    "                 18446744073709551615); the same N, S and options give the\n"
    "                 same output on every machine. Without it the seed is random\n"
    "  --symmetric    with --generate: givens symmetric under a half turn about the\n"
    "                 centre, and every symmetric pair of givens needed\n"
    "  -j, --jobs N   spread the work over N threads (0: one for each available\n"
    "                 core); the output is the same, byte for byte, as with one\n"
    "  --version      show the version and exit\n"
    "  --help         show this help and exit\n"
    "  --             take every later argument as a file name\n"
    "\n"
    "Examples:\n"
    "  tesra-solve --generate 100 --symmetric > new.txt\n"
    "  tesra-solve --count --trace new.txt\n"
    "\n"
    "A malformed line writes nothing to standard output and a message naming the\n"
    "file (or standard input) and the line number to standard error; the other\n"
    "lines and files are still processed, and so are the files after one that\n"
    "cannot be read.\n"
    "\n"
    "Exit status: 0 if every puzzle was solved (and after --generate), 1 if any was\n"
    "unsolved, 2 if any line was malformed, a file could not be read or the options\n"
    "were wrong (2 wins over 1).\n";

// ---------------------------------------------------------------------------
// Reading and writing descriptors

// Waits until `fd` is ready for `events`: standard input or output may have been
// left non-blocking by whoever set up the pipe, and then a read or write says
// EAGAIN instead of waiting. False if the wait itself fails.
bool WaitUntilReady(int fd, short events) {
    pollfd entry{fd, events, 0};
    for (;;) {
        const int n = ::poll(&entry, 1, -1);
        if (n >= 0) {
            return true;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

bool MustWait(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

// Writes all of `data` to `fd`, riding out interrupted, partial and would-block
// writes.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (MustWait(errno) && WaitUntilReady(fd, POLLOUT)) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads up to `size` bytes, riding out interrupted and would-block reads: the
// byte count, 0 at the end, -1 on an error (errno tells).
ssize_t ReadSome(int fd, char* data, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, data, size);
        if (n >= 0 || errno == EINTR) {
            if (n >= 0) {
                return n;
            }
            continue;
        }
        if (!MustWait(errno)) {
            return -1;
        }
        const int error = errno;
        if (!WaitUntilReady(fd, POLLIN)) {
            errno = error;
            return -1;
        }
    }
}

// ---------------------------------------------------------------------------
// Output and messages

// Standard output, buffered. A failed write ends the program (FailWrite).
TextBuffer<1 << 17> g_out;

[[noreturn]] void FailWrite() {
    const int error = errno;
    TextBuffer<256> message;
    message.Append(PROGRAM);
    message.Append(": cannot write standard output: ");
    message.Append(std::strerror(error));
    message.Append('\n');
    WriteAll(STDERR_FILENO, message.Data(), message.Used());
    ::_exit(2);
}

void FlushOutput() {
    if (!WriteAll(STDOUT_FILENO, g_out.Data(), g_out.Used())) {
        FailWrite();
    }
    g_out.Clear();
}

// Makes room for `size` more bytes of output.
void ReserveOutput(std::size_t size) {
    if (g_out.Room() < size) {
        FlushOutput();
    }
}

// Names from the command line go into messages with control bytes escaped, so a
// file name cannot garble the terminal or forge extra message lines, and a very
// long one is shortened to its first and last NAME_END bytes around "...", so
// that it cannot crowd out what the message says about it.
constexpr std::size_t NAME_END = 160;

template <std::size_t Size>
void AppendEscaped(TextBuffer<Size>& text, std::string_view name) {
    static constexpr char HEX[] = "0123456789abcdef";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            text.Append("\\x");
            text.Append(HEX[byte >> 4]);
            text.Append(HEX[byte & 15]);
        } else {
            text.Append(c);
        }
    }
}

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

template <std::size_t Size>
void AppendName(TextBuffer<Size>& text, std::string_view name) {
    if (name.size() <= 2 * NAME_END + 3) {
        AppendEscaped(text, name);
        return;
    }
    // Cut between characters, not inside one's UTF-8 bytes.
    std::size_t headEnd = NAME_END;
    while (headEnd > 0 && IsUtf8Continuation(name[headEnd])) {
        --headEnd;
    }
    std::size_t tailStart = name.size() - NAME_END;
    while (tailStart < name.size() && IsUtf8Continuation(name[tailStart])) {
        ++tailStart;
    }
    AppendEscaped(text, name.substr(0, headEnd));
    text.Append("...");
    AppendEscaped(text, name.substr(tailStart));
}

// One message on standard error. Standard output is flushed first so that, on a
// shared terminal, results and messages appear in input order. Names are
// shortened (AppendName), so the buffer holds any message whole.
class ErrorMessage {
public:
    ErrorMessage() { m_text.Append(PROGRAM); m_text.Append(": "); }
    TextBuffer<4096>& Text() { return m_text; }
    void Emit() {
        FlushOutput();
        m_text.Append('\n');
        WriteAll(STDERR_FILENO, m_text.Data(), m_text.Used());
    }

private:
    TextBuffer<4096> m_text;
};

// ---------------------------------------------------------------------------
// Solving

struct Run {
    bool trace = false;
    bool count = false;
    int jobs = 1;
    bool anyUnsolved = false;
    bool anyError = false;  // malformed line, unreadable file or wrong option
};

// The longest result line: 81 cells, "\tunsolved", 82 counts of two digits and
// "\tmultiple", and the newline.
constexpr std::size_t LONGEST_LINE = 81 + 9 + 3 * SolveTrace::CAPACITY + 9 + 1;
using ResultLine = TextBuffer<LONGEST_LINE>;

constexpr std::string_view SOLUTION_COUNTS[] = {"\tnone", "\tunique", "\tmultiple"};

// Writes a result line: the grid, whether the singles solved it, the counts of
// the passes (with a trace) and the number of solutions (when counting).
void WriteResult(const Run& run, const DigitGrid& grid, bool solved, const SolveTrace* trace, int solutions,
                 ResultLine& line) {
    line.Append(std::string_view(grid.data(), grid.size()));
    line.Append(solved ? std::string_view("\tsolved") : std::string_view("\tunsolved"));
    if (trace != nullptr) {
        for (int pass = 0; pass < trace->m_passes; ++pass) {
            line.Append(pass == 0 ? '\t' : ',');
            line.AppendNumber(static_cast<std::uint64_t>(trace->m_settled[pass]));
        }
    }
    if (run.count) {
        line.Append(SOLUTION_COUNTS[solutions]);
    }
    line.Append('\n');
}

// Solves one puzzle and writes its result line. False if unsolved.
bool SolvePuzzle(const Run& run, const DigitGrid& puzzle, ResultLine& line) {
    DigitGrid grid = puzzle;
    bool solved = false;
    int solutions = 0;
    if (run.trace) {
        // Only here: a trace is cleared when made, which costs more than
        // solving an easy puzzle.
        SolveTrace trace;
        solved = SolveGrid(grid, trace);
        // A puzzle the singles finish has exactly one solution: each single is a
        // forced deduction and the finished grid has been checked. Only the
        // others need the search.
        if (run.count) {
            solutions = solved ? 1 : CountSolutions(puzzle, 2);
        }
        WriteResult(run, grid, solved, &trace, solutions, line);
        return solved;
    }
    if (run.count) {
        solutions = SolveAndCount(grid, 2, solved);
    } else {
        solved = SolveGrid(grid);
    }
    WriteResult(run, grid, solved, nullptr, solutions, line);
    return solved;
}

// Where the puzzles and messages of the input go, in input order: solved and
// written at once (one job), or gathered into blocks for the worker threads.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void Puzzle(const DigitGrid& puzzle) = 0;
    virtual void Message(ErrorMessage& message) = 0;
};

class ImmediateSink : public Sink {
public:
    explicit ImmediateSink(Run& run) : m_run(run) {}

    void Puzzle(const DigitGrid& puzzle) override {
        ResultLine line;
        if (!SolvePuzzle(m_run, puzzle, line)) {
            m_run.anyUnsolved = true;
        }
        ReserveOutput(line.Used());
        g_out.Append(line.View());
    }
    void Message(ErrorMessage& message) override { message.Emit(); }

private:
    Run& m_run;
};

// A block of the input for a worker thread: its puzzles, and the messages that
// come between them, with room for the result lines. All fixed in size, so the
// blocks in flight bound the memory, whatever the input.
struct SolveBlock {
    static constexpr int ITEMS = 256;
    static constexpr std::size_t NOTES = 1 << 15;  // bytes of messages, each at most 4,097

    struct Item {
        bool message;
        std::uint32_t begin;  // a message: its bytes in `notes`; a puzzle: its index in `puzzles`
        std::uint32_t end;
    };

    std::array<Item, ITEMS> items;
    int itemCount = 0;
    std::array<DigitGrid, ITEMS> puzzles;
    int puzzleCount = 0;
    std::array<char, NOTES> notes;
    std::size_t notesUsed = 0;
    // The result lines of the puzzles, one after the other; lineEnds[k] ends
    // puzzle k's.
    std::array<char, ITEMS * LONGEST_LINE> lines;
    std::array<std::uint32_t, ITEMS> lineEnds;
    bool anyUnsolved = false;

    bool Full() const { return itemCount == ITEMS || NOTES - notesUsed < 4097; }
};

class ParallelSink : public Sink {
public:
    explicit ParallelSink(Run& run)
        : m_run(run),
          m_work(run.jobs, [this](SolveBlock& block) { Solve(block); },
                 [this](SolveBlock& block) { Write(block); }),
          m_block(&m_work.Fill()) {}

    void Puzzle(const DigitGrid& puzzle) override {
        const auto index = static_cast<std::uint32_t>(m_block->puzzleCount++);
        m_block->puzzles[index] = puzzle;
        m_block->items[static_cast<std::size_t>(m_block->itemCount++)] = {false, index, index + 1};
        SubmitIfFull();
    }

    void Message(ErrorMessage& message) override {
        const std::string_view text = message.Text().View();
        const auto begin = static_cast<std::uint32_t>(m_block->notesUsed);
        std::memcpy(m_block->notes.data() + begin, text.data(), text.size());
        m_block->notes[begin + text.size()] = '\n';
        m_block->notesUsed += text.size() + 1;
        m_block->items[static_cast<std::size_t>(m_block->itemCount++)] = {
            true, begin, static_cast<std::uint32_t>(m_block->notesUsed)};
        SubmitIfFull();
    }

    // Hands in the last block and writes everything out, in order.
    void Finish() {
        if (m_block->itemCount > 0) {
            m_work.Submit();
        }
        m_work.Finish();
    }

private:
    void SubmitIfFull() {
        if (m_block->Full()) {
            m_work.Submit();
            m_block = &m_work.Fill();
        }
    }

    // On a worker thread.
    void Solve(SolveBlock& block) const {
        std::size_t used = 0;
        for (int k = 0; k < block.puzzleCount; ++k) {
            ResultLine line;
            if (!SolvePuzzle(m_run, block.puzzles[static_cast<std::size_t>(k)], line)) {
                block.anyUnsolved = true;
            }
            std::memcpy(block.lines.data() + used, line.Data(), line.Used());
            used += line.Used();
            block.lineEnds[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(used);
        }
    }

    // On the caller's thread, block by block in input order: just what one job
    // would have written, messages included.
    void Write(SolveBlock& block) {
        for (int i = 0; i < block.itemCount; ++i) {
            const SolveBlock::Item& item = block.items[static_cast<std::size_t>(i)];
            if (item.message) {
                FlushOutput();
                WriteAll(STDERR_FILENO, block.notes.data() + item.begin, item.end - item.begin);
                continue;
            }
            const std::uint32_t begin = item.begin == 0 ? 0 : block.lineEnds[item.begin - 1];
            const std::uint32_t end = block.lineEnds[item.begin];
            ReserveOutput(end - begin);
            g_out.Append(std::string_view(block.lines.data() + begin, end - begin));
        }
        m_run.anyUnsolved = m_run.anyUnsolved || block.anyUnsolved;
        block.itemCount = 0;
        block.puzzleCount = 0;
        block.notesUsed = 0;
        block.anyUnsolved = false;
    }

    Run& m_run;
    OrderedWork<SolveBlock> m_work;
    SolveBlock* m_block;
};

// Solves the puzzles of one source and reports its malformed lines by name.
class SolvingReceiver : public PuzzleReader::Receiver {
public:
    SolvingReceiver(Run& run, Sink& sink, std::string_view name) : m_run(run), m_sink(sink), m_name(name) {}

    void OnPuzzle(const DigitGrid& puzzle, std::uint64_t /*line*/) override { m_sink.Puzzle(puzzle); }

    void OnMalformed(std::uint64_t line, std::string_view reason) override {
        m_run.anyError = true;
        ErrorMessage message;
        AppendName(message.Text(), m_name);
        message.Text().Append(':');
        message.Text().AppendNumber(line);
        message.Text().Append(": ");
        message.Text().Append(reason);
        m_sink.Message(message);
    }

private:
    Run& m_run;
    Sink& m_sink;
    std::string_view m_name;
};

void ReportFileError(Run& run, Sink& sink, std::string_view name, std::string_view what, int error) {
    run.anyError = true;
    ErrorMessage message;
    AppendName(message.Text(), name);
    message.Text().Append(": ");
    message.Text().Append(what);
    message.Text().Append(": ");
    message.Text().Append(std::strerror(error));
    sink.Message(message);
}

std::array<char, 1 << 17> g_in;

// Reads `fd` to its end. A read error ends the source, dropping the unfinished
// line.
void ProcessSource(Run& run, Sink& sink, int fd, std::string_view name) {
    SolvingReceiver receiver(run, sink, name);
    PuzzleReader reader(receiver);
    for (;;) {
        const ssize_t n = ReadSome(fd, g_in.data(), g_in.size());
        if (n < 0) {
            const int error = errno;
            reader.Abandon();
            ReportFileError(run, sink, name, "cannot read", error);
            return;
        }
        if (n == 0) {
            reader.Finish();
            return;
        }
        reader.Feed(g_in.data(), static_cast<std::size_t>(n));
    }
}

void ProcessFile(Run& run, Sink& sink, const char* path) {
    if (std::string_view(path) == "-") {
        ProcessSource(run, sink, STDIN_FILENO, STDIN_NAME);
        return;
    }
    int fd;
    do {
        fd = ::open(path, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        ReportFileError(run, sink, path, "cannot open", errno);
        return;
    }
    ProcessSource(run, sink, fd, path);
    ::close(fd);
}

// Every named file in turn, or standard input when none is named.
void ProcessAll(Run& run, Sink& sink, int files, char** names) {
    if (files == 0) {
        ProcessSource(run, sink, STDIN_FILENO, STDIN_NAME);
    }
    for (int i = 0; i < files; ++i) {
        ProcessFile(run, sink, names[i]);
    }
}

int ExitStatus(const Run& run) {
    if (run.anyError) {
        return 2;
    }
    return run.anyUnsolved ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Generating

// A block of puzzles for a worker thread: their numbers in the run, and room
// for their lines.
struct GenerateBlock {
    static constexpr int PUZZLES = 256;
    std::uint64_t first = 0;
    int count = 0;
    std::array<char, PUZZLES * 82> lines;
};

void AppendPuzzleLine(const DigitGrid& puzzle, char* at) {
    std::memcpy(at, puzzle.data(), puzzle.size());
    at[81] = '\n';
}

// Writes the line that names the run, then `count` puzzles, one per line,
// made on `jobs` threads (the output is the same for any number).
void Generate(std::uint64_t count, std::uint64_t seed, bool symmetric, int jobs) {
    g_out.Append("# tesra-solve --generate ");
    g_out.AppendNumber(count);
    g_out.Append(" --seed ");
    g_out.AppendNumber(seed);
    g_out.Append(symmetric ? std::string_view(" --symmetric\n") : std::string_view("\n"));
    const PuzzleGenerator generator(seed, symmetric);
    if (jobs == 1) {
        DigitGrid puzzle;
        char line[82];
        for (std::uint64_t i = 0; i < count; ++i) {
            generator.Make(i, puzzle);
            AppendPuzzleLine(puzzle, line);
            ReserveOutput(sizeof line);
            g_out.Append(std::string_view(line, sizeof line));
        }
        return;
    }
    OrderedWork<GenerateBlock> work(
        jobs,
        [&generator](GenerateBlock& block) {
            DigitGrid puzzle;
            for (int k = 0; k < block.count; ++k) {
                generator.Make(block.first + static_cast<std::uint64_t>(k), puzzle);
                AppendPuzzleLine(puzzle, block.lines.data() + 82 * k);
            }
        },
        [](GenerateBlock& block) {
            const auto size = static_cast<std::size_t>(82 * block.count);
            ReserveOutput(size);
            g_out.Append(std::string_view(block.lines.data(), size));
        });
    for (std::uint64_t first = 0; first < count; first += GenerateBlock::PUZZLES) {
        GenerateBlock& block = work.Fill();
        block.first = first;
        block.count = static_cast<int>(count - first < GenerateBlock::PUZZLES ? count - first : GenerateBlock::PUZZLES);
        work.Submit();
    }
    work.Finish();
}

// A seed from the operating system's random source.
bool RandomSeed(std::uint64_t& seed) {
    for (;;) {
        const ssize_t n = ::getrandom(&seed, sizeof seed, 0);
        if (n == static_cast<ssize_t>(sizeof seed)) {
            return true;
        }
        if (n >= 0 || errno != EINTR) {
            return false;
        }
    }
}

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

// ---------------------------------------------------------------------------
// Options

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
    message.Text().Append("\nTry 'tesra-solve --help' for more information.");
    message.Emit();
    return 2;
}

int UsageError(std::string_view what) {
    ErrorMessage message;
    message.Text().Append(what);
    return EmitUsageError(message);
}

// The same about one argument, quoted after `what`, with `detail` after it.
int UsageError(std::string_view what, std::string_view argument, std::string_view detail = {}) {
    ErrorMessage message;
    message.Text().Append(what);
    message.Text().Append(" '");
    AppendName(message.Text(), argument);
    message.Text().Append('\'');
    message.Text().Append(detail);
    return EmitUsageError(message);
}

struct Options {
    bool trace = false;
    bool count = false;
    bool generate = false;
    bool seedGiven = false;
    bool symmetric = false;
    std::uint64_t puzzles = 0;
    std::uint64_t seed = 0;
    std::uint64_t jobs = 1;  // 0: the available cores
    int files = 0;  // file names, moved to argv[1] onwards in their order
};

// The most threads --jobs starts.
constexpr std::uint64_t MAX_JOBS = 256;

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

// Reads the command line. Returns -1 to go on, or the exit status to end with
// at once (after --help, --version or a wrong option, which has its message).
int ReadOptions(int argc, char** argv, Options& options) {
    // Options first, wherever they stand; the file names keep their order.
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view value;
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            argv[1 + options.files++] = argv[i];
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--count") {
            options.count = true;
        } else if (arg == "--symmetric") {
            options.symmetric = true;
        } else if (IsOption(arg, "--generate")) {
            if (!OptionValue(argc, argv, i, "--generate", value)) {
                return UsageError("--generate needs the number of puzzles to make");
            }
            if (!ParseNumber(value, PuzzleGenerator::MAX_PUZZLES, options.puzzles)) {
                return UsageError("bad number of puzzles", value,
                                  " for --generate: give a whole number from 0 to 7838208000");
            }
            options.generate = true;
        } else if (IsOption(arg, "--seed")) {
            if (!OptionValue(argc, argv, i, "--seed", value)) {
                return UsageError("--seed needs a number");
            }
            if (!ParseNumber(value, UINT64_MAX, options.seed)) {
                return UsageError("bad seed", value,
                                  " for --seed: give a whole number from 0 to 18446744073709551615");
            }
            options.seedGiven = true;
        } else if (IsOption(arg, "--jobs") || arg.substr(0, 2) == "-j") {
            // --jobs N, --jobs=N, -j N or -jN.
            if (arg.substr(0, 2) == "-j" && arg.size() > 2) {
                value = arg.substr(2);
            } else if (!OptionValue(argc, argv, i, arg == "-j" ? "-j" : "--jobs", value)) {
                return UsageError("--jobs needs the number of threads");
            }
            if (!ParseNumber(value, MAX_JOBS, options.jobs)) {
                return UsageError("bad number of jobs", value,
                                  " for --jobs: give a whole number from 0 (the available cores) to 256");
            }
        } else if (arg == "--help" || arg == "-h") {
            g_out.Append(HELP);
            FlushOutput();
            return 0;
        } else if (arg == "--version") {
            g_out.Append(VERSION_LINE);
            FlushOutput();
            return 0;
        } else {
            return UsageError("unknown option", arg);
        }
    }

    // Options that do not go together.
    if (options.generate) {
        if (options.files > 0) {
            return UsageError("--generate reads no input, but a file was named:", argv[1]);
        }
        if (options.count || options.trace) {
            return UsageError(options.count ? "--generate and --count cannot be combined"
                                            : "--generate and --trace cannot be combined");
        }
    } else if (options.seedGiven || options.symmetric) {
        return UsageError(options.seedGiven ? "--seed goes only with --generate"
                                            : "--symmetric goes only with --generate");
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const int ended = ReadOptions(argc, argv, options);
    if (ended >= 0) {
        return ended;
    }

    const int jobs = options.jobs == 0 ? AvailableCores() : static_cast<int>(options.jobs);
    if (options.generate) {
        if (!options.seedGiven && !RandomSeed(options.seed)) {
            const int error = errno;
            ErrorMessage message;
            message.Text().Append("cannot get a random seed from the operating system: ");
            message.Text().Append(std::strerror(error));
            message.Emit();
            return 2;
        }
        Generate(options.puzzles, options.seed, options.symmetric, jobs);
        FlushOutput();
        return 0;
    }

    Run run;
    run.trace = options.trace;
    run.count = options.count;
    run.jobs = jobs;
    if (jobs == 1) {
        ImmediateSink sink(run);
        ProcessAll(run, sink, options.files, argv + 1);
    } else {
        ParallelSink sink(run);
        ProcessAll(run, sink, options.files, argv + 1);
        sink.Finish();
    }
    FlushOutput();
    return ExitStatus(run);
}
