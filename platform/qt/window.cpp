// CWnd on Qt: handles, message dispatch, Default(), the standard window procedures,
// and the window operations (text, visibility, geometry, invalidation, timers).
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QMetaObject>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/qt/controls.h"
#include "platform/qt/internal.h"

namespace {

QHash<const QObject*, HWND>& Registry()
{
    static QHash<const QObject*, HWND> registry;
    return registry;
}

// The message being handled now, for Default(). Handlers nest (SendMessage inside a
// handler), so each call keeps the previous one and puts it back when it returns.
struct MessageContext {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool fromInput;
    bool passToQt;
};
MessageContext* g_current = nullptr;

QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

RECT ToRECT(const QRect& r) { return RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

bool IsInputMessage(UINT message)
{
    return (message >= WM_KEYDOWN && message <= WM_SYSCHAR) ||
           (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL);
}

QString ToQString(LPCTSTR text) { return QString::fromWCharArray(text ? text : L""); }

CString FromQString(const QString& s)
{
    std::wstring w(static_cast<std::size_t>(s.size()), L'\0');
    w.resize(static_cast<std::size_t>(s.toWCharArray(w.data())));
    return CString(std::move(w));
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM)
{
    auto* button = qobject_cast<QAbstractButton*>(hwnd->widget);
    if (!button)
        return 0;
    switch (message) {
    case BM_GETCHECK:
        return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK: {
        // Only this button changes; unlike a click, the others of its group keep theirs.
        const QSignalBlocker block(button);
        button->setChecked(wParam == BST_CHECKED);
        return 0;
    }
    case BM_GETSTATE:
        return (button->isChecked() ? BST_CHECKED : 0) | (button->isDown() ? BST_PUSHED : 0) |
               (button->hasFocus() ? BST_FOCUS : 0);
    case BM_SETSTATE:
        button->setDown(wParam != 0);
        return 0;
    case BM_CLICK:
        if (button->isEnabled())
            button->click();
        return 0;
    default:
        return 0;
    }
}

LRESULT TextProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    QWidget* w = hwnd->widget;
    if (message == WM_SETTEXT) {
        const QString text = ToQString(reinterpret_cast<LPCTSTR>(lParam));
        if (hwnd->kind == WindowKind::Dialog)
            w->setWindowTitle(text);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(text);
        else if (auto* g = dynamic_cast<platform::qt::GroupFrame*>(w))
            g->setTitle(text);
        else if (auto* l = dynamic_cast<platform::qt::StaticText*>(w))
            l->setText(text);
        return TRUE;
    }
    QString text;
    if (hwnd->kind == WindowKind::Dialog)
        text = w->windowTitle();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = b->text();
    else if (auto* g = dynamic_cast<platform::qt::GroupFrame*>(w))
        text = g->title();
    else if (auto* l = dynamic_cast<platform::qt::StaticText*>(w))
        text = l->text();
    const CString s = FromQString(text);
    if (message == WM_GETTEXTLENGTH)
        return s.GetLength();
    // WM_GETTEXT: wParam is the buffer size in characters, terminator included.
    auto* buffer = reinterpret_cast<wchar_t*>(lParam);
    if (!buffer || wParam == 0)
        return 0;
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(s.GetLength()), wParam - 1);
    std::copy_n(s.GetString(), n, buffer);
    buffer[n] = L'\0';
    return static_cast<LRESULT>(n);
}

HWND CancelButtonOf(HWND dialog)
{
    for (HWND c : dialog->children)
        if (c->id == IDCANCEL)
            return c;
    return nullptr;
}

