// CDialog on Qt: windows made from dialog templates, the modal loop, the standard
// dialog keyboard, and the window's destruction.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>

#include "platform/qt/controls.h"
#include "platform/qt/internal.h"
#include "platform/qt/scaling.h"
#include "platform/src/seams.h"

using namespace platform::qt;

namespace {

// Rounds a * b / c to the nearest integer, halves away from zero, in 64 bits.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long p = static_cast<long long>(a) * b;
    const long long q = (p >= 0) == (c > 0) ? (2 * p + c) / (2LL * c) : (2 * p - c) / (2LL * c);
    return static_cast<int>(q);
}

// The top-level window of a dialog. Paints through WM_PAINT and turns the close box
// into the window-menu command SC_CLOSE.
class DialogWidget : public QWidget {
public:
    DialogWidget(HWND hwnd, QWidget* owner, Qt::WindowFlags flags) : QWidget(owner, flags), m_hwnd(hwnd)
    {
        // Painting follows the window system's rules: what is not invalidated keeps its
        // pixels, and erasing is done by WM_ERASEBKGND when asked for.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        HWND h = HwndFromObject(this);
        if (!h || h != m_hwnd)
            return;
        PaintState state;
        state.region = event->region();
        // Erase when any invalidation asked for it, or when part of the region was
        // exposed by the window system rather than invalidated without erasing.
        state.erase = h->eraseRequested || !(event->region() - h->noEraseRegion).isEmpty();
        h->eraseRequested = false;
        h->noEraseRegion = QRegion();
        h->pendingRegion -= event->region();
        h->paint = &state;
        CallWindowProc(h, WM_PAINT, 0, 0);
        h->paint = nullptr;
        if (const auto& observer = platform::seams::PaintObserver(); observer && !h->IsChild())
            observer(h->wnd);
    }

    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        HWND h = HwndFromObject(this);
        if (h && !h->destroying && isEnabled())
            CallWindowProc(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    }

private:
    HWND m_hwnd;
};

// An automatic radio button checks itself when clicked, even if it is checked already,
// and unchecks the other automatic radio buttons of its group. A plain radio button
// leaves its check to the program.
class RadioButton : public QRadioButton {
public:
    RadioButton(HWND hwnd, QWidget* parent) : QRadioButton(parent), m_hwnd(hwnd) { setAutoExclusive(false); }

protected:
    void nextCheckState() override
    {
        if ((m_hwnd->style & BS_TYPEMASK) != BS_AUTORADIOBUTTON)
            return;
        setChecked(true);
        for (HWND sibling : m_hwnd->parent->children) {
            if (sibling != m_hwnd && sibling->kind == WindowKind::RadioButton &&
                sibling->radioGroup == m_hwnd->radioGroup && (sibling->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                static_cast<QAbstractButton*>(sibling->widget)->setChecked(false);
        }
    }

private:
    HWND m_hwnd;
};

class CheckBox : public QCheckBox {
public:
    CheckBox(HWND hwnd, QWidget* parent) : QCheckBox(parent), m_hwnd(hwnd) {}

protected:
    void nextCheckState() override
    {
        if ((m_hwnd->style & BS_TYPEMASK) == BS_AUTOCHECKBOX)
            QCheckBox::nextCheckState();
    }

private:
    HWND m_hwnd;
};

WindowKind KindOf(const DialogItemTemplate& item)
{
    if (item.windowClass == WC_BUTTON) {
        switch (item.style & BS_TYPEMASK) {
        case BS_GROUPBOX:
            return WindowKind::GroupBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return WindowKind::RadioButton;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return WindowKind::CheckBox;
        default:
            return WindowKind::PushButton;
        }
    }
    const DWORD type = item.style & SS_TYPEMASK;
    return (type == SS_BITMAP || type == SS_ICON) ? WindowKind::StaticImage : WindowKind::StaticText;
}

QRect MapRect(HWND dialog, int x, int y, int cx, int cy)
{
    const int left = MulDiv(x, dialog->baseUnitX, 4);
    const int top = MulDiv(y, dialog->baseUnitY, 8);
    const int right = MulDiv(x + cx, dialog->baseUnitX, 4);
    const int bottom = MulDiv(y + cy, dialog->baseUnitY, 8);
    return QRect(left, top, right - left, bottom - top);
}

void NotifyClicked(HWND control)
{
    if (control->destroying || !control->parent)
        return;
    CallWindowProc(control->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control->id), BN_CLICKED),
                   reinterpret_cast<LPARAM>(control));
}

