#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

// The options that Qt itself takes from the command line, with or without a value.
const char* const QtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "session", "display", "geometry", "title", "icon", "name", "style",
    "stylesheet", "visual", "fn", "font", "bg", "background", "fg", "foreground", "btn", "button", "im",
    "inputstyle",
};
const char* const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text), stream);
    std::fflush(stream);
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Scores darts games: click on the board where each dart landed."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    for (const char* name : QtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : QtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const QString program = QStringLiteral("tarvik");
    if (!parser.parse(arguments)) {
        Print(stderr, program + QStringLiteral(": ") + parser.errorText() + QStringLiteral(" (see --help)\n"));
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        Print(stderr, program + QStringLiteral(": unexpected argument '") + parser.positionalArguments().first() +
                          QStringLiteral("' (see --help)\n"));
        return 2;
    }
    // Qt's own options are left out of the help: --help-all shows the same text.
    const bool helpAsked = parser.isSet(help) || parser.isSet(QStringLiteral("help-all"));
    if (helpAsked || parser.isSet(version)) {
        // The texts name the program and its version, which need an application object but
        // no display.
        QCoreApplication application(argc, argv);
        QCoreApplication::setApplicationVersion(QStringLiteral(TARVIK_VERSION));
        Print(stdout, helpAsked ? parser.helpText()
                                         : QCoreApplication::applicationName() + QLatin1Char(' ') +
                                               QCoreApplication::applicationVersion() + QLatin1Char('\n'));
        return 0;
    }
    return std::nullopt;
}
