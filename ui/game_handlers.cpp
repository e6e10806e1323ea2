// The game's buttons and the clock's timer: each handler asks the game's question
// where there is one, lets the game act, and shows what it changed.
#include "ui/tesra_sudoku_dlg.h"

void CTesraSudokuDlg::OnNewGame() { NewGame(); }

void CTesraSudokuDlg::NewGame()
{
    if (!Confirm(m_game.AskBeforeNewGame()))
        return;
    Show(m_game.NewGame());
}

void CTesraSudokuDlg::OnHint() { Show(m_game.Hint()); }

void CTesraSudokuDlg::OnCheck()
{
    const std::optional<int> errors = m_game.CheckErrors();
    if (!errors)
        return;
    CString format;
    format.LoadString(IDS_CHECK_RESULT, static_cast<unsigned long>(*errors));  // the sentence for that count
    CString result;
    result.Format(format, *errors);
    MessageBox(result, LoadText(IDS_CHECK_RESULT_CAPTION), MB_OK);
    // Counted once the player has seen the result.
    Show(m_game.UseCheck());
}

void CTesraSudokuDlg::OnDone() { Show(m_game.Done()); }

void CTesraSudokuDlg::OnSolve() { Show(m_game.Solve()); }

void CTesraSudokuDlg::OnClear() { Show(m_game.ClearBoard()); }

void CTesraSudokuDlg::OnModeHuman() { Show(m_game.ModeHuman()); }

void CTesraSudokuDlg::OnModeComputer()
{
    const Ask ask = m_game.AskBeforeModeComputer();
    if (ask == Ask::Nothing)
        return;
    if (!Confirm(ask)) {
        // The radio buttons moved the check to the clicked button already: put it back.
        GetDlgItem(IDC_MODE_HUMAN)->SendMessage(BM_SETCHECK, BST_CHECKED);
        GetDlgItem(IDC_MODE_COMPUTER)->SendMessage(BM_SETCHECK, BST_UNCHECKED);
        return;
    }
    Show(m_game.ModeComputer());
}

void CTesraSudokuDlg::OnReplay()
{
    if (!Confirm(Game::AskBeforeReplay()))
        return;
    Show(m_game.Replay());
}

void CTesraSudokuDlg::StartClock()
{
    // Setting the timer again replaces it: the next tick comes a full period later.
    SetTimer(CLOCK_TIMER_ID, CLOCK_PERIOD_MS, nullptr);
}

void CTesraSudokuDlg::StopClock() { KillTimer(CLOCK_TIMER_ID); }

void CTesraSudokuDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == CLOCK_TIMER_ID)
        Show(m_game.Tick());
    Default();
}