void DoSysCommand(HWND hwnd, UINT command, LPARAM lParam)
{
    QWidget* w = hwnd->widget;
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        CWnd::FromHandle(hwnd)->SendMessage(WM_CLOSE);
        break;
    case SC_MINIMIZE:
        if (hwnd->style & WS_MINIMIZEBOX)
            w->showMinimized();
        break;
    case SC_MAXIMIZE:
        if (hwnd->style & WS_MAXIMIZEBOX)
            w->showMaximized();
        break;
    case SC_RESTORE:
        w->showNormal();
        break;
    case SC_MOVE:
        if (w->windowHandle())
            w->windowHandle()->startSystemMove();
        break;
    case SC_SIZE:
        if ((hwnd->style & WS_THICKFRAME) && w->windowHandle())
            w->windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
        break;
    case SC_KEYMENU:
        // Alt+Space: the window menu opens below the top-left corner of the client area.
        platform::qt::ShowSystemMenu(hwnd, w->mapToGlobal(QPoint(0, 0)));
        break;
    case SC_MOUSEMENU:
        platform::qt::ShowSystemMenu(hwnd, QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break;
    default:
        break;
    }
}

}  // namespace

HWND HWND__::TopLevel()
{
    HWND h = this;
    while (h->IsChild() && h->parent)
        h = h->parent;
    return h;
}

namespace platform::qt {

void RegisterWindow(HWND hwnd, QWidget* widget)
{
    hwnd->widget = widget;
    Registry().insert(widget, hwnd);
}

void UnregisterWindow(HWND hwnd)
{
    if (hwnd->widget)
        Registry().remove(hwnd->widget);
}

HWND HwndFromObject(const QObject* object)
{
    const auto& r = Registry();
    if (r.isEmpty())
        return nullptr;
    return r.value(object, nullptr);
}

LRESULT CallWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool fromInput, bool* passToQt)
{
    if (!hwnd)
        return 0;
    MessageContext context{hwnd, message, wParam, lParam, fromInput, false};
    MessageContext* previous = g_current;
    g_current = &context;
    const LRESULT result =
        hwnd->wnd ? hwnd->wnd->WindowProc(message, wParam, lParam) : DefaultWindowProc(hwnd, message, wParam, lParam);
    g_current = previous;
    if (passToQt)
        *passToQt = context.passToQt;
    return result;
}

LRESULT DefaultWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!hwnd || !hwnd->widget)
        return 0;

    // Input: the standard behaviour of a Qt-delivered event is Qt's own handling of it.
    if (IsInputMessage(message)) {
        if (message == WM_SYSKEYDOWN) {
            HWND top = hwnd->TopLevel();
            if (wParam == VK_SPACE && (top->style & WS_SYSMENU)) {
                CWnd::FromHandle(top)->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
                return 0;
            }
            if (wParam == VK_F4) {
                CWnd::FromHandle(top)->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
                return 0;
            }
        }
        if (message == WM_RBUTTONUP) {
            QPoint global = hwnd->widget->mapToGlobal(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            CWnd::FromHandle(hwnd)->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                                                MAKELPARAM(static_cast<WORD>(global.x()), static_cast<WORD>(global.y())));
        }
        if (g_current && g_current->fromInput && g_current->hwnd == hwnd && g_current->message == message)
            g_current->passToQt = true;
        return 0;
    }

    switch (message) {
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return TextProc(hwnd, message, wParam, lParam);
    case WM_CONTEXTMENU:
        // A child passes it to its parent; a top-level window with a window menu opens it.
        if (hwnd->IsChild() && hwnd->parent)
            return CWnd::FromHandle(hwnd->parent)->SendMessage(WM_CONTEXTMENU, wParam, lParam);
        if (hwnd->style & WS_SYSMENU)
            ShowSystemMenu(hwnd, QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_SYSCOMMAND:
        DoSysCommand(hwnd, static_cast<UINT>(wParam), lParam);
        return 0;
    default:
        break;
    }

    if (hwnd->kind != WindowKind::Dialog)
        return (message >= BM_GETCHECK && message <= BM_CLICK) ? ButtonProc(hwnd, message, wParam, lParam) : 0;

    switch (message) {
    case WM_CLOSE: {
        // A dialog closes as if its Cancel button had been pressed.
        HWND cancel = CancelButtonOf(hwnd);
        CWnd::FromHandle(hwnd)->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                                            reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_PAINT:
        if (hwnd->paint && !hwnd->paint->begun) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaintDC(hwnd, &ps);
            EndPaintDC(hwnd, dc);
        }
        return 0;
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        if (!dc)
            return 0;
        FillWithDialogBackground(dc, dc->clip);
        return 1;
    }
    case WM_SETICON: {
        const HICON previous = wParam == ICON_BIG ? hwnd->bigIcon : hwnd->smallIcon;
        (wParam == ICON_BIG ? hwnd->bigIcon : hwnd->smallIcon) = reinterpret_cast<HICON>(lParam);
        HICON shown = hwnd->bigIcon ? hwnd->bigIcon : hwnd->smallIcon;
        hwnd->widget->setWindowIcon(shown ? shown->icon : QIcon());
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? hwnd->bigIcon : hwnd->smallIcon);
    case DM_GETDEFID:
        for (HWND c : hwnd->children)
            if (c->kind == WindowKind::PushButton && (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                return MAKELPARAM(static_cast<WORD>(c->id), DC_HASDEFID);
        return MAKELPARAM(IDOK, DC_HASDEFID);
    default:
        return 0;
    }
}

void PostWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!hwnd || !hwnd->widget)
        return;
    // The widget is the context object: if the window goes away first, the call is dropped.
    QMetaObject::invokeMethod(
        hwnd->widget,
        [widget = hwnd->widget, message, wParam, lParam] {
            HWND target = HwndFromObject(widget);
            if (target && !target->destroying)
                CallWindowProc(target, message, wParam, lParam);
        },
        Qt::QueuedConnection);
}

}  // namespace platform::qt

