// The About box: its texts, the two ways to open it, the four ways to close it, the
// main dialog taking no input while it is open, and the system commands that open it.
#include <QMenu>
#include <QTest>
#include <QWindow>

#include "platform/language.h"
#include "tests/gui/support.h"

namespace {

const char* const kPuzzleText =
    "数独（日语：sudoku）是一种源自18世纪末的瑞士，后在美国发展、并在日本发扬光大的数学智力拼图游戏。"
    "玩法：将数字1-9放置在每个小格里，使得每一行，每一列，每一个3*3的方框里都没有重复的数字。"
    "数独游戏能够促进我们每个人的大脑和逻辑性。";
const char* const kModesText =
    "本软件提供两种模式：\n"
    "人脑解题：机器出题，由人解答，结束后点击完成按钮；提供10次提示和5次检查功能\n"
    "电脑解题：输入你需要交由电脑解的题，然后按电脑解题按钮";

enum class Close { OkButton, Enter, Escape, CloseBox };

// What the test saw of one About box.
struct Seen {
    bool opened = false;
    std::string caption;
    std::vector<std::string> texts;  // the static texts, in template order
    bool okIsDefault = false;
    int result = -2;                 // what the box ended with
    QRect geometry;
};

// Reads the open About box and closes it the given way.
void ReadAndClose(QWidget* box, Close how, Seen& seen)
{
    seen.opened = true;
    CWnd* wnd = platform::qt::WndOf(box);
    ASSERT_NE(wnd, nullptr);
    CString caption;
    wnd->GetWindowText(caption);
    seen.caption = caption.ToUtf8();
    for (QObject* child : box->children()) {
        CWnd* item = platform::qt::WndOf(child);
        if (!item || item->GetDlgCtrlID() != -1)
            continue;
        // A picture's text is not shown: it names the picture for screen readers.
        if (const DWORD type = item->GetStyle() & SS_TYPEMASK; type == SS_ICON || type == SS_BITMAP)
            continue;
        CString text;
        item->GetWindowText(text);
        if (!text.IsEmpty())
            seen.texts.push_back(text.ToUtf8());
    }
    CWnd* ok = wnd->GetDlgItem(IDOK);
    ASSERT_NE(ok, nullptr);
    seen.okIsDefault = (ok->GetStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    seen.geometry = box->frameGeometry();

    // The key goes to the box's own focus widget: the window system may not have made
    // the box the active window yet when it is first seen.
    QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
    switch (how) {
    case Close::OkButton:
        QTest::mouseClick(platform::qt::WidgetOf(ok), Qt::LeftButton);
        break;
    case Close::Enter:
        QTest::keyClick(focus, Qt::Key_Return);
        break;
    case Close::Escape:
        QTest::keyClick(focus, Qt::Key_Escape);
        break;
    case Close::CloseBox:
        box->close();
        break;
    }
    // The box has ended its loop, and its object still lives until DoModal returns.
    if (auto* dialog = dynamic_cast<CDialog*>(wnd))
        seen.result = dialog->GetEndResult();
}

// The three texts: the puzzle, the modes, and the credit, whose two labels and line
// break are fixed while the names after them are the developers' to choose (and
// the translators' to write in their language, on two lines too).
void ExpectAboutTexts(const Seen& seen)
{
    ASSERT_EQ(seen.texts.size(), 3u);
    std::vector<std::string> texts = seen.texts;
    for (const char* fixed : {kPuzzleText, kModesText}) {
        const auto it = std::find(texts.begin(), texts.end(), Tr(fixed));
        EXPECT_NE(it, texts.end()) << Tr(fixed);
        if (it != texts.end())
            texts.erase(it);
    }
    ASSERT_EQ(texts.size(), 1u);
    const std::string& credit = texts.front();
    const std::size_t br = credit.find('\n');
    ASSERT_NE(br, std::string::npos) << credit;
    EXPECT_EQ(credit.find('\n', br + 1), std::string::npos) << "two lines";
    if (!AfxGetLanguage().empty())
        return;
    EXPECT_EQ(credit.rfind("开发者：", 0), 0u) << credit;
    EXPECT_EQ(credit.compare(br + 1, std::string("联系我：").size(), "联系我："), 0) << credit;
}

}  // namespace

using AboutTest = MainDialogTest;

TEST_F(AboutTest, OpensFromTheButtonAndTheSystemCommandAndClosesEveryWay)
{
    struct Case {
        const char* what;
        bool fromButton;
        Close how;
        int result;
    };
    const Case cases[] = {
        {"button, OK", true, Close::OkButton, IDOK},
        {"button, Enter", true, Close::Enter, IDOK},
        {"button, Esc", true, Close::Escape, IDCANCEL},
        {"button, close box", true, Close::CloseBox, IDCANCEL},
        {"system command, OK", false, Close::OkButton, IDOK},
        {"system command, Enter", false, Close::Enter, IDOK},
        {"system command, Esc", false, Close::Escape, IDCANCEL},
        {"system command, close box", false, Close::CloseBox, IDCANCEL},
        {"button again, OK", true, Close::OkButton, IDOK},
    };
    Deal(9);
    TypeAt(1, 1, '5');
    const GameState before = State();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seen seen;
        WhenModalOpens([&seen, how = c.how](QWidget* box) { ReadAndClose(box, how, seen); });
        if (c.fromButton)
            Click(IDC_ABOUT);
        else
            dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        ASSERT_TRUE(QTest::qWaitFor([&seen] { return seen.opened; }, kModalWatchMs));
        EXPECT_EQ(seen.caption, Tr("About TesraSudoku"));
        ExpectAboutTexts(seen);
        EXPECT_TRUE(seen.okIsDefault);
        EXPECT_EQ(seen.result, c.result);
        // Centred over the main dialog, frames included (to within a pixel of rounding).
        const QPoint offset = seen.geometry.center() - Window()->frameGeometry().center();
        EXPECT_LE(std::abs(offset.x()), 1) << offset.x();
        EXPECT_LE(std::abs(offset.y()), 1) << offset.y();
        // Closed and gone, and the game untouched.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        GameState after = State();
        after.elapsed = before.elapsed;
        EXPECT_EQ(after, before);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AboutTest, OpensFromTheWindowMenu)
{
    Seen seen;
    QStringList items;
    WhenModalOpens([&](QWidget* popup) {
        auto* menu = qobject_cast<QMenu*>(popup);
        if (!menu) {
            ADD_FAILURE() << "no menu opened";
            popup->close();
            return;
        }
        QAction* about = nullptr;
        for (QAction* a : menu->actions()) {
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (a->text().toStdString() == Tr("&About TesraSudoku..."))
                about = a;
        }
        if (!about) {
            menu->close();  // the failure shows in the list of items
            return;
        }
        menu->setActiveAction(about);
        // The About box opens once the menu has gone.
        WhenModalOpens([&seen](QWidget* box) { ReadAndClose(box, Close::OkButton, seen); });
        QTest::keyClick(menu, Qt::Key_Return);
    });
    Key(Qt::Key_Space, Qt::AltModifier);
    ASSERT_EQ(items.mid(items.size() - 2),
              QStringList({"-", QString::fromStdString(Tr("&About TesraSudoku..."))}));
    EXPECT_TRUE(QTest::qWaitFor([&seen] { return seen.opened; }, kModalWatchMs));
    EXPECT_EQ(seen.caption, Tr("About TesraSudoku"));
    EXPECT_EQ(seen.result, IDOK);
    ExpectAboutTexts(seen);
}

TEST_F(AboutTest, TheMainDialogTakesNoInputWhileItIsOpenButItsClockRuns)
{
    Deal(10);
    ClickCell(1, 1);
    const char cell = State().current[10];
    QWindow* main = Window()->windowHandle();
    ASSERT_NE(main, nullptr);
    const QPoint newGame = Control(IDC_NEW_GAME)->geometry().center();

    bool ticked = false;
    bool done = false;
    GameState during{};
    WhenModalOpens([&](QWidget* box) {
        // Input through the window system, which knows that a modal box is open.
        QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier, CellCentre(5, 5));
        QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier, newGame);
        QTest::keyClick(main, Qt::Key_7);
        ticked = QTest::qWaitFor([this] { return Played().Elapsed() > 0; }, 10000);
        Pump();
        during = State();
        Seen closing;
        ReadAndClose(box, Close::OkButton, closing);
        done = true;
    });
    Click(IDC_ABOUT);
    ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }, kModalWatchMs));
    EXPECT_EQ(during.selRow, 1) << "the click on the board did not select";
    EXPECT_EQ(during.selCol, 1);
    EXPECT_EQ(during.current[10], cell) << "the key did not write";
    EXPECT_EQ(during.lastPuzzle, 10) << "New game was not pressed (no draw either)";
    EXPECT_TRUE(boxes.empty()) << "no question was asked";
    EXPECT_TRUE(ticked) << "the clock counts on while the box is open";

    // The same input once the box has closed does reach the dialog.
    QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier, CellCentre(5, 5));
    Pump();
    EXPECT_EQ(State().selRow, 5);
    EXPECT_EQ(State().selCol, 5);
}