HWND CreateControl(HWND dialog, const DialogItemTemplate& item, int group)
{
    auto* c = new HWND__;
    c->parent = dialog;
    c->kind = KindOf(item);
    c->id = item.id;
    c->style = item.style | WS_CHILD;
    c->exStyle = item.exStyle;
    c->ownedWnd = std::make_unique<CWnd>();
    c->wnd = c->ownedWnd.get();
    c->wnd->m_hWnd = c;

    QWidget* parent = dialog->widget;
    const QString text = QString::fromWCharArray(item.title ? item.title : L"");
    QRect rect = MapRect(dialog, item.x, item.y, item.cx, item.cy);
    QWidget* w = nullptr;

    switch (c->kind) {
    case WindowKind::PushButton: {
        auto* b = new QPushButton(text, parent);
        b->setAutoDefault(false);
        b->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        w = b;
        break;
    }
    case WindowKind::RadioButton: {
        auto* b = new RadioButton(c, parent);
        b->setText(text);
        c->radioGroup = group;
        w = b;
        break;
    }
    case WindowKind::CheckBox: {
        auto* b = new CheckBox(c, parent);
        b->setText(text);
        w = b;
        break;
    }
    case WindowKind::GroupBox: {
        auto* g = new GroupFrame(text, parent);
        // A group box is only a frame: clicks go through it to what lies below.
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        w = g;
        break;
    }
    case WindowKind::StaticText: {
        const DWORD type = item.style & SS_TYPEMASK;
        w = new StaticText(text, type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft,
                           !(item.exStyle & WS_EX_TRANSPARENT), parent);
        break;
    }
    case WindowKind::StaticImage: {
        QImage image;
        if ((item.style & SS_TYPEMASK) == SS_BITMAP) {
            image = BitmapFromResource(item.titleOrdinal);
        } else if (HICON icon = IconFromResource(item.titleOrdinal)) {
            image = icon->image;
        }
        auto* l = new Picture(image, parent);
        int frame = 0;
        if (item.style & SS_SUNKEN) {
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            l->setLineWidth(1);
            frame = 1;
        }
        // The control takes the picture's size. SS_RIGHTJUST keeps the lower right
        // corner of the template rectangle in place, otherwise the upper left stays.
        const QSize size = image.size() + QSize(2 * frame, 2 * frame);
        if (!image.isNull()) {
            if (item.style & SS_RIGHTJUST)
                rect = QRect(rect.right() + 1 - size.width(), rect.bottom() + 1 - size.height(), size.width(), size.height());
            else
                rect.setSize(size);
        }
        w = l;
        break;
    }
    case WindowKind::Dialog:
        break;
    }

    RegisterWindow(c, w);
    w->setGeometry(rect);
    // A child window takes no mouse input meant for its parent.
    w->setAttribute(Qt::WA_NoMousePropagation);
    const bool focusable = c->kind == WindowKind::PushButton || c->kind == WindowKind::RadioButton ||
                           c->kind == WindowKind::CheckBox;
    w->setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        QObject::connect(button, &QAbstractButton::clicked, button, [c] { NotifyClicked(c); });
    // Controls that do not draw a face of their own stand on the dialog's background,
    // also where the window, enlarged, paints its own colour behind them. (Static text
    // fills the background of its lines itself.) A transparent control (WS_EX_TRANSPARENT)
    // fills nothing: the controls beneath it show through, as the group box's edge
    // does beneath the lower mode button.
    if ((c->kind == WindowKind::GroupBox || c->kind == WindowKind::RadioButton || c->kind == WindowKind::CheckBox) &&
        !(item.exStyle & WS_EX_TRANSPARENT)) {
        w->setBackgroundRole(QPalette::Window);
        w->setAutoFillBackground(true);
    }
    if (!(item.style & WS_VISIBLE))
        w->hide();
    if (item.style & WS_DISABLED)
        w->setEnabled(false);
    return c;
}

HWND FirstTabStop(HWND dialog)
{
    for (HWND c : dialog->children)
        if ((c->style & WS_TABSTOP) && c->widget->isVisibleTo(dialog->widget) && c->widget->isEnabled() &&
            c->widget->focusPolicy() != Qt::NoFocus)
            return c;
    return nullptr;
}

