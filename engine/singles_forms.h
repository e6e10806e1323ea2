// Internal to the engine: the forms of the rounds of the singles on bit boards,
// each compiled in a file of its own for its processors, and chosen when the
// program starts (singles_board.cpp): Start, Settle and Reach as
// singles_board.h describes them, Reach with the cells as a vector.
//
//     namespace   file                     digits at a time   where
//     avx512      singles_avx512.cpp       4                  amd64 with AVX-512 (F, VL, BW, DQ)
//     avx2        singles_avx2.cpp         2                  amd64 with AVX2
//     baseline    singles_board.cpp        1                  amd64 (SSE2) and arm64 (NEON)
//     portable    singles_portable.cpp     1                  every machine
#pragma once

#include "engine.h"
#include "singles_board.h"

namespace singles {

namespace avx512 {
bool Start(Board& board, const DigitGrid& grid);
bool Settle(Board& board);
bool Reach(Board& board, Vec cells);
}  // namespace avx512

namespace avx2 {
bool Start(Board& board, const DigitGrid& grid);
bool Settle(Board& board);
bool Reach(Board& board, Vec cells);
}  // namespace avx2

namespace baseline {
bool Start(Board& board, const DigitGrid& grid);
bool Settle(Board& board);
bool Reach(Board& board, Vec cells);
}  // namespace baseline

namespace portable {
bool Start(Board& board, const DigitGrid& grid);
bool Settle(Board& board);
bool Reach(Board& board, Vec cells);
}  // namespace portable

}  // namespace singles
