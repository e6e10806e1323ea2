// Seeded random play: every action a player can take, in any order and state, with
// the state's invariants checked after each, and with what the action returned held
// to what really changed: whatever shows of the state anew, the Change names.
#include <random>
#include <set>

#include "tests/game/game_test.h"

namespace {

// With 13 kinds drawn evenly, each comes up about 1538 times (20000 / 13), and the end of the test
// asks for more than half of that, 769.
constexpr int kActions = 20000;

// Each step casts a number from 0 to kKinds - 1 to this type, so the values must run on from 0 and
// kKinds must equal their count: a smaller one would never play the last kinds, a larger one would
// give values without a case.
enum class Action { NewGame, Click, Palette, Key, Hint, Check, Done, Solve, Clear, ModeHuman, ModeComputer, Replay, Tick };
constexpr int kKinds = 13;

}  // namespace

// Both checks return a text instead of asserting, so that the test can add the action's number and
// kind to the message.
class GameFuzzTest : public ::testing::Test {
protected:
    // The first broken invariant, or an empty text.
    static std::string BrokenInvariant(const GameState& s)
    {
        for (const std::string* grid : {&s.current, &s.initial, &s.solution})
            if (grid->size() != 81 || grid->find_first_not_of("0123456789") != std::string::npos)
                return "a grid holds something other than '0'-'9': " + *grid;
        // Row and column are set or unset together: -1,4 is neither no selection nor a cell, and
        // is refused.
        const bool none = s.selRow == -1 && s.selCol == -1;
        const bool cell = s.selRow >= 0 && s.selRow <= 8 && s.selCol >= 0 && s.selCol <= 8;
        if (!none && !cell)
            return "selection " + std::to_string(s.selRow) + "," + std::to_string(s.selCol);
        if (s.humanMode != 0 && s.humanMode != 1)
            return "m_humanMode " + std::to_string(s.humanMode);
        if (s.hints < 0 || s.hints > HINTS_PER_GAME || s.checks < 0 || s.checks > CHECKS_PER_GAME)
            return "counts " + std::to_string(s.hints) + ", " + std::to_string(s.checks);
        // The range is tested before PUZZLE_BANK is indexed. The stored solution belongs to the
        // last puzzle dealt, even while computer solving has another puzzle on the board.
        if (s.lastPuzzle >= 0) {
            if (s.lastPuzzle >= PUZZLE_BANK_SIZE || !IsSolutionOf(s.solution, BoardText(PUZZLE_BANK[s.lastPuzzle])))
                return "the solution is not that of puzzle " + std::to_string(s.lastPuzzle);
        } else if (s.solution != std::string(81, '0')) {
            return "a solution before any deal";
        }
        if (s.elapsed < 0)
            return "clock " + std::to_string(s.elapsed);
        return {};
    }

    // What changed between two states that the Change of the action does not name.
    static std::string Unannounced(const GameState& a, const GameState& b, const Change& c)
    {
        // A repaint of the whole board covers any cell; otherwise only the first cellCount entries
        // count.
        const auto named = [&c](int row, int col) {
            if (c.board)
                return true;
            for (int k = 0; k < c.cellCount; ++k)
                if (c.cells[static_cast<std::size_t>(k)] == Cell{row, col})
                    return true;
            return false;
        };
        // A cell's digit. (Whether it is a given may change unannounced: a failed
        // computer solve makes the digits entered givens and repaints nothing, so
        // they take the given colour when their cells are next painted.)
        for (int i = 0; i < 81; ++i)
            if (a.current[static_cast<std::size_t>(i)] != b.current[static_cast<std::size_t>(i)] && !named(i / 9, i % 9))
                return "cell " + std::to_string(i) + " changed unannounced";
        // A move shows in two places. From (2, 3) to (6, 7) both cells must be named; a row of -1
        // is no cell, so from no selection to (2, 3) only the new one must be.
        if ((a.selRow != b.selRow || a.selCol != b.selCol) &&
            ((a.selRow >= 0 && !named(a.selRow, a.selCol)) || (b.selRow >= 0 && !named(b.selRow, b.selCol))))
            return "the selection moved unannounced";
        if ((a.hints != b.hints || a.checks != b.checks) && !c.counters)
            return "the counts changed unannounced";
        if (a.elapsed != b.elapsed && !c.clock)
            return "the clock changed unannounced";
        if (a.humanMode != b.humanMode && !c.modeControls)
            return "the mode changed unannounced";
        // The solution is held to the deal, not to the Change: dealing the same puzzle again must
        // give the same solution, and solving a typed puzzle must leave it alone.
        if (a.solution != b.solution && a.lastPuzzle == b.lastPuzzle)
            return "the solution changed without a deal";
        return {};
    }
};

