// The shared fixture of the window tests.
#include "tests/gui/support.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <libintl.h>

#include <algorithm>
#include <memory>

#include "game/puzzle_bank.h"
#include "platform/language.h"
#include "platform/resources.h"

std::string Tr(const char* source, const char* context)
{
    const ResourceModule* module = AfxGetResourceModule();
    if (AfxGetLanguage().empty() || !module || !module->textDomain)
        return source;
    const std::string key = context ? std::string(context) + '\004' + source : std::string(source);
    const char* translation = dgettext(module->textDomain, key.c_str());
    return translation == key.c_str() ? std::string(source) : std::string(translation);
}

std::string TrCount(const char* source, unsigned long count)
{
    const ResourceModule* module = AfxGetResourceModule();
    if (AfxGetLanguage().empty() || !module || !module->textDomain)
        return source;
    // The Chinese source has one form for every count.
    return dngettext(module->textDomain, source, source, count);
}

namespace {

// The format with its one %d written out.
std::string Filled(std::string format, int n)
{
    const std::size_t at = format.find("%d");
    if (at != std::string::npos)
        format.replace(at, 2, std::to_string(n));
    return format;
}

}  // namespace

std::string HintCaption(int hints) { return Filled(Tr("提示 (%d)"), hints); }
std::string CheckCaption(int checks) { return Filled(Tr("检查 (%d)"), checks); }
std::string CheckResult(int errors) { return Filled(TrCount("此局中包含%d个错误。", static_cast<unsigned long>(errors)), errors); }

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
    platform::testing::SetRandomSource(QueuedValues(randoms));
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

namespace {

// The watchers running now: each test's are stopped when it ends.
std::vector<QPointer<QTimer>>& Watchers()
{
    static std::vector<QPointer<QTimer>> watchers;
    return watchers;
}

}  // namespace

void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> action, int timeoutMs)
{
    auto* poll = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll,
                     [poll, clock, find = std::move(find), action = std::move(action), timeoutMs] {
                         QWidget* shown = find();
                         if (shown && shown->isVisible()) {
                             poll->stop();
                             poll->deleteLater();
                             action(shown);
                             return;
                         }
                         if (clock->elapsed() > timeoutMs) {
                             poll->stop();
                             poll->deleteLater();
                             ADD_FAILURE() << "the window waited for did not show within " << timeoutMs << " ms";
                             CloseEveryWindow();
                         }
                     });
    poll->start(10);
    Watchers().emplace_back(poll);
}

void WhenModalOpens(std::function<void(QWidget*)> action, int timeoutMs)
{
    WhenShown(
        [] {
            QWidget* modal = QApplication::activePopupWidget();
            return modal ? modal : QApplication::activeModalWidget();
        },
        std::move(action), timeoutMs);
}

void StopWatchers()
{
    for (const QPointer<QTimer>& poll : Watchers())
        delete poll.data();
    Watchers().clear();
}

void CloseEveryWindow()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
}

ModalDeadline::ModalDeadline(std::function<CDialog*()> dialog, int timeoutMs)
{
    auto* timer = new QTimer(qApp);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [dialog = std::move(dialog), timeoutMs] {
        ADD_FAILURE() << "the dialog still ran " << timeoutMs << " ms on; it is ended with -1";
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (CDialog* d = dialog())
            d->EndDialog(-1);
    });
    timer->start(timeoutMs);
    m_timer = timer;
}

ModalDeadline::~ModalDeadline() { delete m_timer; }

QStringList PopupMenuItems(const std::function<void()>& open)
{
    QStringList items;
    bool seen = false;
    WhenModalOpens([&items, &seen](QWidget* popup) {
        seen = true;
        auto* menu = qobject_cast<QMenu*>(popup);
        if (!menu) {
            ADD_FAILURE() << "no menu opened";
            popup->close();
            return;
        }
        for (QAction* a : menu->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        menu->close();
    });
    open();
    EXPECT_TRUE(QTest::qWaitFor([&seen] { return seen; }, kModalWatchMs)) << "no popup menu opened";
    return items;
}

void PrintTo(const ShownBox& box, std::ostream* os)
{
    *os << "{\"" << box.text << "\", \"" << box.caption << "\", type 0x" << std::hex << box.type << std::dec << "}";
}

PaintRecorder::PaintRecorder(QWidget* widget) : m_widget(widget) { m_widget->installEventFilter(this); }

PaintRecorder::~PaintRecorder() { m_widget->removeEventFilter(this); }

bool PaintRecorder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && event->type() == QEvent::Paint)
        painted += static_cast<QPaintEvent*>(event)->region();
    return false;
}

ModalCloser::ModalCloser() : m_count(std::make_shared<int>(0))
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [count = m_count] {
        QWidget* modal = QApplication::activePopupWidget();
        if (!modal)
            modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            ++*count;
            modal->close();
        }
    });
    poll->start(5);
    m_poll = poll;
}

ModalCloser::~ModalCloser() { delete m_poll; }

void MainDialogTest::TypeAt(int row, int col, char digit)
{
    ClickCell(row, col);
    Key(Qt::Key_0 + (digit - '0'));
}

void MainDialogTest::TypeGrid(const std::string& grid)
{
    for (int i = 0; i < 81; ++i)
        if (Current()[static_cast<std::size_t>(i)] != grid[static_cast<std::size_t>(i)])
            TypeAt(i / 9, i % 9, grid[static_cast<std::size_t>(i)]);
}

GameState MainDialogTest::State() const { return StateOf(TesraSudokuDlgProbe::GameOf(dlg)); }

std::vector<ShownBox> MainDialogTest::Shown() const
{
    std::vector<ShownBox> shown;
    for (const auto& call : boxes)
        shown.push_back({call.text.ToUtf8(), call.caption.ToUtf8(), call.type});
    return shown;
}

void MainDialogTest::HoldingTheClock(const std::function<void()>& action)
{
    ASSERT_TRUE(dlg.KillTimer(CLOCK_TIMER_ID)) << "the clock runs";
    action();
    dlg.SetTimer(CLOCK_TIMER_ID, CLOCK_PERIOD_MS, nullptr);
}

bool MainDialogTest::ClockRunning()
{
    if (!dlg.KillTimer(CLOCK_TIMER_ID))
        return false;
    dlg.SetTimer(CLOCK_TIMER_ID, CLOCK_PERIOD_MS, nullptr);
    return true;
}

bool MainDialogTest::ShowsHumanControls() const
{
    for (int id : {IDC_NEW_GAME, IDC_HINT, IDC_CHECK, IDC_REPLAY, IDC_DONE})
        if (!Item(id)->IsWindowVisible())
            return false;
    return !Item(IDC_SOLVE)->IsWindowVisible() && !Item(IDC_CLEAR)->IsWindowVisible();
}

bool MainDialogTest::ShowsComputerControls() const
{
    for (int id : {IDC_NEW_GAME, IDC_HINT, IDC_CHECK, IDC_REPLAY, IDC_DONE})
        if (Item(id)->IsWindowVisible())
            return false;
    return Item(IDC_SOLVE)->IsWindowVisible() && Item(IDC_CLEAR)->IsWindowVisible();
}
