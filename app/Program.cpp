#include "app/Program.h"

#include "windows/Look.h"

#include <QApplication>
#include <QGuiApplication>

#include <utility>

namespace app {

Program::Program()
    : Program(Options{})
{
}

Program::Program(Options options)
    : look_(SetUpApplication()),
      screen_(windows_, std::move(options.pauseLength)),
      game_(screen_, options.random ? *options.random : clockRandom_, calls_),
      record_(game_, screen_),
      computer_(game_, options.computerRandom ? *options.computerRandom : computerClock_, windows_,
                std::move(options.settings)),
      handlers_(game_, windows_, screen_, speech_, record_, computer_, std::move(options.end))
{
    if (!options.computerRandom)
        computerClock_.SeedFromClock();
    if (!options.record.isEmpty())
        record_.Open(options.record);
}

void Program::Start()
{
    handlers_.Start();
}

// What the whole application shows and how it ends, the same for the program and its tests:
// the look of its windows, the desktop entry its windows belong to, and that closing one
// window never ends it by itself, as the program decides when it ends.
bool Program::SetUpApplication()
{
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Tarvik"));
    QApplication::setQuitOnLastWindowClosed(false);
    windows::SetUpLook();
    return true;
}

void Program::DefaultEnd()
{
    QCoreApplication::exit(0);
}

}  // namespace app
