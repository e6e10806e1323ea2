// The rounds of the singles on bit boards in plain C++, one digit at a time, on
// every machine: the vectors are the compiler's own, and the few steps that
// they cannot say take the portable form of simd.h. The only form of a machine
// without a form of its own (armhf, i386, ppc64el, s390x, riscv64, ...); on
// amd64 and arm64, TESRA_SIMD=portable chooses it, so that it is tested there.
#define TESRA_PORTABLE_FORM
#include "singles_forms.h"
#include "singles_steps.h"

namespace singles::portable {

bool Start(Board& board, const DigitGrid& grid) {
    return StartOf<1>(board, grid);
}

bool Settle(Board& board) {
    return SettleRounds<1>(board);
}

bool Reach(Board& board, Vec cells) {
    return ReachRounds<1>(board, cells);
}

}  // namespace singles::portable
