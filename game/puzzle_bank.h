// The built-in puzzle bank: 35 fixed puzzles, dealt exactly as stored.
#pragma once

inline constexpr int PUZZLE_BANK_SIZE = 35;

// Each text is exactly 81 ASCII characters in row-major order (index 9 * row + column):
// '1'-'9' is a given, '.' an empty cell ('0' in text 0). Every puzzle has exactly one
// solution, and the singles solver completes each of them.
extern const char* const PUZZLE_BANK[PUZZLE_BANK_SIZE];
