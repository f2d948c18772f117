/*
 * Asks an X11 window manager how large a frame it will put around a window before the window is
 * shown, using the EWMH request for frame extents. It waits up to 250 ms for the answer, and the
 * answer is stored on the widget as a property, so each window asks only once. A missing answer is
 * stored as margins of −1 and read back as nullopt. Zero margins mean there is no X11 connection
 * or no window manager; nullopt means the manager cannot tell or did not answer in time.
 */
#include "platform/desktop/windowmanagerframe.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace qc {

namespace {

using namespace std::chrono_literals;

// Window managers answer within a few milliseconds; one that never does must not hold up
// the window that asks.
constexpr auto kAnswerWait = 250ms;
// Name of the dynamic QObject property that holds the answer on the widget.
constexpr char kAnswerProperty[] = "qcExpectedFrame";
// What is kept for a window manager that did not answer.
const QMargins kNoAnswer(-1, -1, -1, -1);

struct FreeReply {
    // xcb hands out replies allocated with malloc, which the caller must free.
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    // A failed lookup gives XCB_ATOM_NONE, which matches no property and no entry in
    // _NET_SUPPORTED.
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window's property; empty when it has none.
std::vector<uint32_t> property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so dividing by four gives the number of 32-bit values.
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

std::optional<QMargins> askWindowManager(QWidget& window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // Not on X11 (Qt on Wayland or offscreen, for example): no frame is expected.
    if (!connection)
        return QMargins();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (property(connection, root, atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty())
        return QMargins();  // no window manager: no frame
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const std::vector<uint32_t> supported = property(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    // A manager that does not list the request cannot say the frame in advance, which is not the
    // same as having no frame.
    if (std::find(supported.begin(), supported.end(), request) == supported.end())
        return std::nullopt;

    const auto handle = xcb_window_t(window.winId());
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = handle;
    message.type = request;
    // EWMH client messages go to the root window with both substructure masks, so the window
    // manager receives them.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::vector<uint32_t> frame = property(connection, handle, extents, XCB_ATOM_CARDINAL);
        // The manager answers by setting _NET_FRAME_EXTENTS on the window, so the property is
        // polled until it holds four values.
        if (frame.size() == 4) {
            // Left, right, top, bottom in device pixels.
            const qreal ratio = window.devicePixelRatioF();
            const auto logical = [ratio](uint32_t pixels) { return int(std::lround(pixels / ratio)); };
            // The property holds left, right, top, bottom, while QMargins takes left, top, right,
            // bottom. Each value is also scaled: with a ratio of 2, a 9-pixel side rounds to 5.
            return QMargins(logical(frame[0]), logical(frame[2]), logical(frame[1]), logical(frame[3]));
        }
        // Polls every 2 ms, so a silent manager costs at most kAnswerWait.
        std::this_thread::sleep_for(2ms);
    }
    return std::nullopt;
}

} // namespace

std::optional<QMargins> expectedFrame(QWidget& window)
{
    // A stored answer, even a missing one, is returned without asking again.
    if (const QVariant known = window.property(kAnswerProperty); known.isValid()) {
        const auto frame = known.value<QMargins>();
        return frame == kNoAnswer ? std::nullopt : std::optional<QMargins>(frame);
    }
    const std::optional<QMargins> frame = askWindowManager(window);
    // nullopt is stored as kNoAnswer so that the next call also returns nullopt without waiting
    // again.
    window.setProperty(kAnswerProperty, QVariant::fromValue(frame.value_or(kNoAnswer)));
    return frame;
}

} // namespace qc
