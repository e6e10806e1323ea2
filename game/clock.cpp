// The clock's count: one second a tick, from 0 at each deal and replay.
#include "game/game.h"

Change Game::Tick()
{
    Change change;
    ++m_elapsed;
    change.clock = true;
    return change;
}

void Game::ResetClock(Change& change)
{
    m_elapsed = 0;
    change.clock = true;
}
