// Internal to the engine: the rating solver's board, the candidates of every
// open cell as a person pencils them in, and the sets of cells and the units
// its techniques (rating_techniques.h) look at. Plain C++, no allocation.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>

#include "engine.h"
#include "rating.h"
#include "units.h"

namespace rating {

// The bits set in a word. Written out, so that a build for the baseline
// processor, which has no instruction for it, does not call a library
// function each time (std::popcount would).
constexpr int BitCount(std::uint64_t word) {
    word -= (word >> 1) & 0x5555555555555555ull;
    word = (word & 0x3333333333333333ull) + ((word >> 2) & 0x3333333333333333ull);
    word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((word * 0x0101010101010101ull) >> 56);
}

// A set of cells: bit i of the 81 for cell i (row-major), in two words.
struct Cells {
    std::uint64_t low = 0;   // cells 0-63
    std::uint64_t high = 0;  // cells 64-80

    static constexpr Cells Of(int cell) {
        Cells set;
        set.Add(cell);
        return set;
    }
    constexpr bool Has(int cell) const {
        return cell < 64 ? (low >> cell & 1) != 0 : (high >> (cell - 64) & 1) != 0;
    }
    constexpr void Add(int cell) {
        if (cell < 64) {
            low |= std::uint64_t{1} << cell;
        } else {
            high |= std::uint64_t{1} << (cell - 64);
        }
    }
    constexpr void Remove(int cell) {
        if (cell < 64) {
            low &= ~(std::uint64_t{1} << cell);
        } else {
            high &= ~(std::uint64_t{1} << (cell - 64));
        }
    }
    constexpr bool Any() const { return (low | high) != 0; }
    constexpr int Count() const { return BitCount(low) + BitCount(high); }
    // Exactly one cell.
    constexpr bool Single() const {
        return low != 0 ? (low & (low - 1)) == 0 && high == 0 : high != 0 && (high & (high - 1)) == 0;
    }
    // Exactly two cells.
    constexpr bool Pair() const {
        Cells rest = *this;
        if (!rest.Any()) {
            return false;
        }
        rest.Remove(rest.First());
        return rest.Single();
    }
    // The lowest cell; the set must not be empty.
    constexpr int First() const {
        return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(high);
    }
    // Takes the lowest cell out and returns it; the set must not be empty.
    constexpr int TakeFirst() {
        const int cell = First();
        Remove(cell);
        return cell;
    }
    constexpr Cells operator&(const Cells& other) const { return {low & other.low, high & other.high}; }
    constexpr Cells operator|(const Cells& other) const { return {low | other.low, high | other.high}; }
    // The cells of this set that are not in `other`.
    constexpr Cells Without(const Cells& other) const { return {low & ~other.low, high & ~other.high}; }
    constexpr bool operator==(const Cells& other) const = default;
};

// A set of digits: bit d - 1 for digit d (1-9).
using Digits = std::uint16_t;

constexpr Digits DigitBit(int digit) {
    return static_cast<Digits>(1u << (digit - 1));
}

constexpr int DigitCount(Digits digits) {
    return BitCount(digits);
}

// The next set of as many bits as `set` holds, in increasing order (Gosper's
// way): for taking each choice of k of n things in turn, from (1 << k) - 1
// while below 1 << n.
constexpr unsigned NextChoice(unsigned set) {
    const unsigned lowest = set & (0u - set);
    const unsigned ripple = set + lowest;
    return ripple | (((set ^ ripple) >> 2) / lowest);
}

// The lowest digit of a set that is not empty.
constexpr int FirstDigit(Digits digits) {
    return std::countr_zero(static_cast<unsigned>(digits)) + 1;
}

// The 27 units: rows 0-8, columns 9-17, boxes 18-26 (engine.h's box order),
// as units.h numbers them.
inline constexpr int UNITS = units::UNIT_COUNT;
static_assert(units::ROW_UNITS == 0 && units::COLUMN_UNITS == 9 && units::BOX_UNITS == 18);

constexpr int RowOf(int cell) {
    return cell / 9;
}
constexpr int ColumnOf(int cell) {
    return cell % 9;
}
constexpr int BoxOf(int cell) {
    return cell / 27 * 3 + cell % 9 / 3;
}

struct Tables {
    std::array<std::array<std::int8_t, 9>, UNITS> unitCells{};  // each unit's cells in order
    std::array<Cells, UNITS> unit{};
    std::array<std::array<std::int8_t, 3>, 81> unitsOf{};  // a cell's row, column and box
    std::array<Cells, 81> peers{};  // the 20 other cells of a cell's units
};

// From the engine's units (units.h), whose cells are in ascending order in
// every unit.
constexpr Tables MakeTables() {
    Tables tables;
    for (int u = 0; u < UNITS; ++u) {
        for (int k = 0; k < 9; ++k) {
            const int cell = units::UNITS[u][k];
            tables.unitCells[u][k] = static_cast<std::int8_t>(cell);
            tables.unit[u].Add(cell);
            tables.unitsOf[cell][u / 9] = static_cast<std::int8_t>(u);
        }
    }
    for (int cell = 0; cell < 81; ++cell) {
        for (int k = 0; k < 3; ++k) {
            tables.peers[cell] = tables.peers[cell] | tables.unit[tables.unitsOf[cell][k]];
        }
        tables.peers[cell].Remove(cell);
    }
    return tables;
}

inline constexpr Tables TABLES = MakeTables();

inline bool SeeEachOther(int a, int b) {
    return TABLES.peers[a].Has(b);
}

// The board: a value or the candidates of each cell, and for each digit the
// open cells that may still take it. `broken` once a contradiction has shown:
// a cell with no candidate, a digit with no place in a unit (a forcing net's
// singles look for that), a placement of a digit a cell no longer has. The
// rating's own board gets there only on a puzzle without a solution; a forcing
// net's copy, on a candidate taken as true that is false.
//
// Each change ticks `clock`, and marks with it the units of the cell and each
// digit that loses a place there, so that a technique can tell which parts of
// the board have changed since it last looked (Memo).
struct Board {
    std::array<Digits, 81> candidates{};  // of an open cell; 0 in a placed one
    std::array<std::int8_t, 81> values{};  // 1-9, or 0 while open
    std::array<Cells, 9> where{};          // where[d - 1]: open cells with candidate d
    Cells open;
    bool broken = false;
    std::uint32_t clock = 0;
    std::array<std::uint32_t, UNITS> unitChanged{};  // the clock at a unit's last change
    std::array<std::uint32_t, 9> digitChanged{};     // at a digit's, anywhere
    std::uint32_t pairsChanged = 0;  // at the last change to a cell of two candidates, or to two

