/*
 * Clears the Qt title, then on X11 also sets an empty UTF-8 _NET_WM_NAME so the window manager
 * shows no text; with no connection or no atom it stops after the Qt title.
 */
#include "windows/UntitledWindow.h"

#include "windows/X11.h"

#include <QWidget>

namespace windows {

void ShowNoTitle(QWidget& window)
{
    window.setWindowTitle(QString());
    xcb_connection_t* connection = x11::Connection();
    if (!connection)
        return;  // elsewhere an empty title stays empty
    const xcb_atom_t name = x11::Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t text = x11::Atom(connection, "UTF8_STRING");
    if (name == XCB_ATOM_NONE || text == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), name, text, 8,
                        0, nullptr);
    xcb_flush(connection);
}

}  // namespace windows
