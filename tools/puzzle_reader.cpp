// The puzzle-line reader: splitting a byte stream into lines and judging each
// line byte by byte as it arrives.
#include "puzzle_reader.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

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

// A cell byte as the grid holds it ('.' as '0'); 0 for any other byte.
constexpr std::array<char, 256> MakeCellDigits() {
    std::array<char, 256> digits{};
    for (int c = '0'; c <= '9'; ++c) {
        digits[c] = static_cast<char>(c);
    }
    digits['.'] = '0';
    return digits;
}

constexpr std::array<char, 256> CELL_DIGITS = MakeCellDigits();

// The 81 cells of a line checked and copied eight bytes at a time, with no
// branch per byte: bit 7 of each byte of these masks tells about that byte.
constexpr std::uint64_t BYTES = 0x0101010101010101;
constexpr std::uint64_t HIGH = 0x80 * BYTES;

// The bytes below 0x80 that are at least `low` (`low` below 0x80).
constexpr std::uint64_t AtLeast(std::uint64_t chunk, unsigned char low) {
    return ((chunk | HIGH) - low * BYTES) & ~chunk & HIGH;
}

// The bytes below 0x80 that are at most `high` (`high` below 0x80).
constexpr std::uint64_t AtMost(std::uint64_t chunk, unsigned char high) {
    return ((0x80 + high) * BYTES - (chunk & ~HIGH)) & ~chunk & HIGH;
}

// Reads a whole puzzle line that ends in "\n" or "\r\n" right after its 81
// cells, the common case, straight into `grid`. False (and `grid` partly
// written) for anything else, which then takes the byte-by-byte way.
bool ReadPlainPuzzleLine(const char* p, std::size_t available, DigitGrid& grid,
                         std::size_t& lineSize) {
    if (available < 82) {
        return false;
    }
    if (p[81] == '\n') {
        lineSize = 82;
    } else if (p[81] == '\r' && available >= 83 && p[82] == '\n') {
        lineSize = 83;
    } else {
        return false;
    }
    // Ten chunks of eight, then the last cell; each '.' becomes '0' ('.' + 2).
    std::uint64_t bad = 0;
    for (int first = 0; first < 80; first += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, p + first, 8);
        const std::uint64_t digits = AtLeast(chunk, '0') & AtMost(chunk, '9');
        const std::uint64_t dots = AtLeast(chunk, '.') & AtMost(chunk, '.');
        bad |= ~(digits | dots) & HIGH;
        chunk += (dots >> 7) * 2;
        std::memcpy(grid.data() + first, &chunk, 8);
    }
    const char last = CELL_DIGITS[static_cast<unsigned char>(p[80])];
    grid[80] = last;
    return bad == 0 && last != 0;
}

template <std::size_t Size>
void AppendByte(TextBuffer<Size>& text, unsigned char byte) {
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

}  // namespace

PuzzleReader::PuzzleReader(Receiver& receiver) : m_receiver(receiver) {}

void PuzzleReader::Feed(const char* data, std::size_t size) {
    const char* p = data;
    const char* const end = data + size;
    while (p < end) {
        const auto available = static_cast<std::size_t>(end - p);
        std::size_t lineSize = 0;
        if (m_length == 0 && ReadPlainPuzzleLine(p, available, m_grid, lineSize)) {
            m_receiver.OnPuzzle(m_grid, m_line);
            ++m_line;
            p += lineSize;
            continue;
        }
        const auto* newline = static_cast<const char*>(std::memchr(p, '\n', available));
        if (newline == nullptr) {
            FeedLine(p, available);
            return;
        }
        FeedLine(p, static_cast<std::size_t>(newline - p));
        EndLine();
        p = newline + 1;
    }
}

void PuzzleReader::Finish() {
    if (m_length > 0) {
        EndLine();
    }
    m_line = 1;
}

void PuzzleReader::Abandon() {
    BeginLine();
    m_line = 1;
}

void PuzzleReader::BeginLine() {
    m_length = 0;
    m_contentEnd = 0;
    m_firstNonCell = NONE;
    m_firstExtra = NONE;
    m_comment = false;
}

// Only the first 81 bytes are kept; past them only white space may follow, and
// the first byte that is not is remembered for the explanation.
void PuzzleReader::FeedLine(const char* bytes, std::size_t size) {
    if (size == 0 || m_comment) {
        return;
    }
    if (m_length == 0 && bytes[0] == '#') {
        m_comment = true;
        m_length = size;
        return;
    }
    std::size_t i = 0;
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

PuzzleReader::LineKind PuzzleReader::Judge() const {
    if (m_comment || m_contentEnd == 0) {
        return LineKind::Skipped;
    }
    if (m_contentEnd == 81 && m_firstNonCell == NONE) {
        return LineKind::Puzzle;
    }
    return LineKind::Malformed;
}

void PuzzleReader::EndLine() {
    switch (Judge()) {
    case LineKind::Skipped:
        break;
    case LineKind::Puzzle:
        m_receiver.OnPuzzle(m_grid, m_line);
        break;
    case LineKind::Malformed: {
        TextBuffer<160> reason;
        Explain(reason);
        m_receiver.OnMalformed(m_line, reason.View());
        break;
    }
    }
    ++m_line;
    BeginLine();
}

void PuzzleReader::Explain(TextBuffer<160>& text) const {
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
