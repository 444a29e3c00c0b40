#pragma once

#include <optional>

// The program's command line: --help and --version answer on the terminal, Qt's own options
// (such as -platform) are left to Qt, and anything else is refused. Needs no display.
// Returns the exit status when the program is to end here, none when it is to start.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);
