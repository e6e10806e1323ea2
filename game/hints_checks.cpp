// Hints, checks and Done, and the counts of hints and checks left.
#include <algorithm>

#include "game/game.h"

void Game::SetCounters(int hints, int checks, Change& change)
{
    m_hintsLeft = hints;
    m_checksLeft = checks;
    change.counters = true;
}

Change Game::Hint()
{
    Change change;
    if (m_finished || m_hintsLeft <= 0)
        return change;
    if (!RevealRandomCell(change))
        return change;
    SetCounters(m_hintsLeft - 1, m_checksLeft, change);
    return change;
}

bool Game::RevealRandomCell(Change& change)
{
    // Random cells until an empty one comes up; with few empty cells left all the draws
    // may miss, and the hint is then not used.
    for (int draw = 0; draw < HINT_MAX_DRAWS; ++draw) {
        const int k = RandomIndex(81);
        if (m_current[static_cast<std::size_t>(k)] != '0')
            continue;
        m_current[static_cast<std::size_t>(k)] = m_solution[static_cast<std::size_t>(k)];
        Select(k / 9, k % 9, change);
        return true;
    }
    return false;
}

std::optional<int> Game::CheckErrors() const
{
    if (m_finished || m_checksLeft <= 0)
        return std::nullopt;
    return CountErrors(m_current, m_solution);
}

Change Game::UseCheck()
{
    Change change;
    if (m_finished || m_checksLeft <= 0)
        return change;
    SetCounters(m_hintsLeft, m_checksLeft - 1, change);
    return change;
}

Change Game::Done()
{
    Change change;
    if (m_finished)
        return change;
    if (IsBoardSolved()) {
        m_finished = true;
        change.timer = Timer::Stop;
        change.notice = Notice::Solved;
    } else {
        change.notice = Notice::NotSolved;
    }
    return change;
}

bool Game::IsBoardSolved() const
{
    // A board with an empty cell is never solved, whatever the stored solution holds
    // (before the first deal the solution is empty too).
    if (std::find(m_current.begin(), m_current.end(), '0') != m_current.end())
        return false;
    // The board is judged by the puzzle on it: it is solved when it keeps every given
    // of that puzzle and holds each digit once in every row, column and box (the engine
    // settles a complete board only when it breaks no rule). For a dealt puzzle, whose
    // solution is unique, that is the same as matching the stored solution; but after a
    // return from computer solving Replay puts the puzzle typed there on the board, and
    // such a puzzle may have several solutions, each of them right.
    for (std::size_t i = 0; i < m_initial.size(); ++i)
        if (m_initial[i] != '0' && m_initial[i] != m_current[i])
            return false;
    DigitGrid board = m_current;
    CandidateGrid work;
    return SolveGrid(work, board);
}
