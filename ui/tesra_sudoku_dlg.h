// CTesraSudokuDlg: the main dialog. It holds the game (game/game.h) and is its window:
// every button, key, click and timer tick reaches one of its handlers, which asks the
// player's question where there is one, lets the game change its state, and then
// shows what changed (repaints, captions, the controls of the mode, the clock) and
// tells the player what the game has to say. OnPaint alone draws, from the game's
// state; screen readers are told of the board from the same state.
#pragma once

#include <array>
#include <bitset>

#include "game/game.h"
#include "platform/mfc.h"
#include "res/resource.h"

inline constexpr UINT_PTR CLOCK_TIMER_ID = 1;
inline constexpr UINT CLOCK_PERIOD_MS = 1000;

class CTesraSudokuDlg : public CDialog {
public:
    CTesraSudokuDlg();
    ~CTesraSudokuDlg() override;

    // Every key-down and key-up meant for the dialog or one of its controls goes to
    // the dialog window itself, so that the keys serve the board alone; a key-up
    // whose key-down did not come this way goes nowhere.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The board for screen readers: a table of 9 x 9 cells, row by row, each named by
    // its row, column and content (empty, a given, or a digit entered), the selected
    // one selected and focused; a cell's action is a left click in it.
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accTableSize(long* rows, long* columns) override;
    HRESULT get_accName(long child, CString& name) override;
    HRESULT get_accRole(long child, LONG* role) override;
    HRESULT get_accState(long child, LONG* state) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, long child) override;
    HRESULT get_accDefaultAction(long child, CString& action) override;
    HRESULT accDoDefaultAction(long child) override;

protected:
    BOOL OnInitDialog() override;
    // Each message handled, then what it changed on the board announced.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Window-level handlers
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnAbout();

    // Game handlers
    afx_msg void OnSolve();
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnClear();
    afx_msg void OnNewGame();
    afx_msg void OnDigit(UINT nID);
    afx_msg void OnDone();
    afx_msg void OnModeHuman();
    afx_msg void OnModeComputer();
    afx_msg void OnReplay();
    afx_msg void OnHint();
    afx_msg void OnCheck();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    // Operations the handlers share
    // A text of the string table, in the user's language.
    static CString LoadText(UINT id);
    void ShowModeControls(BOOL human);
    void FitClientToBoard();
    void NewGame();
    // What the game changed, shown: repaints, the counters, the controls of the mode,
    // the clock's text and its timer. Then the notice, if it has one.
    void Show(const Change& change);
    void Tell(Notice notice);
    // The question asked before an operation: FALSE when the player answered No.
    BOOL Confirm(Ask ask);
    // The captions of Hint and Check with their counts; a button is disabled when its
    // count runs out and enabled when a game gives it its full count.
    void ShowCounters();
    void InvalidateCell(int row, int col);
    void ShowClock();
    void StartClock();
    void StopClock();
    void DrawCellDigit(CDC& dc, int row, int col);
    void AnnounceBoard();

    // State, in declaration order.
    HICON m_hIcon;
    Game m_game;  // the board, the puzzle, the solution, the selection, the mode, the counters, the clock's count

    // What screen readers were last told of the board: each cell as '0', its digit
    // when entered, or 'a' ... 'i' for a given 1 ... 9; and the selected cell.
    std::array<char, 81> m_heard;
    int m_heardRow;
    int m_heardCol;

    // The keys whose key-down PreTranslateMessage has routed and whose key-up has not
    // come yet, by virtual-key code.
    std::bitset<256> m_keysDown;

    // Lets tests read the state that the window does not show.
    friend struct TesraSudokuDlgProbe;
};
