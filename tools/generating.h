// tesra-solve --generate: new puzzles from the engine's generator, one per line,
// after a line that names the run; or, with --first, a shard of a run: a stretch
// of its puzzles alone.
#pragma once

#include <cstdint>

#include "engine/rating.h"

struct GenerateSettings {
    std::uint64_t puzzles = 0;  // how many
    std::uint64_t first = 0;    // the number of the first in the seed's run
    bool shard = false;         // --first given: no line that names the run
    std::uint64_t seed = 0;
    bool seedGiven = false;  // without it the seed comes from the operating system
    bool symmetric = false;
    bool rated = false;  // --rating: puzzles of one rating level
    rating::Level level{};
    int jobs = 1;  // threads; the puzzles are the same for any number
};

// Writes the line "# tesra-solve --generate N --seed S" (" --rating R" and
// " --symmetric" before the newline when asked), then puzzles 0 to N-1 of the
// seed's run, to standard output. A shard writes puzzles K to K+N-1 (K = first)
// and no such line, so that the shards of a run, joined in order after the run's
// line, are that run's output byte for byte. Returns the exit status: 0, or 2
// when no random seed could be had.
int GeneratePuzzles(GenerateSettings settings);
