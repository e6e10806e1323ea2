// The triad search for processors with AVX-512, three digits a vector. This
// file alone is compiled for AVX-512 (the F, VL, BW and DQ parts;
// engine/CMakeLists.txt); its functions run only where the processor has them
// (triad_search.cpp asks).
#include "triad_forms.h"
#include "triad_steps.h"

namespace triads::avx512 {

Outcome Count(const singles::Board& board, const Request& request) {
    return CountOf<3>(board, request);
}

bool Propagate(std::array<std::uint16_t, 81>& cells) {
    return PropagateOf<3>(cells);
}

}  // namespace triads::avx512
