#pragma once

#include <QString>

class QImage;
class QWidget;

namespace windows::history {

// The two functions the History module exports, each by its name, both called on the user
// interface's thread. The first opens the record at *location (a file, or
// postgresql://USER@HOST:PORT/DBNAME) and makes the History window on it: a top-level window,
// not shown yet, which keeps the record open for as long as it exists and belongs to the
// caller. Null, with the reason for the user in *error, when the record cannot be read.
using MakeWindowFunction = QWidget* (*)(const QString* location, QString* error);
inline constexpr char makeWindowFunctionName[] = "tarvik_make_history_window";

// And this one makes the My Darts window on the record at *location, its darts drawn on *board
// (the board picture, 424 units square): a top-level window, not shown yet, that belongs to
// the caller. It reads the record only beside the user interface, from the moment it is made,
// and fills in as the answer comes; why the record cannot be read, it says itself.
using MakeMyDartsFunction = QWidget* (*)(const QString* location, const QImage* board);
inline constexpr char makeMyDartsFunctionName[] = "tarvik_make_my_darts_window";

}  // namespace windows::history
