// The board for screen readers. The board is painted, not made of controls, so the
// dialog answers for its cells itself, from the game: a table of 9 rows and 9
// columns whose cell (r, c) is part 9r + c + 1. A cell is named by its row and column
// (1-9) and its content, in the words of the string table; it is selected and focused
// when it is the selected cell (the digit keys act on it); its place is its inside on
// the screen, between the grid lines; its action is a left click at its centre, which
// goes through the dialog's messages as the mouse's own does.
//
// Whatever a handler changes on the board is announced after the message that ran it:
// every cell whose name changed, then the selection, then the focus. So New game, a
// digit, a hint, Clear, Replay and the computer's solve are heard alike, and none can
// be forgotten. Screen readers speak the focus when it moves and read on their own
// what does not move it, so:
// - a new selection (a click, a hint in another cell) moves the focus to its cell,
//   and a cell that a hint selects and fills is told in a notification too;
// - a change of the selected cell's content (a digit, an erase, a hint in it) tells
//   the focus on it again, and screen readers hear the cell as it is now;
// - a change of cells other than the selected one (a deal, Replay, Clear, the
//   computer's solve) is told in one notification, with the number of empty cells,
//   not 81 names read aloud; with no cell selected, the board itself takes the
//   focus, so that a screen reader's review of the window is read afresh.
#include "ui/board_geometry.h"
#include "ui/tesra_sudoku_dlg.h"

namespace {

constexpr long kCells = BOARD_CELLS * BOARD_CELLS;

bool IsCell(long child) { return child >= 1 && child <= kCells; }

}  // namespace

HRESULT CTesraSudokuDlg::get_accChildCount(long* count)
{
    if (!count)
        return E_INVALIDARG;
    *count = kCells;
    return S_OK;
}

HRESULT CTesraSudokuDlg::get_accTableSize(long* rows, long* columns)
{
    if (!rows || !columns)
        return E_INVALIDARG;
    *rows = BOARD_CELLS;
    *columns = BOARD_CELLS;
    return S_OK;
}

HRESULT CTesraSudokuDlg::get_accName(long child, CString& name)
{
    if (child == CHILDID_SELF)
        return name.LoadString(IDS_BOARD) ? S_OK : DISP_E_MEMBERNOTFOUND;
    if (!IsCell(child))
        return E_INVALIDARG;
    const auto i = static_cast<std::size_t>(child - 1);
    const int row = static_cast<int>(i) / BOARD_CELLS + 1;
    const int col = static_cast<int>(i) % BOARD_CELLS + 1;
    const char digit = m_game.Current()[i];
    CString format;
    const UINT id = digit == '0' ? IDS_CELL_EMPTY : m_game.IsGiven(static_cast<int>(i)) ? IDS_CELL_GIVEN : IDS_CELL_ENTERED;
    if (!format.LoadString(id))
        return DISP_E_MEMBERNOTFOUND;
    name.Format(format, row, col, digit);
    return S_OK;
}

HRESULT CTesraSudokuDlg::get_accRole(long child, LONG* role)
{
    if (!role || (child != CHILDID_SELF && !IsCell(child)))
        return E_INVALIDARG;
    *role = child == CHILDID_SELF ? ROLE_SYSTEM_TABLE : ROLE_SYSTEM_CELL;
    return S_OK;
}

HRESULT CTesraSudokuDlg::get_accState(long child, LONG* state)
{
    if (!state || (child != CHILDID_SELF && !IsCell(child)))
        return E_INVALIDARG;
    *state = STATE_SYSTEM_NORMAL;
    if (child == CHILDID_SELF) {
        // The digit keys serve the board: with no cell selected, the board holds the focus.
        *state = STATE_SYSTEM_FOCUSABLE;
        if (!m_game.HasSelection())
            *state |= STATE_SYSTEM_FOCUSED;
        return S_OK;
    }
    *state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    if (m_game.HasSelection() && child == m_game.SelRow() * BOARD_CELLS + m_game.SelCol() + 1)
        *state |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
    return S_OK;
}

