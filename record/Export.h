#pragma once

#include "record/Archive.h"

#include <QString>
#include <QStringList>

namespace record {

// The record as tables that spreadsheets read (RFC 4180 CSV, UTF-8, a header line), each game
// rebuilt through the engine from its steps, so that they say what the game says. A game this
// program cannot rebuild (recorded by a newer Tarvik) is left out, and leftOut says which and
// why, for the user; empty when none was.

// One row per scoring throw that stands in its game (none taken back by Undo Throw or the red
// window's Undo), games in the order they started, throws in the order they stand:
// game,started,kind,team,name,round,dart,area.
QStringList ThrowColumns();
// One row per game: its number, start and end (empty while unfinished), kind and rules,
// status, the winner and its name, then for each of four teams its name and figures (empty
// for a team that did not play).
QStringList GameColumns();

// Writes the table to the file the user chose; false with the reason for the user when the
// record cannot be read or the file cannot be written. The record's own files are never
// written, nor opened.
bool ExportThrows(Archive& archive, const QString& path, QString* error, QString* leftOut = nullptr);
bool ExportGames(Archive& archive, const QString& path, QString* error, QString* leftOut = nullptr);

}  // namespace record
