#include "app/CommandLine.h"
#include "app/Program.h"

#include <QApplication>

#include <utility>

int main(int argc, char* argv[])
{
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