using namespace platform::qt;

// ---------------------------------------------------------------------------
// CWnd: dispatch

CWnd::~CWnd()
{
    if (m_hWnd && m_hWnd->wnd == this && !m_hWnd->destroying)
        DestroyWindowTree(m_hWnd);
}

CWnd* CWnd::FromHandle(HWND hwnd) { return hwnd ? hwnd->wnd : nullptr; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 1;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* entry = FindEntry(GetMessageMap(), message, 0, 0);
    if (!entry)
        return FALSE;
    *pResult = entry->pfn(this, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefaultWindowProc(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::Default()
{
    if (!g_current)
        return 0;
    return DefWindowProc(g_current->message, g_current->wParam, g_current->lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProc(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd)
        return FALSE;
    PostWindowMessage(m_hWnd, message, wParam, lParam);
    return TRUE;
}

// The default handlers of the base class simply hand the message on.
void CWnd::OnPaint() { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnClose() { Default(); }

// ---------------------------------------------------------------------------
// CWnd: children, text, state

CWnd* CWnd::GetDlgItem(int id) const
{
    if (!m_hWnd)
        return nullptr;
    for (HWND c : m_hWnd->children)
        if (c->id == id)
            return c->wnd;
    return nullptr;
}

int CWnd::GetDlgCtrlID() const { return m_hWnd ? m_hWnd->id : 0; }

void CWnd::SetDlgItemText(int id, LPCTSTR text)
{
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    text.Empty();
    if (CWnd* item = GetDlgItem(id))
        item->GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetWindowText(LPCTSTR text) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }

void CWnd::GetWindowText(CString& text) const
{
    auto* self = const_cast<CWnd*>(this);
    const auto length = static_cast<std::size_t>(self->SendMessage(WM_GETTEXTLENGTH));
    std::wstring buffer(length + 1, L'\0');
    const auto n = static_cast<std::size_t>(
        self->SendMessage(WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data())));
    buffer.resize(n);
    text = CString(std::move(buffer));
}

CWnd* CWnd::GetParent() const
{
    return m_hWnd && m_hWnd->parent ? m_hWnd->parent->wnd : nullptr;
}

DWORD CWnd::GetStyle() const
{
    if (!m_hWnd || !m_hWnd->widget)
        return 0;
    DWORD style = m_hWnd->style & ~(WS_VISIBLE | WS_DISABLED);
    if (!m_hWnd->widget->isHidden())
        style |= WS_VISIBLE;
    if (m_hWnd->widget->testAttribute(Qt::WA_ForceDisabled))
        style |= WS_DISABLED;
    return style;
}

DWORD CWnd::GetExStyle() const { return m_hWnd ? m_hWnd->exStyle : 0; }

BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!m_hWnd || !m_hWnd->widget)
        return FALSE;
    QWidget* w = m_hWnd->widget;
    const BOOL wasVisible = !w->isHidden();
    switch (nCmdShow) {
    case SW_HIDE:
        w->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        w->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        w->showMaximized();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (m_hWnd->IsChild())
            w->show();
        else
            w->showNormal();
        break;
    default:
        w->show();
        break;
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return m_hWnd && m_hWnd->widget && m_hWnd->widget->isVisible(); }

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (!m_hWnd || !m_hWnd->widget)
        return FALSE;
    const BOOL wasDisabled = m_hWnd->widget->testAttribute(Qt::WA_ForceDisabled);
    m_hWnd->widget->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_hWnd && m_hWnd->widget && !m_hWnd->widget->testAttribute(Qt::WA_ForceDisabled);
}

CWnd* CWnd::SetFocus()
{
    CWnd* previous = GetFocus();
    if (m_hWnd && m_hWnd->widget)
        m_hWnd->widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        if (QWidget* active = QApplication::activeWindow())
            focus = active->focusWidget() ? active->focusWidget() : active;
    }
    return focus ? FromHandle(HwndFromObject(focus)) : nullptr;
}

BOOL CWnd::IsIconic() const { return m_hWnd && m_hWnd->widget && m_hWnd->widget->isMinimized(); }
BOOL CWnd::IsZoomed() const { return m_hWnd && m_hWnd->widget && m_hWnd->widget->isMaximized(); }

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    DestroyWindowTree(m_hWnd);
    return TRUE;
}

