// The triad search in plain C++, one digit a vector, on every machine: the
// vectors are the compiler's own, and the few steps that they cannot say take
// the portable form of simd.h. The only form of a machine without a form of
// its own; on amd64 and arm64, TESRA_SIMD=portable chooses it, so that it is
// tested there.
#define TESRA_PORTABLE_FORM
#include "triad_forms.h"
#include "triad_steps.h"

namespace triads::portable {

Outcome Count(const singles::Board& board, const Request& request) {
    return CountOf<1>(board, request);
}

bool Propagate(std::array<std::uint16_t, 81>& cells) {
    return PropagateOf<1>(cells);
}

}  // namespace triads::portable
