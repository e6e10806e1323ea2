// Internal to the engine: the few vector steps that the compiler's own vectors
// (GCC's and clang's vector extension, which each machine compiles to its own
// vector instructions) cannot say, in one form for each kind of processor:
//
//     form       where                               what it uses
//     sse2       amd64 (its baseline)                SSE2 instructions
//     neon       arm64 (its baseline)                Advanced SIMD (NEON) instructions
//     portable   every machine; the only form of     plain C++ over the vector extension
//                armhf, i386, ppc64el, s390x, ...
//
// A file that defines TESRA_PORTABLE_FORM before including this gets the
// portable steps on every machine (singles_portable.cpp), so that the portable
// form runs, and is tested, on amd64 and arm64 too. Everything here has internal
// linkage: each file keeps the copy its own compile options make.
#pragma once

#include <cstdint>
#include <cstring>

#if !defined(TESRA_PORTABLE_FORM) && defined(__SSE2__)
#define TESRA_SIMD_SSE2 1
#include <immintrin.h>
#elif !defined(TESRA_PORTABLE_FORM) && defined(__aarch64__) && defined(__ARM_NEON)
#define TESRA_SIMD_NEON 1
#include <arm_neon.h>
#else
#include "byte_order.h"
#endif
// The wider x86 vectors, where this file's options allow them: in the x86 forms'
// files, and in every file of a build for such a processor (-march=native), but
// never in the portable form's.
#if defined(TESRA_SIMD_SSE2) && defined(__AVX2__)
#define TESRA_SIMD_AVX2 1
#endif
#if defined(TESRA_SIMD_SSE2) && defined(__AVX512F__)
#define TESRA_SIMD_AVX512 1
#endif

namespace simd {
namespace {

// Four 32-bit lanes, and sixteen bytes. Comparisons of vectors give all ones in
// each lane where they hold, in lanes of a signed type of the same width.
using Lanes = std::uint32_t __attribute__((vector_size(16)));
using Bytes = unsigned char __attribute__((vector_size(16)));
using LaneFlags = std::int32_t __attribute__((vector_size(16)));
using ByteFlags = signed char __attribute__((vector_size(16)));

// The name of the form this file's copy is (the table above).
constexpr const char* FORM =
#if defined(TESRA_SIMD_SSE2)
    "sse2";
#elif defined(TESRA_SIMD_NEON)
    "neon";
#else
    "portable";
#endif

// Whether any lane has a bit set.
[[gnu::always_inline]] inline bool AnyBit(Lanes v) {
#if defined(TESRA_SIMD_SSE2)
    // One comparison and one mask instead of lane moves.
    const auto bits = reinterpret_cast<__m128i>(v);
    return _mm_movemask_epi8(_mm_cmpeq_epi32(bits, _mm_setzero_si128())) != 0xFFFF;
#elif defined(TESRA_SIMD_NEON)
    return vmaxvq_u32(v) != 0;
#else
    return (v[0] | v[1] | v[2] | v[3]) != 0;
#endif
}

// Bit k of the result: lane k of `flags` (all ones or all zeros) is set.
[[gnu::always_inline]] inline unsigned LaneMask(LaneFlags flags) {
#if defined(TESRA_SIMD_SSE2)
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(reinterpret_cast<__m128i>(flags))));
#elif defined(TESRA_SIMD_NEON)
    return vaddvq_u32(vandq_u32(reinterpret_cast<uint32x4_t>(flags), uint32x4_t{1, 2, 4, 8}));
#else
    const Lanes bits = reinterpret_cast<Lanes>(flags) & Lanes{1, 2, 4, 8};
    return bits[0] | bits[1] | bits[2] | bits[3];
#endif
}

#if !defined(TESRA_SIMD_SSE2) && !defined(TESRA_SIMD_NEON)
// Bit k of the result: byte k of `word` (as byte_order.h numbers them) has bit 0
// set. The product puts bit 0 of byte k at bit 56 + k, and no two of its terms
// meet, so nothing carries into the top byte.
constexpr unsigned GatherBytes(std::uint64_t word) {
    return static_cast<unsigned>(((word & 0x0101010101010101) * 0x0102040810204080) >> 56);
}
#endif

// Bit k of the result: byte k of `flags` (all ones or all zeros) is set.
[[gnu::always_inline]] inline unsigned ByteMask(ByteFlags flags) {
#if defined(TESRA_SIMD_SSE2)
    return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(flags)));
#elif defined(TESRA_SIMD_NEON)
    // Each byte keeps its own bit; each half's bytes then add up to its mask.
    const uint8x16_t weights = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    const uint8x16_t bits = vandq_u8(reinterpret_cast<uint8x16_t>(flags), weights);
    return vaddv_u8(vget_low_u8(bits)) | unsigned{vaddv_u8(vget_high_u8(bits))} << 8;
#else
    // A vector's bytes lie in memory in the order of its lanes on every machine.
    char bytes[16];
    std::memcpy(bytes, &flags, sizeof bytes);
    return GatherBytes(byte_order::LoadText8(bytes)) | GatherBytes(byte_order::LoadText8(bytes + 8)) << 8;
#endif
}

}  // namespace
}  // namespace simd
