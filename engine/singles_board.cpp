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
// works on a whole digit at once. The work goes in rounds: each round finds the
// cells left with one digit, and for each digit the rows, boxes and columns
// left with one place for it (a digit whose places did not change since it was
// last looked at is passed over), and then places them all. The rounds end when
// one finds nothing. A row, box or column without a place for a digit, or an
// open cell without a digit, means the puzzle has no solution; and so do
// singles that clash (two cells of a row that must take the same digit, say),
// which are looked for once, when the rounds end.
#include <bit>
#include <cstdint>
#include <cstring>

#include "bands.h"
#include "byte_order.h"
#include "engine.h"
#include "singles_board.h"
#include "singles_forms.h"
#include "singles_steps.h"
#include "vector_forms.h"

namespace singles {

#if defined(TESRA_SIMD_SSE2) || defined(TESRA_SIMD_NEON)
// The machine's baseline form, one digit at a time: this file is compiled for
// the baseline, and simd.h has its instructions.
namespace baseline {

bool Start(Board& board, const DigitGrid& grid) {
    return StartOf<1>(board, grid);
}

bool Settle(Board& board) {
    return SettleRounds<1>(board);
}

bool Reach(Board& board, Vec cells) {
    return ReachRounds<1>(board, cells);
}

}  // namespace baseline
#endif

namespace {

// A form's entry points (singles_forms.h).
struct Form {
    bool (*start)(Board&, const DigitGrid&);
    bool (*settle)(Board&);
    bool (*reach)(Board&, Vec);
};

// The forms this build has, in the order of vector_forms.h's list.
#define TESRA_ENTRY_POINTS(space, name, runs) Form{space::Start, space::Settle, space::Reach},
constexpr Form FORMS[] = {TESRA_VECTOR_FORMS(TESRA_ENTRY_POINTS)};
#undef TESRA_ENTRY_POINTS

// The form that runs (vector_forms.h).
const Form& TheForm() {
    static const Form& form = FORMS[vector_forms::Chosen()];
    return form;
}

}  // namespace

bool Start(Board& board, const DigitGrid& grid) {
    return TheForm().start(board, grid);
}

bool Settle(Board& board) {
    return TheForm().settle(board);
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
    return TheForm().reach(board, CELLS.cell[first] | CELLS.cell[second]);
}

const char* RoundsForm() {
    return vector_forms::Name(vector_forms::Chosen());
}

bool Finished(const Board& board) {
    return !Any(board.open);
}

int FindBranch(const Board& board, int& cell, int (&digits)[9], PuzzleRandom* random) {
    Vec counts[4];  // [k]: cells with more than k digits
    bands::CountDigits(board.places, counts);
    Vec pick = board.open & counts[1] & ~counts[2];
    if (!Any(pick)) {
        pick = board.open & counts[2] & ~counts[3];
    }
    // The cells to pass over: none, or as many as a draw says.
    int skip = 0;
    if (random != nullptr && !Any(pick)) {
        // A sparse board: the cells with the fewest digits, however many.
        Vec more[9];
        bands::CountDigits(board.places, more);
        for (int k = 3; k < 8 && !Any(pick); ++k) {
            pick = board.open & more[k] & ~more[k + 1];
        }
    }
    if (random != nullptr) {
        const int cells = std::popcount(pick[0]) + std::popcount(pick[1]) + std::popcount(pick[2]);
        if (cells == 0) {
            return 0;
        }
        skip = static_cast<int>(random->Below(static_cast<std::uint64_t>(cells)));
    }
    for (int band = 0; band < 3; ++band) {
        Word left = pick[band];
        for (; left != 0 && skip > 0; --skip) {
            left &= left - 1;
        }
        if (left != 0) {
            const Word bit = left & (0u - left);
            cell = 27 * band + std::countr_zero(left);
            int k = 0;
            for (int d = 0; d < 9; ++d) {
                if ((board.places[d][band] & bit) != 0) {
                    digits[k++] = d;
                }
            }
            if (random != nullptr) {
                random->Shuffle(digits, k);
            }
            return k;
        }
    }
    return 0;
}

bool Assume(Board& board, int cell, int digit) {
    Place(board, digit, CELLS.cell[cell]);
    return Settle(board);
}

constexpr std::uint64_t BYTES = 0x0101010101010101;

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
            byte_order::StoreText8(text + 27 * band + shift, chars);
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
