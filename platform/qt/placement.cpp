// Where top-level windows open: centred, their frame included, over their owner or on
// the screen. The frame is asked of the window manager before the window first shows
// (frame_extents.cpp).
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMargins>
#include <QObject>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <optional>

#include "platform/qt/internal.h"

namespace platform::qt {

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

using namespace platform::qt;

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    if (!m_hWnd || m_hWnd->IsChild())
        return;
    CenterTopLevel(m_hWnd, alternateOwner ? alternateOwner->m_hWnd : m_hWnd->parent);
}
