// tesra-solve: solves 9x9 Sudoku puzzles given one per line, with the engine's
// singles solver, for batch use by people who set or check puzzles.
//
// It streams: input is read in fixed-size blocks and each line is classified byte
// by byte as it arrives, so a line of any length costs no memory beyond the
// block, and nothing is allocated per line. Output goes through one fixed buffer.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/engine.h"

namespace {

constexpr std::string_view PROGRAM = "tesra-solve";
constexpr std::string_view STDIN_NAME = "(standard input)";

constexpr std::string_view HELP =
    "Usage: tesra-solve [--trace] [FILE...]\n"
    "Solves 9x9 Sudoku puzzles, one per line, using naked and hidden singles only.\n"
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
    "  --trace   also write a TAB and the number of settled cells after each pass\n"
    "            of the solver, comma-separated\n"
    "  --help    show this help and exit\n"
    "  --        take every later argument as a file name\n"
    "\n"
    "A malformed line writes nothing to standard output and a message naming the\n"
    "file (or standard input) and the line number to standard error; the other\n"
    "lines and files are still processed, and so are the files after one that\n"
    "cannot be read.\n"
    "\n"
    "Exit status: 0 if every puzzle was solved, 1 if any was unsolved, 2 if any\n"
    "line was malformed, a file could not be read or the options were wrong\n"
    "(2 wins over 1).\n";

// ---------------------------------------------------------------------------
// Writing

// Writes all of `data` to `fd`, riding out interrupted and partial writes.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A fixed-size text buffer; appends that do not fit are cut short.
template <std::size_t Size>
class TextBuffer {
public:
    void Append(std::string_view text) {
        const std::size_t n = text.size() < Size - m_used ? text.size() : Size - m_used;
        std::memcpy(m_data.data() + m_used, text.data(), n);
        m_used += n;
    }
    void Append(char c) { Append(std::string_view(&c, 1)); }
    void AppendNumber(std::uint64_t value) {
        char digits[20];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (n > 0) {
            Append(digits[--n]);
        }
    }
    std::size_t Room() const { return Size - m_used; }
    const char* Data() const { return m_data.data(); }
    std::size_t Used() const { return m_used; }
    void Clear() { m_used = 0; }

private:
    std::array<char, Size> m_data{};
    std::size_t m_used = 0;
};

// Standard output, buffered. A failed write ends the program (FailWrite).
TextBuffer<1 << 16> g_out;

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

// Names from the command line go into messages with control bytes escaped, so a
// file name cannot garble the terminal or forge extra message lines.
template <std::size_t Size>
void AppendName(TextBuffer<Size>& text, std::string_view name) {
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

// One message on standard error. Standard output is flushed first so that, on a
// shared terminal, results and messages appear in input order.
class ErrorMessage {
public:
    ErrorMessage() { m_text.Append(PROGRAM); m_text.Append(": "); }
    TextBuffer<8192>& Text() { return m_text; }
    void Emit() {
        FlushOutput();
        WriteAll(STDERR_FILENO, m_text.Data(), m_text.Used());
        WriteAll(STDERR_FILENO, "\n", 1);  // apart, so that a cut-short text still ends its line
    }

private:
    TextBuffer<8192> m_text;
};

// ---------------------------------------------------------------------------
// Reading puzzle lines

// How each input byte counts on a puzzle line.
enum class ByteClass : std::uint8_t { Other, Cell, Space };

constexpr std::array<ByteClass, 256> MakeByteClasses() {
    std::array<ByteClass, 256> classes{};
    for (int c = '0'; c <= '9'; ++c) {
        classes[c] = ByteClass::Cell;
    }
    classes['.'] = ByteClass::Cell;
    for (const char c : {' ', '\t', '\r', '\v', '\f'}) {
        classes[static_cast<unsigned char>(c)] = ByteClass::Space;
    }
    return classes;
}

constexpr std::array<ByteClass, 256> BYTE_CLASSES = MakeByteClasses();

enum class LineKind { Skipped, Puzzle, Malformed };

// Classifies one physical line from its bytes, fed in any number of pieces. The
// line's content is everything before its trailing white space; the line is a
// puzzle when the content is exactly 81 cell characters. Only the first 81 bytes
// are kept. Beyond them it remembers just enough to explain a malformed line, so
// a line of any length is judged in constant memory.
class LineScanner {
public:
    void Begin() {
        m_length = 0;
        m_contentEnd = 0;
        m_firstNonCell = NONE;
        m_firstExtra = NONE;
        m_comment = false;
    }

    void Feed(const char* bytes, std::size_t size) {
        if (size == 0 || m_comment) {
            return;
        }
        if (m_length == 0 && bytes[0] == '#') {
            m_comment = true;
            return;
        }
        std::size_t i = 0;
        // The puzzle's own 81 columns.
        for (; i < size && m_length + i < 81; ++i) {
            const char c = bytes[i];
            const std::uint64_t column = m_length + i;
            const ByteClass kind = BYTE_CLASSES[static_cast<unsigned char>(c)];
            if (kind == ByteClass::Cell) {
                m_grid[column] = c == '.' ? '0' : c;
            } else if (m_firstNonCell == NONE) {
                m_firstNonCell = column;
                m_nonCellByte = static_cast<unsigned char>(c);
            }
            if (kind != ByteClass::Space) {
                m_contentEnd = column + 1;
            }
        }
        // Past them only white space may follow.
        for (; i < size; ++i) {
            const char c = bytes[i];
            if (BYTE_CLASSES[static_cast<unsigned char>(c)] != ByteClass::Space) {
                const std::uint64_t column = m_length + i;
                if (m_firstExtra == NONE) {
                    m_firstExtra = column;
                    m_extraByte = static_cast<unsigned char>(c);
                }
                m_contentEnd = column + 1;
            }
        }
        m_length += size;
    }

    LineKind Finish() const {
        if (m_comment || m_contentEnd == 0) {
            return LineKind::Skipped;
        }
        if (m_contentEnd == 81 && m_firstNonCell == NONE) {
            return LineKind::Puzzle;
        }
        return LineKind::Malformed;
    }

    const DigitGrid& Grid() const { return m_grid; }

    // Why a malformed line is not a puzzle line.
    template <std::size_t Size>
    void Explain(TextBuffer<Size>& text) const {
        if (m_firstNonCell < m_contentEnd) {
            text.Append("unexpected ");
            AppendByte(text, m_nonCellByte);
            text.Append(" at column ");
            text.AppendNumber(m_firstNonCell + 1);
            text.Append("; a puzzle line holds exactly 81 characters from 1-9, 0 and '.'");
        } else if (m_contentEnd < 81) {
            text.Append("only ");
            text.AppendNumber(m_contentEnd);
            text.Append(" characters; a puzzle line holds exactly 81 characters from 1-9, 0 and '.'");
        } else {
            text.Append("unexpected ");
            AppendByte(text, m_extraByte);
            text.Append(" at column ");
            text.AppendNumber(m_firstExtra + 1);
            text.Append(" after the 81 characters of the puzzle");
        }
    }

private:
    static constexpr std::uint64_t NONE = UINT64_MAX;

    template <std::size_t Size>
    static void AppendByte(TextBuffer<Size>& text, unsigned char byte) {
        static constexpr char HEX[] = "0123456789abcdef";
        switch (byte) {
        case ' ': text.Append("space"); return;
        case '\t': text.Append("tab"); return;
        case '\r': text.Append("carriage return"); return;
        default: break;
        }
        if (byte > 0x20 && byte < 0x7f) {
            text.Append('\'');
            text.Append(static_cast<char>(byte));
            text.Append('\'');
        } else {
            text.Append("byte 0x");
            text.Append(HEX[byte >> 4]);
            text.Append(HEX[byte & 15]);
        }
    }

    DigitGrid m_grid{};
    std::uint64_t m_length = 0;          // bytes fed so far
    std::uint64_t m_contentEnd = 0;      // one past the last byte that is not white space
    std::uint64_t m_firstNonCell = NONE; // first byte of columns 0-80 not from 0-9 and .
    std::uint64_t m_firstExtra = NONE;   // first byte after column 80 that is not white space
    unsigned char m_nonCellByte = 0;
    unsigned char m_extraByte = 0;
    bool m_comment = false;
};

// ---------------------------------------------------------------------------
// Solving

struct Run {
    bool trace = false;
    bool anyUnsolved = false;
    bool anyError = false;  // malformed line, unreadable file or wrong option
};

void SolveLine(Run& run, const DigitGrid& puzzle) {
    DigitGrid grid = puzzle;
    CandidateGrid work;
    SolveTrace trace;
    const bool solved = run.trace ? SolveGrid(work, grid, trace) : SolveGrid(work, grid);
    if (!solved) {
        run.anyUnsolved = true;
    }

    // The longest line: 81 cells, "\tunsolved", and 82 counts of two digits.
    constexpr std::size_t LONGEST_LINE = 81 + 9 + 1 + 3 * SolveTrace::CAPACITY + 1;
    if (g_out.Room() < LONGEST_LINE) {
        FlushOutput();
    }
    g_out.Append(std::string_view(grid.data(), grid.size()));
    g_out.Append(solved ? "\tsolved" : "\tunsolved");
    if (run.trace) {
        for (int pass = 0; pass < trace.m_passes; ++pass) {
            g_out.Append(pass == 0 ? '\t' : ',');
            g_out.AppendNumber(static_cast<std::uint64_t>(trace.m_settled[pass]));
        }
    }
    g_out.Append('\n');
}

void ReportMalformed(Run& run, std::string_view name, std::uint64_t line,
                     const LineScanner& scanner) {
    run.anyError = true;
    ErrorMessage message;
    AppendName(message.Text(), name);
    message.Text().Append(':');
    message.Text().AppendNumber(line);
    message.Text().Append(": ");
    scanner.Explain(message.Text());
    message.Emit();
}

void ReportFileError(Run& run, std::string_view name, std::string_view what, int error) {
    run.anyError = true;
    ErrorMessage message;
    AppendName(message.Text(), name);
    message.Text().Append(": ");
    message.Text().Append(what);
    message.Text().Append(": ");
    message.Text().Append(std::strerror(error));
    message.Emit();
}

std::array<char, 1 << 16> g_in;
LineScanner g_scanner;

void EndLine(Run& run, std::string_view name, std::uint64_t line) {
    switch (g_scanner.Finish()) {
    case LineKind::Skipped:
        break;
    case LineKind::Puzzle:
        SolveLine(run, g_scanner.Grid());
        break;
    case LineKind::Malformed:
        ReportMalformed(run, name, line, g_scanner);
        break;
    }
    g_scanner.Begin();
}

// Reads `fd` to its end, one line at a time. Lines are numbered from 1 in each
// source; a last line without a newline still counts. A read error ends the
// source, dropping the unfinished line.
void ProcessSource(Run& run, int fd, std::string_view name) {
    std::uint64_t line = 1;
    g_scanner.Begin();
    for (;;) {
        const ssize_t n = ::read(fd, g_in.data(), g_in.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ReportFileError(run, name, "cannot read", errno);
            return;
        }
        if (n == 0) {
            EndLine(run, name, line);
            return;
        }
        const char* p = g_in.data();
        const char* const end = p + n;
        while (p < end) {
            const auto* newline = static_cast<const char*>(
                std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            if (newline == nullptr) {
                g_scanner.Feed(p, static_cast<std::size_t>(end - p));
                break;
            }
            g_scanner.Feed(p, static_cast<std::size_t>(newline - p));
            EndLine(run, name, line);
            ++line;
            p = newline + 1;
        }
    }
}

void ProcessFile(Run& run, const char* path) {
    if (std::string_view(path) == "-") {
        ProcessSource(run, STDIN_FILENO, STDIN_NAME);
        return;
    }
    int fd;
    do {
        fd = ::open(path, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        ReportFileError(run, path, "cannot open", errno);
        return;
    }
    ProcessSource(run, fd, path);
    ::close(fd);
}

int ExitStatus(const Run& run) {
    if (run.anyError) {
        return 2;
    }
    return run.anyUnsolved ? 1 : 0;
}

void ReportUsageError(std::string_view what, std::string_view argument) {
    ErrorMessage message;
    message.Text().Append(what);
    message.Text().Append(" '");
    AppendName(message.Text(), argument);
    message.Text().Append("'\nTry 'tesra-solve --help' for more information.");
    message.Emit();
}

}  // namespace

int main(int argc, char** argv) {
    Run run;
    // Options first, wherever they stand; the file names keep their order.
    bool optionsEnded = false;
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            argv[1 + files++] = argv[i];
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--trace") {
            run.trace = true;
        } else if (arg == "--help" || arg == "-h") {
            g_out.Append(HELP);
            FlushOutput();
            return 0;
        } else {
            ReportUsageError("unknown option", arg);
            return 2;
        }
    }

    if (files == 0) {
        ProcessSource(run, STDIN_FILENO, STDIN_NAME);
    }
    for (int i = 0; i < files; ++i) {
        ProcessFile(run, argv[1 + i]);
    }
    FlushOutput();
    return ExitStatus(run);
}
