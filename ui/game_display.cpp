// What the game changed, as the main dialog shows it: repaints of the board or of
// cells, the captions and states of the counters' buttons, the controls of each play
// mode, the clock's text and timer; and the questions and notices, as message boxes.
#include "ui/board_geometry.h"
#include "ui/tesra_sudoku_dlg.h"

CString CTesraSudokuDlg::LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

void CTesraSudokuDlg::Show(const Change& change)
{
    if (change.modeControls)
        ShowModeControls(m_game.HumanMode());
    if (change.counters)
        ShowCounters();
    if (change.board) {
        const CRect board = BoardRect();
        InvalidateRect(&board, TRUE);
    } else {
        for (int k = 0; k < change.cellCount; ++k)
            InvalidateCell(change.cells[static_cast<std::size_t>(k)].row, change.cells[static_cast<std::size_t>(k)].col);
    }
    if (change.timer == Timer::Stop)
        StopClock();
    if (change.clock)
        ShowClock();
    if (change.timer == Timer::Start)
        StartClock();
    Tell(change.notice);
}

void CTesraSudokuDlg::Tell(Notice notice)
{
    UINT text = 0;
    switch (notice) {
    case Notice::None:
        return;
    case Notice::Solved:
        text = IDS_SOLVED;
        break;
    case Notice::NotSolved:
        text = IDS_NOT_SOLVED;
        break;
    case Notice::SolveFailed:
        text = IDS_SOLVE_FAILED;
        break;
    }
    MessageBox(LoadText(text), LoadText(IDS_MESSAGE_CAPTION), MB_OK);
}

BOOL CTesraSudokuDlg::Confirm(Ask ask)
{
    UINT question = 0;
    switch (ask) {
    case Ask::Nothing:
        return FALSE;
    case Ask::Go:
        return TRUE;
    case Ask::EndGame:
        question = IDS_ASK_END_GAME;
        break;
    case Ask::Replay:
        question = IDS_ASK_REPLAY;
        break;
    }
    // Only No is acted on: any other answer counts as Yes.
    return MessageBox(LoadText(question), LoadText(IDS_MESSAGE_CAPTION), MB_ICONWARNING | MB_YESNO) != IDNO;
}

void CTesraSudokuDlg::ShowCounters()
{
    const int hints = m_game.HintsLeft();
    const int checks = m_game.ChecksLeft();
    CString hintCaption;
    CString checkCaption;
    hintCaption.Format(IDS_HINT_COUNT, hints);
    checkCaption.Format(IDS_CHECK_COUNT, checks);
    SetDlgItemText(IDC_HINT, hintCaption);
    SetDlgItemText(IDC_CHECK, checkCaption);

    // In between no count and the full one, a button keeps its state.
    if (hints == 0)
        GetDlgItem(IDC_HINT)->EnableWindow(FALSE);
    else if (hints == HINTS_PER_GAME)
        GetDlgItem(IDC_HINT)->EnableWindow(TRUE);
    if (checks == 0)
        GetDlgItem(IDC_CHECK)->EnableWindow(FALSE);
    else if (checks == CHECKS_PER_GAME)
        GetDlgItem(IDC_CHECK)->EnableWindow(TRUE);
}

void CTesraSudokuDlg::ShowModeControls(BOOL human)
{
    const int show = human ? SW_SHOW : SW_HIDE;
    for (int id : {IDC_NEW_GAME, IDC_HINT, IDC_CHECK, IDC_REPLAY, IDC_DONE})
        GetDlgItem(id)->ShowWindow(show);
    if (human) {
        // Enabled again only when New game gives a game its hints and checks.
        GetDlgItem(IDC_HINT)->EnableWindow(FALSE);
        GetDlgItem(IDC_CHECK)->EnableWindow(FALSE);
    }
    CWnd* solve = GetDlgItem(IDC_SOLVE);
    solve->ShowWindow(human ? SW_HIDE : SW_SHOW);
    solve->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    GetDlgItem(IDC_CLEAR)->ShowWindow(human ? SW_HIDE : SW_SHOW);
}

void CTesraSudokuDlg::InvalidateCell(int row, int col)
{
    const CRect cell = CellRect(row, col);
    InvalidateRect(&cell, TRUE);
}

void CTesraSudokuDlg::ShowClock()
{
    const int elapsed = m_game.Elapsed();
    CString text;
    text.Format(IDS_CLOCK_FORMAT, elapsed / 3600, (elapsed / 60) % 60, elapsed % 60);
    SetDlgItemText(IDC_CLOCK, text);
}