    Cells Where(int digit) const { return where[digit - 1]; }
};

// Where the ladder's techniques found nothing, and when: for each technique,
// by unit (the units it looks at one at a time) or by digit (the digits).
// A technique that found nothing in a unit, or for a digit, finds nothing
// there again while what it looked at has not changed, and passes over it:
// that saves looking again at the parts of the board a step left alone, and
// changes nothing the ladder finds.
class Memo {
public:
    // Whether the technique found nothing at `unit` (or `digit`) and the units
    // (the digit) it looked at there are as they were.
    bool QuietUnit(const Board& board, Technique technique, int unit, std::initializer_list<int> alsoLooked = {}) const {
        const std::uint32_t since = m_units[static_cast<int>(technique)][unit];
        if (board.unitChanged[unit] >= since) {
            return false;
        }
        for (const int other : alsoLooked) {
            if (board.unitChanged[other] >= since) {
                return false;
            }
        }
        return true;
    }
    bool QuietDigit(const Board& board, Technique technique, int digit) const {
        return board.digitChanged[digit - 1] < m_digits[static_cast<int>(technique)][digit - 1];
    }
    // For a technique that looks at the cells of two candidates alone (and
    // removes from others, which only ever lose candidates): whether it found
    // nothing while they were as they are.
    bool QuietPairs(const Board& board, Technique technique) const {
        return board.pairsChanged < m_digits[static_cast<int>(technique)][0];
    }
    void FoundNothingInPairs(const Board& board, Technique technique) {
        m_digits[static_cast<int>(technique)][0] = board.clock + 1;
    }
    // The technique has found nothing there on the board as it is.
    void FoundNothingInUnit(const Board& board, Technique technique, int unit) {
        m_units[static_cast<int>(technique)][unit] = board.clock + 1;
    }
    void FoundNothingForDigit(const Board& board, Technique technique, int digit) {
        m_digits[static_cast<int>(technique)][digit - 1] = board.clock + 1;
    }

private:
    // One past the clock when it found nothing; 0 for never looked.
    std::array<std::array<std::uint32_t, UNITS>, TECHNIQUES> m_units{};
    std::array<std::array<std::uint32_t, 9>, TECHNIQUES> m_digits{};
};

// The board of the puzzle `grid` ('0'-'9'): its givens placed, every digit a
// given rules out removed from its peers. False for a character outside
// '0'-'9'; givens that clash leave the board broken.
bool LoadBoard(const DigitGrid& grid, Board& board);

// Places `digit` in `cell` and removes it from the cell's peers.
void Place(Board& board, int cell, int digit);

// Removes candidate `digit` from open `cell`, if it has it.
void Eliminate(Board& board, int cell, int digit);

// What a step does to the board: its placement, or its eliminations.
void Apply(Board& board, const Step& step);

// The digits placed in a unit.
Digits PlacedIn(const Board& board, int unit);

// A step's eliminations, digit by digit: where `digit` goes from `cells`.
void RemoveFrom(Step& step, int digit, Cells cells);

// Whether a step removes anything.
bool RemovesAny(const Step& step);

}  // namespace rating
