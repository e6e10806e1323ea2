// The rounds of the singles on bit boards for processors with AVX2, two digits
// at a time. This file alone is compiled for AVX2 (engine/CMakeLists.txt); its
// functions run only where the processor has it (singles_board.cpp asks).
#include "singles_forms.h"
#include "singles_steps.h"

namespace singles::avx2 {

bool Start(Board& board, const DigitGrid& grid) {
    return StartOf<2>(board, grid);
}

bool Settle(Board& board) {
    return SettleRounds<2>(board);
}

bool Reach(Board& board, Vec cells) {
    return ReachRounds<2>(board, cells);
}

}  // namespace singles::avx2
