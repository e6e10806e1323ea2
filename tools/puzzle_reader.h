// tesra-solve's reading of puzzle lines, apart from files and processes: bytes go
// in, in pieces of any size; for each line a puzzle or the reason it is not one
// comes out. tesra-solve feeds it from its files and standard input; tests and
// fuzzers feed it from memory.
//
// The format. A line ends at '\n'; the last line of a stream may end without
// one. A line's content is everything before its trailing white space (space,
// tab, carriage return, vertical tab, form feed).
//   - A line whose content is empty, or whose first byte is '#', is skipped.
//   - A line whose content is exactly 81 characters from '1'-'9', '0' and '.' is
//     a puzzle, row by row from the top left ('.' reads as '0').
//   - Any other line is malformed.
// Lines are numbered from 1 in each stream, skipped lines included.
//
// Memory is fixed: the reader keeps a line's first 81 bytes and, past them, just
// enough to explain a malformed line, so a line of any length (millions of bytes,
// NUL bytes, no newline at all) costs nothing more. It allocates nothing, does no
// input or output, and never fails: every byte sequence is accepted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/engine.h"
#include "text_buffer.h"

class PuzzleReader {
public:
    // What the reader finds, told as soon as a line is complete, in line order.
    class Receiver {
    public:
        virtual ~Receiver() = default;
        // A puzzle line: its grid ('0'-'9' only) and its line number.
        virtual void OnPuzzle(const DigitGrid& puzzle, std::uint64_t line) = 0;
        // A malformed line: its line number and why it is not a puzzle, e.g.
        // "only 80 characters; a puzzle line holds exactly 81 characters from
        // 1-9, 0 and '.'". One line of printable ASCII, at most 120 bytes, valid
        // only during the call.
        virtual void OnMalformed(std::uint64_t line, std::string_view reason) = 0;
    };

    // The receiver must outlive the reader. A new stream starts at line 1.
    explicit PuzzleReader(Receiver& receiver);

    // The next `size` bytes of the stream (any size, 0 included). Every line
    // that they complete is reported before Feed returns.
    void Feed(const char* data, std::size_t size);

    // The stream has ended: a last line without a newline is reported (a stream
    // that ends with '\n' has no such line), then a new stream starts at line 1.
    void Finish();

    // The stream broke off (a read error): the unfinished line is dropped
    // unreported, and a new stream starts at line 1.
    void Abandon();

private:
    enum class LineKind { Skipped, Puzzle, Malformed };

    void BeginLine();
    void FeedLine(const char* bytes, std::size_t size);  // bytes of the current line
    LineKind Judge() const;
    void EndLine();
    void Explain(TextBuffer<160>& text) const;

    static constexpr std::uint64_t NONE = UINT64_MAX;

    Receiver& m_receiver;
    std::uint64_t m_line = 1;            // number of the current line
    DigitGrid m_grid{};                  // its first 81 bytes, as far as they are cells
    std::uint64_t m_length = 0;          // bytes of the current line so far
    std::uint64_t m_contentEnd = 0;      // one past the last byte that is not white space
    std::uint64_t m_firstNonCell = NONE; // first byte of columns 0-80 not from 0-9 and .
    std::uint64_t m_firstExtra = NONE;   // first byte after column 80 that is not white space
    unsigned char m_nonCellByte = 0;
    unsigned char m_extraByte = 0;
    bool m_comment = false;
};