HRESULT CTesraSudokuDlg::accLocation(long* left, long* top, long* width, long* height, long child)
{
    if (!left || !top || !width || !height || (child != CHILDID_SELF && !IsCell(child)))
        return E_INVALIDARG;
    CRect rect;
    if (child == CHILDID_SELF) {
        // The board with its border lines.
        rect = CRect(BOARD_LEFT, BOARD_TOP, BOARD_RIGHT + 1, BOARD_BOTTOM + 1);
    } else {
        // The cell's inside: every point of it selects the cell.
        const int row = static_cast<int>(child - 1) / BOARD_CELLS;
        const int col = static_cast<int>(child - 1) % BOARD_CELLS;
        rect = CRect(GridLineX(col) + 1, GridLineY(row) + 1, GridLineX(col + 1), GridLineY(row + 1));
    }
    ClientToScreen(&rect);
    *left = rect.left;
    *top = rect.top;
    *width = rect.Width();
    *height = rect.Height();
    return S_OK;
}

HRESULT CTesraSudokuDlg::get_accDefaultAction(long child, CString& action)
{
    if (child == CHILDID_SELF)
        return DISP_E_MEMBERNOTFOUND;
    if (!IsCell(child))
        return E_INVALIDARG;
    return action.LoadString(IDS_CELL_ACTION) ? S_OK : DISP_E_MEMBERNOTFOUND;
}

HRESULT CTesraSudokuDlg::accDoDefaultAction(long child)
{
    if (!IsCell(child))
        return child == CHILDID_SELF ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
    // A click at the cell's centre, down and up, as the mouse gives it.
    const int row = static_cast<int>(child - 1) / BOARD_CELLS;
    const int col = static_cast<int>(child - 1) % BOARD_CELLS;
    const LPARAM at = MAKELPARAM(static_cast<WORD>(GridLineX(col) + CELL_PITCH / 2),
                                 static_cast<WORD>(GridLineY(row) + CELL_PITCH / 2));
    PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessage(WM_LBUTTONUP, 0, at);
    return S_OK;
}

LRESULT CTesraSudokuDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
    AnnounceBoard();
    return result;
}

void CTesraSudokuDlg::AnnounceBoard()
{
    const int row = m_game.HasSelection() ? m_game.SelRow() : -1;
    const int col = row >= 0 ? m_game.SelCol() : -1;
    const LONG selected = row >= 0 ? row * BOARD_CELLS + col + 1 : 0;
    int changed = 0;
    int empty = 0;
    bool selectedChanged = false;
    bool elsewhere = false;  // a cell other than the selected one changed
    for (std::size_t i = 0; i < m_heard.size(); ++i) {
        const char digit = m_game.Current()[i];
        const char heard = m_game.IsGiven(static_cast<int>(i)) ? static_cast<char>('a' + (digit - '1')) : digit;
        empty += digit == '0';
        if (heard != m_heard[i]) {
            m_heard[i] = heard;
            ++changed;
            const bool isSelected = static_cast<LONG>(i) + 1 == selected;
            selectedChanged = selectedChanged || isSelected;
            elsewhere = elsewhere || !isSelected;
            NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, OBJID_CLIENT, static_cast<LONG>(i) + 1);
        }
    }
    if (elsewhere) {
        CString format;
        CString notice;
        if (format.LoadString(IDS_BOARD_CHANGED, static_cast<unsigned long>(empty))) {
            notice.Format(format, empty);
            RaiseNotification(notice);
        }
    }
    if (row == m_heardRow && col == m_heardCol) {
        if (selectedChanged)
            NotifyWinEvent(EVENT_OBJECT_FOCUS, OBJID_CLIENT, selected);
        else if (elsewhere && row < 0)
            NotifyWinEvent(EVENT_OBJECT_FOCUS, OBJID_CLIENT, CHILDID_SELF);
        return;
    }
    if (m_heardRow >= 0)
        NotifyWinEvent(EVENT_OBJECT_SELECTIONREMOVE, OBJID_CLIENT, m_heardRow * BOARD_CELLS + m_heardCol + 1);
    m_heardRow = row;
    m_heardCol = col;
    if (row >= 0) {
        NotifyWinEvent(EVENT_OBJECT_SELECTION, OBJID_CLIENT, selected);
        NotifyWinEvent(EVENT_OBJECT_FOCUS, OBJID_CLIENT, selected);
        // A cell selected and filled at once (a hint): screen readers that read a
        // new row of a table whole (Orca does) do not say which of its cells has the
        // focus, so the cell is told once more, alone.
        CString name;
        if (selectedChanged && get_accName(selected, name) == S_OK)
            RaiseNotification(name);
    } else if (changed > 0) {
        NotifyWinEvent(EVENT_OBJECT_FOCUS, OBJID_CLIENT, CHILDID_SELF);
    }
}
