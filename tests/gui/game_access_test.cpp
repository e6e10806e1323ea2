// The game as screen readers see it through Qt's accessibility interfaces, in
// process: the tree of the main dialog, the board as a table of cells named from the
// game's state, a cell's action as a click. (access_events_test.cpp hears the changes
// announced; tests/gui/atspi_client.py plays a game over the desktop's bus.)
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/puzzle_bank.h"
#include "tests/gui/access_support.h"

namespace {

using AccessTest = AccessTestBase;

// Runs on the dialog as it first opens, before any deal. A table of controls looked up by id is
// checked one by one, then the dialog's children are walked by index, which also reaches the parts
// that have no id.
TEST_F(AccessTest, TheDialogReadsAsAWindowOfItsControlsAndTheBoard)
{
    QAccessibleInterface* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Window);
    EXPECT_EQ(Name(dialog), std::string(kCaption));

    // What one control must report. The three flags are written in the positive, while the
    // accessibility state has invisible and disabled bits, so the loop negates those two before
    // comparing.
    struct Expected {
        int id;
        QAccessible::Role role;
        std::string name;  // as the run's language writes it
        bool shown;
        bool enabled;
        bool checked;
    };
    // The start-up state in human solving: Hint and Check are shown but disabled until a game is
    // dealt, and Solve and Clear are hidden because they belong to the other mode. A hidden
    // control can still count as enabled, as Solve does here.
    const Expected controls[] = {
        {IDC_DIGIT_1, QAccessible::Button, "1", true, true, false},
        {IDC_DIGIT_ERASE, QAccessible::Button, Tr("X"), true, true, false},
        {IDC_MODE_HUMAN, QAccessible::RadioButton, Tr("人脑解题"), true, true, true},
        {IDC_MODE_COMPUTER, QAccessible::RadioButton, Tr("电脑解题", "game mode"), true, true, false},
        {IDC_NEW_GAME, QAccessible::Button, Tr("新游戏"), true, true, false},
        {IDC_HINT, QAccessible::Button, Tr("提示 (10)"), true, false, false},
        {IDC_CHECK, QAccessible::Button, Tr("检查 (5)"), true, false, false},
        {IDC_SOLVE, QAccessible::Button, Tr("电脑解题"), false, true, false},
        {IDC_CLEAR, QAccessible::Button, Tr("清除"), false, true, false},
        {IDOK, QAccessible::Button, Tr("OK"), false, true, false},
        {IDCANCEL, QAccessible::Button, Tr("Cancel"), false, true, false},
        {IDC_CLOCK, QAccessible::StaticText, Tr("0:00:00"), true, true, false},
    };
    for (const Expected& e : controls) {
        SCOPED_TRACE(e.id);
        QAccessibleInterface* c = Of(e.id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->role(), e.role);
        EXPECT_EQ(Name(c), e.name);
        EXPECT_EQ(!c->state().invisible, e.shown);
        EXPECT_EQ(!c->state().disabled, e.enabled);
        EXPECT_EQ(c->state().checked != 0, e.checked);
        EXPECT_EQ(c->parent(), dialog);
        // Its place on the screen is the widget's (none while hidden).
        const QRect place(Control(e.id)->mapToGlobal(QPoint(0, 0)), Control(e.id)->size());
        // A hidden control must give an empty rectangle. Its widget still has a position and size,
        // so comparing with the widget's place alone would be wrong for Solve, Clear, OK and
        // Cancel.
        EXPECT_EQ(c->rect(), e.shown ? place : QRect());
    }
    // OK is hidden in this dialog, as the table above expects, yet it must still be reported as
    // the default button.
    EXPECT_TRUE(Of(IDOK)->state().defaultButton);

