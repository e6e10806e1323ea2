// SolveGrid for a caller that wants only the result: the same naked and hidden
// singles as the pass-by-pass solver, on bit boards, in whatever order is
// quickest.
//
// Why the order does not matter here. For a puzzle with a solution, every single
// is a forced deduction, so every digit placed agrees with that solution, and a
// single found stays a single whatever else is placed first: the singles reach
// the same cells in any order, and the pass-by-pass solver, which stops only
// when a pass finds none, reaches exactly those. The grid it then writes out is
// the solution. For a puzzle without a solution both fail: a grid the singles
// fill is a solution. So the result and the grid are those of SolveGrid with a
// work grid, and the tests hold the two to it on every puzzle they have.
//
// The board (singles_board.h): for each digit, its places in the band layout of
// bands.h (placed cells included: a placed cell is its digit's only place in
// its row, column and box), the three bands in one vector, so that each step
// works on a whole digit at once. The work goes in rounds:
// cells left with one digit take it; then, digit by digit, rows, boxes and
// columns left with one place for it take it; a digit whose places did not
// change since it was last looked at is passed over. The rounds end when one
// places nothing. A row, box or column without a place for a digit, or an open
// cell without a digit, means the puzzle has no solution.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bands.h"
#include "engine.h"
#include "singles_board.h"

