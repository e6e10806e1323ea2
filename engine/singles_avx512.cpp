// The rounds of the singles on bit boards for processors with AVX-512, four
// digits at a time. This file alone is compiled for AVX-512 (the F, VL, BW and
// DQ parts; engine/CMakeLists.txt); its functions run only where the processor
// has them (singles_board.cpp asks).
#include "singles_forms.h"
#include "singles_steps.h"

namespace singles::avx512 {

bool Start(Board& board, const DigitGrid& grid) {
    return StartOf<4>(board, grid);
}

bool Settle(Board& board) {
    return SettleRounds<4>(board);
}

bool Reach(Board& board, Vec cells) {
    return ReachRounds<4>(board, cells);
}

}  // namespace singles::avx512
