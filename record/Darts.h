#pragma once

#include "engine/ThrownDarts.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

namespace record {

// One of a name's darts that stand in the record, with the game it was thrown in.
struct NameDart {
    qint64 game = 0;
    QDateTime started;  // the game's start
    engine::GameKind kind = engine::GameKind::Cricket;
    engine::ThrownDart dart;
};

// A name's darts, from its newest games back to as many as were read.
struct NameDarts {
    QString name;
    QList<NameDart> darts;  // the oldest game's first, each game's in the order thrown
    int gamesRead = 0;
    int games = 0;  // all the name's games in the record
};

// What View > My Darts reads: the record's names, the most recently played first, and the darts
// of one of them (the first when none is asked for, or the one asked for is not there).
struct DartsAnswer {
    QStringList names;
    NameDarts darts;
    QString error;  // why the record could not be read, for the user; empty when it was
};

// Reads the record at location through a connection of its own, made, used and closed on the
// calling thread, which is meant to be one beside the user interface's: each game read is
// played again through the engine. Reads the name's newest mostGames games at most, and stops
// with what it has once stop is set.
DartsAnswer ReadDarts(const QString& location, const QString& name, int mostGames, const std::atomic<bool>& stop);

}  // namespace record
