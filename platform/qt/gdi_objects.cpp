// Drawing objects: pens, brushes and fonts as the program creates them, and the stock
// objects a device context starts with.
#include <memory>

#include "platform/qt/internal.h"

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

}  // namespace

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
