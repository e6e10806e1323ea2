// What the window tests share: the Qt application on the offscreen platform, the
// main dialog created from its template and shown, the message-box and random-source
// seams, and ways to act on the dialog as a user does (clicks on the real buttons,
// mouse presses at pixel positions, keys on the focused control).
#pragma once

#include <QApplication>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRegion>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ui/board_geometry.h"
#include "ui/tesra_sudoku_dlg.h"
#include "platform/qt/testing_qt.h"
#include "platform/testing.h"
#include "tests/game/game_support.h"

// Access to the dialog's game, whose state the window does not all show, and to its icon.
struct TesraSudokuDlgProbe {
    static const Game& GameOf(const CTesraSudokuDlg& d) { return d.m_game; }
    static Game& GameOf(CTesraSudokuDlg& d) { return d.m_game; }
    static HICON Icon(const CTesraSudokuDlg& d) { return d.m_hIcon; }
};

// The program's texts as a run shows them: its source text, or where the run asks
// for a language (the window suites run in the source language and in
// translations), its translation, read from the catalogue with gettext itself.
std::string Tr(const char* source, const char* context = nullptr);
// The same for a text with a count, in its form for `count`.
std::string TrCount(const char* source, unsigned long count);
// A format of the string table filled in: the hint and check captions with their
// counts, the result of a check.
std::string HintCaption(int hints);
std::string CheckCaption(int checks);
std::string CheckResult(int errors);

// A source text that the tests name, shown as Tr shows it.
struct ProgramText {
    const char* source;
    operator std::string() const { return Tr(source); }  // NOLINT: implicit, a text passes for its words
};
inline bool operator==(const std::string& shown, const ProgramText& text) { return shown == std::string(text); }

// The texts of the dialog's message boxes.
inline constexpr ProgramText kAskEndGame{"是否结束未完成的游戏？"};
inline constexpr ProgramText kAskReplay{"确定重玩本局？"};
inline constexpr ProgramText kSolved{"恭喜恭喜！解题成功！"};
inline constexpr ProgramText kNotSolved{"抱歉，解题失败。再仔细检查检查。"};
inline constexpr ProgramText kSolveFailed{"抱歉，解题失败。您给出的题目可能错误，或者超出本程序的解题能力。"};
inline constexpr ProgramText kCaption{"Tesra Sudoku"};
inline constexpr ProgramText kCheckCaption{"检查结果"};
inline constexpr UINT kQuestion = MB_ICONWARNING | MB_YESNO;

// A message box as the game tests compare it: its text, caption and type (buttons and icon).
struct ShownBox {
    std::string text;
    std::string caption;
    UINT type;
    bool operator==(const ShownBox&) const = default;
};
void PrintTo(const ShownBox& box, std::ostream* os);

// Records what Qt repaints of a widget: the region of every paint event it gets.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget);
    ~PaintRecorder() override;
    void Reset() { painted = QRegion(); }
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget;
};

// Closes, through its close box, every modal window or popup menu that opens while it
// lives, and counts them. For tests where a modal window must not (or may) open.
class ModalCloser {
public:
    ModalCloser();
    ~ModalCloser();
    int Count() const { return *m_count; }

private:
    QObject* m_poll;
    std::shared_ptr<int> m_count;
};

class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The dialog window and the widget of a control.
    QWidget* Window() const;
    QWidget* Control(int id) const;
    CWnd* Item(int id) const { return dlg.GetDlgItem(id); }
    CString ItemText(int id) const;
    std::string Text(int id) const { return ItemText(id).ToUtf8(); }

    // A left click on a control's widget, as the mouse delivers it.
    void Click(int id);
    // A left click at a point of the dialog's client area.
    void ClickAt(int x, int y);
    // The centre of a board cell, in client pixels.
    static QPoint CellCentre(int row, int col)
    {
        return QPoint(GridLineX(col) + CELL_PITCH / 2, GridLineY(row) + CELL_PITCH / 2);
    }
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

    // Selects a cell with a click and types a digit ('0' empties) with the digit key.
    void TypeAt(int row, int col, char digit);
    // Types every cell of the board whose digit differs from `grid` (81 characters).
    void TypeGrid(const std::string& grid);

    // The whole game state, and the message boxes shown so far.
    GameState State() const;
    std::vector<ShownBox> Shown() const;
    // Runs `action` with the running clock timer held, and sets it again afterwards,
    // its next tick a full second away: no real tick comes in between, however long
    // the action takes (a whole board typed, under the sanitizers).
    void HoldingTheClock(const std::function<void()>& action);
    // Whether the clock timer runs. KillTimer tells whether there was one to stop; a
    // running one is set again at once, so its next tick comes a full second later.
    bool ClockRunning();
    // Which of the buttons that depend on the mode show: all of human solving's (New
    // game, Hint, Check, Replay, Done) and none of computer solving's (Solve, Clear),
    // or the reverse.
    bool ShowsHumanControls() const;
    bool ShowsComputerControls() const;

    const Game& Played() const { return TesraSudokuDlgProbe::GameOf(dlg); }
    const DigitGrid& Current() const { return Played().Current(); }
    const DigitGrid& Initial() const { return Played().Initial(); }
    const DigitGrid& Solution() const { return Played().Solution(); }

    CTesraSudokuDlg dlg;
    // Message boxes: what they showed, and the answers to give (IDOK when none is queued).
    std::vector<platform::testing::MessageBoxCall> boxes;
    std::deque<int> answers;
    // Values for rand_s, used in order; the test fails if it runs out.
    std::deque<unsigned> randoms;
};

// Runs `action` with the widget that `find` returns once it is shown (polled from the
// event loop, so it works inside the nested loop of a modal window), then stops
// watching. If none shows within `timeoutMs`, records a failure and closes every
// window that shows, so that a modal loop waiting for it ends at once. A watcher never
// outlives the test that set it: it stops, without acting, when that test ends.
void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> action, int timeoutMs = 5000);
// The same for the first modal dialog or popup menu that opens after this call.
void WhenModalOpens(std::function<void(QWidget*)> action, int timeoutMs = 5000);
// Stops every watcher of WhenShown and WhenModalOpens; the tests' main calls it at the
// end of each test.
void StopWatchers();
// Closes every window that shows (a popup menu first): what a test does to end the
// modal loops it waits for when something went wrong.
void CloseEveryWindow();

// While it lives, ends the modal loop of the dialog that `dialog` returns (with -1)
// if it still runs `timeoutMs` after this was made, and records a failure: a test
// whose dialog does not end as it should fails then, and does not hang.
class ModalDeadline {
public:
    ModalDeadline(std::function<CDialog*()> dialog, int timeoutMs);
    ~ModalDeadline();
    ModalDeadline(const ModalDeadline&) = delete;
    ModalDeadline& operator=(const ModalDeadline&) = delete;

private:
    QObject* m_timer;
};
// The items of the popup menu that opens while `open` runs (separators as "-"); the
// menu is closed unchosen.
QStringList PopupMenuItems(const std::function<void()>& open);
// How long a test waits for its watcher to act: longer than the watcher's own wait,
// so that a window that never opens fails as the watcher says.
inline constexpr int kModalWatchMs = 6000;
