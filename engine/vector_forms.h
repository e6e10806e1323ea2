// Internal to the engine: the forms of the vector steps (engine/simd.h says
// what each uses) and the choice, when the program starts, of the one that
// runs, shared by the singles on bit boards and the counter's triad search,
// so that one setting chooses both. For files compiled for the machine's
// baseline only: the list below follows their compile options.
#pragma once

#include "simd.h"

namespace vector_forms {

// Whether the processor has AVX2, and AVX-512 (F, VL, BW, DQ). Builds without
// the wide forms (other processors) say no.
bool HasAvx2();
bool HasAvx512();

inline bool Always() {
    return true;
}

// The forms this build has, widest first, as F(NAMESPACE, NAME, RUNS) each:
// the namespace of its entry points (singles_forms.h, triad_forms.h), the name
// TESRA_SIMD gives it, and the test of whether the processor runs it. The one
// list of them in the code: the singles' and the triad search's tables are
// made from it. engine/CMakeLists.txt's TESRA_VECTOR_FORMS, which the tests
// read, must name the same forms in the same order: vector_forms.cpp does not
// compile otherwise.
#if defined(TESRA_WIDE_FORMS)
#define TESRA_WIDE_VECTOR_FORMS(F) F(avx512, "avx512", HasAvx512) F(avx2, "avx2", HasAvx2)
#else
#define TESRA_WIDE_VECTOR_FORMS(F)
#endif
#if defined(TESRA_SIMD_SSE2) || defined(TESRA_SIMD_NEON)
#define TESRA_BASELINE_VECTOR_FORM(F) F(baseline, simd::FORM, Always)
#else
#define TESRA_BASELINE_VECTOR_FORM(F)
#endif
#define TESRA_VECTOR_FORMS(F) \
    TESRA_WIDE_VECTOR_FORMS(F) TESRA_BASELINE_VECTOR_FORM(F) F(portable, "portable", Always)

// How many forms the list has; the name of form `form` (0 the widest), and
// whether this processor runs it (the last, portable, runs everywhere).
int Count();
const char* Name(int form);
bool Runs(int form);

// The form that runs: the widest the processor has, or, when TESRA_SIMD names
// a form of the list, the widest from that one down (a narrower form that the
// tests would otherwise never run; an unknown name is passed over). Chosen
// once, when first asked.
int Chosen();

}  // namespace vector_forms
