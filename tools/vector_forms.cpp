// vector_forms [--all]: the forms of the engine's vector steps that this
// processor runs, widest first, a name a line (what TESRA_SIMD may name here);
// with --all, every form this build has. For scripts that run code in each
// form (scripts/fuzz), so that they ask the engine and not the processor.
#include <cstdio>
#include <cstring>

#include "engine/vector_forms.h"

int main(int argc, char** argv) {
    const bool all = argc == 2 && std::strcmp(argv[1], "--all") == 0;
    if (argc > 2 || (argc == 2 && !all)) {
        std::fputs("usage: vector_forms [--all]\n", stderr);
        return 2;
    }
    for (int form = 0; form < vector_forms::Count(); ++form) {
        if (all || vector_forms::Runs(form)) {
            std::printf("%s\n", vector_forms::Name(form));
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
