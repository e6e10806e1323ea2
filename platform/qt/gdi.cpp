// Drawing on Qt with the window system's rules: exclusive right and bottom edges for
// fills, end points left out of lines, aliased one-pixel pens, fonts asked for by cell
// height, text on an opaque background box, painting clipped to the invalid region.
// Fills and pens are snapped to whole device pixels as scaling.h describes, and the
// seams between one-pixel pen lines that touch are closed.
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

#include "platform/qt/internal.h"
#include "platform/qt/pen_ink.h"

using namespace platform::qt;

namespace {

HGDIOBJ NewObject(UINT type)
{
    auto* h = new HGDIOBJ__;
    h->type = type;
    return h;
}

// The permanent C++ wrappers of stock objects.
template <class T>
class StockWrapper : public T {
public:
    explicit StockWrapper(HGDIOBJ handle) { this->m_hObject = handle; }
    ~StockWrapper() override { this->m_hObject = nullptr; }
};

struct StockObjects {
    HGDIOBJ objects[DEFAULT_GUI_FONT + 1] = {};

    StockObjects()
    {
        const auto brush = [](COLORREF c, bool null) {
            HGDIOBJ h = NewObject(OBJ_BRUSH);
            h->color = c;
            h->penStyle = null ? PS_NULL : PS_SOLID;
            h->stockWrapper = std::make_unique<StockWrapper<CBrush>>(h);
            return h;
        };
        const auto pen = [](COLORREF c, int style) {
            HGDIOBJ h = NewObject(OBJ_PEN);
            h->color = c;
            h->penStyle = style;
            h->stockWrapper = std::make_unique<StockWrapper<CPen>>(h);
            return h;
        };
        const auto font = [](int height, int weight) {
            HGDIOBJ h = NewObject(OBJ_FONT);
            h->face = L"MS Shell Dlg";
            h->height = height;
            h->weight = weight;
            h->stockWrapper = std::make_unique<StockWrapper<CFont>>(h);
            return h;
        };
        objects[WHITE_BRUSH] = brush(RGB(255, 255, 255), false);
        objects[BLACK_BRUSH] = brush(RGB(0, 0, 0), false);
        objects[NULL_BRUSH] = brush(0, true);
        objects[WHITE_PEN] = pen(RGB(255, 255, 255), PS_SOLID);
        objects[BLACK_PEN] = pen(RGB(0, 0, 0), PS_SOLID);
        objects[NULL_PEN] = pen(0, PS_NULL);
        objects[SYSTEM_FONT] = font(16, FW_BOLD);
        objects[DEFAULT_GUI_FONT] = font(-11, FW_NORMAL);
        for (HGDIOBJ h : objects)
            if (h)
                h->stock = true;
    }
    ~StockObjects()
    {
        for (HGDIOBJ h : objects)
            delete h;
    }
};

StockObjects& Stock()
{
    static StockObjects stock;
    return stock;
}

const QFont& FontOf(HGDIOBJ font)
{
    if (!font->resolved) {
        font->qfont = ResolveFont(font->face, font->height, font->weight, font->italic);
        font->qfont.setUnderline(font->underline);
        font->qfont.setStrikeOut(font->strikeOut);
        if (font->quality == NONANTIALIASED_QUALITY)
            font->qfont.setStyleStrategy(QFont::NoAntialias);
        font->resolved = true;
    }
    return font->qfont;
}

QPaintDevice* DeviceOf(HDC dc) { return dc && dc->painter ? dc->painter->device() : nullptr; }

// Heights come from the font's own face, widths from the glyphs actually drawn.
struct TextMetrics {
    QFontMetrics face;
    QFontMetrics glyphs;
    int height() const { return face.height(); }
    int ascent() const { return face.ascent(); }
    int horizontalAdvance(const QString& s) const { return glyphs.horizontalAdvance(s); }
};

TextMetrics MetricsOf(HDC dc)
{
    const QFont& f = FontOf(dc->font);
    if (QPaintDevice* device = DeviceOf(dc))
        return TextMetrics{QFontMetrics(PrimaryFace(f), device), QFontMetrics(f, device)};
    return TextMetrics{QFontMetrics(PrimaryFace(f)), QFontMetrics(f)};
}

// Fills the logical rectangle x..x+w-1, y..y+h-1: the spans of its pixels. Pen pixels
// under it are no pen's any more.
void FillPixels(HDC dc, int x, int y, int w, int h, COLORREF color)
{
    if (!dc->painter || w <= 0 || h <= 0)
        return;
    const DeviceGrid grid(dc->painter);
    grid.Fill(dc->painter, grid.Span(QRect(x, y, w, h)), ToQColor(color));
    if (dc->ink)
        dc->ink->Cover(QRect(x, y, w, h));
}

// Draws `count` logical pixels from (x, y) along `axis` with a one-pixel pen, closing
// the seams to the pen pixels drawn before in this paint (scaling.h).
void PenRun(HDC dc, int x, int y, PenAxis axis, int count, COLORREF color)
{
    if (!dc->painter || count <= 0)
        return;
    const DeviceGrid grid(dc->painter);
    if (!grid.HasSeams()) {
        FillPenRun(dc->painter, grid, QPoint(x, y), axis, count, ToQColor(color));
        return;
    }
    // Pen pixels are remembered over the region being painted, and a little around it,
    // where seams can still show.
    if (!dc->ink)
        dc->ink = std::make_unique<PenInk>(dc->clip.boundingRect().adjusted(-2, -2, 2, 2));
    dc->ink->Run(dc->painter, grid, QPoint(x, y), axis, count, ToQColor(color));
}

// One line of text with its top-left corner at (x, y): the background box first when
// the mode is opaque, then the glyphs.
void DrawTextLine(HDC dc, int x, int y, const QString& text, const TextMetrics& metrics)
{
    const int width = metrics.horizontalAdvance(text);
    if (dc->bkMode == OPAQUE)
        FillPixels(dc, x, y, width, metrics.height(), dc->bkColor);
    dc->painter->setFont(FontOf(dc->font));
    dc->painter->setPen(ToQColor(dc->textColor));
    dc->painter->drawText(QPoint(x, y + metrics.ascent()), text);
}

QString ToQString(LPCTSTR text, int count)
{
    if (!text)
        return {};
    const auto length = count < 0 ? std::wcslen(text) : static_cast<std::size_t>(count);
    return QString::fromWCharArray(text, static_cast<qsizetype>(length));
}

}  // namespace

