// Internal to the engine: a node of the exact counter's search, and what every
// part of the counter does with one. The counter (CountSolutions, SolveAndCount
// and the generator's random solution grids) is in rooms of one concern each:
//
//     counter_entry.*         the entry points and the root of a count
//     counter_node.h          the node (this file)
//     counter_propagation.*   what a node's rows, columns, boxes and cells demand
//     counter_matching.*      each unit's digits matched to its open cells
//     counter_branching.*     the choice of the next branch
//     counter_walk.h          the depth-first search on these nodes (Walk)
//     counter_schedule.*      the searches that walk so, their budgets and order
//     counter_guesses.*       guesses and dives on the singles' bit boards
//     triad_*                 the triad search, on nodes of its own, in vector forms
//     reference_count.cpp     the count in its plain form (reference.h)
//     reference_triads.cpp    the triad search's propagation in its plain form
//
// A node keeps, for each digit, the cells where that digit may still go, in the
// band layout of bands.h: one 27-bit word per band of three rows, a placed cell
// staying in its digit's word as the one place of that digit in its row, column
// and box. The nine digits' words of a band lie side by side, so that a cell
// placed is taken from all of them in a few vector steps. Each node is a copy
// of its parent on the stack (about 130 bytes); nothing is allocated.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "bands.h"
#include "engine.h"

namespace counter {

using bands::Columns;
using bands::COLUMN_REPEAT;
using bands::ROW;
using bands::Word;

// A search node: for each digit and band the places left, the cells not placed
// yet, and the work still to do. A word's index, 9b + d, is also its bit in
// `dirty` and `stale`.
struct Node {
    Word places[27];  // index 9b + d: digit '1' + d in band b
    Word open[3];     // cells without a digit yet, per band
    Word dirty;       // changed since its rows and boxes were matched
    Word stale;       // changed since its digit's stacks were matched
    Word conflict;    // after a contradiction: the units it was found in (UnitsOf*)
};

constexpr int IndexOf(int digit, int band) {
    return 9 * band + digit;
}

// A digit's three bands as bits of `dirty` or `stale`: << d for digit d.
constexpr Word DIGIT_BITS = 1 | 1 << 9 | 1 << 18;

// Units as bits of one word: rows 0-8, columns 9-17, boxes 18-26 (row-major).
constexpr Word UnitsOfBand(int band) {
    return Word{7} << (3 * band) | Word{7} << (18 + 3 * band);
}

constexpr Word UnitsOfStack(int stack) {
    return Word{7} << (9 + 3 * stack) | Word{0x49} << (18 + stack);
}

inline Word UnitsOfCell(int band, Word cell) {
    const int bit = std::countr_zero(cell);
    const int row = 3 * band + bit / 9;
    const int col = bit % 9;
    return Word{1} << row | Word{1} << (9 + col) | Word{1} << (18 + 3 * band + col / 3);
}

inline Word RowOf(Word cell) {
    return ROW << (9 * (std::countr_zero(cell) / 9));
}

// Makes `cell` the only place of word `index` in its row.
inline void Put(Node& node, int index, Word cell) {
    node.places[index] = (node.places[index] & ~RowOf(cell)) | cell;
    node.dirty |= Word{1} << index;
    node.stale |= Word{1} << index;
}

inline bool Solved(const Node& node) {
    return (node.open[0] | node.open[1] | node.open[2]) == 0;
}

inline void WriteSolution(const Node& node, DigitGrid& grid) {
    for (int index = 0; index < 27; ++index) {
        const char digit = static_cast<char>('1' + index % 9);
        const int first = 27 * (index / 9);
        for (Word places = node.places[index]; places != 0; places &= places - 1) {
            grid[first + std::countr_zero(places)] = digit;
        }
    }
}

// The number of bits set in each 9-bit pattern. (A table: the build targets
// processors that may lack a population-count instruction, where std::popcount
// is a library call.)
constexpr std::array<std::uint8_t, 512> MakeBitCounts() {
    std::array<std::uint8_t, 512> counts{};
    for (unsigned bits = 0; bits < 512; ++bits) {
        counts[bits] = static_cast<std::uint8_t>(std::popcount(bits));
    }
    return counts;
}

constexpr std::array<std::uint8_t, 512> BIT_COUNTS = MakeBitCounts();

// Which of its three boxes a row's nine bits reach: bit k for columns 3k-3k+2.
constexpr std::array<std::uint8_t, 512> MakeRowBoxes() {
    std::array<std::uint8_t, 512> boxes{};
    for (unsigned row = 0; row < 512; ++row) {
        boxes[row] = static_cast<std::uint8_t>(((row & 0x007) != 0 ? 1 : 0) | ((row & 0x038) != 0 ? 2 : 0) |
                                               ((row & 0x1C0) != 0 ? 4 : 0));
    }
    return boxes;
}

constexpr std::array<std::uint8_t, 512> ROW_BOXES = MakeRowBoxes();

// The (row, box) pairs of a band where a word has a place: bit 3r + k for row r
// of the band and box k.
constexpr unsigned RowBoxPairs(Word places) {
    return ROW_BOXES[places & ROW] | ROW_BOXES[places >> 9 & ROW] << 3 | ROW_BOXES[places >> 18] << 6;
}

// The six ways that a band's three rows can take a digit in its three boxes,
// one each: row r takes it in box WAYS[w][r].
constexpr int WAYS[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

// The (row, box) pairs of way `w`, bit 3r + k.
constexpr unsigned PairsOfWay(int w) {
    return 1u << WAYS[w][0] | 1u << (3 + WAYS[w][1]) | 1u << (6 + WAYS[w][2]);
}

// The cells of a band's word, counted.
constexpr int CellsIn(Word word) {
    return BIT_COUNTS[word & ROW] + BIT_COUNTS[word >> 9 & ROW] + BIT_COUNTS[word >> 18];
}

// The open cells of a node.
constexpr int OpenCells(const Node& node) {
    return CellsIn(node.open[0]) + CellsIn(node.open[1]) + CellsIn(node.open[2]);
}

// A box's nine cells of a band's word as nine bits, row by row.
constexpr unsigned BoxBits(Word word, int box) {
    return (word >> (3 * box) & 7) | (word >> (6 + 3 * box) & 0x38) | (word >> (12 + 3 * box) & 0x1C0);
}

// A column's nine cells of a digit's three words as nine bits (rows 0, 3, 6,
// 1, 4, 7, 2, 5, 8: the order does not matter to a matching).
constexpr unsigned ColumnBits(Word band0, Word band1, Word band2, int column) {
    const Word mask = COLUMN_REPEAT << column;
    const Word all = ((band0 & mask) | (band1 & mask) << 1 | (band2 & mask) << 2) >> column;
    return (all & 7) | (all >> 6 & 0x38) | (all >> 12 & 0x1C0);
}

// Units as bits of one word (UnitsOf*): all of them.
constexpr Word ALL_UNITS = (Word{1} << 27) - 1;

}  // namespace counter
