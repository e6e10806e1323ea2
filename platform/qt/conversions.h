// The window system's rectangles, strings and colours as Qt's, and back. Internal to
// the platform.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <cstddef>
#include <cwchar>
#include <string>
#include <utility>

#include "platform/cstring.h"
#include "platform/windef.h"

namespace platform::qt {

// A RECT's right and bottom edges lie outside it, as a QRect's width and height say.
inline QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
inline RECT ToRECT(const QRect& r) { return RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

// `count` characters of `text`, or all of it up to its terminator when `count` is
// negative; a null text is empty.
inline QString ToQString(LPCTSTR text, int count = -1)
{
    if (!text)
        return {};
    const std::size_t length = count < 0 ? std::wcslen(text) : static_cast<std::size_t>(count);
    return QString::fromWCharArray(text, static_cast<qsizetype>(length));
}

inline CString FromQString(const QString& s)
{
    std::wstring w(static_cast<std::size_t>(s.size()), L'\0');
    w.resize(static_cast<std::size_t>(s.toWCharArray(w.data())));
    return CString(std::move(w));
}

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF ToCOLORREF(const QColor& c)
{
    return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}

}  // namespace platform::qt