namespace platform::qt {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF DialogBackgroundColor()
{
    const QColor c = QApplication::palette().color(QPalette::Active, QPalette::Window);
    return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}

void FillWithDialogBackground(HDC dc, const QRegion& region)
{
    if (!dc || !dc->painter)
        return;
    const QColor color = ToQColor(DialogBackgroundColor());
    for (const QRect& r : region) {
        dc->painter->fillRect(r, color);
        if (dc->ink)
            dc->ink->Cover(r);
    }
}

HDC BeginPaintDC(HWND hwnd, PAINTSTRUCT* ps)
{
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
    state->begun = true;
    dc->painter = new QPainter(hwnd->widget);
    dc->ownsPainter = true;
    dc->painter->setRenderHint(QPainter::Antialiasing, false);
    dc->clip = state->region;
    const QRect box = state->region.boundingRect();
    ps->rcPaint = RECT{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    if (state->erase) {
        state->erase = false;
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
        dc->painter->end();
        if (dc->ownsPainter)
            delete dc->painter;
    }
    delete dc;
}

}  // namespace platform::qt

// ---------------------------------------------------------------------------
// Drawing objects

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject || m_hObject->stock)
        return FALSE;
    delete m_hObject;
    m_hObject = nullptr;
    return TRUE;
}

BOOL CGdiObject::Attach(HGDIOBJ handle)
{
    if (m_hObject || !handle)
        return FALSE;
    m_hObject = handle;
    handle->owner = this;
    return TRUE;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle)
{
    if (!handle)
        return nullptr;
    return handle->stock ? handle->stockWrapper.get() : handle->owner;
}

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    HGDIOBJ h = NewObject(OBJ_PEN);
    h->penStyle = style;
    h->penWidth = width < 1 ? 1 : width;
    h->color = color;
    if (!Attach(h)) {
        delete h;
        return FALSE;
    }
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    HGDIOBJ h = NewObject(OBJ_BRUSH);
    h->color = color;
    if (!Attach(h)) {
        delete h;
        return FALSE;
    }
    return TRUE;
}

