#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

#include <xcb/xcb.h>

class QWidget;

namespace windows::x11 {

// The program's connection to the X server; none on another platform (offscreen, Wayland).
xcb_connection_t* Connection();
xcb_atom_t Atom(xcb_connection_t* connection, const char* name);

// Whether a window manager runs that says what frame it gives each window
// (_NET_FRAME_EXTENTS in its _NET_SUPPORTED list).
bool FramesAreTold();

// The frame the window manager gives the window, in the window's own pixels; none when it has
// not said so (yet), or when the native window does not exist.
std::optional<QMargins> ToldFrame(const QWidget& window);

// Whether the window is mapped on the screen, as the X server sees it now.
bool IsMapped(const QWidget& window);

// Asks the X server, and so the window manager, to put the window's inside at the place and
// size (in the window's own pixels, the place on the screen), unless the server has it there
// already. The place is the inside's, as Qt asks for a window's place (static gravity).
void AskForInside(const QWidget& window, const QRect& inside);

}  // namespace windows::x11
