// Window handles: the registry that finds the handle of a Qt widget, and the links
// from a handle to its C++ window and its top-level window.
#include <QHash>
#include <QObject>
#include <QWidget>

#include "platform/qt/internal.h"

namespace {

QHash<const QObject*, HWND>& Registry()
{
    static QHash<const QObject*, HWND> registry;
    return registry;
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

}  // namespace platform::qt

CWnd* CWnd::FromHandle(HWND hwnd) { return hwnd ? hwnd->wnd : nullptr; }
