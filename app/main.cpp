#include "engine/Game.h"
#include "engine/RandomDraw.h"
#include "windows/Handlers.h"
#include "windows/QtWindowOperations.h"
#include "windows/WindowSet.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The program decides when it ends: closing one window never ends it by itself.
    QApplication::setQuitOnLastWindowClosed(false);

    windows::WindowSet windowSet;
    windows::QtWindowOperations screen(windowSet);
    engine::ClockSeededRandom random;
    engine::Game game(screen, random);
    windows::Handlers handlers(game, windowSet, screen);
    handlers.Start();
    return QApplication::exec();
}
