// The rating solver's ladder (rating.h): the techniques in order, their levels
// and scores, and the loop that takes the easiest step there is.
#include "rating.h"

#include "rating_board.h"
#include "rating_techniques.h"

namespace rating {
namespace {

using Finder = bool (*)(const Board&, Memo&, Step&);

// One rung of the ladder: the technique, the finder that looks for it and what a rating reports
// about it. A finder gets the board as const and only describes its find in the Step; TakeStep
// makes the change through Apply.
struct Rung {
    Technique technique;
    Finder find;
    TechniqueInfo info;
};

// The ladder, easiest first, with HoDoKu's levels and scores (rating.h), and
// HoDoKu's order index of each technique in brackets.
constexpr Rung LADDER[TECHNIQUES] = {
    {Technique::FullHouse, FindFullHouse, {"full-house", "full house", Level::Easy, 4}},  // [100]
    {Technique::NakedSingle, FindNakedSingle, {"naked-single", "naked single", Level::Easy, 4}},  // [200]
    {Technique::HiddenSingle, FindHiddenSingle, {"hidden-single", "hidden single", Level::Easy, 14}},  // [300]
    {Technique::LockedPair, FindLockedPair, {"locked-pair", "locked pair", Level::Medium, 40}},  // [1000]
    {Technique::LockedTriple, FindLockedTriple, {"locked-triple", "locked triple", Level::Medium, 60}},  // [1100]
    {Technique::Pointing, FindPointing, {"pointing", "pointing", Level::Medium, 50}},  // [1200]
    {Technique::Claiming, FindClaiming, {"claiming", "claiming", Level::Medium, 50}},  // [1210]
    {Technique::NakedPair, FindNakedPair, {"naked-pair", "naked pair", Level::Medium, 60}},  // [1300]
    {Technique::NakedTriple, FindNakedTriple, {"naked-triple", "naked triple", Level::Medium, 80}},  // [1400]
    {Technique::HiddenPair, FindHiddenPair, {"hidden-pair", "hidden pair", Level::Medium, 70}},  // [1500]
    {Technique::HiddenTriple, FindHiddenTriple, {"hidden-triple", "hidden triple", Level::Medium, 100}},  // [1600]
    {Technique::NakedQuad, FindNakedQuad, {"naked-quad", "naked quad", Level::Hard, 120}},  // [2000]
    {Technique::HiddenQuad, FindHiddenQuad, {"hidden-quad", "hidden quad", Level::Hard, 150}},  // [2100]
    {Technique::XWing, FindXWing, {"x-wing", "x-wing", Level::Hard, 140}},  // [2200]
    {Technique::Swordfish, FindSwordfish, {"swordfish", "swordfish", Level::Hard, 150}},  // [2300]
    {Technique::Jellyfish, FindJellyfish, {"jellyfish", "jellyfish", Level::Hard, 160}},  // [2400]
    {Technique::Skyscraper, FindSkyscraper, {"skyscraper", "skyscraper", Level::Hard, 130}},  // [3000]
    {Technique::TwoStringKite, FindTwoStringKite, {"2-string-kite", "2-string kite", Level::Hard, 150}},  // [3100]
    {Technique::TurbotFish, FindTurbotFish, {"turbot-fish", "turbot fish", Level::Hard, 120}},  // [3120]
    {Technique::WWing, FindWWing, {"w-wing", "w-wing", Level::Hard, 150}},  // [3200]
    {Technique::XYWing, FindXYWing, {"xy-wing", "xy-wing", Level::Hard, 160}},  // [3300]
    {Technique::XYZWing, FindXYZWing, {"xyz-wing", "xyz-wing", Level::Hard, 180}},  // [3400]
    {Technique::SimpleColours, FindSimpleColours, {"simple-colours", "simple colours", Level::Hard, 150}},  // [5330]
    {Technique::XChain, FindXChain, {"x-chain", "x-chain", Level::Unfair, 260}},  // [5400]
    {Technique::XYChain, FindXYChain, {"xy-chain", "xy-chain", Level::Unfair, 260}},  // [5500]
    {Technique::NiceLoop, FindNiceLoop, {"nice-loop", "nice loop", Level::Unfair, 280}},  // [5600]
    {Technique::ForcingChain, FindForcingChain, {"forcing-chain", "forcing chain", Level::Extreme, 500}},  // [8500]
    {Technique::ForcingNet, FindForcingNet, {"forcing-net", "forcing net", Level::Extreme, 700}},  // [8600]
};

// Compares each rung's enum value with its index, at compile time. Describe uses the enum value as
// an index into LADDER, and Rate compares enum values to tell the harder technique, so a rung out
// of place would give wrong names, scores and hardest techniques.
constexpr bool InOrder() {
    for (int i = 0; i < TECHNIQUES; ++i) {
        if (static_cast<int>(LADDER[i].technique) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InOrder(), "the ladder lists the techniques in their enum's order");

// The most score each level takes before the next; extreme has no ceiling.
constexpr int CEILINGS[LEVELS - 1] = {800, 1000, 1600, 1800};

// Indexed by the value of Level, so the names must stand in that enum's order.
constexpr std::string_view LEVEL_NAMES[LEVELS] = {"easy", "medium", "hard", "unfair", "extreme"};

// Takes the easiest step there is on `board`, no harder than `ceiling`: into
// `step`, which is then applied. False when there is none.
bool TakeStep(Board& board, Memo& memo, Level ceiling, Step& step) {
    step = Step{};  // a technique writes into it only what it finds
    for (const Rung& rung : LADDER) {
        // Stopping here, rather than skipping the rung, is right only while levels never fall
        // along LADDER: an easier rung placed after a harder one would be missed.
        if (rung.info.level > ceiling) {
            break;
        }
        // The first find wins, and the next call starts again from the first rung, so an easy step
        // opened up by a hard one is taken before another hard one.
        if (rung.find(board, memo, step)) {
            step.technique = rung.technique;
            Apply(board, step);
            return true;
        }
    }
    return false;
}

}  // namespace

// The reference is into the constant table, so it stays valid for the whole run.
const TechniqueInfo& Describe(Technique technique) {
    return LADDER[static_cast<int>(technique)].info;
}

std::string_view NameOf(Level level) {
    return LEVEL_NAMES[static_cast<int>(level)];
}

// The match is exact, capitals included; `level` is left as it was when no name fits.
bool LevelOf(std::string_view name, Level& level) {
    for (int i = 0; i < LEVELS; ++i) {
        if (LEVEL_NAMES[i] == name) {
            level = static_cast<Level>(i);
            return true;
        }
    }
    return false;
}

bool Rate(const DigitGrid& grid, Rating& rating, StepObserver* observer, Level ceiling) {
    Board board;
    // Loading comes before the reset below, so a refused grid leaves the caller's `rating`
    // untouched.
    if (!LoadBoard(grid, board)) {
        return false;
    }
    rating = Rating{};
    Memo memo;
    Step step;
    // TakeStep changes the board, so it stands last: a full or broken board ends the loop before
    // another step is taken.
    while (board.open.Any() && !board.broken && TakeStep(board, memo, ceiling, step)) {
        const TechniqueInfo& info = Describe(step.technique);
        ++rating.steps;
        ++rating.uses[static_cast<int>(step.technique)];
        rating.score += info.score;
        // Harder means later in the ladder, not a higher score: pointing (50) counts as harder
        // than a locked triple (60).
        if (step.technique > rating.hardest) {
            rating.hardest = step.technique;
        }
        if (info.level > rating.level) {
            rating.level = info.level;
        }
        // The observer hears of a step once it is on the board. The same Step is overwritten by
        // the next one, so an observer that needs it later must copy it.
        if (observer != nullptr) {
            observer->OnStep(step);
        }
    }
    rating.broken = board.broken;
    // A board can be full and still broken, so both are asked.
    rating.finished = !board.open.Any() && !board.broken;
    for (int cell = 0; cell < 81; ++cell) {
        rating.solution[cell] = static_cast<char>('0' + board.values[cell]);
    }
    if (rating.finished) {
        // Climbs one level for each ceiling the score is above. Medium steps adding up to 1700
        // pass 1000 and then 1600 but not 1800, so the puzzle ends as unfair; an easy one with
        // exactly 800 stays easy. The bound on `level` keeps the index inside CEILINGS, which has
        // no entry for extreme.
        for (int level = static_cast<int>(rating.level); level < LEVELS - 1 && rating.score > CEILINGS[level];
             ++level) {
            rating.level = static_cast<Level>(level + 1);
        }
    }
    return true;
}

// Takes the same steps as Rate under the same ceiling, but keeps no tally and looks at no score.
bool FinishesWithin(const DigitGrid& grid, Level ceiling) {
    Board board;
    if (!LoadBoard(grid, board)) {
        return false;
    }
    Memo memo;
    Step step;
    // The body is empty because TakeStep does the work in the condition; what it writes to `step`
    // is not used here.
    while (board.open.Any() && !board.broken && TakeStep(board, memo, ceiling, step)) {
    }
    return !board.open.Any() && !board.broken;
}

}  // namespace rating
