#pragma once

#include <QString>

class QWidget;

namespace windows {

// View > History and View > My Darts: the players' history and darts in the record of games.
// The windows live in a module of their own (windows/history/), loaded the first time either is
// opened, so that Qt Charts is loaded only then and never by a program that does not show them.

// Makes the History window on the record at recordLocation, loading the module the first time:
// a top-level window, not shown yet, that belongs to the caller, and reads the record beside
// the windows (it says in itself why when it cannot). Null with the reason for the user when
// the module is missing or does not load.
QWidget* OpenHistory(const QString& recordLocation, QString* error);
// The same with the module file at modulePath.
QWidget* OpenHistory(const QString& recordLocation, const QString& modulePath, QString* error);

// View > My Darts, in the same module: the window on the record at recordLocation, not shown
// yet, which reads the record beside the user interface and says itself why it cannot; it
// belongs to the caller. Null with the reason for the user when the module is missing or does
// not load.
QWidget* OpenMyDarts(const QString& recordLocation, QString* error);
QWidget* OpenMyDarts(const QString& recordLocation, const QString& modulePath, QString* error);

}  // namespace windows
