// Internal to the engine: the rating solver's techniques, a function for each
// deduction. Each looks at the board for its pattern in a fixed order (units,
// digits and cells ascending; hidden singles in boxes first) and, at the first
// one that places a digit or removes a candidate (the chains: the shortest, the
// first of those), writes what it does and what it rests on into `step` (a
// fresh Step) and returns true; it returns false, `step` untouched, when the
// board has none. None changes the board: rating.cpp applies the step.
//
// Where each lives: rating_singles.cpp, rating_intersections.cpp,
// rating_subsets.cpp, rating_fish.cpp, rating_patterns.cpp (single-digit
// patterns and colours), rating_wings.cpp, rating_chains.cpp,
// rating_forcing.cpp.
#pragma once

#include "rating.h"
#include "rating_board.h"

namespace rating {

// The last open cell of a unit takes the digit the unit lacks.
bool FindFullHouse(const Board& board, Memo& memo, Step& step);
// A cell with one candidate left takes it.
bool FindNakedSingle(const Board& board, Memo& memo, Step& step);
// A digit with one place left in a unit (boxes first, then rows, columns)
// goes there.
bool FindHiddenSingle(const Board& board, Memo& memo, Step& step);

// Two or three cells where a box and a line cross hold just as many digits
// between them: those digits go nowhere else in the box or the line.
bool FindLockedPair(const Board& board, Memo& memo, Step& step);
bool FindLockedTriple(const Board& board, Memo& memo, Step& step);
// A digit whose places in a box all lie in one line goes nowhere else in that
// line (pointing); whose places in a line all lie in one box, nowhere else in
// that box (claiming).
bool FindPointing(const Board& board, Memo& memo, Step& step);
bool FindClaiming(const Board& board, Memo& memo, Step& step);

// N cells of a unit that hold N digits between them: those digits go nowhere
// else in the unit (naked). N digits of a unit that have N cells between
// them: those cells hold no other digit (hidden).
bool FindNakedPair(const Board& board, Memo& memo, Step& step);
bool FindNakedTriple(const Board& board, Memo& memo, Step& step);
bool FindNakedQuad(const Board& board, Memo& memo, Step& step);
bool FindHiddenPair(const Board& board, Memo& memo, Step& step);
bool FindHiddenTriple(const Board& board, Memo& memo, Step& step);
bool FindHiddenQuad(const Board& board, Memo& memo, Step& step);

// N rows in which a digit's places lie in N columns between them (or the
// other way round): the digit goes nowhere else in those columns.
bool FindXWing(const Board& board, Memo& memo, Step& step);
bool FindSwordfish(const Board& board, Memo& memo, Step& step);
bool FindJellyfish(const Board& board, Memo& memo, Step& step);

// Two strong links of one digit (a unit where it has just two places) whose
// ends see each other: one of the two far ends holds it, so a cell that sees
// both does not. Skyscraper: the links in parallel lines; 2-string kite: one
// in a row, one in a column, their near ends in one box; turbot fish: the
// others.
bool FindSkyscraper(const Board& board, Memo& memo, Step& step);
bool FindTwoStringKite(const Board& board, Memo& memo, Step& step);
bool FindTurbotFish(const Board& board, Memo& memo, Step& step);

// Two cells with the same two candidates x, y, their y's joined by a strong
// link of y: one of the cells is x, so a cell that sees both holds no x.
bool FindWWing(const Board& board, Memo& memo, Step& step);
// A pivot x,y seeing pincers x,z and y,z: a cell that sees both pincers holds
// no z. XYZ-wing: the pivot x,y,z also holds z, and the cell must see it too.
bool FindXYWing(const Board& board, Memo& memo, Step& step);
bool FindXYZWing(const Board& board, Memo& memo, Step& step);

// The strong links of one digit coloured in two colours, alternating: one
// colour is the truth. A cell that sees both colours holds no such digit
// (trap); a colour two of whose cells see each other is false (wrap).
bool FindSimpleColours(const Board& board, Memo& memo, Step& step);

// Alternating chains, the shortest first: strong and weak links in turn from a
// candidate A that is false to one Z that is then true, so that one of A and Z
// is true and any candidate that sees both is false (and a chain from A back to
// A makes A true). X-chain: one digit, its strong links in units; XY-chain:
// cells of two candidates, their digits as links, from z to z; nice loop: any
// links.
bool FindXChain(const Board& board, Memo& memo, Step& step);
bool FindXYChain(const Board& board, Memo& memo, Step& step);
bool FindNiceLoop(const Board& board, Memo& memo, Step& step);

// Forcing chains: from a candidate taken as true, the strong and weak links
// lead to a candidate true and false at once (the premise is false), or every
// candidate of a cell, or every place of a digit in a unit, leads to the same
// placement or removal. Forcing nets: the same, the consequences followed
// with the singles on the board as it becomes.
bool FindForcingChain(const Board& board, Memo& memo, Step& step);
bool FindForcingNet(const Board& board, Memo& memo, Step& step);

}  // namespace rating
