// Guesses and dives on the singles' bit boards, and the second solution one
// swap away from the first (counter_guesses.h).
#include "counter_guesses.h"

#include <cstdint>

namespace counter {
namespace {

// One run of guesses, depth first from a board.
struct Descent {
    int limit;
    int budget;
    PuzzleRandom* random;  // null: the first cell, its digits ascending
    DiveFinds* finds;      // null: solutions are counted; else kept there
    int found = 0;
};

void Found(const singles::Board& board, Descent& descent) {
    if (descent.finds == nullptr) {
        ++descent.found;
        return;
    }
    DiveFinds& finds = *descent.finds;
    DigitGrid solution;
    singles::Write(board, solution);
    if (finds.found == 0) {
        finds.first = solution;
        finds.found = OtherSolution(finds.givens, solution) ? 2 : 1;
    } else if (solution != finds.first) {
        finds.found = 2;
    }
    descent.found = finds.found;
}

// True when every guess under `board` has been tried or the limit is reached;
// false when the budget ran out, or a board had no cell to guess in.
bool Descend(const singles::Board& board, Descent& descent) {
    int cell = 0;
    int digits[9] = {};
    const int count = singles::FindBranch(board, cell, digits, descent.random);
    if (count == 0) {
        return false;
    }
    for (int k = 0; k < count; ++k) {
        if (--descent.budget < 0) {
            return false;
        }
        singles::Board child = board;
        if (!singles::Assume(child, cell, digits[k])) {
            continue;
        }
        if (singles::Finished(child)) {
            Found(child, descent);
        } else if (!Descend(child, descent)) {
            return false;
        }
        if (descent.found >= descent.limit) {
            return true;
        }
    }
    return true;
}

}  // namespace

bool Guess(const singles::Board& board, int limit, int& found, int& budget) {
    Descent descent{limit, budget, nullptr, nullptr, found};
    const bool done = Descend(board, descent);
    found = descent.found;
    budget = descent.budget;
    return done;
}

void Dive(const singles::Board& board, int guesses, PuzzleRandom& random, DiveFinds& finds) {
    Descent descent{2, guesses, &random, &finds, finds.found};
    Descend(board, descent);
}

bool OtherSolution(const DigitGrid& givens, const DigitGrid& solution) {
    // Where each digit is in each row, column and box of the solution.
    std::int8_t atRow[9][9];     // [digit][row]: its column
    std::int8_t atColumn[9][9];  // [digit][column]: its row
    std::int8_t atBox[9][9];     // [digit][box]: its cell
    for (int cell = 0; cell < 81; ++cell) {
        const int d = solution[cell] - '1';
        const int row = cell / 9;
        const int col = cell % 9;
        atRow[d][row] = static_cast<std::int8_t>(col);
        atColumn[d][col] = static_cast<std::int8_t>(row);
        atBox[d][3 * (row / 3) + col / 3] = static_cast<std::int8_t>(cell);
    }
    for (int a = 0; a < 9; ++a) {
        for (int b = a + 1; b < 9; ++b) {
            // The cells of a and b (a's in row r: r, b's in row r: 9 + r), joined
            // where one of a swap would need the other: the a and the b of a row,
            // of a column and of a box. A part without a given can be swapped.
            int parent[18];
            for (int i = 0; i < 18; ++i) {
                parent[i] = i;
            }
            const auto root = [&parent](int i) {
                while (parent[i] != i) {
                    i = parent[i] = parent[parent[i]];
                }
                return i;
            };
            const auto join = [&](int i, int j) { parent[root(i)] = root(j); };
            for (int unit = 0; unit < 9; ++unit) {
                join(unit, 9 + unit);
                join(atColumn[a][unit], 9 + atColumn[b][unit]);
                join(atBox[a][unit] / 9, 9 + atBox[b][unit] / 9);
            }
            bool fixed[18] = {};
            for (int r = 0; r < 9; ++r) {
                fixed[root(r)] |= givens[9 * r + atRow[a][r]] != '0';
                fixed[root(9 + r)] |= givens[9 * r + atRow[b][r]] != '0';
            }
            for (int i = 0; i < 18; ++i) {
                if (root(i) == i && !fixed[i]) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace counter
