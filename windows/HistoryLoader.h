#pragma once

#include <QString>

class QWidget;

namespace windows {

// View > History: the players' history in the record of games. The window lives in a module of
// its own (windows/history/), loaded the first time it is opened, so that Qt Charts is loaded
// only then and never by a program that does not show it.

// Makes the History window on the record at recordLocation, loading the module the first time:
// a top-level window, not shown yet, that belongs to the caller, and reads the record beside
// the windows (it says in itself why when it cannot). Null with the reason for the user when
// the module is missing or does not load.
QWidget* OpenHistory(const QString& recordLocation, QString* error);
// The same with the module file at modulePath.
QWidget* OpenHistory(const QString& recordLocation, const QString& modulePath, QString* error);

}  // namespace windows
