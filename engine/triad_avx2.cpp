// The triad search for processors with AVX2, two digits a vector. This file
// alone is compiled for AVX2 (engine/CMakeLists.txt); its functions run only
// where the processor has it (triad_search.cpp asks).
#include "triad_forms.h"
#include "triad_steps.h"

namespace triads::avx2 {

Outcome Count(const singles::Board& board, const Request& request) {
    return CountOf<2>(board, request);
}

bool Propagate(std::array<std::uint16_t, 81>& cells) {
    return PropagateOf<2>(cells);
}

}  // namespace triads::avx2
