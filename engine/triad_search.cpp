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

// A form's entry points (triad_forms.h).
struct Form {
    Outcome (*count)(const singles::Board&, const Request&);
    bool (*propagate)(std::array<std::uint16_t, 81>&);
};

// The forms this build has, in the order of vector_forms.h's list.
#define TESRA_ENTRY_POINTS(space, name, runs) Form{space::Count, space::Propagate},
constexpr Form FORMS[] = {TESRA_VECTOR_FORMS(TESRA_ENTRY_POINTS)};
#undef TESRA_ENTRY_POINTS

constexpr int FORM_COUNT = static_cast<int>(sizeof FORMS / sizeof FORMS[0]);

const Form& TheForm() {
    static const Form& form = FORMS[vector_forms::Chosen()];
    return form;
}

// The forms this processor runs, widest first, by their place in the list.
struct Running {
    int forms[FORM_COUNT];
    int count = 0;
};

const Running& RunningForms() {
    static const Running running = [] {
        Running r;
        for (int form = 0; form < FORM_COUNT; ++form) {
            if (vector_forms::Runs(form)) {
                r.forms[r.count++] = form;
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
    return vector_forms::Name(vector_forms::Chosen());
}

int FormsThatRun() {
    return RunningForms().count;
}

const char* FormName(int form) {
    return vector_forms::Name(RunningForms().forms[form]);
}

Outcome CountInForm(int form, const singles::Board& board, const Request& request) {
    return FORMS[RunningForms().forms[form]].count(board, request);
}

}  // namespace triads
