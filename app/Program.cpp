#include "app/Program.h"

#include <QCoreApplication>

#include <utility>

namespace app {

Program::Program()
    : Program(Options{})
{
}

Program::Program(Options options)
    : screen_(windows_, std::move(options.pauseLength)),
      game_(screen_, options.random ? *options.random : clockRandom_, calls_),
      handlers_(game_, windows_, screen_, speech_, std::move(options.end))
{
}

void Program::Start()
{
    handlers_.Start();
}

void Program::DefaultEnd()
{
    QCoreApplication::exit(0);
}

}  // namespace app