// ---------------------------------------------------------------------------
// CWnd: geometry

void CWnd::GetWindowRect(LPRECT rect) const
{
    if (!rect)
        return;
    *rect = RECT{0, 0, 0, 0};
    if (!m_hWnd || !m_hWnd->widget)
        return;
    QWidget* w = m_hWnd->widget;
    if (m_hWnd->IsChild())
        *rect = ToRECT(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    else
        *rect = ToRECT(w->frameGeometry());
}

void CWnd::GetClientRect(LPRECT rect) const
{
    if (!rect)
        return;
    *rect = RECT{0, 0, 0, 0};
    if (m_hWnd && m_hWnd->widget)
        *rect = RECT{0, 0, m_hWnd->widget->width(), m_hWnd->widget->height()};
}

namespace {
// Applies a point mapping to both corners of a rectangle.
template <class Map>
void MapCorners(LPRECT rect, Map map)
{
    if (!rect)
        return;
    POINT tl{rect->left, rect->top};
    POINT br{rect->right, rect->bottom};
    map(&tl);
    map(&br);
    *rect = RECT{tl.x, tl.y, br.x, br.y};
}
}  // namespace

void CWnd::ScreenToClient(LPPOINT point) const
{
    if (!point || !m_hWnd || !m_hWnd->widget)
        return;
    const QPoint p = m_hWnd->widget->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    MapCorners(rect, [this](LPPOINT p) { ScreenToClient(p); });
}

void CWnd::ClientToScreen(LPPOINT point) const
{
    if (!point || !m_hWnd || !m_hWnd->widget)
        return;
    const QPoint p = m_hWnd->widget->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
}

void CWnd::ClientToScreen(LPRECT rect) const
{
    MapCorners(rect, [this](LPPOINT p) { ClientToScreen(p); });
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    if (!m_hWnd || !m_hWnd->widget)
        return;
    QWidget* w = m_hWnd->widget;
    if (m_hWnd->IsChild()) {
        w->setGeometry(x, y, std::max(0, width), std::max(0, height));
    } else {
        // The rectangle is the whole window, frame included.
        const QRect frame = w->frameGeometry();
        const QRect client = w->geometry();
        const int ml = client.left() - frame.left();
        const int mt = client.top() - frame.top();
        const int mr = frame.right() - client.right();
        const int mb = frame.bottom() - client.bottom();
        w->setGeometry(x + ml, y + mt, std::max(0, width - ml - mr), std::max(0, height - mt - mb));
    }
    if (repaint)
        w->update();
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint)
{
    if (rect)
        MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    if (!m_hWnd || m_hWnd->IsChild())
        return;
    CenterTopLevel(m_hWnd, alternateOwner ? alternateOwner->m_hWnd : m_hWnd->parent);
}

// ---------------------------------------------------------------------------
// CWnd: painting

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase)
{
    if (!m_hWnd || !m_hWnd->widget)
        return;
    QWidget* w = m_hWnd->widget;
    const QRect area = rect ? ToQRect(*rect).normalized() : w->rect();
    if (area.isEmpty())
        return;
    if (erase)
        m_hWnd->eraseRequested = true;
    else
        m_hWnd->noEraseRegion += area;
    m_hWnd->pendingRegion += area;
    w->update(area);
}

