#include "app/CommandLine.h"
#include "app/Program.h"

#include <QApplication>

#include <utility>

#include <malloc.h>

int main(int argc, char* argv[])
{
    // The program's threads beside the windows' (the record's writing and reading, Qt's own)
    // allocate little: they share one allocation arena, where each would otherwise get one of
    // its own, a few hundred KiB of memory apiece.
    mallopt(M_ARENA_MAX, 2);
    QString database;
    if (const auto status = AnswerCommandLine(argc, argv, &database))
        return *status;

    QApplication app(argc, argv);
    app::Program::Options options;
    options.record = database;
    app::Program program(std::move(options));
    program.Start();
    return QApplication::exec();
}
