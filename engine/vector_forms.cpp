// The forms of the vector steps, what the processor has, and the choice of the
// form that runs (vector_forms.h).
#include "vector_forms.h"

#include <cstdlib>
#include <string_view>

namespace vector_forms {
namespace {

struct Form {
    const char* name;
    bool (*runs)();
};

#define TESRA_NAME_AND_TEST(space, name, runs) Form{name, runs},
constexpr Form FORMS[] = {TESRA_VECTOR_FORMS(TESRA_NAME_AND_TEST)};
#undef TESRA_NAME_AND_TEST

constexpr int FORM_COUNT = static_cast<int>(sizeof FORMS / sizeof FORMS[0]);

// Whether `list` is the names of FORMS, in order, one space between two.
constexpr bool AreTheNames(std::string_view list) {
    for (int form = 0; form < FORM_COUNT; ++form) {
        const std::string_view name = FORMS[form].name;
        if (list.substr(0, name.size()) != name) {
            return false;
        }
        list.remove_prefix(name.size());
        if (form + 1 < FORM_COUNT) {
            if (list.empty() || list.front() != ' ') {
                return false;
            }
            list.remove_prefix(1);
        }
    }
    return list.empty();
}

static_assert(AreTheNames(TESRA_VECTOR_FORM_NAMES),
              "engine/CMakeLists.txt's TESRA_VECTOR_FORMS must be the forms of TESRA_VECTOR_FORMS in vector_forms.h");

}  // namespace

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

int Count() {
    return FORM_COUNT;
}

const char* Name(int form) {
    return FORMS[form].name;
}

bool Runs(int form) {
    return FORMS[form].runs();
}

int Chosen() {
    static const int chosen = [] {
        const char* choice = std::getenv("TESRA_SIMD");
        const std::string_view asked = choice == nullptr ? "" : choice;
        int first = 0;
        for (int form = 0; form < FORM_COUNT; ++form) {
            if (asked == FORMS[form].name) {
                first = form;
            }
        }
        while (!FORMS[first].runs()) {
            ++first;
        }
        return first;
    }();
    return chosen;
}

}  // namespace vector_forms