void ShowDialog(HWND h, HWND owner, bool modal)
{
    QWidget* w = h->widget;
    if (!(h->style & WS_THICKFRAME))
        w->setFixedSize(w->size());
    if ((h->style & DS_CENTER) || owner)
        CenterTopLevel(h, owner);
    if (modal && owner)
        w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace

namespace platform::qt {

// Points to logical pixels, at the design's 96 dpi whatever the screen says, so that
// dialog units and the fonts they come from are the same at every scale.
int PointsToPixels(int points) { return MulDiv(points, kDesignDpi, 72); }

HWND CreateDialogWindow(CDialog* dialog, const DialogTemplate* t, HWND owner)
{
    auto* h = new HWND__;
    h->kind = WindowKind::Dialog;
    h->wnd = dialog;
    h->parent = owner;
    h->style = t->style & ~WS_CHILD;
    h->exStyle = t->exStyle;
    h->dialogTemplate = t;
    dialog->m_hWnd = h;

    Qt::WindowFlags flags = (owner ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
    if ((t->style & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (t->style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (t->style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (t->style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    auto* w = new DialogWidget(h, owner ? owner->widget : nullptr, flags);
    RegisterWindow(h, w);
    w->setWindowTitle(QString::fromWCharArray(t->caption ? t->caption : L""));

    // The template font, and the dialog base units measured from it the way the
    // window system does: the average width of the 52 letters, rounded, and the cell height.
    QFont font = ResolveFont(t->typeface ? t->typeface : L"MS Shell Dlg", -PointsToPixels(t->pointSize),
                             t->weight, t->italic != 0);
    w->setFont(font);
    const QFontMetrics metrics(PrimaryFace(font));
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    h->baseUnitX = (letters / 26 + 1) / 2;
    h->baseUnitY = metrics.height();
    w->resize(MapRect(h, 0, 0, t->cx, t->cy).size());
    if (t->style & WS_SYSMENU)
        h->systemMenu = MakeStandardSystemMenu();

    // Controls in template order; WS_GROUP starts a new group of radio buttons.
    int group = 0;
    for (int i = 0; i < t->itemCount; ++i) {
        if (i > 0 && (t->items[i].style & WS_GROUP))
            ++group;
        h->children.push_back(CreateControl(h, t->items[i], group));
    }
    // The first control of the template lies on top, and template order is tab order.
    // Group boxes, pictures behind what they group, lie below every other control:
    // the dialog's background they paint must not cover the controls inside them.
    for (HWND c : h->children)
        c->widget->lower();
    for (HWND c : h->children)
        if (c->kind == WindowKind::GroupBox)
            c->widget->lower();
    QWidget* previous = nullptr;
    for (HWND c : h->children) {
        if (!(c->style & WS_TABSTOP) || c->widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, c->widget);
        previous = c->widget;
    }

    QPointer<QWidget> guard(w);
    HWND focus = FirstTabStop(h);
    const LRESULT setDefaultFocus =
        CallWindowProc(h, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), 0);
    if (!guard)
        return nullptr;
    if (setDefaultFocus && focus && focus->widget)
        focus->widget->setFocus(Qt::TabFocusReason);
    return h;
}

void DestroyWindowTree(HWND h)
{
    if (!h || h->destroying)
        return;
    h->destroying = true;
    CallWindowProc(h, WM_DESTROY, 0, 0);
    for (const auto& timer : h->timers)
        h->widget->killTimer(timer.second);
    h->timers.clear();
    if (h->modalLoop)
        h->modalLoop->exit();

    QWidget* w = h->widget;
    for (HWND c : h->children) {
        c->destroying = true;
        UnregisterWindow(c);
        c->wnd->m_hWnd = nullptr;
        delete c;
    }
    h->children.clear();
    UnregisterWindow(h);
    h->widget = nullptr;
    if (w) {
        w->hide();
        delete w;  // deletes the control widgets with it
    }
    CWnd* wnd = h->wnd;
    if (wnd && wnd->m_hWnd == h)
        wnd->m_hWnd = nullptr;
    delete h;
}

void CenterTopLevel(HWND h, HWND owner)
{
    QWidget* w = h->widget;
    QRect area;
    if (owner && owner->widget && owner->widget->isVisible())
        area = owner->widget->frameGeometry();
    else if (const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    CenterWindowOn(w, area);
}

void CenterWindowOn(QWidget* w, const QRect& area)
{
    if (area.isEmpty())
        return;
    // The whole window is centred, its frame included. Before the window first shows
    // its frame is asked of the window manager; where that cannot be done, the frame
    // of another window of the program stands in, and the window is centred again once
    // the window manager has told its real frame.
    w->winId();
    const bool shown = w->windowHandle() && w->windowHandle()->isVisible();
    QMargins frame = w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
    bool known = !frame.isNull() || shown;
    if (!known) {
        if (const std::optional<QMargins> asked = FrameExtentsBeforeShow(w)) {
            frame = *asked;
            known = true;
        } else {
            for (QWindow* other : QGuiApplication::topLevelWindows())
                if (other != w->windowHandle() && other->isVisible() && !other->frameMargins().isNull()) {
                    frame = other->frameMargins();
                    break;
                }
        }
    }
    // The client area is placed, inside the frame whose top-left corner centres the
    // whole: Qt's own idea of the frame is not needed.
    const auto place = [w, area](const QMargins& margins) {
        const QSize outer = w->size().grownBy(margins);
        const QPoint frameTopLeft = area.center() - QPoint(outer.width() / 2, outer.height() / 2);
        w->setGeometry(QRect(frameTopLeft + QPoint(margins.left(), margins.top()), w->size()));
    };
    place(frame);
    if (known)
        return;
    // Watch for the real frame for a while after the window shows.
    auto* watch = new QTimer(w);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(watch, &QTimer::timeout, w, [w, watch, clock, frame, place] {
        const QMargins real = w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
        const bool told = !real.isNull();
        if (told && real != frame)
            place(real);
        if (told || clock->elapsed() > 2000) {
            watch->stop();
            watch->deleteLater();
        }
    });
    watch->start(10);
}

}  // namespace platform::qt

// ---------------------------------------------------------------------------
// CDialog

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_nIDTemplate(templateId), m_pParentWnd(parent)
{
}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal()
{
    const DialogTemplate* t = AfxFindDialogTemplate(m_nIDTemplate);
    if (!t || m_hWnd)
        return -1;
    // The owner: the parent given, else the program's main window (when that is not
    // this dialog itself and has a window).
    CWnd* ownerWnd = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND owner = ownerWnd && ownerWnd != this ? ownerWnd->m_hWnd : nullptr;
    if (owner)
        owner = owner->TopLevel();

    m_nModalResult = -1;
    m_endRequested = false;
    HWND h = CreateDialogWindow(this, t, owner);
    if (!h)
        return -1;
    if (!m_endRequested) {
        ShowDialog(h, owner, true);
        QEventLoop loop;
        h->modalLoop = &loop;
        if (!m_endRequested)
            loop.exec(QEventLoop::DialogExec);
        if (m_hWnd == h)
            h->modalLoop = nullptr;
    }
    if (m_hWnd == h)
        DestroyWindowTree(h);
    if (owner && owner->widget)
        owner->widget->activateWindow();
    return m_nModalResult;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    const DialogTemplate* t = AfxFindDialogTemplate(templateId);
    if (!t || m_hWnd)
        return FALSE;
    HWND owner = parent && parent->m_hWnd ? parent->m_hWnd->TopLevel() : nullptr;
    m_nModalResult = -1;
    m_endRequested = false;
    HWND h = CreateDialogWindow(this, t, owner);
    if (!h)
        return FALSE;
    if (t->style & WS_VISIBLE)
        ShowDialog(h, owner, false);
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    m_nModalResult = result;
    m_endRequested = true;
    if (!m_hWnd)
        return;
    if (m_hWnd->modalLoop)
        m_hWnd->modalLoop->exit();
    else if (m_hWnd->widget)
        m_hWnd->widget->hide();  // a modeless dialog is hidden; its owner destroys it
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx;
    dx.m_bSaveAndValidate = saveAndValidate;
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::MapDialogRect(LPRECT rect) const
{
    if (!rect || !m_hWnd)
        return;
    const QRect r = MapRect(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (!m_hWnd || !pMsg->hwnd || pMsg->hwnd->TopLevel() != m_hWnd || pMsg->message != WM_KEYDOWN)
        return FALSE;
    switch (pMsg->wParam) {
    case VK_RETURN: {
        // Enter presses the push button with the focus, else the default button.
        HWND focus = pMsg->hwnd;
        int id = (focus->kind == WindowKind::PushButton) ? focus->id : LOWORD(static_cast<UINT_PTR>(SendMessage(DM_GETDEFID)));
        CWnd* button = GetDlgItem(id);
        if (button && !button->IsWindowEnabled())
            return TRUE;
        SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                    reinterpret_cast<LPARAM>(button ? button->m_hWnd : nullptr));
        return TRUE;
    }
    case VK_ESCAPE: {
        CWnd* cancel = GetDlgItem(IDCANCEL);
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel ? cancel->m_hWnd : nullptr));
        return TRUE;
    }
    case VK_TAB: {
        // Tab and Shift+Tab move the focus along the tab stops, in template order.
        std::vector<HWND> stops;
        for (HWND c : m_hWnd->children)
            if ((c->style & WS_TABSTOP) && c->widget->isVisibleTo(m_hWnd->widget) && c->widget->isEnabled() &&
                c->widget->focusPolicy() != Qt::NoFocus)
                stops.push_back(c);
        if (stops.empty())
            return TRUE;
        const bool back = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
        const auto n = static_cast<long>(stops.size());
        long at = std::find(stops.begin(), stops.end(), pMsg->hwnd) - stops.begin();
        at = at == n ? (back ? 0 : -1) : at;
        stops[static_cast<std::size_t>(((at + (back ? -1 : 1)) % n + n) % n)]->widget->setFocus(Qt::TabFocusReason);
        return TRUE;
    }
    default:
        return FALSE;
    }
}
