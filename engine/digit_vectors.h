// Internal to the engine: the vectors of one digit's places in the band layout
// of bands.h (a singles::Vec: bands 0-2 in lanes 0-2, lane 3 always 0), or of
// several digits side by side, and the few steps on them that both the singles
// on bit boards (singles_steps.h) and the counter's triad rounds
// (triad_steps.h) take. Everything here has internal linkage, for the reason
// singles_steps.h gives: each form's file keeps its own copies, compiled for
// its own processors.
#pragma once

#include <cstring>

#include "bands.h"
#include "simd.h"
#include "singles_board.h"

namespace digit_vectors {
namespace {

using bands::Word;
using singles::Vec;

// Whether any of the lanes has a bit set (lane 3 must be 0).
[[gnu::always_inline]] inline bool Any(Vec v) {
    return simd::AnyBit(v);
}

// Vectors of one digit (Vec, singles_board.h) or of several side by side, each
// digit's bands in four lanes of its own (lane 3 of each always 0).
constexpr int DigitsIn(int bytes) {
    return bytes / static_cast<int>(sizeof(Vec));
}

// Turns the three band lanes of each digit of a vector: lane b takes what lane
// b + 1 held (NextBands) or lane b + 2 (LastBands).
template <typename V>
[[gnu::always_inline]] inline V NextBands(V v) {
    if constexpr (sizeof(V) == sizeof(Vec)) {
        return __builtin_shufflevector(v, v, 1, 2, 0, 3);
    } else if constexpr (sizeof(V) == 2 * sizeof(Vec)) {
        return __builtin_shufflevector(v, v, 1, 2, 0, 3, 5, 6, 4, 7);
    } else {
        return __builtin_shufflevector(v, v, 1, 2, 0, 3, 5, 6, 4, 7, 9, 10, 8, 11, 13, 14, 12, 15);
    }
}

template <typename V>
[[gnu::always_inline]] inline V LastBands(V v) {
    if constexpr (sizeof(V) == sizeof(Vec)) {
        return __builtin_shufflevector(v, v, 2, 0, 1, 3);
    } else if constexpr (sizeof(V) == 2 * sizeof(Vec)) {
        return __builtin_shufflevector(v, v, 2, 0, 1, 3, 6, 4, 5, 7);
    } else {
        return __builtin_shufflevector(v, v, 2, 0, 1, 3, 6, 4, 5, 7, 10, 8, 9, 11, 14, 12, 13, 15);
    }
}

// A word in each band lane of a vector.
template <typename V>
constexpr V Broadcast(Word word) {
    if constexpr (sizeof(V) == sizeof(Vec)) {
        return V{word, word, word, 0};
    } else if constexpr (sizeof(V) == 2 * sizeof(Vec)) {
        return V{word, word, word, 0, word, word, word, 0};
    } else {
        return V{word, word, word, 0, word, word, word, 0, word, word, word, 0, word, word, word, 0};
    }
}

// A comparison gives all ones in the lanes where it holds: these keep `mask`
// where `v` has any bit.
template <typename V>
[[gnu::always_inline]] inline V WhereAny(V v, V mask) {
    return mask & ~(v == Broadcast<V>(0));
}

#if defined(TESRA_SIMD_AVX2)
// Two digits' vectors side by side.
using Pair = bands::Word __attribute__((vector_size(32)));
#endif
#if defined(TESRA_SIMD_AVX512)
// Four.
using Quad = bands::Word __attribute__((vector_size(64)));
#endif

template <typename V>
[[gnu::always_inline]] inline V Load(const Vec* at) {
    V v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

template <typename V>
[[gnu::always_inline]] inline void Store(Vec* at, V v) {
    std::memcpy(at, &v, sizeof v);
}

// A vector of one digit in each digit's lanes of a group.
template <typename V>
[[gnu::always_inline]] inline V Spread(Vec v) {
    if constexpr (sizeof(V) == sizeof(Vec)) {
        return v;
    } else if constexpr (sizeof(V) == 2 * sizeof(Vec)) {
        return __builtin_shufflevector(v, v, 0, 1, 2, 3, 0, 1, 2, 3);
    } else {
        return __builtin_shufflevector(v, v, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3);
    }
}

// The digits of a group together: the bits of any of them.
template <typename V>
[[gnu::always_inline]] inline Vec Fold(V v) {
    if constexpr (sizeof(V) == sizeof(Vec)) {
        return v;
    } else if constexpr (sizeof(V) == 2 * sizeof(Vec)) {
        return __builtin_shufflevector(v, v, 0, 1, 2, 3) | __builtin_shufflevector(v, v, 4, 5, 6, 7);
    } else {
        return Fold(__builtin_shufflevector(v, v, 0, 1, 2, 3, 4, 5, 6, 7) |
                    __builtin_shufflevector(v, v, 8, 9, 10, 11, 12, 13, 14, 15));
    }
}

// Whether any lane of a group has a bit set.
template <typename V>
[[gnu::always_inline]] inline bool AnyOf(V v) {
#if defined(TESRA_SIMD_AVX512)
    if constexpr (sizeof(V) == 4 * sizeof(Vec)) {
        const auto bits = reinterpret_cast<__m512i>(v);
        return _mm512_test_epi32_mask(bits, bits) != 0;
    }
#endif
#if defined(TESRA_SIMD_AVX2)
    if constexpr (sizeof(V) == 2 * sizeof(Vec)) {
        const auto bits = reinterpret_cast<__m256i>(v);
        return _mm256_testz_si256(bits, bits) == 0;
    }
#endif
    return Any(Fold(v));
}

}  // namespace
}  // namespace digit_vectors
