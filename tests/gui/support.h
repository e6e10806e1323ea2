// What the window tests share: the Qt application on the offscreen platform, the
// main dialog created from its template and shown, the message-box and random-source
// seams, and ways to act on the dialog as a user does (clicks on the real buttons,
// mouse presses at pixel positions, keys on the focused control).
#pragma once

#include <QApplication>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/tesra_sudoku_dlg.h"
#include "platform/qt/testing_qt.h"
#include "platform/testing.h"

// Read access to the dialog's state, which the window does not show.
struct TesraSudokuDlgProbe {
    static const DigitGrid& Current(const CTesraSudokuDlg& d) { return d.m_current; }
    static const DigitGrid& Initial(const CTesraSudokuDlg& d) { return d.m_initial; }
    static const DigitGrid& Solution(const CTesraSudokuDlg& d) { return d.m_solution; }
    static int SelRow(const CTesraSudokuDlg& d) { return d.m_selRow; }
    static int SelCol(const CTesraSudokuDlg& d) { return d.m_selCol; }
    static bool Finished(const CTesraSudokuDlg& d) { return d.m_finished; }
    static int LastPuzzle(const CTesraSudokuDlg& d) { return d.m_lastPuzzle; }
    static BOOL HumanMode(const CTesraSudokuDlg& d) { return d.m_humanMode; }
    static int HintsLeft(const CTesraSudokuDlg& d) { return d.m_hintsLeft; }
    static int ChecksLeft(const CTesraSudokuDlg& d) { return d.m_checksLeft; }
    static int Elapsed(const CTesraSudokuDlg& d) { return d.m_elapsed; }
    static HICON Icon(const CTesraSudokuDlg& d) { return d.m_hIcon; }
    static int RandomIndex(int n) { return CTesraSudokuDlg::RandomIndex(n); }
};

// An 81-character grid as a string, for readable comparisons.
std::string GridText(const DigitGrid& grid);
DigitGrid GridFromText(const char* text);

// The value of rand_s that makes RandomIndex(n) return index.
unsigned RandomValueFor(int index, int n);

class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The dialog window and the widget of a control.
    QWidget* Window() const;
    QWidget* Control(int id) const;
    CWnd* Item(int id) const { return dlg.GetDlgItem(id); }
    CString ItemText(int id) const;

    // A left click on a control's widget, as the mouse delivers it.
    void Click(int id);
    // A left click at a point of the dialog's client area.
    void ClickAt(int x, int y);
    // The centre of a board cell, in client pixels.
    static QPoint CellCentre(int row, int col) { return QPoint(15 + 31 * col + 15, 85 + 31 * row + 15); }
    void ClickCell(int row, int col) { const QPoint p = CellCentre(row, col); ClickAt(p.x(), p.y()); }
    // Press and release of a key on the widget with the keyboard focus.
    void Key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Lets the event loop deliver pending events (paints included).
    static void Pump();
    // The dialog's pixels as last painted to the window (partial repaints included).
    QImage Screen();
    // The dialog painted afresh, entirely.
    QImage Render();

    // Deals bank puzzle `index` with New game (the random source answers for it).
    void Deal(int index);

    const DigitGrid& Current() const { return TesraSudokuDlgProbe::Current(dlg); }
    const DigitGrid& Initial() const { return TesraSudokuDlgProbe::Initial(dlg); }
    const DigitGrid& Solution() const { return TesraSudokuDlgProbe::Solution(dlg); }

    CTesraSudokuDlg dlg;
    // Message boxes: what they showed, and the answers to give (IDOK when none is queued).
    std::vector<platform::testing::MessageBoxCall> boxes;
    std::deque<int> answers;
    // Values for rand_s, used in order; the test fails if it runs out.
    std::deque<unsigned> randoms;
};

// Runs `action` with the first modal dialog or popup menu that opens after this call
// (polled from the event loop, so it works inside the nested loop of a modal
// window), then stops watching. If none opens within `timeoutMs`, records a failure.
void WhenModalOpens(std::function<void(QWidget*)> action, int timeoutMs = 5000);
