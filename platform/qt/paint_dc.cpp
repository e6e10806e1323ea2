// Device contexts: the paint session that BeginPaint opens on a window during
// WM_PAINT (clipped to the invalid region, erased first when that was asked for), the
// objects and attributes a device context holds, and CPaintDC.
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <memory>

#include "platform/qt/conversions.h"
#include "platform/qt/internal.h"
#include "platform/qt/pen_ink.h"

using namespace platform::qt;

namespace platform::qt {

// Takes the region in logical pixels and fills it one rectangle at a time. A device context
// without a painter, as BeginPaintDC returns outside a paint, is left alone.
void FillWithDialogBackground(HDC dc, const QRegion& region)
{
    if (!dc || !dc->painter)
        return;
    const QColor color = ToQColor(DialogBackgroundColor());
    for (const QRect& r : region) {
        dc->painter->fillRect(r, color);
        // The fill hides any pen lines below it, so their marks are cleared; otherwise a later pen
        // run would still treat those pixels as inked and close seams towards lines no longer
        // there.
        if (dc->ink)
            dc->ink->Cover(r);
    }
}

HDC BeginPaintDC(HWND hwnd, PAINTSTRUCT* ps)
{
    // Allocated on every path, even when nothing can be drawn, so each result has to go back
    // through EndPaintDC, which deletes it.
    auto* dc = new HDC__;
    dc->hwnd = hwnd;
    dc->pen = GetStockObject(BLACK_PEN);
    dc->brush = GetStockObject(WHITE_BRUSH);
    dc->font = GetStockObject(SYSTEM_FONT);
    *ps = PAINTSTRUCT{dc, FALSE, RECT{0, 0, 0, 0}};
    PaintState* state = hwnd ? hwnd->paint : nullptr;
    // Outside WM_PAINT, or for a region already validated, there is nothing to paint:
    // the device context draws nowhere.
    if (!state || state->begun || !hwnd->widget)
        return dc;
    // Set before the erase message goes out: a handler that begins painting again from there gets
    // a device context without a painter, not a second QPainter on the same widget.
    state->begun = true;
    dc->painter = new QPainter(hwnd->widget);
    dc->ownsPainter = true;
    dc->painter->setRenderHint(QPainter::Antialiasing, false);
    dc->clip = state->region;
    const QRect box = state->region.boundingRect();
    ps->rcPaint = ToRECT(box);
    if (state->erase) {
        state->erase = false;
        // The handler draws through this same handle, so painter and clip must be in place by now.
        // A zero result means it did not erase, and fErase then passes that duty to the caller.
        const LRESULT erased = CallWindowProc(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ps->fErase = erased ? FALSE : TRUE;
    }
    return dc;
}

void EndPaintDC(HWND, HDC dc)
{
    if (!dc)
        return;
    if (dc->painter) {
        // The painter has to finish before the widget's paint event returns. Deleting the device
        // context afterwards also destroys its wrapper, so a CDC pointer from FromHandle is valid
        // only until here.
        dc->painter->end();
        if (dc->ownsPainter)
            delete dc->painter;
    }
    delete dc;
}

}  // namespace platform::qt

// ---------------------------------------------------------------------------
// CDC: objects and attributes

CDC::~CDC() = default;

CDC* CDC::FromHandle(HDC hdc)
{
    if (!hdc)
        return nullptr;
    // Created on first use and kept by the handle, so repeated calls return the same object.
    if (!hdc->wrapper) {
        hdc->wrapper = std::make_unique<CDC>();
        hdc->wrapper->m_hDC = hdc;
    }
    return hdc->wrapper.get();
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    if (!m_hDC || !object)
        return nullptr;
    // The object's own type picks the slot, so selecting a pen leaves brush and font as they were.
    // The slot holds a plain handle and takes no ownership.
    HGDIOBJ* slot = nullptr;
    switch (object->type) {
    case OBJ_PEN: slot = &m_hDC->pen; break;
    case OBJ_BRUSH: slot = &m_hDC->brush; break;
    case OBJ_FONT: slot = &m_hDC->font; break;
    default: return nullptr;
    }
    HGDIOBJ previous = *slot;
    *slot = object;
    return previous;
}

CPen* CDC::SelectObject(CPen* pen) { return pen ? CPen::FromHandle(SelectObject(pen->GetSafeHandle())) : nullptr; }
CBrush* CDC::SelectObject(CBrush* brush) { return brush ? CBrush::FromHandle(SelectObject(brush->GetSafeHandle())) : nullptr; }
CFont* CDC::SelectObject(CFont* font) { return font ? CFont::FromHandle(SelectObject(font->GetSafeHandle())) : nullptr; }

CGdiObject* CDC::SelectStockObject(int index) { return CGdiObject::FromHandle(SelectObject(GetStockObject(index))); }

HGDIOBJ CDC::GetCurrentObject(UINT objectType) const
{
    if (!m_hDC)
        return nullptr;
    switch (objectType) {
    case OBJ_PEN: return m_hDC->pen;
    case OBJ_BRUSH: return m_hDC->brush;
    case OBJ_FONT: return m_hDC->font;
    default: return nullptr;
    }
}

namespace {
// Sets one attribute of a device context and returns what it was (0 without one).
template <class T>
T Exchange(HDC dc, T HDC__::*field, T value)
{
    // For a colour this 0 equals RGB(0, 0, 0), so a caller can't tell a missing device context
    // from a previous black.
    if (!dc)
        return T{};
    const T previous = dc->*field;
    dc->*field = value;
    return previous;
}
}  // namespace

COLORREF CDC::SetTextColor(COLORREF color) { return Exchange(m_hDC, &HDC__::textColor, color); }
COLORREF CDC::GetTextColor() const { return m_hDC ? m_hDC->textColor : 0; }
COLORREF CDC::SetBkColor(COLORREF color) { return Exchange(m_hDC, &HDC__::bkColor, color); }
COLORREF CDC::GetBkColor() const { return m_hDC ? m_hDC->bkColor : 0; }

int CDC::SetBkMode(int mode)
{
    // An unknown mode returns 0 and leaves the current one in place.
    return mode == OPAQUE || mode == TRANSPARENT ? Exchange(m_hDC, &HDC__::bkMode, mode) : 0;
}

int CDC::GetBkMode() const { return m_hDC ? m_hDC->bkMode : 0; }

int CDC::GetClipBox(LPRECT rect) const
{
    if (!m_hDC || !rect)
        return 0;
    const QRect box = m_hDC->clip.boundingRect();
    *rect = ToRECT(box);
    // 1 stands for an empty clip, 2 for any other, even one made of several rectangles; 0 above
    // means failure.
    return box.isEmpty() ? 1 : 2;
}

// ---------------------------------------------------------------------------

CPaintDC::CPaintDC(CWnd* wnd) : m_pWnd(wnd)
{
    // With no window the handle is still non-null, but it has no painter and an empty clip.
    m_hDC = BeginPaintDC(wnd ? wnd->m_hWnd : nullptr, &m_ps);
}

CPaintDC::~CPaintDC()
{
    EndPaintDC(m_pWnd ? m_pWnd->m_hWnd : nullptr, m_hDC);
    m_hDC = nullptr;
}
