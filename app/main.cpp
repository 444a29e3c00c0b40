#include "app/CommandLine.h"
#include "engine/Game.h"
#include "engine/RandomDraw.h"
#include "windows/Handlers.h"
#include "windows/Look.h"
#include "windows/QtWindowOperations.h"
#include "windows/WindowSet.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (const auto status = AnswerCommandLine(argc, argv))
        return *status;

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Tarvik"));
    // The program decides when it ends: closing one window never ends it by itself.
    QApplication::setQuitOnLastWindowClosed(false);
    windows::SetUpLook();

    windows::WindowSet windowSet;
    windows::QtWindowOperations screen(windowSet);
    engine::ClockSeededRandom random;
    engine::Game game(screen, random);
    windows::Handlers handlers(game, windowSet, screen);
    handlers.Start();
    return QApplication::exec();
}
