// New game: deal a puzzle from the bank and start a game.
#include "game/game.h"
#include "game/puzzle_bank.h"

Ask Game::AskBeforeNewGame() const { return m_finished ? Ask::Go : Ask::EndGame; }

Change Game::NewGame()
{
    Change change;
    // A draw that repeats the last game's puzzle is drawn once more, and only once.
    int index = RandomIndex(PUZZLE_BANK_SIZE);
    if (index == m_lastPuzzle)
        index = RandomIndex(PUZZLE_BANK_SIZE);
    m_lastPuzzle = index;

    LoadPuzzleText(m_current, PUZZLE_BANK[index]);
    m_initial = m_current;
    m_selRow = -1;
    m_selCol = -1;
    m_finished = false;
    SetCounters(HINTS_PER_GAME, CHECKS_PER_GAME, change);

    // The solution, for hints, checks and Done. Every bank puzzle solves by singles.
    m_solution = m_current;
    {
        CandidateGrid work;
        SolveGrid(work, m_solution);
    }

    change.board = true;
    ResetClock(change);
    change.timer = Timer::Start;
    return change;
}
