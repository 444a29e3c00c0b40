#include "app/CommandLine.h"
#include "app/Program.h"
#include "windows/Look.h"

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

    app::Program program;
    program.Start();
    return QApplication::exec();
}
