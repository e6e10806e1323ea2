// The board's input: a click selects a cell, the digit palette and the digit keys
// fill it, and every key goes to the dialog itself.
#include "ui/board_geometry.h"
#include "ui/tesra_sudoku_dlg.h"

void CTesraSudokuDlg::OnLButtonDown(UINT, CPoint point)
{
    // Only clicks strictly inside the outer grid lines count. An inner grid line
    // belongs to the cell to its right or below it.
    if (point.x <= BOARD_LEFT || point.x >= BOARD_RIGHT || point.y <= BOARD_TOP || point.y >= BOARD_BOTTOM)
        return;
    const int row = (point.y - BOARD_TOP) / CELL_PITCH;
    const int col = (point.x - BOARD_LEFT) / CELL_PITCH;
    if (row == m_game.SelRow() && col == m_game.SelCol())
        return;
    Show(m_game.SelectCell(row, col));
    Default();
}

void CTesraSudokuDlg::OnDigit(UINT nID)
{
    const char digit = nID == IDC_DIGIT_ERASE ? '0' : static_cast<char>('1' + (nID - IDC_DIGIT_1));
    const Change change = m_game.EnterFromPalette(digit);
    if (change.Any()) {
        Show(change);
        GetDlgItem(static_cast<int>(nID))->SendMessage(BM_SETSTATE, FALSE);
    }
    // The keys go to the board again, not to the button.
    SetFocus();
}

void CTesraSudokuDlg::OnKeyUp(UINT nChar, UINT, UINT)
{
    // The digit row of the main keyboard, 0x30-0x39 with or without Shift; key 0
    // empties the cell.
    if (nChar >= 0x30 && nChar <= 0x39) {
        const Change change = m_game.EnterFromKey(static_cast<char>(nChar));
        if (change.Any()) {
            Show(change);
            return;
        }
    }
    Default();
}

BOOL CTesraSudokuDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) {
        // A key-up whose key-down never came here is no keystroke of the player's: a
        // screen reader that takes a key combination for itself (Orca's Insert+7, or
        // CapsLock+7, "click") keeps the key-down and lets the key-up through. It
        // would write a digit that nobody typed, so it goes nowhere.
        const std::size_t key = pMsg->wParam & 0xFF;
        const bool down = pMsg->message == WM_KEYDOWN;
        if (!down && !m_keysDown.test(key))
            return TRUE;
        m_keysDown.set(key, down);
        // At once and to the dialog itself: no control and no dialog keyboard sees the key.
        SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
