// Internal to the engine: the band layout of a digit's places, shared by the
// exact search and the bit-board singles solve.
//
// For each digit, the cells where it may still go are kept as one 27-bit word
// per band of three rows (band b holds rows 3b, 3b+1, 3b+2):
//
//     bit:  0 .. 8   row 3b,     columns 0-8
//           9 .. 17  row 3b + 1, columns 0-8
//           18 .. 26 row 3b + 2, columns 0-8
//
// so a row of the band is nine bits in a run, a box is three runs of three
// bits, and a column is bits c, 9 + c and 18 + c. Cell i of a grid is bit
// i % 27 of band i / 27. The counter's nodes hold a digit's words in an array
// indexed 9b + d (digit '1' + d, band b); the singles' boards hold each digit's
// three words in one vector.
#pragma once

#include <array>
#include <cstdint>

namespace bands {

using Word = std::uint32_t;

constexpr Word ROW = 0x1FF;                           // the nine cells of a band's first row
constexpr Word BAND = 0x7FFFFFF;                      // all 27 cells of a band
constexpr Word BOX = 0x1C0E07;                        // the band's first box; << 3k for box k
constexpr Word COLUMN_REPEAT = 1 | 1 << 9 | 1 << 18;  // times a 9-bit row: those columns in all three rows

// The columns (bit c) that have a place in the band.
constexpr Word Columns(Word word) {
    return (word | word >> 9 | word >> 18) & ROW;
}

// A row's nine bits if they hold exactly one place, else 0.
constexpr std::array<std::uint16_t, 512> MakeRowSingle() {
    std::array<std::uint16_t, 512> single{};
    for (unsigned row = 1; row < 512; ++row) {
        single[row] = static_cast<std::uint16_t>((row & (row - 1)) == 0 ? row : 0);
    }
    return single;
}

inline constexpr std::array<std::uint16_t, 512> ROW_SINGLE = MakeRowSingle();

// The places of the word that are alone in their row.
constexpr Word RowSingles(Word word) {
    return Word{ROW_SINGLE[word & ROW]} | Word{ROW_SINGLE[word >> 9 & ROW]} << 9 |
           Word{ROW_SINGLE[word >> 18 & ROW]} << 18;
}

// How many digits each cell has left, counted over the nine digits' places
// (nine words of one band, or nine vectors of three bands): levels[k] gets the
// cells with more than k. The one way the engine counts a cell's digits.
template <int K, typename W>
constexpr void CountDigits(const W* places, W (&levels)[K]) {
    for (W& level : levels) {
        level = W{};
    }
    for (int d = 0; d < 9; ++d) {
        for (int k = K - 1; k > 0; --k) {
            levels[k] |= levels[k - 1] & places[d];
        }
        levels[0] |= places[d];
    }
}

// The other cells of the band in the row, and in the box, of each bit; and the
// bits of its column in any band.
struct BitPeers {
    Word row;
    Word box;
    Word column;
};

constexpr std::array<BitPeers, 27> MakeBitPeers() {
    std::array<BitPeers, 27> peers{};
    for (int bit = 0; bit < 27; ++bit) {
        const Word self = Word{1} << bit;
        const int row = bit / 9;
        const int col = bit % 9;
        peers[bit].row = (ROW << (9 * row)) & ~self;
        peers[bit].box = (BOX << (3 * (col / 3))) & ~self;
        peers[bit].column = COLUMN_REPEAT << col;
    }
    return peers;
}

inline constexpr std::array<BitPeers, 27> BIT_PEERS = MakeBitPeers();

}  // namespace bands
