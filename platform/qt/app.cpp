// The application object, the program's entry, message boxes and the window menu.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/qt/internal.h"
#include "platform/qt/testing_qt.h"
#include "platform/src/seams.h"

using namespace platform::qt;

namespace {

CWinApp* g_app = nullptr;

// Stand-in for the module handle: the program has one module, whose resources the
// resource module describes.
HINSTANCE ProgramInstance()
{
    static int module;
    return reinterpret_cast<HINSTANCE>(&module);
}

int ShowMessageBox(HWND owner, const CString& text, const CString& caption, UINT type)
{
    if (const auto& responder = platform::seams::MessageBoxResponder())
        return responder({owner, text, caption, type});

    QWidget* parent = owner && owner->widget ? owner->TopLevel()->widget : nullptr;
    QMessageBox box(parent);
    box.setWindowTitle(QString::fromStdWString(caption.str()));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdWString(text.str()));
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int id;
    };
    std::vector<Choice> choices;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNOCANCEL: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    default: choices = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    box.setDefaultButton(choices.front().button);
    // Esc and the close box give the box's "no" answer: Cancel, else No, else OK.
    box.setEscapeButton(choices.back().button);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    for (const Choice& c : choices)
        if (clicked && clicked == box.button(c.button))
            return c.id;
    return choices.back().id;
}

// Start-up messages of Qt are held back until the application object exists: if it
// cannot be made (no usable display), one clear line replaces Qt's diagnostics.
QtMessageHandler g_previousHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>>* g_heldMessages = nullptr;
const char* g_programName = "tesrasudoku";

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot open a window: no usable display (DISPLAY=%s, WAYLAND_DISPLAY=%s)\n",
                     g_programName, std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "",
                     std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "");
        std::fflush(stderr);
        _exit(1);
    }
    if (g_heldMessages)
        g_heldMessages->emplace_back(type, message);
    else if (g_previousHandler)
        g_previousHandler(type, context, message);
}

bool HasDisplay()
{
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

void ConfigureApplication()
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QStringLiteral(TESRA_APP_ID));  // ties windows to the desktop entry
    // Chinese text outside the dialogs' own fonts (message boxes, menus) takes the
    // Simplified Chinese forms of the characters, whatever the locale.
    QFont font = QApplication::font();
    font.setFamilies({font.family(), ChineseFamily()});
    QApplication::setFont(font);
    if (const ResourceModule* module = AfxGetResourceModule(); module && module->version) {
        const VersionResource* v = module->version;
        for (int i = 0; i < v->stringCount; ++i) {
            const std::wstring key = v->strings[i].key;
            if (key == L"ProductName")
                QCoreApplication::setApplicationName(QString::fromWCharArray(v->strings[i].value));
            else if (key == L"ProductVersion")
                QCoreApplication::setApplicationVersion(QString::fromWCharArray(v->strings[i].value));
        }
    }
    InstallInputRouter();
}

void PrepareQt()
{
    // Whole scale factors keep one-pixel lines one pixel wide on high-density screens.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

}  // namespace

// ---------------------------------------------------------------------------
// Application object

BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::ExitInstance() { return 0; }

int CWinThread::Run()
{
    QApplication::exec();
    return ExitInstance();
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR appName) : m_pszAppName(appName) { g_app = this; }

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

void CWinApp::SetRegistryKey(LPCTSTR key)
{
    // Only the name is kept: the program stores no settings.
    m_registryKey = key ? key : L"";
    m_pszRegistryKey = m_registryKey.c_str();
}

HICON CWinApp::LoadIcon(UINT id) const { return ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(id)); }

void CWinApp::OnHelp()
{
    // There is no help file to open.
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

HINSTANCE AfxGetResourceHandle() { return ProgramInstance(); }

HICON LoadIcon(HINSTANCE instance, LPCTSTR name)
{
    if (instance != ProgramInstance() || !IS_INTRESOURCE(name))
        return nullptr;
    return IconFromResource(static_cast<UINT>(reinterpret_cast<UINT_PTR>(name)));
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init)
{
    // The controls are always available; the structure is only checked.
    return init && init->dwSize == sizeof(INITCOMMONCONTROLSEX);
}

void AfxEnableControlContainer() {}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type)
{
    return ShowMessageBox(m_hWnd, CString(text), CString(caption ? caption : L"Error"), type);
}

