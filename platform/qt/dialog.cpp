// CDialog on Qt: a dialog made modal (its own event loop) or modeless from its
// template, ended with EndDialog, and the standard dialog keyboard: Enter presses the
// default button, Esc cancels, Tab moves along the tab stops.
#include <QEventLoop>
#include <QGuiApplication>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/qt/conversions.h"
#include "platform/qt/internal.h"

using namespace platform::qt;

namespace {

// Expects a window that already exists. Size is settled before centring, and modality before
// show(), because Qt applies a modality change to a visible window only after it is hidden and
// shown again.
void ShowDialog(HWND h, HWND owner, bool modal)
{
    QWidget* w = h->widget;
    if (!(h->style & WS_THICKFRAME))
        w->setFixedSize(w->size());
    // An owned dialog is centred even without DS_CENTER.
    if ((h->style & DS_CENTER) || owner)
        CenterTopLevel(h, owner);
    if (modal && owner)
        w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace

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

// Blocks in a nested event loop until EndDialog, then destroys the window and returns the stored
// result. The result is -1 when the template is unknown, this object already has a window, or
// creation fails.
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

    // Reset before the window is made, so that an EndDialog call during creation is kept and the
    // dialog is then never shown.
    m_nModalResult = -1;
    m_endRequested = false;
    HWND h = CreateDialogWindow(this, t, owner);
    if (!h)
        return -1;
    if (!m_endRequested) {
        ShowDialog(h, owner, true);
        QEventLoop loop;
        h->modalLoop = &loop;
        // Tested again because EndDialog may have run while the dialog was being shown, when there
        // was no loop to stop; exec() would then wait for an exit that had already been requested.
        if (!m_endRequested)
            loop.exec(QEventLoop::DialogExec);
        // Handlers run by the loop may have destroyed the window, so h is used only while m_hWnd
        // still equals it. The pointer is cleared because the loop is a local object.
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
    // Unlike DoModal, this shows the dialog only if its template has WS_VISIBLE; otherwise it
    // stays hidden after creation.
    if (t->style & WS_VISIBLE)
        ShowDialog(h, owner, false);
    return TRUE;
}

// Only records the result and stops the loop; DoModal destroys the window afterwards, so handlers
// can call this while the window is still in use.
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

// FALSE fills the controls from the program's data, TRUE reads them back; the direction reaches
// DoDataExchange through dx.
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
    // The controls are read before the dialog ends, while they still exist.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::MapDialogRect(LPRECT rect) const
{
    if (!rect || !m_hWnd)
        return;
    // The conversion takes a position and a size, not edges: a RECT of 7, 7, 57, 21 goes in as x
    // 7, y 7, width 50, height 14.
    const QRect units = ToQRect(*rect);
    *rect = ToRECT(DialogUnitsToPixels(m_hWnd, units.x(), units.y(), units.width(), units.height()));
}

// ---------------------------------------------------------------------------
// CDialog: the dialog keyboard

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Returning FALSE leaves the message to normal handling; TRUE means the key was used up here.
    if (!m_hWnd || !pMsg->hwnd || pMsg->hwnd->TopLevel() != m_hWnd || pMsg->message != WM_KEYDOWN)
        return FALSE;
    switch (pMsg->wParam) {
    case VK_RETURN: {
        // Enter presses the push button with the focus, else the default button.
        HWND focus = pMsg->hwnd;
        int id = (focus->kind == WindowKind::PushButton) ? focus->id : LOWORD(static_cast<UINT_PTR>(SendMessage(DM_GETDEFID)));
        CWnd* button = GetDlgItem(id);
        // A disabled button swallows Enter. If no control has this id, the command is still sent,
        // with a null handle.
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
        const std::vector<HWND> stops = TabStops(m_hWnd);
        // Also keeps the modulo below from dividing by zero.
        if (stops.empty())
            return TRUE;
        const bool back = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
        const auto n = static_cast<long>(stops.size());
        long at = std::find(stops.begin(), stops.end(), pMsg->hwnd) - stops.begin();
        // When the focus is on no tab stop, find() yields n. Forward then starts from -1 and
        // reaches stop 0; back starts from 0 and reaches the last stop.
        at = at == n ? (back ? 0 : -1) : at;
        // Adding n keeps the index from going negative: with three stops, back from 0 gives (-1 +
        // 3) % 3 = 2, and forward from 2 gives 0.
        stops[static_cast<std::size_t>(((at + (back ? -1 : 1)) % n + n) % n)]->widget->setFocus(Qt::TabFocusReason);
        return TRUE;
    }
    default:
        return FALSE;
    }
}