BOOL CFont::CreateFont(int nHeight, int, int, int, int nWeight, BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut,
                       BYTE, BYTE, BYTE, BYTE nQuality, BYTE, LPCTSTR lpszFacename)
{
    HGDIOBJ h = NewObject(OBJ_FONT);
    h->height = nHeight;
    h->weight = nWeight;
    h->italic = bItalic != 0;
    h->underline = bUnderline != 0;
    h->strikeOut = cStrikeOut != 0;
    h->quality = nQuality;
    h->face = lpszFacename ? lpszFacename : L"";
    if (!Attach(h)) {
        delete h;
        return FALSE;
    }
    return TRUE;
}

BOOL CFont::CreatePointFont(int pointSizeTenths, LPCTSTR faceName)
{
    const int pixels = (PointsToPixels(pointSizeTenths) + 5) / 10;
    return CreateFont(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, faceName);
}

HGDIOBJ GetStockObject(int index)
{
    if (index < 0 || index > DEFAULT_GUI_FONT)
        return nullptr;
    return Stock().objects[index];
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return 0;
        return index == SM_CXSCREEN ? screen->geometry().width() : screen->geometry().height();
    }
    default:
        return 0;
    }
}

COLORREF GetSysColor(int index)
{
    const QPalette palette = QApplication::palette();
    const auto rgb = [](const QColor& c) {
        return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
    };
    switch (index) {
    case COLOR_WINDOW: return rgb(palette.color(QPalette::Base));
    case COLOR_WINDOWTEXT: return rgb(palette.color(QPalette::WindowText));
    case COLOR_BTNFACE: return DialogBackgroundColor();
    default: return rgb(palette.color(QPalette::Window));
    }
}

// ---------------------------------------------------------------------------
// Device contexts

CDC::~CDC() = default;

CDC* CDC::FromHandle(HDC hdc)
{
    if (!hdc)
        return nullptr;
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
    return mode == OPAQUE || mode == TRANSPARENT ? Exchange(m_hDC, &HDC__::bkMode, mode) : 0;
}

int CDC::GetBkMode() const { return m_hDC ? m_hDC->bkMode : 0; }

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    if (!m_hDC || !rect || !brush || !brush->GetSafeHandle() || brush->GetSafeHandle()->penStyle == PS_NULL)
        return;
    // left..right-1, top..bottom-1; nothing at all when the rectangle is empty.
    FillPixels(m_hDC, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
               brush->GetSafeHandle()->color);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    if (m_hDC && rect)
        FillPixels(m_hDC, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, color);
}

CPoint CDC::MoveTo(int x, int y)
{
    if (!m_hDC)
        return CPoint();
    const CPoint previous(m_hDC->position.x(), m_hDC->position.y());
    m_hDC->position = QPoint(x, y);
    return previous;
}

