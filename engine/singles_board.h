// Internal to the engine: the singles on bit boards, as a board that the exact
// search can go on from. engine/singles_board.cpp has the method.
#pragma once

#include <cstdint>

#include "bands.h"
#include "engine.h"

namespace singles {

// A digit's places in the band layout of bands.h, the three bands in the first
// three lanes of one 128-bit vector, lane 3 always 0:
//
//     lane:     0        1        2        3
//             band 0   band 1   band 2   always 0
//
// The vectors are the compiler's own vector extension (GCC and clang): plain
// SSE2 on amd64, and whatever the processor offers elsewhere.
using Vec = bands::Word __attribute__((vector_size(16)));

struct Board {
    Vec places[9];  // digit '1' + d: its places in each band, placed cells included
    Vec open;       // cells without a digit yet
    Vec seen[9];    // places[d] when its rows, boxes and columns were last looked at
};

// Sets the board up from the givens of `grid`. False on a character outside
// '0'-'9' or on two givens that see each other.
bool Start(Board& board, const DigitGrid& grid);

// Places every naked and hidden single, and those they lead to. False when the
// puzzle turns out to have no solution.
bool Settle(Board& board);

// For a board that holds givens alone (from Start, no singles placed yet):
// takes the given `digit` in `cell` away, so that every digit that no given sees
// there may go there again; and puts a given back.
void TakeGiven(Board& board, int cell, char digit);
void PutGiven(Board& board, int cell, char digit);

// Whether `cell` is open and, as the board stands, must take `digit`: its one
// digit left, or the digit's one place in its row, column or box.
bool IsSingle(const Board& board, int cell, char digit);

// Places singles, as Settle, until cells `first` and `second` (they may be the
// same) have their digits: true then, false if the singles stop short of them.
bool Reach(Board& board, int first, int second);

// Every cell has its digit.
bool Finished(const Board& board);

// An open cell with two digits left, or if there is none, with three: the
// number of its digits, the cell and the digits (d for '1' + d). The first such
// cell in row-major order, its digits ascending, or 0 when no open cell has two
// or three. With `random`, a cell with the fewest digits, however many, and an
// order of its digits, drawn from it.
int FindBranch(const Board& board, int& cell, int (&digits)[9], PuzzleRandom* random = nullptr);

// Places digit '1' + `digit` in the open `cell`, one of its places, and then
// every single that follows (Settle). False when the puzzle turns out to have
// no solution.
bool Assume(Board& board, int cell, int digit);

// The form of the rounds that runs on this processor (vector_forms.h chooses
// it): "avx512", "avx2", the baseline's ("sse2" on amd64, "neon" on arm64) or
// "portable". TESRA_SIMD naming a narrower form in the environment caps it.
const char* RoundsForm();

// Writes the placed digits into `grid`.
void Write(const Board& board, DigitGrid& grid);

}  // namespace singles