void CWnd::UpdateWindow()
{
    if (!m_hWnd || !m_hWnd->widget || !m_hWnd->widget->isVisible())
        return;
    if (m_hWnd->kind != WindowKind::Dialog) {
        m_hWnd->widget->repaint();
        return;
    }
    if (!m_hWnd->pendingRegion.isEmpty())
        m_hWnd->widget->repaint(m_hWnd->pendingRegion);
}

BOOL CWnd::RedrawWindow(LPCRECT rect, void*, UINT flags)
{
    if (!m_hWnd || !m_hWnd->widget)
        return FALSE;
    if (flags & RDW_INVALIDATE) {
        if (m_hWnd->kind == WindowKind::Dialog)
            InvalidateRect(rect, (flags & RDW_ERASE) ? TRUE : FALSE);
        else
            m_hWnd->widget->update();
    }
    if (flags & RDW_UPDATENOW)
        UpdateWindow();
    return TRUE;
}

// ---------------------------------------------------------------------------
// CWnd: timers

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC)
{
    if (!m_hWnd || !m_hWnd->widget)
        return 0;
    KillTimer(id);
    // Precise timers: a window timer never fires before its period is over.
    const int qtId = m_hWnd->widget->startTimer(std::chrono::milliseconds(std::max<UINT>(elapse, 1)), Qt::PreciseTimer);
    if (qtId == 0)
        return 0;
    m_hWnd->timers[id] = qtId;
    return id == 0 ? 1 : id;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    if (!m_hWnd || !m_hWnd->widget)
        return FALSE;
    const auto it = m_hWnd->timers.find(id);
    if (it == m_hWnd->timers.end())
        return FALSE;
    m_hWnd->widget->killTimer(it->second);
    m_hWnd->timers.erase(it);
    return TRUE;
}

// ---------------------------------------------------------------------------
// CWnd: menus and icons

CMenu* CWnd::GetSystemMenu(BOOL revert) const
{
    if (!m_hWnd || !(m_hWnd->style & WS_SYSMENU))
        return nullptr;
    if (revert) {
        m_hWnd->systemMenu = MakeStandardSystemMenu();
        return nullptr;
    }
    if (!m_hWnd->systemMenu)
        m_hWnd->systemMenu = MakeStandardSystemMenu();
    return m_hWnd->systemMenu.get();
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

HICON CWnd::GetIcon(BOOL bigIcon) const
{
    return reinterpret_cast<HICON>(const_cast<CWnd*>(this)->SendMessage(WM_GETICON, bigIcon ? ICON_BIG : ICON_SMALL));
}
