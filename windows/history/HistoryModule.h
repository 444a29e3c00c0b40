#pragma once

#include <QString>

class QImage;
class QWidget;

namespace windows::history {

// The History module exports two functions, each by its name. The first It makes the History window on
// the record at *location (a file, or postgresql://USER@HOST:PORT/DBNAME): a top-level window,
// not shown yet, which reads the record on a thread of its own for as long as it exists, says
// in itself why when it cannot, and belongs to the caller. Called on the user interface's
// thread; it returns at once.
using MakeWindowFunction = QWidget* (*)(const QString* location);
inline constexpr char makeWindowFunctionName[] = "tarvik_make_history_window";

// And this one makes the My Darts window on the record at *location, its darts drawn on *board
// (the board picture, 424 units square): a top-level window, not shown yet, that belongs to
// the caller. It reads the record only beside the user interface, from the moment it is made,
// and fills in as the answer comes; why the record cannot be read, it says itself.
using MakeMyDartsFunction = QWidget* (*)(const QString* location, const QImage* board);
inline constexpr char makeMyDartsFunctionName[] = "tarvik_make_my_darts_window";

}  // namespace windows::history
