// The triad search's baseline form and the choice of the form that runs
// (triad_search.h, triad_forms.h).
#include "triad_search.h"

#include "simd.h"
#include "triad_forms.h"
#include "triad_steps.h"
#include "vector_forms.h"

namespace triads {

#if defined(TESRA_SIMD_SSE2) || defined(TESRA_SIMD_NEON)
// The machine's baseline form, one digit a vector: this file is compiled for
// the baseline, and simd.h has its instructions.
namespace baseline {

Outcome Count(const singles::Board& board, const Request& request) {
    return CountOf<1>(board, request);
}

bool Propagate(std::array<std::uint16_t, 81>& cells) {
    return PropagateOf<1>(cells);
}

}  // namespace baseline
#endif

namespace {

struct Form {
    const char* name;
    bool (*runs)();
    Outcome (*count)(const singles::Board&, const Request&);
    bool (*propagate)(std::array<std::uint16_t, 81>&);
};

// The forms this build has, widest first.
constexpr Form FORMS[] = {
#if defined(TESRA_WIDE_FORMS)
    {"avx512", vector_forms::HasAvx512, avx512::Count, avx512::Propagate},
    {"avx2", vector_forms::HasAvx2, avx2::Count, avx2::Propagate},
#endif
#if defined(TESRA_SIMD_SSE2) || defined(TESRA_SIMD_NEON)
    {simd::FORM, vector_forms::Always, baseline::Count, baseline::Propagate},
#endif
    {"portable", vector_forms::Always, portable::Count, portable::Propagate},
};

constexpr int FORM_COUNT = static_cast<int>(sizeof FORMS / sizeof FORMS[0]);

const Form& TheForm() {
    static const Form& form = vector_forms::Choose(FORMS);
    return form;
}

// The forms this processor runs, widest first.
struct Running {
    const Form* forms[FORM_COUNT];
    int count = 0;
};

const Running& RunningForms() {
    static const Running running = [] {
        Running r;
        for (const Form& form : FORMS) {
            if (form.runs()) {
                r.forms[r.count++] = &form;
            }
        }
        return r;
    }();
    return running;
}

}  // namespace

Outcome Count(const singles::Board& board, const Request& request) {
    return TheForm().count(board, request);
}

bool Propagate(std::array<std::uint16_t, 81>& cells) {
    return TheForm().propagate(cells);
}

const char* Form() {
    return TheForm().name;
}

int FormsThatRun() {
    return RunningForms().count;
}

const char* FormName(int form) {
    return RunningForms().forms[form]->name;
}

Outcome CountInForm(int form, const singles::Board& board, const Request& request) {
    return RunningForms().forms[form]->count(board, request);
}

}  // namespace triads
