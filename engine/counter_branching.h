// Internal to the engine: the choice of the next branch in the counter's search
// (counter_node.h), in four ways: the quick choice, a cell with the fewest
// digits; the weighted one, a cell with few digits where the contradictions
// have been; a band's way, which box each row of a band takes a digit in; and
// the careful one, the cell, or a digit's places in a row, column or box, with
// the fewest ways per contradiction met in its units so far.
#pragma once

#include <array>
#include <cstdint>

#include "counter_node.h"

namespace counter {

// One way to go on from a node: digit `index % 9` in `cell` of band `index / 9`;
// or, where `cell` has the bit WAY, that digit's places in that band cut down
// to the cells of `cell` (one of the ways its three rows can take the band's
// three boxes). Eight bytes: the search keeps nine of them in each frame.
constexpr Word WAY = Word{1} << 31;

struct Choice {
    int index;
    Word cell;
};

// How often the search has run into a contradiction in each unit (bit u of a
// conflict word).
using Weights = std::array<std::uint32_t, 27>;

// Counts a contradiction against each of the units it was found in.
void Blame(Weights& weights, Word conflict);

// The quick choice: the first cell in row-major order with the fewest digits
// left (most often two). Enough for nearly every grid. Fills `choices` (at most
// nine) and returns how many; `node` is open.
int ChooseQuickly(const Node& node, Choice* choices);

// The weighted choice, for a count's quick search once it has found a solution
// or gone on for long (the same contract as ChooseQuickly): the open cell with
// two or three digits left with the fewest ways per contradiction met in its
// row, column and box so far (ways / (1 + weight), compared exactly). Where no
// open cell has two or three, the quick choice. Ties go to the first found,
// band by band, a band's cells with two digits (in row-major order) before
// those with three, so that with no contradiction met yet it is the quick
// choice. A grid with a solution must have the rest of its tree searched out:
// branching where the contradictions are refutes that rest in far fewer nodes,
// at little more cost a node than the quick choice.
int ChooseWeighted(const Node& node, const Weights& weights, Choice* choices);

// The choice of a band's way, for a count's quick search before it has found
// a solution (the same contract as ChooseQuickly): in each band, each digit's
// three rows take the band's three boxes one each, in one of six ways at most;
// in the band whose digits have the fewest such ways left (digits down to one
// way not counted), the digit with the fewest (at least two, the first of
// the band on a tie), and each of its ways. One branch settles three of the
// digit's nine (row, box) pairs at once, where a cell's branch settles one,
// and the propagation goes on from all three. Where every band's digits are
// down to one way each, and where the digit has more than two ways on a node
// with OPEN_FOR_TWO_WAYS open cells or more, the quick choice.
int ChooseBandWay(const Node& node, Choice* choices);

// The careful choice, for a search that has been going on for long (the same
// contract as ChooseQuickly): the constraint with the fewest ways left per
// contradiction met in its units (a cell's digits, or a digit's places in a row,
// box or column), so that the search goes where it keeps failing and an
// impossible part of the grid is refuted there, instead of being refuted again
// under every branch elsewhere. Ties go to the first found: cells in row-major
// order, then digits.
int ChooseCarefully(const Node& node, const Weights& weights, Choice* choices);

}  // namespace counter
