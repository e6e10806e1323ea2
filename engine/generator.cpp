// The puzzle generator: its random numbers, the top row and left column that
// keep a run's solution grids apart, and the cutting of a solution grid down to a
// minimal puzzle that the singles solver finishes.
#include <cstdint>

#include "engine.h"
#include "generator.h"
#include "search.h"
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

    DigitGrid solution;
    solution.fill('0');
    generation::WriteTopRowAndLeftColumn(combination, solution);
    // Cannot fail: every top row and left column made above completes.
    search::FillRandomSolution(solution, random);

    // The cells to try taking away, in a random order: with symmetry the 41
    // pairs {i, 80 - i}, i = 0-40 (40 is the centre, alone), else the 81 cells.
    // The whole array is numbered (only the first `count` entries are used): a
    // loop bounded by the array's own size is one GCC 14 can see stays inside it.
    std::uint8_t order[81];
    const int count = m_symmetric ? 41 : 81;
    for (int i = 0; i < 81; ++i) {
        order[i] = static_cast<std::uint8_t>(i);
    }
    for (int i = count - 1; i > 0; --i) {
        const auto j = static_cast<int>(random.Below(static_cast<std::uint64_t>(i) + 1));
        const std::uint8_t swap = order[i];
        order[i] = order[j];
        order[j] = swap;
    }

    puzzle = solution;
    singles::Board givens;
    singles::Start(givens, puzzle);
    for (int i = 0; i < count; ++i) {
        const int cell = order[i];
        const int mirror = m_symmetric ? 80 - cell : cell;
        if (SinglesStillFinish(givens, solution, cell, mirror)) {
            puzzle[cell] = '0';
            puzzle[mirror] = '0';
        } else {
            singles::PutGiven(givens, cell, solution[cell]);
            if (mirror != cell) {
                singles::PutGiven(givens, mirror, solution[mirror]);
            }
        }
    }
}
