#pragma once

#include <QString>

class QWidget;

namespace windows::history {

// The one function the History module exports, by this name. It makes the History window on
// the record at *location (a file, or postgresql://USER@HOST:PORT/DBNAME): a top-level window,
// not shown yet, which reads the record on a thread of its own for as long as it exists, says
// in itself why when it cannot, and belongs to the caller. Called on the user interface's
// thread; it returns at once.
using MakeWindowFunction = QWidget* (*)(const QString* location);
inline constexpr char makeWindowFunctionName[] = "tarvik_make_history_window";

}  // namespace windows::history