TEST_F(AboutTest, SystemCommandsOpenItOnlyForTheAboutItem)
{
    struct Case {
        WPARAM command;
        bool opens;
    };
    const Case cases[] = {
        {0x0010, true}, {0x0013, true},  {0x001F, true},          {0x10010, true}, {0xFFFF0018, true},
        {0x000F, false}, {0x0020, false}, {0x0110, false}, {SC_RESTORE, false}, {SC_MINIMIZE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "command 0x" << std::hex << c.command);
        ModalCloser closer;
        dlg.SendMessage(WM_SYSCOMMAND, c.command, 0);
        // The box opens inside SendMessage; the closer has closed it when that returns.
        EXPECT_EQ(closer.Count(), c.opens ? 1 : 0);
        if (c.command == SC_MINIMIZE) {
            EXPECT_TRUE(QTest::qWaitFor([this] { return dlg.IsIconic() != FALSE; }, 5000))
                << "the standard behaviour";
            dlg.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
            EXPECT_TRUE(QTest::qWaitFor([this] { return !dlg.IsIconic(); }, 5000));
        }
        EXPECT_TRUE(Window()->isVisible());
    }
}

TEST_F(AboutTest, EveryLineOfItsTextsIsSeen)
{
    // The description's rectangle reaches into the modes text below it: neither may
    // cover the other's lines. Each line of every static text holds ink in its upper
    // and its lower half.
    // A line band is checked by halves: an overlap may cover a line's upper part only.
    struct Band {
        QRect rect;
        int ink = 0;
    };
    std::vector<Band> bands;
    WhenModalOpens([&bands](QWidget* box) {
        const QImage image = box->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        for (QObject* child : box->children()) {
            CWnd* item = platform::qt::WndOf(child);
            auto* w = qobject_cast<QWidget*>(child);
            CString text;
            if (item)
                item->GetWindowText(text);
            if (!item || !w || item->GetDlgCtrlID() != -1 || text.IsEmpty())
                continue;
            const int lines = static_cast<int>(std::count(text.str().begin(), text.str().end(), L'\n')) + 1;
            const int pitch = QFontMetrics(w->font()).height();
            for (int half = 0; half < 2 * lines; ++half) {
                Band band{QRect(w->x(), w->y() + half * pitch / 2, w->width(), pitch / 2)};
                for (int y = qCeil(band.rect.top() * ratio); y < qFloor((band.rect.bottom() + 1) * ratio); ++y)
                    for (int x = qCeil(band.rect.left() * ratio); x < qFloor((band.rect.right() + 1) * ratio); ++x)
                        band.ink += qGray(image.pixel(x, y)) < 100;
                bands.push_back(band);
            }
        }
        box->close();
    });
    Click(IDC_ABOUT);
    ASSERT_GE(bands.size(), 3u);
    for (const Band& band : bands)
        EXPECT_GT(band.ink, 5) << "no text seen in the half line at " << band.rect.x() << "," << band.rect.y();
}
