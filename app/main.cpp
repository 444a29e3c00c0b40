#include "engine/WindowOperations.h"
#include "windows/QtWindows.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The program decides when it ends: closing one window never ends it by itself.
    QApplication::setQuitOnLastWindowClosed(false);

    windows::QtWindows windows;
    engine::AttachWindows(windows);
    windows.ShowAbout();
    return QApplication::exec();
}
