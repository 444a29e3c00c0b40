/*
 * Talks to the X server through the XCB connection Qt already holds. Connection gives that link,
 * or none off the xcb platform, and each public function returns early without it or without a
 * native window id. FramesAreTold and ToldFrame read the window manager's EWMH properties through
 * Cardinals and Atom. IsMapped and AskForInside read and change a window's state on the server.
 * Every reply is held by a ReplyPtr, so it is freed on each way out. Sizes cross between the
 * window's own pixels and the screen's by the window's device pixel ratio.
 */
#include "windows/X11.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace windows::x11 {

namespace {

// XCB hands back each reply in memory from malloc, which the caller must release with free; this
// deleter lets unique_ptr do that.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// The values of a 32-bit property, as many as it holds up to the count.
std::vector<std::uint32_t> Cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                     xcb_atom_t type, std::uint32_t count)
{
    // Asks for count 32-bit units from offset zero, without deleting the property, and waits for
    // the answer; a failed request gives a null reply.
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr));
    // A property of another type or format counts as absent, so callers get an empty list rather
    // than misread bytes.
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length comes in bytes, four to each 32-bit value; a property shorter than count gives
    // fewer values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t Root(xcb_connection_t* connection)
{
    // Only the first screen listed in the server's setup is looked at.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

}  // namespace

xcb_connection_t* Connection()
{
    // Off the xcb platform (Wayland, offscreen) there is no X connection to give.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    // With only_if_exists at zero the server makes the atom when it is new, so NONE comes back
    // only when the request itself fails.
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool FramesAreTold()
{
    xcb_connection_t* connection = Connection();
    if (!connection)
        return false;
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (supported == XCB_ATOM_NONE || extents == XCB_ATOM_NONE)
        return false;
    // Left behind by a window manager that has ended, the list would speak for none.
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    // The root names the window manager's check window, and that window must name itself in the
    // same property; otherwise the root's value is left over.
    const auto manager = Cardinals(connection, Root(connection), check, XCB_ATOM_WINDOW, 1);
    if (manager.empty() || Cardinals(connection, manager[0], check, XCB_ATOM_WINDOW, 1) != manager)
        return false;
    // Up to 4096 atoms of the supported list are read; an atom listed beyond them is not seen.
    const auto atoms = Cardinals(connection, Root(connection), supported, XCB_ATOM_ATOM, 4096);
    return std::find(atoms.begin(), atoms.end(), extents) != atoms.end();
}

std::optional<QMargins> ToldFrame(const QWidget& window)
{
    xcb_connection_t* connection = Connection();
    const WId id = window.internalWinId();
    if (!connection || !id)
        return std::nullopt;
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    // Left, right, top and bottom come as four cardinals; any other count means the manager has
    // not set them.
    const auto values = Cardinals(connection, static_cast<xcb_window_t>(id), extents, XCB_ATOM_CARDINAL, 4);
    if (values.size() != 4)
        return std::nullopt;
    // Left, right, top, bottom in the screen's pixels; the window counts in its own.
    const qreal ratio = window.devicePixelRatioF();
    // Example: 37 screen pixels at a ratio of 2 give 18.5, which lround makes 19.
    const auto own = [ratio](std::uint32_t pixels) { return int(std::lround(pixels / ratio)); };
    // QMargins takes left, top, right, bottom, so the property's order is rearranged here.
    return QMargins(own(values[0]), own(values[2]), own(values[1]), own(values[3]));
}

bool IsMapped(const QWidget& window)
{
    xcb_connection_t* connection = Connection();
    const WId id = window.internalWinId();
    if (!connection || !id)
        return false;
    const ReplyPtr<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, static_cast<xcb_window_t>(id)), nullptr));
    // Viewable means mapped with all its ancestors mapped too; unmapped and unviewable both count
    // as not mapped.
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

void AskForInside(const QWidget& window, const QRect& inside)
{
    xcb_connection_t* connection = Connection();
    const WId id = window.internalWinId();
    if (!connection || !id)
        return;
    const auto native = static_cast<xcb_window_t>(id);
    const qreal ratio = window.devicePixelRatioF();
    const auto pixels = [ratio](int logical) { return int(std::lround(logical * ratio)); };
    // Logical to screen pixels: at a ratio of 1.5 an inside 100 wide asks for 150.
    const QRect wanted(pixels(inside.x()), pixels(inside.y()), pixels(inside.width()), pixels(inside.height()));
    // Translating the window's own origin to the root gives where its inside sits on the screen.
    const ReplyPtr<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, native, Root(connection), 0, 0), nullptr));
    const ReplyPtr<xcb_get_geometry_reply_t> size(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, native), nullptr));
    // Asking again for the place and size it already has is skipped; when either reply is missing
    // the request is always sent.
    if (place && size && QRect(place->dst_x, place->dst_y, size->width, size->height) == wanted)
        return;
    // The values follow the order of the mask's bits: x, y, width, height.
    const std::uint32_t values[] = {static_cast<std::uint32_t>(wanted.x()), static_cast<std::uint32_t>(wanted.y()),
                                    static_cast<std::uint32_t>(wanted.width()),
                                    static_cast<std::uint32_t>(wanted.height())};
    xcb_configure_window(connection, native,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    // A configure request has no reply to wait for, so the flush sends it now rather than whenever
    // the buffer next goes out.
    xcb_flush(connection);
}

}  // namespace windows::x11
