#include "app/CommandLine.h"
#include "app/Program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (const auto status = AnswerCommandLine(argc, argv))
        return *status;

    QApplication app(argc, argv);
    app::Program program;
    program.Start();
    return QApplication::exec();
}
