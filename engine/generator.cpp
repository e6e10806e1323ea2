// The puzzle generator: its random numbers, the top row and left column that
// keep a run's solution grids apart, and the cutting of a solution grid down to a
// minimal puzzle that the singles solver finishes.
#include <cstdint>

#include "engine.h"
#include "generator.h"
#include "search.h"
#include "units.h"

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

bool SinglesFinish(const DigitGrid& puzzle) {
    DigitGrid grid = puzzle;
    return SolveGrid(grid);
}

// True if the given digits of `puzzle` alone make the empty cell `cell` a single
// for `digit`: a naked one (its row, column and box hold the eight other digits)
// or a hidden one (every other empty cell of one of its units sees the digit in
// its own row, column or box). The singles solver then settles that cell before
// anything else, so taking its given away cannot stop a solve that finished with
// it. A cheap sufficient test: when it says no, SolveGrid has to decide.
bool ForcedBySingle(const DigitGrid& puzzle, int cell, char digit) {
    std::array<unsigned, units::UNIT_COUNT> held{};
    for (int i = 0; i < 81; ++i) {
        if (puzzle[i] != '0') {
            const unsigned bit = 1u << (puzzle[i] - '1');
            for (const std::uint8_t unit : units::CELL_UNITS[i]) {
                held[unit] |= bit;
            }
        }
    }
    const auto sees = [&held](int i) {
        const units::UnitTriple& u = units::CELL_UNITS[i];
        return held[u[0]] | held[u[1]] | held[u[2]];
    };
    const unsigned bit = 1u << (digit - '1');
    if ((sees(cell) | bit) == 0x1FF) {
        return true;
    }
    for (const std::uint8_t unit : units::CELL_UNITS[cell]) {
        bool only = true;
        for (const std::uint8_t other : units::UNITS[unit]) {
            if (other != cell && puzzle[other] == '0' && (sees(other) & bit) == 0) {
                only = false;
                break;
            }
        }
        if (only) {
            return true;
        }
    }
    return false;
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
    : m_random(seed), m_symmetric(symmetric), m_step(0), m_position(0) {
    do {
        m_step = m_random.Below(MAX_PUZZLES);
    } while (GreatestCommonDivisor(m_step, MAX_PUZZLES) != 1);
    m_position = m_random.Below(MAX_PUZZLES);
}

void PuzzleGenerator::Next(DigitGrid& puzzle) {
    DigitGrid solution;
    solution.fill('0');
    generation::WriteTopRowAndLeftColumn(m_position, solution);
    m_position += m_step;  // both below MAX_PUZZLES, so one subtraction wraps it
    if (m_position >= MAX_PUZZLES) {
        m_position -= MAX_PUZZLES;
    }
    // Cannot fail: every top row and left column made above completes.
    search::FillRandomSolution(solution, m_random);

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
        const auto j = static_cast<int>(m_random.Below(static_cast<std::uint64_t>(i) + 1));
        const std::uint8_t swap = order[i];
        order[i] = order[j];
        order[j] = swap;
    }

    puzzle = solution;
    for (int i = 0; i < count; ++i) {
        const int cell = order[i];
        const int mirror = m_symmetric ? 80 - cell : cell;
        puzzle[cell] = '0';
        puzzle[mirror] = '0';
        // With a pair: the first cell forced without either given, then the
        // second with the first back in place, is just as good.
        bool forced = ForcedBySingle(puzzle, cell, solution[cell]);
        if (forced && mirror != cell) {
            puzzle[cell] = solution[cell];
            forced = ForcedBySingle(puzzle, mirror, solution[mirror]);
            puzzle[cell] = '0';
        }
        if (!forced && !SinglesFinish(puzzle)) {
            puzzle[cell] = solution[cell];
            puzzle[mirror] = solution[mirror];
        }
    }
}
