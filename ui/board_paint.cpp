// Painting the main dialog: the blue background, the white board with its grid lines,
// the digits in the given and entered colours, and the frame of the selected cell.
// Everything is drawn from the state; what reaches the screen is clipped to the
// region that was invalidated.
#include "ui/board_geometry.h"
#include "ui/tesra_sudoku_dlg.h"

namespace {

constexpr COLORREF kBackground = RGB(33, 105, 240);
constexpr COLORREF kBoard = RGB(255, 255, 255);
constexpr COLORREF kCellLine = RGB(0, 255, 128);
constexpr COLORREF kBoxLine = RGB(0, 0, 0);
constexpr COLORREF kSelection = RGB(242, 203, 80);
constexpr COLORREF kGivenDigit = RGB(106, 106, 106);
constexpr COLORREF kEnteredDigit = RGB(0, 0, 255);
constexpr int kRightStrip = 100;  // keeps the dialog's own background

}  // namespace

void CTesraSudokuDlg::OnPaint()
{
    if (IsIconic()) {
        // Minimised: only the program's icon, centred.
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        const int cxIcon = GetSystemMetrics(SM_CXICON);
        const int cyIcon = GetSystemMetrics(SM_CYICON);
        CRect rect;
        GetClientRect(&rect);
        const int x = (rect.Width() - cxIcon + 1) / 2;
        const int y = (rect.Height() - cyIcon + 1) / 2;
        dc.DrawIcon(x, y, m_hIcon);
        return;
    }

    CPaintDC dc(this);
    CBrush background(kBackground);
    CBrush boardBrush(kBoard);
    CRect client;
    GetClientRect(&client);
    client.right -= kRightStrip;
    dc.FillRect(&client, &background);

    dc.SetBkColor(kBoard);
    CFont digitFont;
    digitFont.CreateFont(24, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_CHARACTER_PRECIS,
                         CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, _T("Arial"));
    CFont* oldFont = dc.SelectObject(&digitFont);
    CPen boxPen(PS_SOLID, 1, kBoxLine);
    CPen cellPen(PS_SOLID, 1, kCellLine);
    CPen selectionPen(PS_SOLID, 1, kSelection);

    const CRect board = BoardRect();
    dc.FillRect(&board, &boardBrush);

    // Order matters where lines cross: horizontal cell lines first, then all vertical
    // lines, then the horizontal box lines, so every crossing with a box line is black
    // and a crossing of two cell lines is green. LineTo leaves out its end point, so
    // the horizontal lines cover x 15..294 and the vertical ones y 86..363.
    CPen* oldPen = dc.SelectObject(&cellPen);
    for (int k = 0; k <= BOARD_CELLS; ++k) {
        if (k % 3 == 0)
            continue;
        dc.MoveTo(BOARD_LEFT, GridLineY(k));
        dc.LineTo(BOARD_RIGHT + 1, GridLineY(k));
    }
    for (int k = 0; k <= BOARD_CELLS; ++k) {
        const int x = GridLineX(k);
        if (k % 3 == 0) {
            CPen* noted = dc.GetCurrentPen();
            dc.SelectObject(&boxPen);
            dc.MoveTo(x, BOARD_TOP + 1);
            dc.LineTo(x, BOARD_BOTTOM);
            dc.SelectObject(noted);
        } else {
            dc.MoveTo(x, BOARD_TOP + 1);
            dc.LineTo(x, BOARD_BOTTOM);
        }
    }
    for (int k = 0; k <= BOARD_CELLS; k += 3) {
        CPen* noted = dc.GetCurrentPen();
        dc.SelectObject(&boxPen);
        dc.MoveTo(BOARD_LEFT, GridLineY(k));
        dc.LineTo(BOARD_RIGHT + 1, GridLineY(k));
        dc.SelectObject(noted);
    }

    for (int row = 0; row < BOARD_CELLS; ++row)
        for (int col = 0; col < BOARD_CELLS; ++col)
            DrawCellDigit(dc, row, col);

    // The selection frame: two closed one-pixel rings that fill the outer two pixels of
    // the cell's inside, touching neither the grid lines nor the digit's box.
    if (m_game.HasSelection()) {
        CPen* noted = dc.GetCurrentPen();
        dc.SelectObject(&selectionPen);
        const int x0 = GridLineX(m_game.SelCol());
        const int y0 = GridLineY(m_game.SelRow());
        for (int inset = 1; inset <= 2; ++inset) {
            const int near = inset;
            const int far = CELL_PITCH - inset;
            dc.MoveTo(x0 + near, y0 + near);
            dc.LineTo(x0 + far, y0 + near);
            dc.LineTo(x0 + far, y0 + far);
            dc.LineTo(x0 + near, y0 + far);
            dc.LineTo(x0 + near, y0 + near);
        }
        dc.SelectObject(noted);
    }

    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
    digitFont.DeleteObject();
    boxPen.DeleteObject();
    cellPen.DeleteObject();
    selectionPen.DeleteObject();
    background.DeleteObject();
    boardBrush.DeleteObject();

    CDialog::OnPaint();
}

void CTesraSudokuDlg::DrawCellDigit(CDC& dc, int row, int col)
{
    const int i = row * 9 + col;
    const char ch = m_game.Current()[static_cast<std::size_t>(i)];
    if (ch == '0')
        return;
    dc.SetTextColor(m_game.IsGiven(i) ? kGivenDigit : kEnteredDigit);
    CRect rect = DigitRect(row, col);
    CString text;
    text.Format(_T("%c"), ch);
    dc.DrawText(text, 1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
