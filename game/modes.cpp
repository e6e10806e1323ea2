// The two play modes, clearing the board, the computer solve and replaying a game.
#include "game/game.h"

Change Game::ClearBoard()
{
    Change change;
    m_current.fill('0');
    m_initial = m_current;  // no cell is a given
    m_selRow = -1;
    m_selCol = -1;
    m_finished = false;
    change.board = true;
    return change;
}

Change Game::Solve()
{
    Change change;
    if (m_finished)
        return change;
    // What the user entered becomes the givens, whether the solve succeeds or not.
    m_initial = m_current;
    CandidateGrid work;
    if (SolveGrid(work, m_current)) {
        change.board = true;
        m_finished = true;
    } else {
        change.notice = Notice::SolveFailed;
    }
    return change;
}

Change Game::ModeHuman()
{
    Change change;
    if (m_humanMode)
        return change;
    m_humanMode = 1;
    change.modeControls = true;
    m_finished = true;
    return change;
}

Ask Game::AskBeforeModeComputer() const
{
    if (!m_humanMode)
        return Ask::Nothing;
    return m_finished ? Ask::Go : Ask::EndGame;
}

Change Game::ModeComputer()
{
    if (!m_humanMode)
        return Change{};
    m_humanMode = 0;
    Change change = ClearBoard();
    change.modeControls = true;
    change.timer = Timer::Stop;
    ResetClock(change);
    return change;
}

Ask Game::AskBeforeReplay() { return Ask::Replay; }

Change Game::Replay()
{
    Change change;
    // Back to the givens; hints and checks used stay used.
    m_current = m_initial;
    m_selRow = -1;
    m_selCol = -1;
    m_finished = false;
    change.board = true;
    ResetClock(change);
    return change;
}
