// tesra-solve's standard output, through one fixed buffer, and its messages on
// standard error.
#pragma once

#include <cstddef>
#include <string_view>

#include "text_buffer.h"

inline constexpr std::string_view PROGRAM = "tesra-solve";

// Standard output, buffered. A failed write ends the program: a message, exit
// status 2.
extern TextBuffer<1 << 17> g_out;

void FlushOutput();

// Makes room for `size` more bytes of output.
inline void ReserveOutput(std::size_t size) {
    if (g_out.Room() < size) {
        FlushOutput();
    }
}

// Appends `text`, which fits into the buffer, to standard output.
inline void WriteOutput(std::string_view text) {
    ReserveOutput(text.size());
    g_out.Append(text);
}

// The text of a message: it holds any message whole, since names are shortened
// (AppendName).
inline constexpr std::size_t MESSAGE_SIZE = 4096;
using MessageText = TextBuffer<MESSAGE_SIZE>;

// Appends a name from the command line (a file name, an argument) with its
// control bytes escaped, so that it cannot garble the terminal or forge extra
// message lines, and, when very long, shortened to its first and last bytes
// around "...", so that it cannot crowd out what the message says about it.
void AppendName(MessageText& text, std::string_view name);

// Appends a name with its control bytes escaped as AppendName does, whole
// however long, for output that is joined by it (the first column of -n).
template <std::size_t Size>
void AppendEscapedName(TextBuffer<Size>& text, std::string_view name) {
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

// One message on standard error: "tesra-solve: ", the text, a newline.
// Standard output is flushed first so that, on a shared terminal, results and
// messages appear in input order.
class ErrorMessage {
public:
    ErrorMessage() {
        m_text.Append(PROGRAM);
        m_text.Append(": ");
    }
    MessageText& Text() { return m_text; }
    void Emit();

private:
    MessageText m_text;
};
