// Internal to the engine: the steps of the singles on bit boards, shared by the
// forms of the rounds, each a file compiled for its processors:
// singles_board.cpp (the machine's baseline: SSE2 on amd64, NEON on arm64),
// singles_portable.cpp (plain C++ on every machine), and on amd64
// singles_avx2.cpp and singles_avx512.cpp, chosen at run time. Everything here
// has internal linkage, so that each file keeps its own copies, compiled for
// its own processors: an inline function with external linkage would be one
// function in the program, and an AVX-512 copy might be the one the baseline
// calls. singles_board.cpp says how the singles work.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "bands.h"
#include "digit_vectors.h"
#include "engine.h"
#include "simd.h"
#include "singles_board.h"

namespace singles {
namespace {

using bands::Word;
using digit_vectors::AnyOf;
using digit_vectors::Broadcast;
using digit_vectors::DigitsIn;
using digit_vectors::Fold;
using digit_vectors::LastBands;
using digit_vectors::Load;
using digit_vectors::NextBands;
using digit_vectors::Spread;
using digit_vectors::Store;
using digit_vectors::WhereAny;
#if defined(TESRA_SIMD_AVX2)
using digit_vectors::Pair;
#endif
#if defined(TESRA_SIMD_AVX512)
using digit_vectors::Quad;
#endif

constexpr Vec Bands(Word word) {
    return Vec{word, word, word, 0};
}

constexpr Vec ZERO = Bands(0);
constexpr Vec ALL_BANDS = Bands(~Word{0});  // masks lane 3 out of a comparison

// Whether any of the three bands has a bit set (lane 3 must be 0).
[[gnu::always_inline]] inline bool Any(Vec v) {
    return simd::AnyBit(v);
}

// For each cell: the cell alone, and the places a digit keeps when it is placed
// there (all but the cell's row, box and column).
struct CellVectors {
    Vec cell[81];
    Vec keep[81];
};

constexpr CellVectors MakeCellVectors() {
    CellVectors vectors{};
    for (int i = 0; i < 81; ++i) {
        const int band = i / 27;
        const bands::BitPeers& peers = bands::BIT_PEERS[i % 27];
        const Word self = Word{1} << (i % 27);
        const Word inBand = ~(peers.row | peers.box);
        const auto lane = [band](int b, Word here, Word elsewhere) { return b == band ? here : elsewhere; };
        vectors.cell[i] = Vec{lane(0, self, 0), lane(1, self, 0), lane(2, self, 0), 0};
        vectors.keep[i] = Vec{lane(0, inBand, ~peers.column), lane(1, inBand, ~peers.column),
                              lane(2, inBand, ~peers.column), 0};
    }
    return vectors;
}

constexpr CellVectors CELLS = MakeCellVectors();

// The rows, boxes and columns that `cells` (cells of one digit, or of each of
// two) lie in; in `twice`, bits where two of the cells share one of them. No
// branch on the cells, so that none costs a misprediction either.
template <typename V>
[[gnu::always_inline]] inline V Lines(V cells, V& twice) {
    const V row = Broadcast<V>(bands::ROW);
    const V r0 = cells & row;
    const V r1 = cells >> 9 & row;
    const V r2 = cells >> 18;
    V lines = WhereAny(r0, row) | WhereAny(r1, Broadcast<V>(bands::ROW << 9)) |
              WhereAny(r2, Broadcast<V>(bands::ROW << 18));
    twice = (r0 & (r0 - 1)) | (r1 & (r1 - 1)) | (r2 & (r2 - 1));
    for (int k = 0; k < 9; k += 3) {
        const V mask = Broadcast<V>(bands::BOX << k);
        const V box = cells & mask;
        lines |= WhereAny(box, mask);
        twice |= box & (box - 1);
    }
    const V columns = r0 | r1 | r2;
    const V all = columns | NextBands(columns) | LastBands(columns);
    twice |= (r0 & r1) | (r0 & r2) | (r1 & r2) | (columns & NextBands(columns));
    return lines | all | all << 9 | all << 18;
}

// Places digit d in `cells`, which are open places of d: it leaves their rows,
// boxes and columns but for the cells themselves, and the cells are lost to the
// other digits. Two of the cells that see each other are left for Consistent
// below to find.
[[gnu::always_inline]] inline void Place(Board& board, int d, Vec cells) {
    Vec twice;
    const Vec lines = Lines(cells, twice);
#pragma GCC unroll 9
    for (Vec& places : board.places) {
        places &= ~cells;
    }
    board.places[d] = (board.places[d] & ~lines) | cells;
    board.open &= ~cells;
}

// The places of a digit (or of two) that are alone in their row, box or
// column. `none` gets all ones in the band lanes of a digit with a row, box or
// column without a place (lane 3 of each digit is not to be read).
template <typename V>
[[gnu::always_inline]] inline V SinglesOf(V places, V& none) {
    const V zero = Broadcast<V>(0);
    const V row = Broadcast<V>(bands::ROW);
    const V r0 = places & row;
    const V r1 = places >> 9 & row;
    const V r2 = places >> 18;
    // A comparison gives all ones in the lanes where it holds.
    none = (r0 == zero) | (r1 == zero) | (r2 == zero);
    V singles = (r0 & ((r0 & (r0 - 1)) == zero)) | (r1 & ((r1 & (r1 - 1)) == zero)) << 9 |
                (r2 & ((r2 & (r2 - 1)) == zero)) << 18;
    for (int k = 0; k < 9; k += 3) {
        const V box = places & Broadcast<V>(bands::BOX << k);
        none |= box == zero;
        singles |= box & ((box & (box - 1)) == zero);
    }
    // Columns: the nine row pieces of the three bands, counted once and twice,
    // each band's count set beside the others' by turning the lanes.
    const V columns = r0 | r1 | r2;
    const V doubled = (r0 & r1) | (r0 & r2) | (r1 & r2);
    const V next = NextBands(columns);
    const V last = LastBands(columns);
    const V once = columns | next | last;
    const V twice = doubled | NextBands(doubled) | LastBands(doubled) | (columns & next) |
                    (columns & last) | (next & last);
    none |= once != row;
    const V alone = once & ~twice;
    return singles | (places & (alone | alone << 9 | alone << 18));
}

// The places of a digit that are alone in their row, box or column. Sets
// `empty` when a row, box or column has none.
[[gnu::always_inline]] inline Vec Singles(Vec places, bool& empty) {
    Vec none;
    const Vec singles = SinglesOf(places, none);
    empty = Any(none & ALL_BANDS);
    return singles;
}

enum class Progress { None, Some, Stuck };

// The open cells with one digit left. False when an open cell has none.
[[gnu::always_inline]] inline bool FindNakedSingles(const Board& board, Vec& naked) {
    Vec counts[2];  // cells with one digit or more, two or more
    bands::CountDigits(board.places, counts);
    naked = board.open & ~counts[1];
    return !Any(board.open & ~counts[0]);
}

// The digits are taken in groups of DIGITS: each digit on its own (a Vec); or,
// where this file is compiled for AVX2, digits 0-7 two at a time (a Pair), or
// for AVX-512 four at a time (a Quad), and digit 8 on its own. A group is read
// and written whole: a vector read right after its parts were written one by
// one would wait for the writes to finish.
template <int DIGITS>
struct GroupOf {
    using Type = Vec;
};

#if defined(TESRA_SIMD_AVX2)
template <>
struct GroupOf<2> {
    using Type = Pair;
};
#endif
#if defined(TESRA_SIMD_AVX512)
template <>
struct GroupOf<4> {
    using Type = Quad;
};
#endif

// The singles of the group of digits from d on, as the board stands: the open
// places that are alone in their row, box or column (looked for only if the
// places changed since they were last looked at: else those were placed), and
// those that are the one digit left in their cell (`naked`). `none` gets all
// ones in the band lanes of a digit with a row, box or column without a place.
template <typename V>
[[gnu::always_inline]] inline V FindSingles(Board& board, int d, Vec naked, V& none) {
    const V places = Load<V>(&board.places[d]);
    V found = Spread<V>(naked);
    if (AnyOf(places ^ Load<V>(&board.seen[d]))) {
        Store(&board.seen[d], places);
        V empty;
        found |= SinglesOf(places, empty);
        none |= empty;
    }
    return found & places & Spread<V>(board.open) & Broadcast<V>(~Word{0});
}

// Places the group's `cells`, open places of its digits: they leave the rows,
// boxes and columns of the cells but for the cells themselves, and the group's
// digits lose every cell placed in this round (`taken`) but their own.
template <typename V>
[[gnu::always_inline]] inline void PlaceSingles(Board& board, int d, V cells, Vec taken) {
    V twice;
    const V places = Load<V>(&board.places[d]) & ~Spread<V>(taken) & ~Lines(cells, twice);
    Store(&board.places[d], places | cells);
}

// One round: every digit's singles, naked and hidden, found on the board as it
// stands, then all placed at once. Whatever one digit's singles make of another
// is looked at in the next round. Finding them all first lets the processor
// work on several digits at a time; placing one digit's before the next
// digit's are found makes fewer rounds, but each waits for the one before.
// Singles found for one cell by two digits, or twice by a digit in one row,
// box or column, are placed as they are: Consistent finds them. Stuck: the
// puzzle has no solution.
template <int DIGITS>
[[gnu::always_inline]] inline Progress Round(Board& board) {
    using Group = typename GroupOf<DIGITS>::Type;
    constexpr int SIZE = DigitsIn(sizeof(Group));
    constexpr int GROUPS = 9 / SIZE;
    constexpr bool LAST_ALONE = GROUPS * SIZE < 9;
    Vec naked;
    if (!FindNakedSingles(board, naked)) {
        return Progress::Stuck;
    }
    Group cells[GROUPS];
    Group none = Broadcast<Group>(0);
    Vec taken = naked;
#pragma GCC unroll 9
    for (int k = 0; k < GROUPS; ++k) {
        cells[k] = FindSingles(board, SIZE * k, naked, none);
        taken |= Fold(cells[k]);
    }
    Vec last = ZERO;
    Vec lastNone = ZERO;
    if constexpr (LAST_ALONE) {
        last = FindSingles(board, 8, naked, lastNone);
        taken |= last;
    }
    if (AnyOf(none & Broadcast<Group>(~Word{0})) || Any(lastNone & ALL_BANDS)) {
        return Progress::Stuck;
    }
    if (!Any(taken)) {
        return Progress::None;
    }
    board.open &= ~taken;
#pragma GCC unroll 9
    for (int k = 0; k < GROUPS; ++k) {
        PlaceSingles(board, SIZE * k, cells[k], taken);
    }
    if constexpr (LAST_ALONE) {
        PlaceSingles(board, 8, last, taken);
    }
    return Progress::Some;
}

// Each digit's places from its `given` cells (`board.open` set already): the
// open cells that none of them sees, and the givens. False when two givens of
// a digit see each other.
template <int DIGITS>
[[gnu::always_inline]] inline bool PlaceGivensOf(Board& board, const Vec (&given)[9]) {
    using Group = typename GroupOf<DIGITS>::Type;
    constexpr int SIZE = DigitsIn(sizeof(Group));
    const Group open = Spread<Group>(board.open);
    Group clash = Broadcast<Group>(0);
    int d = 0;
    for (; d + SIZE <= 9; d += SIZE) {
        const Group givens = Load<Group>(&given[d]);
        Group twice;
        Store(&board.places[d], (open & ~Lines(givens, twice)) | givens);
        clash |= twice;
    }
    Vec lastClash = ZERO;
    if (d < 9) {
        board.places[d] = (board.open & ~Lines(given[d], lastClash)) | given[d];
    }
    for (Vec& seen : board.seen) {
        seen = ZERO;
    }
    return !AnyOf(clash) && !Any(lastClash);
}

// Whether the digits placed agree with each other: no cell has two, and no
// digit is placed twice in a row, box or column. The rounds place their
// singles without looking (singles that clash mean the puzzle has no
// solution), and placed cells stay placed, so a clash is still there for this
// to find when the rounds end.
template <int DIGITS>
[[gnu::always_inline]] inline bool Consistent(const Board& board) {
    using Group = typename GroupOf<DIGITS>::Type;
    constexpr int SIZE = DigitsIn(sizeof(Group));
    const Vec closed = ~board.open;
    Vec counts[2];  // cells with one digit or more, two or more
    bands::CountDigits(board.places, counts);
    Vec clash = counts[1] & closed;
    int d = 0;
    for (; d + SIZE <= 9; d += SIZE) {
        Group again;
        Lines(Load<Group>(&board.places[d]) & Spread<Group>(closed), again);
        clash |= Fold(again);
    }
    if (d < 9) {
        Vec again;
        Lines(board.places[d] & closed, again);
        clash |= again;
    }
    return !Any(clash & ALL_BANDS);
}

// The rounds until no single is left (Settle), or until the cells of `cells`
// are placed (Reach).
template <int DIGITS>
[[gnu::always_inline]] inline bool SettleRounds(Board& board) {
    for (;;) {
        const Progress progress = Round<DIGITS>(board);
        if (progress != Progress::Some) {
            return progress == Progress::None && Consistent<DIGITS>(board);
        }
        if (!Any(board.open)) {
            // Finished: no round more is needed to see whether it holds. Each
            // cell has a digit; if none has two and no digit is twice in a row,
            // box or column, each digit is once in each.
            return Consistent<DIGITS>(board);
        }
    }
}

template <int DIGITS>
[[gnu::always_inline]] inline bool ReachRounds(Board& board, Vec cells) {
    for (;;) {
        const Progress progress = Round<DIGITS>(board);
        if (!Any(board.open & cells)) {
            return progress != Progress::Stuck && Consistent<DIGITS>(board);
        }
        if (progress != Progress::Some) {
            return false;
        }
    }
}

// Sets the board up from the givens of `grid` (Start, singles_board.h): the
// grid read sixteen characters at a time, for each digit the cells that hold
// it, as bit masks, and whether any character is not a digit ('0'-'9'); then
// each digit's places follow from the lines of its givens. No branch depends
// on the givens.
template <int DIGITS>
[[gnu::always_inline]] inline bool StartOf(Board& board, const DigitGrid& grid) {
    // Padded with empty cells to a whole number of chunks.
    char text[96];
    std::memcpy(text, grid.data(), 81);
    std::memset(text + 81, '0', sizeof text - 81);
    simd::Bytes chunks[6];
    std::memcpy(chunks, text, sizeof chunks);
    simd::ByteFlags stray{};
    for (const simd::Bytes& chunk : chunks) {
        stray |= (chunk < '0') | (chunk > '9');
    }
    if (simd::ByteMask(stray) != 0) {
        return false;
    }
    Vec given[9];
    Vec all = ZERO;
    for (int d = 0; d < 9; ++d) {
        const auto digit = static_cast<unsigned char>('1' + d);
        std::uint64_t cells[2] = {0, 0};  // cells 0-63, 64-95
        for (int k = 0; k < 6; ++k) {
            cells[k / 4] |= std::uint64_t{simd::ByteMask(chunks[k] == digit)} << (16 * (k % 4));
        }
        given[d] = Vec{static_cast<Word>(cells[0]) & bands::BAND, static_cast<Word>(cells[0] >> 27) & bands::BAND,
                       static_cast<Word>(cells[0] >> 54 | cells[1] << 10) & bands::BAND, 0};
        all |= given[d];
    }
    board.open = Bands(bands::BAND) & ~all;
    return PlaceGivensOf<DIGITS>(board, given);
}

}  // namespace

}  // namespace singles
