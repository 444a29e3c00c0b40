#pragma once

#include "record/Connection.h"
#include "record/Rows.h"

#include <optional>

namespace record {

// The columns of a step and of a team's figures, in the order of their values: one list for
// writing them and for reading them back. List("f.") names them in a join.
struct Columns {
    QStringList names;

    QString List(const QString& prefix = QString()) const;
    QString Placeholders() const;  // "?, ?, ..." one a column
};
const Columns& StepColumns();
QVariantList StepValues(const Step& step);
Step StepFromQuery(const QSqlQuery& query, int first);
const Columns& FigureColumns();
QVariantList FigureValues(const TeamFigures& figures);
TeamFigures FiguresFromQuery(const QSqlQuery& query, int first);

// A step as it is written, with what it does to its game beside: ends it, with the teams'
// figures, or opens it again (status playing, no end, no winner).
struct StepWrite {
    int seq = 0;
    Step step;
    std::optional<GameEnd> ends;
    QList<TeamFigures> figures;
    bool reopens = false;
};

// The writes of the record, each committed on its own. again: the same write was tried before
// and may have been committed unseen (a connection lost during its commit), so it is looked
// for first and never done twice; a step found there is taken as written only when it is this
// one, value for value (another program may have written the same game's step of that number).
// All throw DatabaseError.

// The game's row, its teams and their names (made, or marked as used). start.started is a
// valid time. uid tells the game apart from every other, on any machine. Returns its id.
qint64 StoreStart(Connection& connection, const GameStart& start, const QString& uid, bool again);
// The step, and what it does to its game, in one transaction; a step alone is one statement.
// write.ends->ended is a valid time.
void StoreStep(Connection& connection, qint64 gameId, const StepWrite& write, bool again);
// end.ended is a valid time.
void StoreEnd(Connection& connection, qint64 gameId, const GameEnd& end);
// Replaces the game's figures as a whole.
void StoreFigures(Connection& connection, qint64 gameId, const QList<TeamFigures>& figures);

}  // namespace record