TEST_F(GameFuzzTest, RandomActionsKeepTheInvariantsAndSayWhatChanged)
{
    // The fixed seed makes a failure repeat at the same action. The game's random values, the
    // choice of action and the player's answers share this generator, so a change in how many
    // values the game draws alters all play after it.
    std::mt19937 gen(0x7e57a);
    Game played([&gen]() -> std::optional<std::uint32_t> {
        // Now and then the secure source fails, and the fallback serves.
        if (gen() % 50 == 0)
            return std::nullopt;
        return static_cast<std::uint32_t>(gen());
    });
    played.Begin();
    // Yes two times in three. After a no, change stays empty, so nothing the checks watch may
    // differ.
    const auto answerYes = [&gen] { return gen() % 3 != 0; };
    int kinds[kKinds] = {};
    int notices = 0;
    std::set<int> dealt;
    int inComputerSolving = 0;
    for (int n = 0; n < kActions; ++n) {
        const auto action = static_cast<Action>(gen() % kKinds);
        const GameState before = StateOf(played);
        Change change;
        switch (action) {
        case Action::NewGame:
            if (played.AskBeforeNewGame() == Ask::Go || answerYes())
                change = played.NewGame();
            break;
        case Action::Click: {
            const int row = static_cast<int>(gen() % 9), col = static_cast<int>(gen() % 9);
            if (row != played.SelRow() || col != played.SelCol())
                change = played.SelectCell(row, col);
            break;
        }
        case Action::Palette:
            change = played.EnterFromPalette(static_cast<char>('0' + gen() % 10));
            break;
        case Action::Key:
            change = played.EnterFromKey(static_cast<char>('0' + gen() % 10));
            break;
        case Action::Hint:
            change = played.Hint();
            break;
        case Action::Check:
            // No value means that no check can be made now, and UseCheck is then not called.
            if (const std::optional<int> errors = played.CheckErrors()) {
                ASSERT_GE(*errors, 0);
                ASSERT_LE(*errors, 81);
                ASSERT_EQ(StateOf(played), before) << "a check counts only once it is told";
                change = played.UseCheck();
                ASSERT_TRUE(change.counters);
            }
            break;
        case Action::Done:
            change = played.Done();
            break;
        case Action::Solve:
            change = played.Solve();
            break;
        case Action::Clear:
            change = played.ClearBoard();
            break;
        case Action::ModeHuman:
            change = played.ModeHuman();
            break;
        case Action::ModeComputer: {
            // An answer other than Go and EndGame leaves the mode as it is, without asking the
            // player.
            const Ask ask = played.AskBeforeModeComputer();
            if (ask == Ask::Go || (ask == Ask::EndGame && answerYes()))
                change = played.ModeComputer();
            break;
        }
        case Action::Replay:
            if (answerYes())
                change = played.Replay();
            break;
        case Action::Tick:
            change = played.Tick();
            break;
        }
        const GameState after = StateOf(played);
        // This comes before Unannounced, which reads 81 cells of each board: a grid of the wrong
        // size ends the test here.
        const std::string broken = BrokenInvariant(after);
        ASSERT_EQ(broken, "") << "after action " << n << " (kind " << static_cast<int>(action) << ")";
        const std::string unannounced = Unannounced(before, after, change);
        ASSERT_EQ(unannounced, "") << "after action " << n << " (kind " << static_cast<int>(action) << ")";
        ++kinds[static_cast<int>(action)];
        notices += change.notice != Notice::None;
        // The negative number from before the first deal can be in the set too, so a size above 20
        // proves at least 20 different puzzles.
        dealt.insert(after.lastPuzzle);
        inComputerSolving += after.humanMode ? 0 : 1;
    }
    // The run went through every kind of action, both modes and whole games.
    for (int count : kinds)
        EXPECT_GT(count, kActions / kKinds / 2);
    EXPECT_GT(dealt.size(), 20u);
    // More than 1000 actions must have ended in computer solving.
    EXPECT_GT(inComputerSolving, kActions / 20);
    EXPECT_GT(notices, 0);
}
