// Cell selection, and digit entry with the palette and the keyboard.
#include "game/game.h"

Change Game::SelectCell(int row, int col)
{
    Change change;
    Select(row, col, change);
    return change;
}

void Game::Select(int row, int col, Change& change)
{
    if (HasSelection())
        Repaint(m_selRow, m_selCol, change);  // its frame goes
    m_selRow = row;
    m_selCol = col;
    Repaint(row, col, change);
}

Change Game::EnterFromPalette(char digit)
{
    Change change;
    if (!HasSelection())
        return change;
    const int i = m_selRow * 9 + m_selCol;
    char& cell = m_current[static_cast<std::size_t>(i)];
    // The palette never changes a given, and skips a digit the cell holds already.
    if (IsGiven(i) || cell == digit)
        return change;
    cell = digit;
    Repaint(m_selRow, m_selCol, change);
    return change;
}

Change Game::EnterFromKey(char digit)
{
    Change change;
    if (!HasSelection())
        return change;
    m_current[static_cast<std::size_t>(m_selRow * 9 + m_selCol)] = digit;
    Repaint(m_selRow, m_selCol, change);
    return change;
}
