// The size of the frame that the window manager puts around a top-level window, known
// before the window is first shown where the window system can tell it: on X11 the
// window manager is asked for the extents of an unmapped window
// (_NET_REQUEST_FRAME_EXTENTS) and answers in _NET_FRAME_EXTENTS.
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <xcb/xcb.h>

#include "platform/qt/internal.h"

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The four CARDINALs of _NET_FRAME_EXTENTS (left, right, top, bottom), if set.
bool ReadExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents, uint32_t out[4])
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    const bool ok = reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16;
    if (ok)
        std::memcpy(out, xcb_get_property_value(reply), 16);
    std::free(reply);
    return ok;
}

// Whether the window manager lists `atom` among what it supports.
bool Supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom)
{
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
    bool found = false;
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int n = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < n && !found; ++i)
            found = atoms[i] == atom;
    }
    std::free(reply);
    return found;
}

}  // namespace

namespace platform::qt {

std::optional<QMargins> FrameExtentsBeforeShow(QWidget* w)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const auto window = static_cast<xcb_window_t>(w->winId());
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (!screen || !request || !extents || !Supported(connection, screen->root, request))
        return std::nullopt;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The window manager answers by setting the property; it is given a moment.
    uint32_t values[4];
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (ReadExtents(connection, window, extents, values)) {
            // Device pixels of the X server to logical pixels.
            const qreal ratio = w->devicePixelRatioF();
            return QMargins(qRound(values[0] / ratio), qRound(values[2] / ratio), qRound(values[1] / ratio),
                            qRound(values[3] / ratio));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
}

}  // namespace platform::qt
