// The changes of the game as screen readers hear them: the events that Qt's
// accessibility gives its bridge. Qt hands them on only while a screen reader listens,
// so this test runs on X11 with the desktop's accessibility bus switched on
// (tests/gui/on_x11.sh --a11y), and catches the events on their way to the bus.
#include <QAccessible>
#include <QTest>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/puzzle_bank.h"
#include "tests/gui/access_support.h"

namespace {

// What an announcement said: its kind, and the name and role of what it is about.
struct Heard {
    QAccessible::Event type;
    QAccessible::Role role;
    std::string name;
    bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& h, std::ostream* os)
{
    *os << "{0x" << std::hex << h.type << std::dec << ", role " << h.role << ", " << h.name << "}";
}

std::vector<Heard>* g_heard = nullptr;

void Record(QAccessibleEvent* event)
{
    if (!g_heard)
        return;
    QAccessibleInterface* iface = event->accessibleInterface();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // An announcement is heard as its message.
    if (event->type() == QAccessible::Announcement) {
        g_heard->push_back({event->type(), QAccessible::Notification,
                            static_cast<QAccessibleAnnouncementEvent*>(event)->message().toStdString()});
        return;
    }
#endif
    g_heard->push_back({event->type(), iface ? iface->role() : QAccessible::NoRole,
                        iface ? iface->text(QAccessible::Name).toStdString() : std::string()});
}

// A notice for screen readers, as Qt carries it: an announcement where Qt has one,
// else a notification object that shows.
Heard Notice(const std::string& text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    return {QAccessible::Announcement, QAccessible::Notification, text};
#else
    return {QAccessible::ObjectShow, QAccessible::Notification, text};
#endif
}

class AccessEventsTest : public AccessTestBase {
protected:
    void SetUp() override
    {
        AccessTestBase::SetUp();
        // The bridge switches on once it has found the accessibility bus switched on.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        m_previous = QAccessible::installUpdateHandler(Record);
        g_heard = &heard;
    }
    void TearDown() override
    {
        g_heard = nullptr;
        QAccessible::installUpdateHandler(m_previous);
        AccessTestBase::TearDown();
    }

    // The announcements since the last call; those about cells alone.
    std::vector<Heard> Take()
    {
        Pump();
        std::vector<Heard> taken;
        taken.swap(heard);
        return taken;
    }
    std::vector<Heard> TakeCells()
    {
        std::vector<Heard> cells;
        for (const Heard& h : Take())
            if (h.role == QAccessible::Cell)
                cells.push_back(h);
        return cells;
    }