    // The children in template order, the board last; the controls without an id
    // named by their text or picture.
    std::vector<std::pair<QAccessible::Role, std::string>> children;
    // child() and indexOfChild() must be inverses, or a reader stepping from one sibling to the
    // next would lose its place. Roles and names are collected here so that fixed positions can be
    // checked afterwards.
    for (int i = 0; i < dialog->childCount(); ++i) {
        QAccessibleInterface* c = dialog->child(i);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(dialog->indexOfChild(c), i);
        children.emplace_back(c->role(), Name(c));
    }
    // An assertion, not an expectation: the indexes up to 26 below would read past the end of a
    // shorter list. A control added to the dialog changes this count and may shift the positions
    // that follow.
    ASSERT_EQ(children.size(), 27u);
    EXPECT_EQ(children.front(), std::make_pair(QAccessible::Button, std::string("1")));
    EXPECT_EQ(children[22], std::make_pair(QAccessible::Graphic, Tr("Tesra Sudoku 数独")));
    EXPECT_EQ(children[23], std::make_pair(QAccessible::Grouping, Tr("游戏模式")));
    EXPECT_EQ(children[24], std::make_pair(QAccessible::Grouping, Tr("计时")));
    EXPECT_EQ(children[25], std::make_pair(QAccessible::StaticText, std::string("0:00:00")));
    EXPECT_EQ(children[26], std::make_pair(QAccessible::Table, Tr("棋盘")));
}

// The expected rectangles come from the board's measures: cells repeat every 31 pixels, 30 of
// inside and 1 of grid line, with one more line to close the board. That gives 9 * 31 + 1 = 280
// pixels a side.
TEST_F(AccessTest, TheBoardIsATableOfCellsAtTheirPlaces)
{
    QAccessibleInterface* board = Board();
    ASSERT_NE(board, nullptr);
    QAccessibleTableInterface* table = board->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 9);
    EXPECT_EQ(table->columnCount(), 9);
    EXPECT_EQ(board->childCount(), 81);
    const QPoint origin = Window()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(board->rect(), QRect(origin + QPoint(15, 85), QSize(280, 280)));
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            SCOPED_TRACE(testing::Message() << row << "," << col);
            QAccessibleInterface* cell = table->cellAt(row, col);
            ASSERT_NE(cell, nullptr);
            // Cells are numbered row by row from 0, so row 3, column 5 is child 3 * 9 + 5 = 32.
            // The same interface pointer must come back from the table and from the child list.
            EXPECT_EQ(cell, board->child(row * 9 + col));
            EXPECT_EQ(board->indexOfChild(cell), row * 9 + col);
            EXPECT_EQ(cell->parent(), board);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(place->rowIndex(), row);
            EXPECT_EQ(place->columnIndex(), col);
            EXPECT_EQ(place->table(), board);
            // The cell's inside, between its grid lines, and the cell found at any point of it.
            const QRect inside(origin + QPoint(16 + 31 * col, 86 + 31 * row), QSize(30, 30));
            // For column 8 the inside starts at 16 + 31 * 8 = 264 and ends at 293. The closing
            // grid line is at 294, the last column of a board that starts at 15 and is 280 wide.
            EXPECT_EQ(cell->rect(), inside);
            // bottomRight() of a QRect is its last pixel within, not one beyond, so both extreme
            // corners still belong to the cell.
            for (const QPoint p : {inside.topLeft(), inside.center(), inside.bottomRight()}) {
                EXPECT_EQ(board->childAt(p.x(), p.y()), cell);
                // The dialog answers with its direct child, the board, not the cell; finding the
                // cell takes a second question to the board.
                EXPECT_EQ(Dialog()->childAt(p.x(), p.y()), board);
            }
        }
    }
    // No cell beyond the board, and none on its grid lines.
    EXPECT_EQ(table->cellAt(9, 0), nullptr);
    EXPECT_EQ(table->cellAt(0, -1), nullptr);
    EXPECT_EQ(board->child(81), nullptr);
    // x = 15 is the board's left grid line, while y = 100 lies within row 0 (86 to 115), so only
    // the line itself can make this point miss.
    EXPECT_EQ(board->childAt(origin.x() + 15, origin.y() + 100), nullptr);
}

