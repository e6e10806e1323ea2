// The shared fixture of the window tests.
#include "tests/gui/support.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <QElapsedTimer>
#include <QTimer>

#include "game/puzzle_bank.h"

std::string GridText(const DigitGrid& grid) { return std::string(grid.begin(), grid.end()); }

DigitGrid GridFromText(const char* text)
{
    DigitGrid grid;
    LoadPuzzleText(grid, text);
    return grid;
}

unsigned RandomValueFor(int index, int n)
{
    // The smallest u with floor(u * n / 2^32) == index.
    const unsigned long long u = ((static_cast<unsigned long long>(index) << 32) + static_cast<unsigned>(n) - 1) /
                                 static_cast<unsigned>(n);
    return static_cast<unsigned>(u);
}

void MainDialogTest::SetUp()
{
    platform::testing::SetMessageBoxResponder([this](const platform::testing::MessageBoxCall& call) {
        boxes.push_back(call);
        if (answers.empty())
            return IDOK;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    });
    platform::testing::SetRandomSource([this] {
        if (randoms.empty()) {
            ADD_FAILURE() << "the random source was asked for more values than the test gave";
            return 0u;
        }
        const unsigned v = randoms.front();
        randoms.pop_front();
        return v;
    });
    // As in the program, the main dialog is the application's main window: dialogs
    // without a parent of their own (the About box) are owned by it.
    AfxGetApp()->m_pMainWnd = &dlg;
    ASSERT_TRUE(dlg.Create(IDD_TESRASUDOKU_DIALOG));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    Pump();
}

void MainDialogTest::TearDown()
{
    dlg.DestroyWindow();
    AfxGetApp()->m_pMainWnd = nullptr;
    platform::testing::SetMessageBoxResponder({});
    platform::testing::SetRandomSource({});
}

QWidget* MainDialogTest::Window() const { return platform::qt::WidgetOf(&dlg); }

QWidget* MainDialogTest::Control(int id) const { return platform::qt::WidgetOf(dlg.GetDlgItem(id)); }

CString MainDialogTest::ItemText(int id) const
{
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
}

void MainDialogTest::Click(int id)
{
    QWidget* w = Control(id);
    ASSERT_NE(w, nullptr) << "no control " << id;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    Pump();
}

void MainDialogTest::ClickAt(int x, int y)
{
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    Pump();
}

void MainDialogTest::Key(int qtKey, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Window();
    QTest::keyClick(target, static_cast<Qt::Key>(qtKey), modifiers);
    Pump();
}

void MainDialogTest::Pump()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

QImage MainDialogTest::Screen()
{
    Pump();
    QWidget* w = Window();
    return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage MainDialogTest::Render() { return Window()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

void MainDialogTest::Deal(int index)
{
    randoms.push_back(RandomValueFor(index, PUZZLE_BANK_SIZE));
    Click(IDC_NEW_GAME);
}

void WhenModalOpens(std::function<void(QWidget*)> action, int timeoutMs)
{
    auto* poll = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, clock, action = std::move(action), timeoutMs] {
        QWidget* modal = QApplication::activePopupWidget();
        if (!modal)
            modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            delete clock;
            action(modal);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            poll->stop();
            poll->deleteLater();
            delete clock;
            ADD_FAILURE() << "no modal window or popup opened";
        }
    });
    poll->start(10);
}