    std::vector<Heard> heard;

private:
    QAccessible::UpdateHandler m_previous = nullptr;
};

TEST_F(AccessEventsTest, WhatChangesIsAnnounced)
{
    const auto name = [](int i, char digit, bool given) {
        return Heard{QAccessible::NameChanged, QAccessible::Cell, CellName(i / 9, i % 9, digit, given)};
    };
    const auto selected = [](QAccessible::Event type, int i, const std::string& content) {
        return Heard{type, QAccessible::Cell, "第" + std::to_string(i / 9 + 1) + "行第" + std::to_string(i % 9 + 1) + "列，" + content};
    };
    // The focused cell's new content: the cell leaves as the object screen readers
    // knew, comes back as a new one, renamed, and takes the focus, which is spoken.
    const auto renewed = [&](int i, char digit) {
        const Heard now = name(i, digit, false);
        return std::vector<Heard>{{QAccessible::ObjectDestroyed, QAccessible::Cell, now.name},
                                  {QAccessible::ObjectCreated, QAccessible::Cell, now.name},
                                  now,
                                  {QAccessible::Focus, QAccessible::Cell, now.name}};
    };
    Take();

    // A deal: every given, once, in board order; no selection to announce.
    Deal(4);
    const std::string puzzle = BoardText(PUZZLE_BANK[4]);
    std::vector<Heard> expected;
    for (int i = 0; i < 81; ++i)
        if (puzzle[static_cast<std::size_t>(i)] != '0')
            expected.push_back(name(i, puzzle[static_cast<std::size_t>(i)], true));
    EXPECT_EQ(TakeCells(), expected);

    const int a = static_cast<int>(puzzle.find('0'));
    const int b = static_cast<int>(puzzle.find('0', static_cast<std::size_t>(a) + 1));
    // A click selects: the cell is selected and focused.
    ClickCell(a / 9, a % 9);
    EXPECT_EQ(TakeCells(), (std::vector<Heard>{selected(QAccessible::Selection, a, "空"), selected(QAccessible::Focus, a, "空")}));
    // A digit key: that cell's new name alone, on the cell renewed.
    Key(Qt::Key_8);
    EXPECT_EQ(TakeCells(), renewed(a, '8'));
    // The palette on the same digit changes nothing, and says nothing.
    Click(IDC_DIGIT_1 + 7);
    EXPECT_EQ(TakeCells(), std::vector<Heard>{});
    // Another cell: the old one leaves the selection.
    ClickCell(b / 9, b % 9);
    EXPECT_EQ(TakeCells(), (std::vector<Heard>{selected(QAccessible::SelectionRemove, a, "8，填入"),
                                          selected(QAccessible::Selection, b, "空"),
                                          selected(QAccessible::Focus, b, "空")}));
    // A hint: the cell filled, then its selection.
    randoms.push_back(RandomValueFor(b, 81));
    Click(IDC_HINT);
    const char hinted = Solution()[static_cast<std::size_t>(b)];
    EXPECT_EQ(TakeCells(), renewed(b, hinted)) << "the hint's cell was selected already";
    // From here the test sends the clock's ticks itself: the running timer, which
    // Replay leaves alone, could tick in between on a slow machine.
    HoldingTheClock([&] {
        // Replay: the cells entered empty again, the selection gone.
        answers.push_back(IDYES);
        Click(IDC_REPLAY);
        EXPECT_EQ(TakeCells(), (std::vector<Heard>{name(a, '0', false), name(b, '0', false),
                                              selected(QAccessible::SelectionRemove, b, "空")}));
        // The clock: its text, each second.
        dlg.SendMessage(WM_TIMER, CLOCK_TIMER_ID);
        const std::vector<Heard> tick = Take();
        EXPECT_NE(std::find(tick.begin(), tick.end(), Heard{QAccessible::NameChanged, QAccessible::StaticText, "0:00:01"}),
                  tick.end());
        EXPECT_EQ(Name(Of(IDC_CLOCK)), "0:00:01");
    });

    // The computer's solve: every cell it fills, and the digits entered become givens.
    answers.push_back(IDYES);  // a game runs: the question is answered with Yes
    Click(IDC_MODE_COMPUTER);
    Take();
    TypeGrid(BoardText(PUZZLE_BANK[4]));
    Take();
    Click(IDC_SOLVE);
    EXPECT_EQ(TakeCells().size(), 81u + 3u)
        << "every cell: the digits typed become givens, the rest is filled; the selected one renewed and focused";
    EXPECT_EQ(CellNames(), NamesOfTheBoard());
}

TEST_F(AccessEventsTest, WhatScreenReadersSpeakIsAFocusOrANotice)
{
    // What a screen reader speaks of each change: the focus where it moves (or is
    // told again), and one notice for a change of the whole board; no notice else.
    const auto focus = [](QAccessible::Role role, const std::string& name) {
        return Heard{QAccessible::Focus, role, name};
    };
    const std::string puzzle = BoardText(PUZZLE_BANK[4]);
    const int a = static_cast<int>(puzzle.find('0'));
    const int b = static_cast<int>(puzzle.find('0', static_cast<std::size_t>(a) + 1));
    const auto empties = [&](int extra) {
        return "棋盘已更新，" + std::to_string(static_cast<int>(std::count(puzzle.begin(), puzzle.end(), '0')) + extra) +
               "个空格";
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        std::function<std::vector<Heard>()> spoken;  // focus events and notices, in order
    };
    const Step steps[] = {
        {"a deal", [&] { Deal(4); }, [&] { return std::vector<Heard>{Notice(empties(0)), focus(QAccessible::Table, "棋盘")}; }},
        {"a click", [&] { ClickCell(a / 9, a % 9); },
         [&] { return std::vector<Heard>{focus(QAccessible::Cell, CellName(a / 9, a % 9, '0', false))}; }},
        {"a digit", [&] { Key(Qt::Key_6); },
         [&] { return std::vector<Heard>{focus(QAccessible::Cell, CellName(a / 9, a % 9, '6', false))}; }},
        {"an erase", [&] { Key(Qt::Key_0); },
         [&] { return std::vector<Heard>{focus(QAccessible::Cell, CellName(a / 9, a % 9, '0', false))}; }},
        {"the palette's erase on an empty cell, nothing changed", [&] { Click(IDC_DIGIT_ERASE); },
         [] { return std::vector<Heard>{}; }},
        {"a hint in another cell",
         [&] {
             randoms.push_back(RandomValueFor(b, 81));
             Click(IDC_HINT);
         },
         [&] {
             const std::string hinted = CellName(b / 9, b % 9, Solution()[static_cast<std::size_t>(b)], false);
             return std::vector<Heard>{focus(QAccessible::Cell, hinted), Notice(hinted)};
         }},
        {"Replay",
         [&] {
             answers.push_back(IDYES);
             Click(IDC_REPLAY);
         },
         [&] { return std::vector<Heard>{Notice(empties(0)), focus(QAccessible::Table, "棋盘")}; }},
        {"the switch to computer solving",
         [&] {
             answers.push_back(IDYES);
             Click(IDC_MODE_COMPUTER);
         },
         [&] { return std::vector<Heard>{Notice("棋盘已更新，81个空格"), focus(QAccessible::Table, "棋盘")}; }},
    };
    Take();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        std::vector<Heard> spoken;
        for (const Heard& h : Take())
            if (h.type == QAccessible::Focus ? h.role == QAccessible::Cell || h.role == QAccessible::Table
                                             : h.role == QAccessible::Notification)
                spoken.push_back(h);
        EXPECT_EQ(spoken, step.spoken());
    }
}

}  // namespace
