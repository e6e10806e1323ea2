// A fixed-size text buffer for building output and messages without allocating.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Appends that do not fit are cut short; Room() tells what still fits.
template <std::size_t Size>
class TextBuffer {
public:
    void Append(std::string_view text) {
        const std::size_t n = text.size() < Size - m_used ? text.size() : Size - m_used;
        if (n == 0) {
            return;  // an empty view may hold a null pointer, which memcpy must not get
        }
        std::memcpy(m_data.data() + m_used, text.data(), n);
        m_used += n;
    }
    void Append(char c) {
        if (m_used < Size) {
            m_data[m_used++] = c;
        }
    }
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
    std::string_view View() const { return std::string_view(m_data.data(), m_used); }
    void Clear() { m_used = 0; }

private:
    std::array<char, Size> m_data;  // not cleared: only what was appended is read
    std::size_t m_used = 0;
};
