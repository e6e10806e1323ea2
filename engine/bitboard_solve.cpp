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
// The board: for each digit, its places in the band layout of bands.h (placed
// cells included: a placed cell is its digit's only place in its row, column
// and box), the three bands in the first three lanes of one 128-bit vector:
//
//     lane:     0        1        2        3
//             band 0   band 1   band 2   always 0
//
// so that each step works on a whole digit at once. The work goes in rounds:
// cells left with one digit take it; then, digit by digit, rows, boxes and
// columns left with one place for it take it; a digit whose places did not
// change since it was last looked at is passed over. The rounds end when one
// places nothing. A row, box or column without a place for a digit, or an open
// cell without a digit, means the puzzle has no solution.
//
// The vectors are the compiler's own vector extension (GCC and clang): plain
// SSE2 on amd64, and whatever the processor offers elsewhere.
#include <bit>
#include <cstdint>

#include "bands.h"
#include "engine.h"

namespace {

using bands::Word;
using Vec = std::uint32_t __attribute__((vector_size(16)));

constexpr Vec Bands(Word word) {
    return Vec{word, word, word, 0};
}

constexpr Vec ZERO = Bands(0);
constexpr Vec ALL_BANDS = Bands(~Word{0});  // masks lane 3 out of a comparison

bool Any(Vec v) {
    return (v[0] | v[1] | v[2]) != 0;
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

struct Board {
    Vec places[9];  // digit '1' + d: its places in each band
    Vec open;       // cells without a digit yet
    Vec seen[9];    // places[d] when its rows, boxes and columns were last looked at
};

// What digit d keeps when it is placed in each of `cells`.
Vec Keep(Vec cells) {
    Vec keep = Bands(bands::BAND);
    for (int band = 0; band < 3; ++band) {
        for (Word w = cells[band]; w != 0; w &= w - 1) {
            keep &= CELLS.keep[27 * band + std::countr_zero(w)];
        }
    }
    return keep;
}

// Places digit d in `cells`, which are open places of d. False when two of them
// see each other.
bool Place(Board& board, int d, Vec cells) {
    const Vec keep = Keep(cells);
#pragma GCC unroll 9
    for (Vec& places : board.places) {
        places &= ~cells;
    }
    board.places[d] = (board.places[d] | cells) & keep;
    board.open &= ~cells;
    return !Any(cells & ~keep);
}

// The places of a digit that are alone in their row, box or column. Sets
// `empty` when a row, box or column has none.
Vec Singles(Vec places, bool& empty) {
    constexpr Vec ROW = Bands(bands::ROW);
    const Vec r0 = places & ROW;
    const Vec r1 = places >> 9 & ROW;
    const Vec r2 = places >> 18;
    // A comparison gives all ones in the lanes where it holds.
    Vec none = (r0 == ZERO) | (r1 == ZERO) | (r2 == ZERO);
    Vec singles = (r0 & ((r0 & (r0 - 1)) == ZERO)) | (r1 & ((r1 & (r1 - 1)) == ZERO)) << 9 |
                  (r2 & ((r2 & (r2 - 1)) == ZERO)) << 18;
    for (int k = 0; k < 9; k += 3) {
        const Vec box = places & Bands(bands::BOX << k);
        none |= box == ZERO;
        singles |= box & ((box & (box - 1)) == ZERO);
    }
    // Columns: the nine row pieces of the three bands, counted once and twice.
    const Vec columns = r0 | r1 | r2;
    const Vec doubled = (r0 & r1) | (r0 & r2) | (r1 & r2);
    const Word once = columns[0] | columns[1] | columns[2];
    const Word twice = doubled[0] | doubled[1] | doubled[2] | (columns[0] & columns[1]) |
                       (columns[0] & columns[2]) | (columns[1] & columns[2]);
    empty = Any(none & ALL_BANDS) || once != bands::ROW;
    return singles | (places & Bands((once & ~twice) * bands::COLUMN_REPEAT));
}

enum class Progress { None, Some, Stuck };

// One round. Stuck: the puzzle has no solution.
Progress Round(Board& board) {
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

// Places the givens, all of a digit at once. False on a character outside
// '0'-'9' or on two givens that see each other.
bool PlaceGivens(Board& board, const DigitGrid& grid) {
    Vec given[9];
    for (Vec& cells : given) {
        cells = ZERO;
    }
    Vec all = ZERO;
    for (int i = 0; i < 81; ++i) {
        const char c = grid[i];
        if (c == '0') {
            continue;
        }
        if (c < '1' || c > '9') {
            return false;
        }
        given[c - '1'] |= CELLS.cell[i];
        all |= CELLS.cell[i];
    }
    board.open = Bands(bands::BAND) & ~all;
    for (int d = 0; d < 9; ++d) {
        const Vec keep = Keep(given[d]);
        if (Any(given[d] & ~keep)) {
            return false;
        }
        board.places[d] = (board.open & keep) | given[d];
        board.seen[d] = ZERO;
    }
    return true;
}

}  // namespace

bool SolveGrid(DigitGrid& grid) {
    Board board;
    if (!PlaceGivens(board, grid)) {
        return false;
    }
    for (;;) {
        const Progress progress = Round(board);
        if (progress == Progress::Stuck) {
            return false;
        }
        if (progress == Progress::None) {
            break;
        }
    }
    if (Any(board.open)) {
        return false;
    }
    for (int d = 0; d < 9; ++d) {
        for (int band = 0; band < 3; ++band) {
            for (Word w = board.places[d][band]; w != 0; w &= w - 1) {
                grid[27 * band + std::countr_zero(w)] = static_cast<char>('1' + d);
            }
        }
    }
    return true;
}