BOOL CDC::LineTo(int x, int y)
{
    if (!m_hDC)
        return FALSE;
    const QPoint from = m_hDC->position;
    m_hDC->position = QPoint(x, y);
    HGDIOBJ pen = m_hDC->pen;
    if (!m_hDC->painter || !pen || pen->penStyle == PS_NULL || from == QPoint(x, y))
        return TRUE;
    const COLORREF color = pen->color;
    if (pen->penWidth <= 1) {
        // From the start point up to the end point, which itself stays undrawn.
        if (from.y() == y) {
            const int x0 = std::min(from.x(), x < from.x() ? x + 1 : x - 1);
            PenRun(m_hDC, x0, y, PenAxis::Horizontal, std::abs(x - from.x()), color);
        } else if (from.x() == x) {
            const int y0 = std::min(from.y(), y < from.y() ? y + 1 : y - 1);
            PenRun(m_hDC, x, y0, PenAxis::Vertical, std::abs(y - from.y()), color);
        } else {
            // Bresenham from the start point, stopping before the end point.
            int x0 = from.x();
            int y0 = from.y();
            const int dx = std::abs(x - x0);
            const int dy = -std::abs(y - y0);
            const int sx = x0 < x ? 1 : -1;
            const int sy = y0 < y ? 1 : -1;
            int err = dx + dy;
            while (x0 != x || y0 != y) {
                PenRun(m_hDC, x0, y0, PenAxis::Point, 1, color);
                const int e2 = 2 * err;
                if (e2 >= dy) { err += dy; x0 += sx; }
                if (e2 <= dx) { err += dx; y0 += sy; }
            }
        }
        return TRUE;
    }
    QPen qpen(ToQColor(color));
    qpen.setWidth(pen->penWidth);
    m_hDC->painter->setPen(qpen);
    m_hDC->painter->drawLine(from, QPoint(x, y));
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    if (!m_hDC)
        return static_cast<COLORREF>(-1);
    PenRun(m_hDC, x, y, PenAxis::Point, 1, color);
    return color;
}

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
{
    if (!m_hDC || !rect)
        return 0;
    const QString all = ToQString(text, count);
    const TextMetrics metrics = MetricsOf(m_hDC);
    const QStringList lines = (format & DT_SINGLELINE) ? QStringList{QString(all).replace(QLatin1Char('\n'), QLatin1Char(' '))}
                                                       : all.split(QLatin1Char('\n'));
    const int lineHeight = metrics.height();
    const int height = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        int width = 0;
        for (const QString& line : lines)
            width = std::max(width, metrics.horizontalAdvance(line));
        rect->right = rect->left + width;
        rect->bottom = rect->top + height;
        return height;
    }
    if (!m_hDC->painter)
        return height;
    m_hDC->painter->save();
    if (!(format & DT_NOCLIP))
        m_hDC->painter->setClipRect(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top),
                                    Qt::IntersectClip);
    // Vertical placement applies to single lines only; integer halves as the window system computes them.
    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - lineHeight;
    }
    for (const QString& line : lines) {
        const int width = metrics.horizontalAdvance(line);
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (rect->right - rect->left - width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - width;
        DrawTextLine(m_hDC, x, y, line, metrics);
        y += lineHeight;
    }
    m_hDC->painter->restore();
    return height;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    if (!m_hDC || !m_hDC->painter)
        return FALSE;
    DrawTextLine(m_hDC, x, y, ToQString(text, count), MetricsOf(m_hDC));
    return TRUE;
}

SIZE CDC::GetTextExtent(LPCTSTR text, int count) const
{
    if (!m_hDC)
        return SIZE{0, 0};
    const TextMetrics metrics = MetricsOf(m_hDC);
    return SIZE{metrics.horizontalAdvance(ToQString(text, count)), metrics.height()};
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const
{
    if (!m_hDC || !tm)
        return FALSE;
    const TextMetrics metrics = MetricsOf(m_hDC);
    tm->tmAscent = metrics.face.ascent();
    tm->tmDescent = metrics.face.descent();
    tm->tmHeight = metrics.face.height();
    tm->tmInternalLeading = metrics.face.height() - QFontInfo(FontOf(m_hDC->font)).pixelSize();
    tm->tmAveCharWidth = metrics.face.averageCharWidth();
    return TRUE;
}

BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    if (!m_hDC || !icon)
        return FALSE;
    if (m_hDC->painter) {
        // Pictures scale smoothly on a scaled screen.
        m_hDC->painter->setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect rect(x, y, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
        m_hDC->painter->drawImage(rect, icon->image);
        m_hDC->painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (m_hDC->ink)
            m_hDC->ink->Cover(rect);
    }
    return TRUE;
}

int CDC::GetClipBox(LPRECT rect) const
{
    if (!m_hDC || !rect)
        return 0;
    const QRect box = m_hDC->clip.boundingRect();
    *rect = RECT{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    return box.isEmpty() ? 1 : 2;
}

// ---------------------------------------------------------------------------

CPaintDC::CPaintDC(CWnd* wnd) : m_pWnd(wnd)
{
    m_hDC = BeginPaintDC(wnd ? wnd->m_hWnd : nullptr, &m_ps);
}

CPaintDC::~CPaintDC()
{
    EndPaintDC(m_pWnd ? m_pWnd->m_hWnd : nullptr, m_hDC);
    m_hDC = nullptr;
}