// The steps run in order on one game and build on each other: the digit written over a given is
// put back by the next step, and the digit entered in the empty cell is erased by the last.
TEST_F(AccessTest, CellsAreNamedByPlaceAndContentAsTheGameChangesThem)
{
    EXPECT_EQ(CellNames(), NamesOfTheBoard());
    EXPECT_EQ(Name(Cell(0, 0)), CellName(0, 0, '0', false));
    Deal(4);
    const std::string puzzle = BoardText(PUZZLE_BANK[4]);
    // The first given and the first empty cell of the puzzle, as indexes from 0 to 80; / 9 and % 9
    // turn them back into row and column. Index 13, for example, is row 1, column 4.
    const int given = static_cast<int>(puzzle.find_first_not_of('0'));
    const int empty = static_cast<int>(puzzle.find('0'));
    const char digit = puzzle[static_cast<std::size_t>(given)];
    // A digit sure to differ from the given one and never '0', which would erase: '5' becomes '6',
    // and '9' wraps to '1'.
    const char other = digit == '9' ? '1' : static_cast<char>(digit + 1);
    struct Step {
        const char* what;
        std::function<void()> act;
        int cell;
        std::string name;
    };
    // The names are worked out while the table is built, before any step acts. The last argument
    // of CellName marks a given: it is lost when another digit is written over it and returns when
    // the dealt digit does.
    const Step steps[] = {
        {"dealt", [] {}, given, CellName(given / 9, given % 9, digit, true)},
        {"empty", [] {}, empty, CellName(empty / 9, empty % 9, '0', false)},
        {"entered", [&] { TypeAt(empty / 9, empty % 9, '7'); }, empty, CellName(empty / 9, empty % 9, '7', false)},
        {"a given overwritten by a key", [&] { TypeAt(given / 9, given % 9, other); }, given,
         CellName(given / 9, given % 9, other, false)},
        {"its digit written back", [&] { TypeAt(given / 9, given % 9, digit); }, given,
         CellName(given / 9, given % 9, digit, true)},
        {"erased", [&] { TypeAt(empty / 9, empty % 9, '0'); }, empty, CellName(empty / 9, empty % 9, '0', false)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(Name(Cell(s.cell / 9, s.cell % 9)), s.name);
        // Compares the names of the whole board as well, so a step that leaves some other cell's
        // name out of line with the game fails here.
        EXPECT_EQ(CellNames(), NamesOfTheBoard());
    }
    // The selected cell (the one typed last) is selected and focused, in the cell and
    // in the table; the others are selectable.
    QAccessibleInterface* selected = Cell(empty / 9, empty % 9);
    // The last step typed in the empty cell, which left the selection there.
    EXPECT_TRUE(selected->state().selected);
    EXPECT_TRUE(selected->state().focused);
    EXPECT_TRUE(selected->tableCellInterface()->isSelected());
    EXPECT_EQ(Board()->tableInterface()->selectedCells(), QList<QAccessibleInterface*>{selected});
    EXPECT_EQ(Board()->tableInterface()->selectedCellCount(), 1);
    EXPECT_FALSE(Cell(given / 9, given % 9)->state().selected);
    EXPECT_TRUE(Cell(given / 9, given % 9)->state().selectable);
}

TEST_F(AccessTest, ACellsActionIsAClickInIt)
{
    Deal(4);
    // This interface is kept through the changes below and read again after a digit is typed, so
    // it must follow the game and not hold a copy of the old name.
    QAccessibleInterface* cell = Cell(3, 5);
    QAccessibleActionInterface* action = cell->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    EXPECT_EQ(action->localizedActionName(QAccessibleActionInterface::pressAction()), QString::fromStdString(Tr("选择")));
    // The state is taken twice around the action: unchanged right after doAction, since the click
    // waits in the queue, and changed after Pump has delivered it. Comparing whole states shows
    // that only the selection moved.
    const GameState before = State();
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(State(), before) << "the click is posted, as the mouse's own comes later";
    Pump();
    GameState after = before;
    after.selRow = 3;
    after.selCol = 5;
    EXPECT_EQ(State(), after);

    // A second click on the selected cell asks for no repaint (OnLButtonDown's own rule).
    HoldingTheClock([&] {
        // The clock is held because a tick would change the clock's text and could add a paint of
        // its own. Pump belongs within the recorder's life, since the click is handled only then.
        PaintRecorder paints(Window());
        action->doAction(QAccessibleActionInterface::pressAction());
        Pump();
        EXPECT_TRUE(paints.painted.isEmpty());
    });
    // The digit keys act on the cell so selected.
    Key(Qt::Key_4);
    EXPECT_EQ(Name(cell), CellName(3, 5, '4', false));

    // Behind a modal window (the About box) the window takes no click, nor the action.
    bool tried = false;
    // The target is cell (0, 0), away from the selected (3, 5), so a click that got through would
    // show as a moved selection. Pumping before the box closes gives the click its chance while
    // the window is still blocked.
    WhenModalOpens([&](QWidget* box) {
        Cell(0, 0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        Pump();
        tried = true;
        box->close();
    });
    Click(IDC_ABOUT);
    // Without this wait the checks below would also pass if the box had never opened and the
    // action had never been tried.
    QTRY_VERIFY_WITH_TIMEOUT(tried, kModalWatchMs);
    // Pumps once more with the box gone, so that a click merely held back would also be noticed.
    Pump();
    EXPECT_EQ(Played().SelRow(), 3);
    EXPECT_EQ(Played().SelCol(), 5);
}

TEST_F(AccessTest, TheModeButtonsAreRadioButtonsPressedAsClicks)
{
    QAccessibleInterface* computer = Of(IDC_MODE_COMPUTER);
    ASSERT_EQ(computer->role(), QAccessible::RadioButton);
    EXPECT_TRUE(computer->state().checkable);
    ASSERT_TRUE(computer->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    computer->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press need not take effect before doAction returns, so the state is polled; once it is
    // checked, the rest of the switch is read directly.
    QTRY_VERIFY(computer->state().checked);
    EXPECT_FALSE(Of(IDC_MODE_HUMAN)->state().checked);
    EXPECT_FALSE(Played().HumanMode());
    EXPECT_TRUE(ShowsComputerControls());
    // The buttons of the other mode now hide, and say so.
    EXPECT_TRUE(Of(IDC_NEW_GAME)->state().invisible);
    EXPECT_FALSE(Of(IDC_SOLVE)->state().invisible);
}

TEST_F(AccessTest, MessageBoxesAndTheAboutBoxReadAsAlertsAndDialogs)
{
    // An empty responder lets the boxes really open, so there are widgets to read. The responder
    // would otherwise answer in their place.
    platform::testing::SetMessageBoxResponder({});  // real boxes
    Deal(4);
    // NoRole doubles as the mark for a box not read yet: the waits below end once the role has
    // been set.
    struct Seen {
        QAccessible::Role role = QAccessible::NoRole;
        std::string title;
        std::vector<std::string> texts;
        std::vector<std::string> buttons;
    };
    // What a screen reader finds in a box: its role and title, the texts and buttons
    // shown anywhere in it.
    const auto read = [](QWidget* window, Seen& seen) {
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(window);
        seen.role = box->role();
        seen.title = box->text(QAccessible::Name).toStdString();
        // A std::function, because a lambda cannot call itself by name. A hidden element is
        // skipped with all that lies under it. A button is listed even if its name is empty, so
        // that the count is right, while other elements count only if they have a name.
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* parent) {
            for (int i = 0; i < parent->childCount(); ++i) {
                QAccessibleInterface* c = parent->child(i);
                if (!c || c->state().invisible)
                    continue;
                const std::string text = c->text(QAccessible::Name).toStdString();
                if (c->role() == QAccessible::Button)
                    seen.buttons.push_back(text);
                else if (!text.empty())
                    seen.texts.push_back(text);
                walk(c);
            }
        };
        walk(box);
        // Closed last: the interfaces belong to the box, and by now all that the test needs has
        // been copied into strings.
        window->close();
    };
    Seen refused;
    WhenModalOpens([&](QWidget* box) { read(box, refused); });
    Click(IDC_DONE);
    QTRY_VERIFY_WITH_TIMEOUT(refused.role != QAccessible::NoRole, kModalWatchMs);
    EXPECT_EQ(refused.role, QAccessible::AlertMessage);
    EXPECT_EQ(refused.title, kCaption);
    // Searched for, not compared as a whole list, since the box may hold other named elements
    // beside the message.
    EXPECT_NE(std::find(refused.texts.begin(), refused.texts.end(), kNotSolved), refused.texts.end());
    EXPECT_EQ(refused.buttons.size(), 1u);

    Seen about;
    WhenModalOpens([&](QWidget* box) { read(box, about); });
    Click(IDC_ABOUT);
    QTRY_VERIFY_WITH_TIMEOUT(about.role != QAccessible::NoRole, kModalWatchMs);
    EXPECT_EQ(about.role, QAccessible::Dialog);
    EXPECT_EQ(about.title, Tr("About TesraSudoku"));
    EXPECT_EQ(about.buttons, std::vector<std::string>{Tr("OK")});
    // The size is asserted before front() is used. The icon has to come first, as the children are
    // walked in order.
    ASSERT_EQ(about.texts.size(), 4u) << "the icon's name and the three texts";
    EXPECT_EQ(about.texts.front(), Tr("TesraSudoku 图标"));
}

TEST_F(AccessTest, AMessageBoxIsDescribedByItsMessage)
{
    // Screen readers that read an alert by its description (Orca 48) hear the message.
    platform::testing::SetMessageBoxResponder({});  // real boxes
    Deal(4);
    struct Case {
        int button;
        std::string message;
    };
    // A game has to be dealt first, since Check is disabled at start-up. On an untouched deal
    // Check has no wrong digit to count, hence CheckResult(0), and Done refuses the unfinished
    // board.
    const Case cases[] = {{IDC_CHECK, CheckResult(0)}, {IDC_DONE, kNotSolved}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::string description;
        // A flag of its own, so that an empty description fails the comparison below instead of
        // running into the timeout.
        bool read = false;
        WhenModalOpens([&](QWidget* box) {
            description = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description).toStdString();
            read = true;
            box->close();
        });
        Click(c.button);
        QTRY_VERIFY_WITH_TIMEOUT(read, kModalWatchMs);
        EXPECT_EQ(description, c.message);
    }
}

// Asks the dialog's own accessibility methods directly, without Qt's interfaces between, using
// child ids that no cell has.
TEST_F(AccessTest, QuestionsAboutPartsThatDoNotExistChangeNothing)
{
    Deal(4);
    // Gives the game a known selection, so that an action wrongly applied to another cell would
    // change the state compared at the end.
    ClickCell(2, 2);
    const GameState before = State();
    // Child ids count from 1, with 0 (CHILDID_SELF) for the window itself, so 82 is the first past
    // the 81 cells. Qt's child indexes, used in the tests above, start at 0 instead.
    for (long child : {-1L, 82L, 1000L}) {
        SCOPED_TRACE(child);
        CString text;
        LONG value = 0;
        long l = 0, t = 0, w = 0, h = 0;
        EXPECT_EQ(dlg.get_accName(child, text), E_INVALIDARG);
        EXPECT_EQ(dlg.get_accRole(child, &value), E_INVALIDARG);
        EXPECT_EQ(dlg.get_accState(child, &value), E_INVALIDARG);
        EXPECT_EQ(dlg.accLocation(&l, &t, &w, &h, child), E_INVALIDARG);
        EXPECT_EQ(dlg.get_accDefaultAction(child, text), E_INVALIDARG);
        EXPECT_EQ(dlg.accDoDefaultAction(child), E_INVALIDARG);
    }
    // The window itself is a valid child but has no action to perform, so the error differs from
    // the one for an unknown id.
    EXPECT_EQ(dlg.accDoDefaultAction(CHILDID_SELF), DISP_E_MEMBERNOTFOUND);
    // Here the child is valid and the missing output pointer is what must be refused.
    EXPECT_EQ(dlg.get_accRole(1, nullptr), E_INVALIDARG);
    // A cell's action only posts its click, so the queue is emptied before the state is compared.
    Pump();
    EXPECT_EQ(State(), before);
}

}  // namespace
