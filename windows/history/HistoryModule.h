#pragma once

#include <QString>

class QWidget;

namespace windows::history {

// The one function the History module exports, by this name. It opens the record at *location
// (a file, or postgresql://USER@HOST:PORT/DBNAME) and makes the History window on it: a
// top-level window, not shown yet, which keeps the record open for as long as it exists and
// belongs to the caller. Null, with the reason for the user in *error, when the record cannot
// be read. Called on the user interface's thread.
using MakeWindowFunction = QWidget* (*)(const QString* location, QString* error);
inline constexpr char makeWindowFunctionName[] = "tarvik_make_history_window";

}  // namespace windows::history
