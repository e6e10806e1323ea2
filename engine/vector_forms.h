// Internal to the engine: the choice, when the program starts, of the form of
// the vector steps that runs (engine/simd.h lists the forms), shared by the
// singles on bit boards and the counter's triad rounds, so that one setting
// chooses both.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace vector_forms {

// Whether the processor has AVX2, and AVX-512 (F, VL, BW, DQ). Builds without
// the wide forms (other processors) say no.
bool HasAvx2();
bool HasAvx512();

inline bool Always() {
    return true;
}

// The form of `forms` (a table whose entries have a `name` and a `runs()`,
// widest first, the last one running on every processor) that runs: the
// widest the processor has, or, when TESRA_SIMD names a form of the table,
// the widest from that one down (a narrower form that the tests would
// otherwise never run; an unknown name is passed over).
template <typename Form, std::size_t N>
const Form& Choose(const Form (&forms)[N]) {
    const char* choice = std::getenv("TESRA_SIMD");
    const std::string_view asked = choice == nullptr ? "" : choice;
    const Form* first = forms;
    for (const Form& f : forms) {
        if (asked == f.name) {
            first = &f;
        }
    }
    while (!first->runs()) {
        ++first;
    }
    return *first;
}

}  // namespace vector_forms
