// The main dialog: its construction, message map and initialisation, and its
// window-level handlers.
#include "ui/about_dlg.h"
#include "ui/board_geometry.h"
#include "ui/tesra_sudoku_dlg.h"

namespace {

// The game's draws come from the system's secure source.
std::optional<std::uint32_t> SecureRandom()
{
    unsigned int u = 0;
    if (rand_s(&u) != 0)
        return std::nullopt;
    return u;
}

}  // namespace

CTesraSudokuDlg::CTesraSudokuDlg()
    : CDialog(IDD_TESRASUDOKU_DIALOG, nullptr),
      m_hIcon(nullptr),
      m_game(SecureRandom),
      m_heardRow(-1),
      m_heardCol(-1)
{
    m_heard.fill('0');
    m_hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
}

CTesraSudokuDlg::~CTesraSudokuDlg() = default;

void CTesraSudokuDlg::DoDataExchange(CDataExchange* pDX)
{
    // No field is bound to a control: handlers set and never read the controls.
    CDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CTesraSudokuDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_SOLVE, &CTesraSudokuDlg::OnSolve)
    ON_WM_KEYUP()
    ON_WM_LBUTTONDOWN()
    ON_BN_CLICKED(IDC_CLEAR, &CTesraSudokuDlg::OnClear)
    ON_BN_CLICKED(IDC_NEW_GAME, &CTesraSudokuDlg::OnNewGame)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_DIGIT_1, IDC_DIGIT_ERASE, &CTesraSudokuDlg::OnDigit)
    ON_BN_CLICKED(IDOK, &CTesraSudokuDlg::OnOK)
    ON_BN_CLICKED(IDCANCEL, &CTesraSudokuDlg::OnCancel)
    ON_BN_CLICKED(IDC_DONE, &CTesraSudokuDlg::OnDone)
    ON_BN_CLICKED(IDC_MODE_HUMAN, &CTesraSudokuDlg::OnModeHuman)
    ON_BN_CLICKED(IDC_MODE_COMPUTER, &CTesraSudokuDlg::OnModeComputer)
    ON_BN_CLICKED(IDC_REPLAY, &CTesraSudokuDlg::OnReplay)
    ON_BN_CLICKED(IDC_ABOUT, &CTesraSudokuDlg::OnAbout)
    ON_BN_CLICKED(IDC_HINT, &CTesraSudokuDlg::OnHint)
    ON_BN_CLICKED(IDC_CHECK, &CTesraSudokuDlg::OnCheck)
    ON_WM_TIMER()
END_MESSAGE_MAP()

BOOL CTesraSudokuDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FitClientToBoard();

    // The About item at the end of the window menu, when its text can be loaded.
    if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
        CString aboutItem;
        aboutItem.LoadString(IDS_ABOUTBOX);
        if (!aboutItem.IsEmpty()) {
            systemMenu->AppendMenu(MF_SEPARATOR);
            systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutItem);
        }
    }
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    m_game.Begin();  // human solving, no game in progress
    GetDlgItem(IDC_MODE_HUMAN)->SendMessage(BM_SETCHECK, BST_CHECKED);

    // Solve and Clear stand where New game and Hint stand: each mode shows its own
    // buttons in the same two places.
    CRect rect;
    GetDlgItem(IDC_NEW_GAME)->GetWindowRect(&rect);
    ScreenToClient(&rect);
    GetDlgItem(IDC_SOLVE)->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    GetDlgItem(IDC_HINT)->GetWindowRect(&rect);
    ScreenToClient(&rect);
    GetDlgItem(IDC_CLEAR)->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);

    ShowModeControls(m_game.HumanMode());
    GetDlgItem(IDC_NEW_GAME)->SetFocus();
    return FALSE;  // the focus is set
}

// The board is placed in pixels and the controls in dialog units, so with a small
// dialog font the client area from the template can end above the board's bottom
// line. It is then made just tall enough for the board and a margin below it like
// the one on its left; the width and every control stay as they are.
void CTesraSudokuDlg::FitClientToBoard()
{
    const CRect board = BoardRect();
    const int needed = board.bottom + 1 + board.left;
    CRect client;
    GetClientRect(&client);
    if (client.Height() >= needed)
        return;
    CRect window;
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, window.Width(), window.Height() + needed - client.Height(), FALSE);
}

void CTesraSudokuDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The mask clears the four low bits, which the window system uses inside its
    // commands, and everything above bit 15.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX)
        OnAbout();
    else
        CDialog::OnSysCommand(nID, lParam);
}

void CTesraSudokuDlg::OnAbout()
{
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}

// The picture shown while the minimised window is dragged.
HCURSOR CTesraSudokuDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }
