// Fuzz target: tesra-solve's line reader (PuzzleReader). The input is a byte
// stream. It is fed whole, then again in pieces whose sizes come from its own
// bytes (1 to 97 bytes each), and what the reader reports is compared, report by
// report, with lines split and judged here from the documented format:
//   - every puzzle line gets exactly one puzzle report, with its grid and line
//     number; every other line that is neither blank nor a comment gets exactly
//     one malformed report with its line number and a reason (one line of
//     printable ASCII, at most 120 bytes); nothing else is reported;
//   - how the bytes are cut into pieces changes nothing;
//   - Finish starts a new stream at line 1; Abandon drops the unfinished line
//     unreported and starts one too;
//   - the reader allocates nothing while it reads (its memory is bounded).
#include <pthread.h>
#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/engine.h"
#include "fuzz/check.h"
#include "puzzle_reader.h"

namespace {

// Allocations made by the fuzzing thread while the reader runs (the hook sees
// every thread's, libFuzzer's own included).
bool g_counting = false;
std::size_t g_allocations = 0;
pthread_t g_fuzzingThread;

void OnMalloc(const volatile void*, std::size_t) {
    if (g_counting && pthread_equal(pthread_self(), g_fuzzingThread)) {
        ++g_allocations;
    }
}
void OnFree(const volatile void*) {}

struct Report {
    bool puzzle;
    std::uint64_t line;
    DigitGrid grid;
};

// The input is at most a few kB (libFuzzer's -max_len), so at most this many lines.
constexpr std::size_t MAX_REPORTS = 1 << 16;
Report g_expected[MAX_REPORTS];
std::size_t g_expectedCount = 0;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The format, judged line by line from the whole stream at once.
void Expect(const char* data, std::size_t size) {
    g_expectedCount = 0;
    std::uint64_t number = 1;
    std::size_t start = 0;
    while (start < size) {
        const char* newline = static_cast<const char*>(std::memchr(data + start, '\n', size - start));
        const std::size_t end = newline != nullptr ? static_cast<std::size_t>(newline - data) : size;
        std::size_t contentEnd = end;
        while (contentEnd > start && IsSpace(data[contentEnd - 1])) {
            --contentEnd;
        }
        const std::size_t length = contentEnd - start;
        if (length != 0 && data[start] != '#') {
            Report report{false, number, {}};
            if (length == 81) {
                report.puzzle = true;
                for (std::size_t i = 0; i < 81; ++i) {
                    const char c = data[start + i];
                    if (c == '.') {
                        report.grid[i] = '0';
                    } else if (c >= '0' && c <= '9') {
                        report.grid[i] = c;
                    } else {
                        report.puzzle = false;
                    }
                }
                if (!report.puzzle) {
                    report.grid = {};
                }
            }
            FUZZ_CHECK(g_expectedCount < MAX_REPORTS);
            g_expected[g_expectedCount++] = report;
        }
        ++number;
        start = end + 1;
    }
}

// Expect, its own allocations (none are meant) not counted against the reader.
void ExpectUncounted(const char* data, std::size_t size) {
    const bool counting = g_counting;
    g_counting = false;
    Expect(data, size);
    g_counting = counting;
}

// Compares each report with the next expected one as it comes; allocates nothing.
class Checker : public PuzzleReader::Receiver {
public:
    void Begin() { m_next = 0; }
    std::size_t Seen() const { return m_next; }

    void OnPuzzle(const DigitGrid& puzzle, std::uint64_t line) override {
        FUZZ_CHECK(m_next < g_expectedCount);
        const Report& expected = g_expected[m_next++];
        FUZZ_CHECK(expected.puzzle);
        FUZZ_CHECK(line == expected.line);
        FUZZ_CHECK(!GridsDiffer(puzzle, expected.grid));
    }

    void OnMalformed(std::uint64_t line, std::string_view reason) override {
        FUZZ_CHECK(m_next < g_expectedCount);
        const Report& expected = g_expected[m_next++];
        FUZZ_CHECK(!expected.puzzle);
        FUZZ_CHECK(line == expected.line);
        FUZZ_CHECK(!reason.empty() && reason.size() <= 120);
        for (const char c : reason) {
            FUZZ_CHECK(c >= 0x20 && c < 0x7f);
        }
    }

private:
    std::size_t m_next = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_fuzzingThread = pthread_self();
    __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const char* data = reinterpret_cast<const char*>(bytes);

    Checker checker;
    PuzzleReader reader(checker);
    g_allocations = 0;
    g_counting = true;

    // A stream that breaks off after a point taken from the input: the lines
    // finished by then are reported, the unfinished one is dropped.
    std::uint32_t state = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        state = (state ^ bytes[i]) * 16777619u;
    }
    const std::size_t cut = size == 0 ? 0 : state % (size + 1);
    std::size_t finished = cut;
    while (finished > 0 && data[finished - 1] != '\n') {
        --finished;
    }
    ExpectUncounted(data, finished);
    checker.Begin();
    reader.Feed(data, cut);
    reader.Abandon();
    FUZZ_CHECK(checker.Seen() == g_expectedCount);

    // The whole stream, fed at once, then (a new stream) in pieces.
    ExpectUncounted(data, size);
    checker.Begin();
    reader.Feed(data, size);
    reader.Finish();
    FUZZ_CHECK(checker.Seen() == g_expectedCount);

    checker.Begin();
    std::size_t at = 0;
    while (at < size) {
        state = state * 1103515245u + 12345u;
        std::size_t piece = 1 + (state >> 16) % 97;
        if (piece > size - at) {
            piece = size - at;
        }
        reader.Feed(data + at, piece);
        reader.Feed(data + at, 0);
        at += piece;
    }
    reader.Finish();
    g_counting = false;
    FUZZ_CHECK(checker.Seen() == g_expectedCount);
    FUZZ_CHECK(g_allocations == 0);
    return 0;
}