namespace singles {
namespace {

using bands::Word;

constexpr Vec Bands(Word word) {
    return Vec{word, word, word, 0};
}

constexpr Vec ZERO = Bands(0);
constexpr Vec ALL_BANDS = Bands(~Word{0});  // masks lane 3 out of a comparison

// Whether any of the three bands has a bit set (lane 3 must be 0).
[[gnu::always_inline]] inline bool Any(Vec v) {
#if defined(__SSE2__)
    // One comparison and one mask instead of three lane moves.
    const __m128i bits = reinterpret_cast<__m128i>(v);
    return _mm_movemask_epi8(_mm_cmpeq_epi32(bits, _mm_setzero_si128())) != 0xFFFF;
#else
    return (v[0] | v[1] | v[2]) != 0;
#endif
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
        const bands::Peers& peers = bands::PEERS[i % 27];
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

// What digit d keeps when it is placed in each of `cells`.
// Turns the three band lanes: lane b takes what lane b + 1 (or b + 2) held.
[[gnu::always_inline]] inline Vec Next(Vec v) {
    return __builtin_shufflevector(v, v, 1, 2, 0, 3);
}

[[gnu::always_inline]] inline Vec Last(Vec v) {
    return __builtin_shufflevector(v, v, 2, 0, 1, 3);
}

// A comparison gives all ones in the lanes where it holds: these keep `mask`
// where `v` has any bit.
[[gnu::always_inline]] inline Vec WhereAny(Vec v, Vec mask) {
    return mask & ~(v == ZERO);
}

constexpr Vec ROWS[3] = {Bands(bands::ROW), Bands(bands::ROW << 9), Bands(bands::ROW << 18)};
constexpr Vec BOXES[3] = {Bands(bands::BOX), Bands(bands::BOX << 3), Bands(bands::BOX << 6)};

// The rows, boxes and columns that `cells` (cells of one digit) lie in; in
// `twice`, bits where two of the cells share one of them. No branch on the
// cells, so that none costs a misprediction either.
[[gnu::always_inline]] inline Vec Lines(Vec cells, Vec& twice) {
    const Vec r0 = cells & ROWS[0];
    const Vec r1 = cells >> 9 & ROWS[0];
    const Vec r2 = cells >> 18;
    Vec lines = WhereAny(r0, ROWS[0]) | WhereAny(r1, ROWS[1]) | WhereAny(r2, ROWS[2]);
    twice = (r0 & (r0 - 1)) | (r1 & (r1 - 1)) | (r2 & (r2 - 1));
    for (const Vec& mask : BOXES) {
        const Vec box = cells & mask;
        lines |= WhereAny(box, mask);
        twice |= box & (box - 1);
    }
    const Vec columns = r0 | r1 | r2;
    const Vec all = columns | Next(columns) | Last(columns);
    twice |= (r0 & r1) | (r0 & r2) | (r1 & r2) | (columns & Next(columns));
    return lines | all | all << 9 | all << 18;
}

// Places digit d in `cells`, which are open places of d: it leaves their rows,
// boxes and columns but for the cells themselves, and the cells are lost to the
// other digits. False when two of the cells see each other.
[[gnu::always_inline]] inline bool Place(Board& board, int d, Vec cells) {
    Vec twice;
    const Vec lines = Lines(cells, twice);
#pragma GCC unroll 9
    for (Vec& places : board.places) {
        places &= ~cells;
    }
    board.places[d] = (board.places[d] & ~lines) | cells;
    board.open &= ~cells;
    return !Any(twice);
}

// The places of a digit that are alone in their row, box or column. Sets
// `empty` when a row, box or column has none.
[[gnu::always_inline]] inline Vec Singles(Vec places, bool& empty) {
    constexpr Vec ROW = Bands(bands::ROW);
    const Vec r0 = places & ROW;
    const Vec r1 = places >> 9 & ROW;
    const Vec r2 = places >> 18;
    // A comparison gives all ones in the lanes where it holds.
    Vec none = (r0 == ZERO) | (r1 == ZERO) | (r2 == ZERO);
    Vec singles = (r0 & ((r0 & (r0 - 1)) == ZERO)) | (r1 & ((r1 & (r1 - 1)) == ZERO)) << 9 |
                  (r2 & ((r2 & (r2 - 1)) == ZERO)) << 18;
    for (const Vec& mask : BOXES) {
        const Vec box = places & mask;
        none |= box == ZERO;
        singles |= box & ((box & (box - 1)) == ZERO);
    }
    // Columns: the nine row pieces of the three bands, counted once and twice,
    // each band's count set beside the others' by turning the lanes.
    const Vec columns = r0 | r1 | r2;
    const Vec doubled = (r0 & r1) | (r0 & r2) | (r1 & r2);
    const Vec next = Next(columns);
    const Vec last = Last(columns);
    const Vec once = columns | next | last;
    const Vec twice = doubled | Next(doubled) | Last(doubled) | (columns & next) | (columns & last) |
                      (next & last);
    none |= once != ROW;
    empty = Any(none & ALL_BANDS);
    const Vec alone = once & ~twice;
    return singles | (places & (alone | alone << 9 | alone << 18));
}

enum class Progress { None, Some, Stuck };

// One round. Stuck: the puzzle has no solution.
[[gnu::always_inline]] inline Progress Round(Board& board) {
    Progress progress = Progress::None;
    Vec once = ZERO;
    Vec twice = ZERO;
    for (const Vec& places : board.places) {
        twice |= once & places;
        once |= places;
    }
    if (Any(board.open & ~once)) {
        return Progress::Stuck;
    }
    const Vec naked = board.open & ~twice;
    if (Any(naked)) {
        for (int d = 0; d < 9; ++d) {
            const Vec cells = naked & board.places[d] & board.open;
            if (Any(cells)) {
                if (!Place(board, d, cells)) {
                    return Progress::Stuck;
                }
                progress = Progress::Some;
            }
        }
    }
    for (int d = 0; d < 9; ++d) {
        const Vec places = board.places[d];
        if (!Any(places ^ board.seen[d])) {
            continue;  // as it was: its singles are placed
        }
        board.seen[d] = places;
        bool empty = false;
        const Vec cells = Singles(places, empty) & board.open;
        if (empty) {
            return Progress::Stuck;
        }
        if (Any(cells)) {
            if (!Place(board, d, cells)) {
                return Progress::Stuck;
            }
            progress = Progress::Some;
        }
    }
    return progress;
}

// The rounds, compiled twice: for the amd64 baseline (SSE2) and for processors
// with AVX2, whose three-operand instructions save most of the register copies
// that SSE2 needs (the same steps on the same 128-bit vectors, so the same
// results). Which one runs is decided once, at the first call (UseAvx2).
[[gnu::always_inline]] inline bool SettleRounds(Board& board) {
    for (;;) {
        const Progress progress = Round(board);
        if (progress != Progress::Some) {
            return progress == Progress::None;
        }
    }
}

[[gnu::always_inline]] inline bool ReachRounds(Board& board, Vec cells) {
    for (;;) {
        const Progress progress = Round(board);
        if (!Any(board.open & cells)) {
            return progress != Progress::Stuck;
        }
        if (progress != Progress::Some) {
            return false;
        }
    }
}

bool SettleBaseline(Board& board) {
    return SettleRounds(board);
}

bool ReachBaseline(Board& board, Vec cells) {
    return ReachRounds(board, cells);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] bool SettleAvx2(Board& board) {
    return SettleRounds(board);
}

[[gnu::target("avx2")]] bool ReachAvx2(Board& board, Vec cells) {
    return ReachRounds(board, cells);
}
#endif

// Whether the AVX2 form runs: the processor has it, and TESRA_SIMD does not
// ask for the baseline ("TESRA_SIMD=sse2", so that tests can run both).
bool UseAvx2() {
#if defined(__x86_64__)
    static const bool use = [] {
        const char* choice = std::getenv("TESRA_SIMD");
        return __builtin_cpu_supports("avx2") && (choice == nullptr || std::strcmp(choice, "sse2") != 0);
    }();
    return use;
#else
    return false;
#endif
}

}  // namespace

// The grid read eight characters at a time: which are givens, and whether any
// is not a digit ('0'-'9'), without a branch per cell.
constexpr std::uint64_t BYTES = 0x0101010101010101;
constexpr std::uint64_t HIGH = 0x80 * BYTES;

// Bit 7 of each byte of the result: that byte of `chunk` is at least `low`
// (below 0x80 both).
constexpr std::uint64_t AtLeast(std::uint64_t chunk, unsigned char low) {
    return ((chunk | HIGH) - low * BYTES) & HIGH;
}

// Bit 7 of each byte: that byte is at most `high` (below 0x80), or is 0x80 or more.
constexpr std::uint64_t AtMost(std::uint64_t chunk, unsigned char high) {
    return ((0x80 + high) * BYTES - (chunk & ~HIGH)) & HIGH;
}

bool Start(Board& board, const DigitGrid& grid) {
    // Padded with empty cells to a whole number of chunks.
    char text[88];
    std::memcpy(text, grid.data(), 81);
    std::memset(text + 81, '0', 7);
    Vec given[9];
    Vec keep[9];
    for (int d = 0; d < 9; ++d) {
        given[d] = ZERO;
        keep[d] = Bands(bands::BAND);
    }
    Vec all = ZERO;
    std::uint64_t stray = 0;
    for (int first = 0; first < 81; first += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, text + first, 8);
        const std::uint64_t digits = AtLeast(chunk, '0') & AtMost(chunk, '9') & ~chunk;
        stray |= ~digits & HIGH;
        for (std::uint64_t givens = AtLeast(chunk, '1') & digits; givens != 0; givens &= givens - 1) {
            const int at = std::countr_zero(givens) / 8;
            const int i = first + at;
            const int d = text[i] - '1';
            given[d] |= CELLS.cell[i];
            keep[d] &= CELLS.keep[i];
            all |= CELLS.cell[i];
        }
    }
    if (stray != 0) {
        return false;
    }
    board.open = Bands(bands::BAND) & ~all;
    for (int d = 0; d < 9; ++d) {
        if (Any(given[d] & ~keep[d])) {
            return false;  // two givens of the digit see each other
        }
        board.places[d] = (board.open & keep[d]) | given[d];
        board.seen[d] = ZERO;
    }
    return true;
}

bool Settle(Board& board) {
#if defined(__x86_64__)
    if (UseAvx2()) {
        return SettleAvx2(board);
    }
#endif
    return SettleBaseline(board);
}

void TakeGiven(Board& board, int cell, char digit) {
    const Vec self = CELLS.cell[cell];
    const Vec peers = ~CELLS.keep[cell];
    board.open |= self;
    const int own = digit - '1';
    for (int d = 0; d < 9; ++d) {
        // Another digit may go there again unless one of its givens sees it
        // (without a branch: which digits do is hard to foresee).
        const Vec givens = board.places[d] & ~board.open;
        board.places[d] |= self & Bands(Any(givens & peers) ? 0 : ~Word{0});
    }
    // The cell's own digit: its places follow from its other givens.
    const Vec givens = board.places[own] & ~board.open;
    Vec twice;
    board.places[own] = (board.open & ~Lines(givens, twice)) | givens;
}

void PutGiven(Board& board, int cell, char digit) {
    Place(board, digit - '1', CELLS.cell[cell]);
}

bool IsSingle(const Board& board, int cell, char digit) {
    const Vec self = CELLS.cell[cell];
    const int d = digit - '1';
    // Its one digit left: no other digit has it.
    Vec others = ZERO;
    for (int other = 0; other < 9; ++other) {
        others |= board.places[other] & Bands(other == d ? 0 : ~Word{0});
    }
    bool empty = false;
    const Vec single = Singles(board.places[d], empty) | (board.places[d] & ~others);
    return Any(board.open & single & self);
}

bool Reach(Board& board, int first, int second) {
    const Vec cells = CELLS.cell[first] | CELLS.cell[second];
#if defined(__x86_64__)
    if (UseAvx2()) {
        return ReachAvx2(board, cells);
    }
#endif
    return ReachBaseline(board, cells);
}

const char* RoundsForm() {
    return UseAvx2() ? "avx2" : "sse2";
}

bool Finished(const Board& board) {
    return !Any(board.open);
}

// Bit i of `bits` (i = 0-7) as byte i of the result, 0 or 1.
constexpr std::uint64_t SpreadToBytes(std::uint64_t bits) {
    const std::uint64_t picked = (bits * BYTES) & 0x8040201008040201;
    return ((picked + 0x7F * BYTES) >> 7) & BYTES;
}

void Write(const Board& board, DigitGrid& grid) {
    // Each cell's digit as four bit planes (plane k: the digits whose value has
    // bit k, '1' + d having the value d + 1), then eight cells at a time into
    // characters.
    const Vec* p = board.places;
    const Vec planes[4] = {p[0] | p[2] | p[4] | p[6] | p[8], p[1] | p[2] | p[5] | p[6],
                           p[3] | p[4] | p[5] | p[6], p[7] | p[8]};
    Word words[4][4];
    std::memcpy(words, planes, sizeof words);
    // Room for the last chunk of the last band, which runs past cell 80.
    char text[27 * 3 + 5];
    for (int band = 0; band < 3; ++band) {
        for (int shift = 0; shift < 27; shift += 8) {
            std::uint64_t chars = '0' * BYTES;
            for (int k = 0; k < 4; ++k) {
                chars += SpreadToBytes(words[k][band] >> shift & 0xFF) << k;
            }
            // A band's last chunk spills into the next band's first cells,
            // which that band then writes over.
            std::memcpy(text + 27 * band + shift, &chars, 8);
        }
    }
    std::memcpy(grid.data(), text, 81);
}

}  // namespace singles

bool SolveGrid(DigitGrid& grid) {
    singles::Board board;
    if (!singles::Start(board, grid) || !singles::Settle(board) || !singles::Finished(board)) {
        return false;
    }
    singles::Write(board, grid);
    return true;
}
