// The puzzle generator: its random numbers, the top row and left column that
// keep a run's solution grids apart, and the cutting of a solution grid down to a
// minimal puzzle that the singles solver finishes.
#include <cstdint>

#include "counter_entry.h"
#include "engine.h"
#include "generator.h"
#include "rating.h"
#include "singles_board.h"

namespace {

// SplitMix64 (Steele, Lea and Flood): one step turns a counter into 64 well-mixed
// bits. Used only to spread the seed over xoshiro's four words.
std::uint64_t SplitMix64(std::uint64_t& counter) {
    counter += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = counter;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t GreatestCommonDivisor(std::uint64_t a, std::uint64_t b) {
    while (b != 0) {
        const std::uint64_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

constexpr std::uint64_t TOP_ROWS = 362'880;    // 9!: every order of the nine digits
constexpr std::uint64_t LEFT_COLUMNS = 21'600;  // 6 * 5 * 6!: see WriteTopRowAndLeftColumn
static_assert(TOP_ROWS * LEFT_COLUMNS == PuzzleGenerator::MAX_PUZZLES);

// Takes the `index`-th (0-based) of the `count` digits in `digits`, in the
// order they stand, and closes the gap.
char TakeDigit(char* digits, int count, int index) {
    const char taken = digits[index];
    for (int i = index; i + 1 < count; ++i) {
        digits[i] = digits[i + 1];
    }
    return taken;
}

// Writes the `number`-th order (0 to count! - 1, in lexicographic order) of the
// `count` digits in `digits` to `out`, one cell every `stride` cells.
void WriteOrder(std::uint64_t number, char* digits, int count, char* out, int stride) {
    std::uint64_t factorial = 1;
    for (int k = 2; k < count; ++k) {
        factorial *= static_cast<std::uint64_t>(k);
    }
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<int>(number / factorial);
        number %= factorial;
        out[i * stride] = TakeDigit(digits, count - i, index);
        if (count - 1 - i > 0) {
            factorial /= static_cast<std::uint64_t>(count - 1 - i);
        }
    }
}

// Whether the singles still finish the puzzle whose givens `givens` holds once
// the givens of `cell` and `mirror` (the same cell without symmetry) are taken
// away, knowing that they finish it with them. That is exactly when they place
// those two cells again, since from then on they have all they had with the
// givens: so a cell that the other givens make a single settles it at once
// (with a pair: the first a single without either given, then the second with
// the first back in place), and otherwise the singles run only until both are
// placed. `givens` holds the givens alone and is left without the two.
bool SinglesStillFinish(singles::Board& givens, const DigitGrid& solution, int cell, int mirror) {
    singles::TakeGiven(givens, cell, solution[cell]);
    if (mirror != cell) {
        singles::TakeGiven(givens, mirror, solution[mirror]);
    }
    if (singles::IsSingle(givens, cell, solution[cell])) {
        if (mirror == cell) {
            return true;
        }
        singles::PutGiven(givens, cell, solution[cell]);
        const bool single = singles::IsSingle(givens, mirror, solution[mirror]);
        singles::TakeGiven(givens, cell, solution[cell]);
        if (single) {
            return true;
        }
    }
    singles::Board board = givens;
    return singles::Reach(board, cell, mirror);
}

// The solution grid a puzzle is cut from: the top row and left column of
// `combination`, the rest filled by the exact search in an order drawn from
// `random`.
void FillSolution(std::uint64_t combination, PuzzleRandom& random, DigitGrid& solution) {
    solution.fill('0');
    generation::WriteTopRowAndLeftColumn(combination, solution);
    // Cannot fail: every top row and left column made so completes.
    counter::FillRandomSolution(solution, random);
}

// The cells to try taking away, in a random order: with symmetry the 41
// pairs {i, 80 - i}, i = 0-40 (40 is the centre, alone), else the 81 cells.
// Returns how many of `order` are used. The whole array is numbered: a loop
// bounded by the array's own size is one GCC 14 can see stays inside it.
int ShuffledCells(bool symmetric, PuzzleRandom& random, std::uint8_t (&order)[81]) {
    const int count = symmetric ? 41 : 81;
    for (int i = 0; i < 81; ++i) {
        order[i] = static_cast<std::uint8_t>(i);
    }
    random.Shuffle(order, count);
    return count;
}

// What a puzzle is cut from: its solution grid, the cells in the order they
// are tried, and the singles' board of the givens left.
struct CutStart {
    DigitGrid solution;
    std::uint8_t order[81];
    int count;
    singles::Board givens;
};

// A new solution grid of `combination` and an order of its cells, both from
// `random`; `puzzle` becomes the whole grid, every cell a given.
void StartCut(std::uint64_t combination, bool symmetric, PuzzleRandom& random, CutStart& cut, DigitGrid& puzzle) {
    FillSolution(combination, random, cut.solution);
    cut.count = ShuffledCells(symmetric, random, cut.order);
    puzzle = cut.solution;
    singles::Start(cut.givens, puzzle);
}

// One round of cutting: each given of `puzzle` (or pair) in `order` that is
// still there is taken away for good when stillFinishes(givens, cell, mirror)
// says the puzzle is still done without it. `givens` holds the givens of
// `puzzle` alone, and stillFinishes leaves the two out of it, as
// SinglesStillFinish does; they are put back when they stay. Returns whether
// any went.
template <typename StillFinishes>
bool CutRound(DigitGrid& puzzle, const DigitGrid& solution, const std::uint8_t* order, int count,
              bool symmetric, singles::Board& givens, StillFinishes&& stillFinishes) {
    bool cut = false;
    for (int i = 0; i < count; ++i) {
        const int cell = order[i];
        const int mirror = symmetric ? 80 - cell : cell;
        if (puzzle[cell] == '0') {
            continue;
        }
        if (stillFinishes(givens, cell, mirror)) {
            puzzle[cell] = '0';
            puzzle[mirror] = '0';
            cut = true;
        } else {
            singles::PutGiven(givens, cell, solution[cell]);
            if (mirror != cell) {
                singles::PutGiven(givens, mirror, solution[mirror]);
            }
        }
    }
    return cut;
}

}  // namespace

namespace generation {

// Every such row and column completes: the tests try all 21,600 columns under
// one row (the other rows are the same up to renaming the digits).
void WriteTopRowAndLeftColumn(std::uint64_t combination, DigitGrid& grid) {
    char digits[9] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    WriteOrder(combination % TOP_ROWS, digits, 9, &grid[0], 1);

    const std::uint64_t column = combination / TOP_ROWS;
    char outsideBox[6];
    int outside = 0;
    for (char d = '1'; d <= '9'; ++d) {
        if (d != grid[0] && d != grid[1] && d != grid[2]) {
            outsideBox[outside++] = d;
        }
    }
    const std::uint64_t pair = column % 30;
    grid[9] = TakeDigit(outsideBox, 6, static_cast<int>(pair / 5));
    grid[18] = TakeDigit(outsideBox, 5, static_cast<int>(pair % 5));
    char rest[6];
    int restCount = 0;
    for (char d = '1'; d <= '9'; ++d) {
        if (d != grid[0] && d != grid[9] && d != grid[18]) {
            rest[restCount++] = d;
        }
    }
    WriteOrder(column / 30, rest, 6, &grid[27], 9);
}

}  // namespace generation

PuzzleRandom::PuzzleRandom(std::uint64_t seed) {
    std::uint64_t counter = seed;
    for (std::uint64_t& word : m_state) {
        word = SplitMix64(counter);
    }
}

std::uint64_t PuzzleRandom::Next() {
    const std::uint64_t result = RotateLeft(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = RotateLeft(m_state[3], 45);
    return result;
}

std::uint64_t PuzzleRandom::Below(std::uint64_t bound) {
    // 2^64 mod bound: the draws below it would make the low numbers likelier.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t draw = Next();
        if (draw >= threshold) {
            return draw % bound;
        }
    }
}

PuzzleGenerator::PuzzleGenerator(std::uint64_t seed, bool symmetric, rating::Level level)
    : PuzzleGenerator(seed, symmetric) {
    m_rated = true;
    m_level = level;
}

PuzzleGenerator::PuzzleGenerator(std::uint64_t seed, bool symmetric)
    : m_seed(seed), m_symmetric(symmetric), m_step(0), m_start(0), m_next(0) {
    PuzzleRandom random(seed);
    do {
        m_step = random.Below(MAX_PUZZLES);
    } while (GreatestCommonDivisor(m_step, MAX_PUZZLES) != 1);
    m_start = random.Below(MAX_PUZZLES);
}

void PuzzleGenerator::Next(DigitGrid& puzzle) {
    Make(m_next++, puzzle);
}

void PuzzleGenerator::Make(std::uint64_t index, DigitGrid& puzzle) const {
    // (start + index * step) mod MAX_PUZZLES, the product taken in two halves so
    // that nothing overflows: both factors are below 2^33.
    const std::uint64_t low = index % MAX_PUZZLES & 0xFFFF;
    const std::uint64_t high = index % MAX_PUZZLES >> 16;
    const std::uint64_t combination =
        (m_start + (high * m_step % MAX_PUZZLES << 16) % MAX_PUZZLES + low * m_step % MAX_PUZZLES) %
        MAX_PUZZLES;
    // The puzzle's own random numbers: the seed, spread, plus the index.
    std::uint64_t counter = m_seed;
    PuzzleRandom random(SplitMix64(counter) + index);

    if (m_rated) {
        MakeRated(combination, random, puzzle);
        return;
    }
    CutStart cut;
    StartCut(combination, m_symmetric, random, cut, puzzle);
    CutRound(puzzle, cut.solution, cut.order, cut.count, m_symmetric, cut.givens,
             [&cut](singles::Board& board, int cell, int mirror) {
                 return SinglesStillFinish(board, cut.solution, cell, mirror);
             });
}

// A rated puzzle: cut until every given is needed by the techniques up to the
// level, rated, and made again from a new solution grid until its rating is
// the level.
void PuzzleGenerator::MakeRated(std::uint64_t combination, PuzzleRandom& random, DigitGrid& puzzle) const {
    for (;;) {
        CutStart cut;
        StartCut(combination, m_symmetric, random, cut, puzzle);
        const auto stillFinishes = [&](singles::Board& board, int cell, int mirror) {
            if (SinglesStillFinish(board, cut.solution, cell, mirror)) {
                return true;
            }
            if (m_level == rating::Level::Easy) {
                return false;  // the singles are all that easy has
            }
            DigitGrid without = puzzle;
            without[cell] = '0';
            without[mirror] = '0';
            return rating::FinishesWithin(without, m_level);
        };
        // A given that was needed may not stay so once others have gone:
        // harder techniques than singles do not only gain from more givens.
        while (CutRound(puzzle, cut.solution, cut.order, cut.count, m_symmetric, cut.givens, stillFinishes)) {
        }
        rating::Rating rated;
        if (rating::Rate(puzzle, rated) && rated.finished && rated.level == m_level) {
            return;
        }
    }
}
