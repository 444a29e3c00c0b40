#pragma once

#include <QString>

#include <optional>

// The program's command line: --help and --version answer on the terminal, and so do the
// exports of the record (--export-throws FILE, --export-games FILE); --database picks the
// record; Qt's own options (such as -platform) are left to Qt, and anything else is refused.
// Needs no display. Returns the exit status when the program is to end here, none when it is
// to start, with the record's location in database (empty with --no-record).
std::optional<int> AnswerCommandLine(int argc, char* argv[], QString* database);
