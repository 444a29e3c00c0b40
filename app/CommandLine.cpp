/*
 * Reads the command line before any window or application object exists and decides whether the
 * program ends here or starts. Usage errors (bad options, stray arguments, --no-record with a
 * record option) return status 2. --help and --version print with a short-lived QCoreApplication
 * and return 0. The exports open the record without a window, write the CSV files and return 0 or
 * 1. Otherwise it returns no status, and database holds the record's location unless --no-record
 * was given; Qt's own options are accepted here but left in argv for QApplication to read later.
 */
#include "app/CommandLine.h"

#include "record/Export.h"
#include "record/Location.h"
#include "record/Archive.h"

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
// Qt options that take no value, registered as plain flags so that the parser accepts them without
// looking for a value.
const char* const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

void Print(std::FILE* stream, const QString& text)
{
    // The stream is flushed at once, so the text shows before the program ends on the returned
    // status.
    std::fputs(qPrintable(text), stream);
    std::fflush(stream);
}

// The exports asked for, from the record at location, without a window: 0 when all are
// written, 1 with the reasons on standard error; games left out are said there too.
int Export(const QString& location, const QString& throwsFile, const QString& gamesFile)
{
    record::Archive archive;
    QString error;
    if (!archive.Open(location, &error)) {
        Print(stderr, QStringLiteral("tarvik: ") + error + QLatin1Char('\n'));
        return 1;
    }
    // Both exports are tried even when the first one fails, and either failure makes the status 1.
    int status = 0;
    const auto exportTo = [&](const QString& file, auto exporter) {
        QString leftOut;
        // An empty file name means that export was not asked for.
        if (file.isEmpty())
            return;
        // Games left out of the file do not count as a failure: the export still succeeds with
        // status 0, and the note is only printed.
        if (!exporter(archive, file, &error, &leftOut)) {
            Print(stderr, QStringLiteral("tarvik: ") + error + QLatin1Char('\n'));
            status = 1;
        } else if (!leftOut.isEmpty()) {
            Print(stderr, QStringLiteral("tarvik: ") + leftOut + QLatin1Char('\n'));
        }
    };
    // Throws are written before games, so their messages come out in that order.
    exportTo(throwsFile, record::ExportThrows);
    exportTo(gamesFile, record::ExportGames);
    return status;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[], QString* database)
{
    QStringList arguments;
    // The program's name is kept at index 0, because the parser skips the first argument.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Scores darts games: click on the board where each dart landed."));
    // A single-dash word such as -platform is read as one long option, not as a run of one-letter
    // flags.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption databaseOption(
        QStringLiteral("database"),
        QStringLiteral("The record of games: a file, or postgresql://USER@HOST:PORT/DBNAME (a password comes from "
                       "~/.pgpass or PGPASSFILE). By default $XDG_DATA_HOME/tarvik/record.sqlite."),
        QStringLiteral("path-or-url"));
    const QCommandLineOption exportThrows(QStringLiteral("export-throws"),
                                          QStringLiteral("Writes every throw of the record to the CSV file, and ends."),
                                          QStringLiteral("file"));
    const QCommandLineOption exportGames(QStringLiteral("export-games"),
                                         QStringLiteral("Writes every game of the record to the CSV file, and ends."),
                                         QStringLiteral("file"));
    const QCommandLineOption noRecord(QStringLiteral("no-record"), QStringLiteral("Plays without recording the games."));
    parser.addOptions({databaseOption, noRecord, exportThrows, exportGames});
    // Qt's options are added only so that parsing does not refuse them; their values are not used
    // here.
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
    // parse() is used rather than process(), so an error is reported here with status 2 and
    // nothing exits from inside Qt.
    if (!parser.parse(arguments)) {
        Print(stderr, program + QStringLiteral(": ") + parser.errorText() + QStringLiteral(" (see --help)\n"));
        return 2;
    }
    // For example, "tarvik foo" prints "unexpected argument 'foo'" and returns 2.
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
        // The version text comes from TARVIK_VERSION, set at build time.
        QCoreApplication::setApplicationVersion(QStringLiteral(TARVIK_VERSION));
        Print(stdout, helpAsked ? parser.helpText()
                                         : QCoreApplication::applicationName() + QLatin1Char(' ') +
                                               QCoreApplication::applicationVersion() + QLatin1Char('\n'));
        return 0;
    }
    // --no-record cannot go with an option that needs a record, such as --database or either
    // export.
    if (parser.isSet(noRecord) && (parser.isSet(databaseOption) || parser.isSet(exportThrows) || parser.isSet(exportGames))) {
        Print(stderr, program + QStringLiteral(": --no-record goes with no record to use (see --help)\n"));
        return 2;
    }
    if (parser.isSet(noRecord))
        return std::nullopt;
    *database = parser.isSet(databaseOption) ? parser.value(databaseOption) : record::DefaultLocation();
    if (parser.isSet(exportThrows) || parser.isSet(exportGames)) {
        // The application object lives only until Export returns.
        QCoreApplication application(argc, argv);  // Qt's SQL drivers are plugins
        return Export(*database, parser.isSet(exportThrows) ? parser.value(exportThrows) : QString(),
                      parser.isSet(exportGames) ? parser.value(exportGames) : QString());
    }
    // The windowed program starts with database set to the record's location.
    return std::nullopt;
}
