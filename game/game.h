// The rules of the game, apart from any window: the state of one run (the board, the
// puzzle, the solution, the selection, the mode, the counters and the clock's count)
// and what each of the player's actions does to it. Plain C++ over the engine and the
// puzzle bank.
//
// Each operation changes the state and returns a Change: what the window must show
// anew (cells or the whole board to repaint, the counters' captions, the controls of
// the mode, the clock's text, the clock's timer) and what the player is told
// afterwards. An operation that may ask the player first has an AskBefore...
// beside it that says whether it asks and what: the window asks, and calls the
// operation only when the answer is not No. So every handler keeps one order: guard, question, change, what
// shows, notice. The window holds a Game and never writes its state itself.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/engine.h"

inline constexpr int HINTS_PER_GAME = 10;
inline constexpr int CHECKS_PER_GAME = 5;
inline constexpr int HINT_MAX_DRAWS = 100;

// One 32-bit value of a secure random source, or nothing when the source failed.
using RandomSource = std::function<std::optional<std::uint32_t>()>;

// What comes before an operation that may ask the player first.
enum class Ask {
    Nothing,  // the operation would do nothing (the mode asked for is on already)
    Go,       // it goes ahead without a question
    EndGame,  // "end the unfinished game?": it goes ahead unless the answer is No
    Replay,   // "really replay this game?": likewise
};

// What the player is told once an operation is done. The result of a check is told
// by the window between CheckErrors and UseCheck.
enum class Notice {
    None,
    Solved,       // Done on a solved board
    NotSolved,    // Done on any other board
    SolveFailed,  // the computer could not solve the board
};

// The clock's timer: whether an operation starts or stops it. Whether it runs is the
// window's to know: the game only counts the ticks it gets.
enum class Timer { Keep, Start, Stop };

struct Cell {
    int row = -1;
    int col = -1;
    bool operator==(const Cell&) const = default;
};

// What an operation changed that the window shows, and what it tells the player.
struct Change {
    bool board = false;      // the whole board is to be repainted
    int cellCount = 0;       // else these cells: a selection's old cell, then the new one
    std::array<Cell, 2> cells{};
    bool counters = false;   // the hint and check counts
    bool modeControls = false;
    bool clock = false;      // the count of the clock
    Timer timer = Timer::Keep;
    Notice notice = Notice::None;

    // Whether anything changed or is told.
    bool Any() const;
    bool operator==(const Change&) const = default;
};

class Game {
public:
    // The state of a dialog just made: an empty board, no game in progress, human
    // solving. `random` gives the draws of the deals and the hints.
    explicit Game(RandomSource random);

    // The dialog opens: human solving, no game in progress.
    void Begin();

    // New game: a puzzle from the bank, with its solution, full counters and the
    // clock from 0. A draw equal to the last puzzle is drawn once more, and only once.
    Ask AskBeforeNewGame() const;
    Change NewGame();

    // Moves the selection to a cell, row and column 0-8. It does not compare the cell
    // with the one selected: the click's handler does.
    Change SelectCell(int row, int col);
    // A digit '1'-'9', or '0' to empty, in the selected cell. The palette changes no
    // given and skips a digit the cell holds already; the keyboard writes any cell,
    // even with the digit it holds. Both change nothing without a selection.
    Change EnterFromPalette(char digit);
    Change EnterFromKey(char digit);

    // A hint fills a random empty cell from the solution and selects it; with no game
    // in progress, no hint left, or no empty cell found in HINT_MAX_DRAWS draws, it
    // changes nothing.
    Change Hint();
    // A check: the number of wrong digits on the board (empty cells are none), or
    // nothing when no check can be made. The window tells the number, and then
    // UseCheck counts the check as used, also when it found none.
    std::optional<int> CheckErrors() const;
    Change UseCheck();
    // Done ends a game whose board is solved and stops the clock; either way the
    // player is told. With no game in progress it does nothing.
    Change Done();

    // Computer solving: the board as entered becomes the puzzle, then the singles
    // solver fills it in place, or the player is told it could not.
    Change Solve();
    // Empties the board and the puzzle for input; a game counts as in progress.
    Change ClearBoard();
    Change ModeHuman();
    Ask AskBeforeModeComputer() const;
    Change ModeComputer();
    // Back to the puzzle, the clock from 0; hints and checks used stay used.
    static Ask AskBeforeReplay();
    Change Replay();

    // One second of the clock.
    Change Tick();

    // 0 ... n-1, each equally likely, from one value u of the source: the whole part
    // of u * n / 2^32. n must be positive.
    int RandomIndex(int n);

    const DigitGrid& Current() const { return m_current; }
    const DigitGrid& Initial() const { return m_initial; }
    const DigitGrid& Solution() const { return m_solution; }
    int SelRow() const { return m_selRow; }
    int SelCol() const { return m_selCol; }
    // A cell is selected: both of the pair are 0 or more.
    bool HasSelection() const { return m_selRow >= 0 && m_selCol >= 0; }
    bool Finished() const { return m_finished; }
    int LastPuzzle() const { return m_lastPuzzle; }
    // TRUE (1) in human solving, FALSE (0) in computer solving, as the window's BOOL.
    int HumanMode() const { return m_humanMode; }
    int HintsLeft() const { return m_hintsLeft; }
    int ChecksLeft() const { return m_checksLeft; }
    int Elapsed() const { return m_elapsed; }
    // A given: a cell that is not empty and holds the puzzle's digit.
    bool IsGiven(int index) const;

private:
    void SetCounters(int hints, int checks, Change& change);
    bool RevealRandomCell(Change& change);
    bool IsBoardSolved() const;
    void ResetClock(Change& change);
    void Select(int row, int col, Change& change);
    void Repaint(int row, int col, Change& change);

    RandomSource m_random;

    // The state, in its declaration order.
    DigitGrid m_current;   // the board as the user sees and edits it
    DigitGrid m_initial;   // decides which cells are givens
    DigitGrid m_solution;  // solution of the last puzzle dealt
    int m_selRow;          // selected cell, or -1 and -1 for none
    int m_selCol;
    bool m_finished;       // true: no game in progress (or the board is solved)
    int m_lastPuzzle;      // index in the bank of the last puzzle dealt; -1 for none
    int m_humanMode;       // 1: human solving; 0: computer solving (the window's BOOL)
    int m_hintsLeft;
    int m_checksLeft;
    int m_elapsed;         // seconds on the clock
};
