// What the tests of the game share, the rules' and the window's alike: the game's
// state as one value to compare, grids as text, and the values of the random source
// that make its draws land where a test wants them.
#pragma once

#include <deque>
#include <ostream>
#include <string>

#include "game/game.h"

// An 81-character grid as a string, for readable comparisons.
std::string GridText(const DigitGrid& grid);
DigitGrid GridFromText(const char* text);
// A board text with its empty cells as '0' (the bank writes some of them as '.').
std::string BoardText(const char* puzzle);
// True when `grid` is a complete sudoku (every row, column and box holds 1-9 once)
// that keeps every digit of `givens`.
bool IsSolutionOf(const std::string& grid, const std::string& givens);

// The value of the random source that makes RandomIndex(n) return index.
unsigned RandomValueFor(int index, int n);
// A random source that answers with `values`, in order, taking each from the front;
// the test fails when it asks for more than there are.
RandomSource QueuedValues(std::deque<unsigned>& values);

// Everything the game holds, for comparisons of whole states.
struct GameState {
    std::string current;
    std::string initial;
    std::string solution;
    int selRow;
    int selCol;
    bool finished;
    int lastPuzzle;
    int humanMode;
    int hints;
    int checks;
    int elapsed;
    bool operator==(const GameState&) const = default;
};
GameState StateOf(const Game& game);
void PrintTo(const GameState& state, std::ostream* os);
void PrintTo(const Change& change, std::ostream* os);
