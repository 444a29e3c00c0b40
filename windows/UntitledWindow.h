#pragma once

class QWidget;

namespace windows {

// Leaves the window's title bar without text. On X11 a window without a title would otherwise
// carry the program's name there.
void ShowNoTitle(QWidget& window);

}  // namespace windows
