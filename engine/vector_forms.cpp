// What the processor has, for the choice of the vector forms (vector_forms.h).
#include "vector_forms.h"

namespace vector_forms {

bool HasAvx2() {
#if defined(TESRA_WIDE_FORMS)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

bool HasAvx512() {
#if defined(TESRA_WIDE_FORMS)
    return HasAvx2() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq");
#else
    return false;
#endif
}

}  // namespace vector_forms
