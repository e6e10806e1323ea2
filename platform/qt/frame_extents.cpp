// The size of the frame that the window manager puts around a top-level window, known
// before the window is first shown where the window system can tell it: on X11 the
// window manager is asked for the extents of an unmapped window
// (_NET_REQUEST_FRAME_EXTENTS) and answers in _NET_FRAME_EXTENTS.
//
// The answer is waited for on a connection of our own to the same X server: Qt's
// connection hands its events to Qt, and on our own the property's change arrives as
// an event that poll() can wait for, up to a deadline.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

#include "platform/qt/internal.h"

namespace {

// How long the window manager is given to answer.
constexpr std::chrono::milliseconds kAnswerDeadline(200);

// The connection for these questions, opened on first use and closed with the
// application.
xcb_connection_t* OwnConnection()
{
    static xcb_connection_t* connection = [] {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return static_cast<xcb_connection_t*>(nullptr);
        }
        qAddPostRoutine([] {
            if (connection)
                xcb_disconnect(connection);
            connection = nullptr;
        });
        return c;
    }();
    return connection;
}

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

// Waits for a PropertyNotify of `atom` on `window`, until `deadline`. The connection
// must have selected property changes on the window.
bool WaitForPropertyChange(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t atom,
                           std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool found = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                               reinterpret_cast<xcb_property_notify_event_t*>(event)->window == window &&
                               reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == atom;
            std::free(event);
            if (found)
                return true;
        }
        if (xcb_connection_has_error(connection))
            return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry{xcb_get_file_descriptor(connection), POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(left.count()) + 1) < 0 && errno != EINTR)
            return false;
    }
}

}  // namespace

namespace platform::qt {

std::optional<QMargins> FrameExtentsBeforeShow(QWidget* w)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    xcb_connection_t* connection = OwnConnection();
    if (!connection)
        return std::nullopt;
    const auto window = static_cast<xcb_window_t>(w->winId());
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (!screen || !request || !extents || !Supported(connection, screen->root, request))
        return std::nullopt;

    // This connection's own interest in the window's properties, for as long as the
    // question lasts; Qt's connection keeps its own.
    const uint32_t watch = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &watch);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    uint32_t values[4];
    bool answered = ReadExtents(connection, window, extents, values);
    if (!answered) {
        const auto deadline = std::chrono::steady_clock::now() + kAnswerDeadline;
        answered = WaitForPropertyChange(connection, window, extents, deadline) &&
                   ReadExtents(connection, window, extents, values);
    }
    const uint32_t none = 0;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &none);
    xcb_flush(connection);
    if (!answered)
        return std::nullopt;
    // Device pixels of the X server to logical pixels.
    const qreal ratio = w->devicePixelRatioF();
    return QMargins(qRound(values[0] / ratio), qRound(values[2] / ratio), qRound(values[1] / ratio),
                    qRound(values[3] / ratio));
}

}  // namespace platform::qt
