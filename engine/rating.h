// The rating solver: how hard a puzzle is for a person, and why. It solves the
// way a person does, with the deductions people use, always the easiest that
// makes progress, one step at a time, and rates the puzzle by the hardest
// deduction it needed and a score from how often each was used.
//
// The ladder, its order, scores and levels follow HoDoKu's published defaults
// for the techniques it has (rating.cpp's LADDER lists them, easiest first,
// with HoDoKu's order index of each): singles; locked pairs and triples,
// locked candidates (pointing, claiming), naked and hidden subsets; basic
// fish, single-digit patterns (skyscraper, 2-string kite, turbot fish), wings
// and simple colours; chains and nice loops; forcing chains and nets.
//
// A puzzle's level is that of the hardest technique it needed, raised while
// its score (the sum over its steps) is above the level's ceiling
// (rating.cpp's CEILINGS). HoDoKu has more techniques than these
// (uniqueness, finned and Franken fish, almost locked sets and more) and
// reaches some puzzles by them that this ladder reaches later or not at all.
// No uniqueness technique is used: every deduction holds whether the puzzle has
// one solution or not, so a puzzle the ladder finishes has exactly one.
//
// Nothing is guessed. A puzzle the ladder cannot finish is told so (Rating::
// finished false), with the steps it did take; the caller says why (the exact
// counter tells none, one or several solutions). Nothing allocates; the same
// puzzle gives the same steps on every machine.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine.h"

namespace rating {

// The techniques, in the ladder's order: easiest first.
enum class Technique : std::uint8_t {
    FullHouse,
    NakedSingle,
    HiddenSingle,
    LockedPair,
    LockedTriple,
    Pointing,
    Claiming,
    NakedPair,
    NakedTriple,
    HiddenPair,
    HiddenTriple,
    NakedQuad,
    HiddenQuad,
    XWing,
    Swordfish,
    Jellyfish,
    Skyscraper,
    TwoStringKite,
    TurbotFish,
    WWing,
    XYWing,
    XYZWing,
    SimpleColours,
    XChain,
    XYChain,
    NiceLoop,
    ForcingChain,
    ForcingNet,
};
inline constexpr int TECHNIQUES = static_cast<int>(Technique::ForcingNet) + 1;

enum class Level : std::uint8_t { Easy, Medium, Hard, Unfair, Extreme };
inline constexpr int LEVELS = static_cast<int>(Level::Extreme) + 1;

struct TechniqueInfo {
    std::string_view name;   // as a column holds it, e.g. "hidden-pair"
    std::string_view words;  // as a step's line names it, e.g. "hidden pair"
    Level level;
    int score;
};

const TechniqueInfo& Describe(Technique technique);

// A level's name ("easy" ... "extreme"), and the level of a name (false for
// any other word).
std::string_view NameOf(Level level);
bool LevelOf(std::string_view name, Level& level);

// The most links of a chain a step shows; longer chains are not looked for.
inline constexpr int MAX_CHAIN = 64;

// How a forcing chain or net reaches its conclusion.
enum class Forcing : std::uint8_t {
    Contradiction,  // the premise (a candidate) leads to a contradiction: it is false
    Cell,           // every candidate of a cell leads to the conclusion
    Unit,           // every place of a digit in a unit leads to it
};

// One step of the ladder: what it did and what it rests on. Units are
// numbered rows 0-8, columns 9-17, boxes 18-26; cells 0-80 row-major; digits
// 1-9; a candidate is cell * 9 + digit - 1.
struct Step {
    Technique technique = Technique::FullHouse;

    // What it did: a placement, or eliminations.
    std::int8_t cell = -1;  // placed: the cell, or -1
    std::int8_t digit = 0;  // and its digit
    std::array<std::uint16_t, 81> removed{};  // candidates removed, a digit mask (bit d - 1) a cell

    // What it rests on.
    std::int8_t units[2] = {-1, -1};  // full house, hidden single and subsets: the
                                      // unit; locked pairs and triples: the box and
                                      // the line; locked candidates: the unit the
                                      // digit keeps to, then the one it goes from;
                                      // the turbot fish family: the units of the two
                                      // strong links; W-wing: its link's unit
    std::uint16_t digits = 0;         // the digits of the pattern
    std::int8_t cells[8] = {};        // its cells: a subset's, a wing's (the pivot first;
    int cellCount = 0;                // a W-wing's pair, then its link's ends), a
                                      // single-digit pattern's in chain order
    std::uint16_t cellDigits[8] = {}; // wings: the candidates each of `cells` had
    std::int8_t linkDigit = 0;        // W-wing: the digit of the strong link
    std::uint16_t baseLines = 0;      // fish: the lines (0-8) that hold the digit only in
    std::uint16_t coverLines = 0;     // the cover lines; rows, or with `columns` columns
    bool columns = false;
    // Chains, colours: the candidates in order. A chain starts with a strong
    // link: the first is false, so the second is true, so the third false ...
    // and the last true. Colours: the two colours' candidates, the first
    // `split` one, the rest the other (at most MAX_CHAIN in all are shown);
    // with `wrap` the first colour is false, else a cell sees both.
    std::uint16_t chain[MAX_CHAIN] = {};
    int chainLength = 0;
    int split = 0;
    bool wrap = false;
    // Forcing chains and nets: how, and the premise: the candidate
    // (premiseCell, premiseDigit) that leads to a contradiction (for a chain,
    // chain[0] is the candidate it makes both true and false), the cell
    // premiseCell (its candidates `digits`), or the places of premiseDigit in
    // premiseUnit.
    Forcing forcing = Forcing::Contradiction;
    std::int8_t premiseCell = -1;
    std::int8_t premiseUnit = -1;
    std::int8_t premiseDigit = 0;
};

// Told every step, as it is taken.
class StepObserver {
public:
    virtual ~StepObserver() = default;
    virtual void OnStep(const Step& step) = 0;
};

// The outcome of a rating.
struct Rating {
    bool finished = false;  // every cell placed: the puzzle has exactly one solution
    bool broken = false;    // a contradiction showed: it has none
    Level level = Level::Easy;  // with `finished`
    int score = 0;              // the sum of the steps' scores
    Technique hardest = Technique::FullHouse;  // of the steps taken (none: FullHouse)
    int steps = 0;
    std::array<int, TECHNIQUES> uses{};  // steps of each technique
    DigitGrid solution{};  // with `finished`; else the cells placed so far, '0' the others
};

// Rates the puzzle in `grid` ('0' for an empty cell): the easiest technique
// that makes progress, again and again, until every cell is placed or none
// applies, with no technique harder than `ceiling`. A grid holding a character
// outside '0'-'9' is not rated (false); else true, with `rating` filled and
// each step told to `observer` when there is one.
bool Rate(const DigitGrid& grid, Rating& rating, StepObserver* observer = nullptr,
          Level ceiling = Level::Extreme);

// Whether the ladder finishes the puzzle with no technique above `ceiling`
// (the rating's level may still be higher, by its score). Quicker than Rate
// for the generator's many questions: it stops at the first step it cannot
// take.
bool FinishesWithin(const DigitGrid& grid, Level ceiling);

}  // namespace rating
