// Internal to the engine: the forms of the triad search (triad_search.h), each
// compiled in a file of its own for its processors and chosen when the program
// starts (triad_search.cpp), as the singles' rounds are (singles_forms.h):
//
//     namespace   file                   digits a vector   where
//     avx512      triad_avx512.cpp       3                 amd64 with AVX-512 (F, VL, BW, DQ)
//     avx2        triad_avx2.cpp         2                 amd64 with AVX2
//     baseline    triad_search.cpp       1                 amd64 (SSE2) and arm64 (NEON)
//     portable    triad_portable.cpp     1                 every machine
#pragma once

#include <array>
#include <cstdint>

#include "singles_board.h"
#include "triad_search.h"

namespace triads {

namespace avx512 {
Outcome Count(const singles::Board& board, const Request& request);
bool Propagate(std::array<std::uint16_t, 81>& cells);
}  // namespace avx512

namespace avx2 {
Outcome Count(const singles::Board& board, const Request& request);
bool Propagate(std::array<std::uint16_t, 81>& cells);
}  // namespace avx2

namespace baseline {
Outcome Count(const singles::Board& board, const Request& request);
bool Propagate(std::array<std::uint16_t, 81>& cells);
}  // namespace baseline

namespace portable {
Outcome Count(const singles::Board& board, const Request& request);
bool Propagate(std::array<std::uint16_t, 81>& cells);
}  // namespace portable

}  // namespace triads