int AfxMessageBox(LPCTSTR text, UINT type)
{
    CWnd* main = AfxGetMainWnd();
    LPCTSTR caption = g_app && g_app->m_pszAppName ? g_app->m_pszAppName : L"";
    return ShowMessageBox(main ? main->m_hWnd : nullptr, CString(text), CString(caption), type);
}

int AfxWinMain(int argc, char** argv)
{
    if (argc > 0 && argv[0]) {
        const char* slash = std::strrchr(argv[0], '/');
        g_programName = slash ? slash + 1 : argv[0];
    }
    if (!HasDisplay()) {
        std::fprintf(stderr, "%s: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); "
                             "start it from a desktop session\n", g_programName);
        return 1;
    }
    PrepareQt();
    std::vector<std::pair<QtMsgType, QString>> held;
    g_heldMessages = &held;
    g_previousHandler = qInstallMessageHandler(StartupMessageHandler);
    QApplication app(argc, argv);
    g_heldMessages = nullptr;
    qInstallMessageHandler(g_previousHandler);
    for (const auto& [type, message] : held)
        qt_message_output(type, QMessageLogContext(), message);

    ConfigureApplication();
    CWinApp* theApp = AfxGetApp();
    if (!theApp)
        return 1;
    return theApp->InitInstance() ? theApp->Run() : theApp->ExitInstance();
}

// ---------------------------------------------------------------------------
// The window menu

namespace platform::qt {

std::unique_ptr<CMenu> MakeStandardSystemMenu()
{
    auto menu = std::make_unique<CMenu>();
    menu->AppendMenu(MF_STRING, SC_RESTORE, L"&Restore");
    menu->AppendMenu(MF_STRING, SC_MOVE, L"&Move");
    menu->AppendMenu(MF_STRING, SC_SIZE, L"&Size");
    menu->AppendMenu(MF_STRING, SC_MINIMIZE, L"Mi&nimize");
    menu->AppendMenu(MF_STRING, SC_MAXIMIZE, L"Ma&ximize");
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, SC_CLOSE, L"&Close\tAlt+F4");
    return menu;
}

void ShowSystemMenu(HWND hwnd, QPoint globalPos)
{
    CWnd* wnd = CWnd::FromHandle(hwnd);
    CMenu* menu = wnd ? wnd->GetSystemMenu(FALSE) : nullptr;
    if (!menu || !hwnd->widget)
        return;
    // The standard items are enabled as the window's state allows.
    QWidget* w = hwnd->widget;
    const bool minimized = w->isMinimized();
    const bool maximized = w->isMaximized();
    const auto enable = [menu](UINT id, bool on) { menu->EnableMenuItem(id, on ? MF_ENABLED : MF_GRAYED); };
    enable(SC_RESTORE, minimized || maximized);
    enable(SC_MOVE, !maximized);
    enable(SC_SIZE, (hwnd->style & WS_THICKFRAME) && !minimized && !maximized);
    enable(SC_MINIMIZE, (hwnd->style & WS_MINIMIZEBOX) && !minimized);
    enable(SC_MAXIMIZE, (hwnd->style & WS_MAXIMIZEBOX) && !maximized);

    QMenu popup(w);
    popup.setObjectName(QStringLiteral("systemMenu"));
    for (const CMenu::Item& item : menu->Items()) {
        if (item.flags & MF_SEPARATOR) {
            popup.addSeparator();
            continue;
        }
        // A tab separates the accelerator text, which the menu shows right-aligned.
        QAction* action = popup.addAction(QString::fromStdWString(item.text));
        action->setData(QVariant::fromValue<qulonglong>(item.id));
        action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    }
    QAction* chosen = popup.exec(globalPos);
    if (chosen)
        PostWindowMessage(hwnd, WM_SYSCOMMAND, static_cast<WPARAM>(chosen->data().toULongLong()), 0);
}

// ---------------------------------------------------------------------------
// Tests

std::unique_ptr<QApplication> CreateTestApplication(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareQt();
    auto app = std::make_unique<QApplication>(argc, argv);
    ConfigureApplication();
    return app;
}

QWidget* WidgetOf(const CWnd* wnd) { return wnd && wnd->m_hWnd ? wnd->m_hWnd->widget : nullptr; }

CWnd* WndOf(const QObject* object) { return CWnd::FromHandle(HwndFromObject(object)); }

}  // namespace platform::qt
