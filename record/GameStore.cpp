/*
 * Stores games, their steps and their figures in SQL tables through a Connection. Each Columns
 * list gives one order for its table that its Values and FromQuery functions must follow, position
 * by position. StoreStart writes names, the game and its teams in one transaction; StoreStep
 * writes a plain step on its own, or a finishing or reopening step together with the game's
 * change; StoreEnd and StoreFigures update a game afterwards. With again set, a retried write
 * first looks for what an earlier try may already have stored, so that running it twice does not
 * store it twice.
 */
#include "record/GameStore.h"

#include "record/Values.h"

#include <QMap>

namespace record {

// Joins the column names, each with the prefix in front, for example a prefix of "s." gives
// "s.input, s.x, …".
QString Columns::List(const QString& prefix) const
{
    QStringList prefixed;
    for (const QString& name : names)
        prefixed.append(prefix + name);
    return prefixed.join(QStringLiteral(", "));
}

QString Columns::Placeholders() const
{
    // One "?" per column, for example 11 for the steps table, to match List in an INSERT.
    return QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "));
}

const Columns& StepColumns()
{
    // This order must match StepValues and the offsets in StepFromQuery, first through first + 10.
    static const Columns columns{{"input", "x", "y", "area", "placed", "team", "round", "dart", "leg", "step", "numbers"}};
    return columns;
}

QVariantList StepValues(const Step& step)
{
    // The drawn numbers are stored as a single text value made by NumbersText and read back with
    // NumbersFromText.
    return {step.input, step.x,   step.y,   step.area, step.placed, step.team,
            step.round, step.dart, step.leg, step.step, NumbersText(step.numbers)};
}

// first is the query column that holds input; the next ten columns are read in StepColumns order.
Step StepFromQuery(const QSqlQuery& query, int first)
{
    Step step;
    step.input = query.value(first).toString();
    step.x = query.value(first + 1).toDouble();
    step.y = query.value(first + 2).toDouble();
    step.area = query.value(first + 3).toString();
    step.placed = query.value(first + 4).toInt();
    step.team = query.value(first + 5).toInt();
    step.round = query.value(first + 6).toInt();
    step.dart = query.value(first + 7).toInt();
    step.leg = query.value(first + 8).toInt();
    step.step = query.value(first + 9).toBool();
    step.numbers = NumbersFromText(query.value(first + 10).toString());
    return step;
}

const Columns& FigureColumns()
{
    // Eighteen columns, in the order FigureValues writes them and FiguresFromQuery reads them.
    static const Columns columns{{"team", "won", "turns", "darts", "points", "best", "marks", "squares", "t100",
                                  "t140", "t180", "highest_finish", "legs", "sets", "at_double", "finishes",
                                  "first9_points", "first9_darts"}};
    return columns;
}

QVariantList FigureValues(const TeamFigures& figures)
{
    return {figures.team, figures.won, figures.turns, figures.darts, figures.points, figures.best, figures.marks,
            figures.squares, figures.t100, figures.t140, figures.t180, figures.highestFinish, figures.legs,
            figures.sets, figures.atDouble, figures.finishes, figures.first9Points, figures.first9Darts};
}

TeamFigures FiguresFromQuery(const QSqlQuery& query, int first)
{
    int column = first;
    // next reads the current column as an int and moves to the following one, so the reads below
    // must keep FigureColumns' order.
    const auto next = [&] { return query.value(column++).toInt(); };
    TeamFigures figures;
    figures.team = next();
    // won is read as a bool but still moves past its column, just as next does.
    figures.won = query.value(column++).toBool();
    figures.turns = next();
    figures.darts = next();
    figures.points = next();
    figures.best = next();
    figures.marks = next();
    figures.squares = next();
    figures.t100 = next();
    figures.t140 = next();
    figures.t180 = next();
    figures.highestFinish = next();
    figures.legs = next();
    figures.sets = next();
    figures.atDouble = next();
    figures.finishes = next();
    figures.first9Points = next();
    figures.first9Darts = next();
    return figures;
}

qint64 StoreStart(Connection& connection, const GameStart& start, const QString& uid, bool again)
{
    qint64 gameId = 0;
    connection.Transaction([&] {
        // On a retry, the uid finds the game an earlier try already committed, and that game's id
        // is returned without inserting anything.
        if (again) {
            QSqlQuery found = connection.Exec(QStringLiteral("SELECT id FROM games WHERE uid = ?"), {uid});
            if (found.next()) {
                gameId = found.value(0).toLongLong();
                return;
            }
        }
        const QString started = TimeText(start.started);
        // In the order of the names, so that two programs starting games never each hold a
        // name the other waits for.
        QMap<QString, qint64> nameIds;
        // The map drops empty names and duplicates, so two teams with the same name share one
        // names row, and it keeps the names sorted for the locking order noted below.
        for (int team = 0; team < start.teams && team < start.names.size(); ++team) {
            if (!start.names[team].isEmpty())
                nameIds.insert(start.names[team], 0);
        }
        for (auto name = nameIds.begin(); name != nameIds.end(); ++name) {
            // The upsert moves last_used forward only, never back, and RETURNING gives the row's
            // id whether it was inserted or already there.
            QSqlQuery row = connection.Exec(
                QStringLiteral("INSERT INTO names (name, created, last_used) VALUES (?, ?, ?)"
                               " ON CONFLICT (name) DO UPDATE SET last_used ="
                               " CASE WHEN excluded.last_used > names.last_used"
                               " THEN excluded.last_used ELSE names.last_used END"
                               " RETURNING id"),
                {name.key(), started, started});
            // A statement that returns no id throws, which ends the transaction.
            if (!row.next())
                throw DatabaseError{row.lastError()};
            name.value() = row.value(0).toLongLong();
        }
        {
            // A new game is stored as playing, with no end and winner 0; StoreStep or StoreEnd
            // later sets its end.
            QSqlQuery row = connection.Exec(
                QStringLiteral("INSERT INTO games (uid, board, kind, teams, in_rule, out_rule, legs, sets, numbers,"
                               " started, ended, status, winner)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, 'playing', 0) RETURNING id"),
                {uid, start.board, start.kind, start.teams, start.inRule, start.outRule, start.legs, start.sets,
                 NumbersText(start.numbers), started});
            if (!row.next())
                throw DatabaseError{row.lastError()};
            gameId = row.value(0).toLongLong();
        }
        // Teams are stored from 1 while names are kept from 0. A team without a name gets a NULL
        // name_id and name, and QList::value gives 0 for a missing computer.
        for (int team = 1; team <= start.teams; ++team) {
            const QString name = team <= start.names.size() ? start.names[team - 1] : QString();
            connection.Exec(
                QStringLiteral("INSERT INTO game_teams (game_id, team, name_id, name, computer) VALUES (?, ?, ?, ?, ?)"),
                {gameId, team, name.isEmpty() ? QVariant(QMetaType::fromType<qint64>()) : QVariant(nameIds.value(name)),
                 TextOrNull(name), start.computers.value(team - 1)});
        }
    });
    return gameId;
}

namespace {

// Whether the game's step seq is in the record: false when it is not; true when it is this one;
// a failure when another is there.
bool StepStored(Connection& connection, qint64 gameId, int seq, const Step& step)
{
    // Reads the step already stored at this seq, if there is one, and compares it field by field
    // with the step being written.
    QSqlQuery found = connection.Exec(
        QStringLiteral("SELECT %1 FROM steps WHERE game_id = ? AND seq = ?").arg(StepColumns().List()), {gameId, seq});
    if (!found.next())
        return false;
    if (StepFromQuery(found, 0) == step)
        return true;
    // Trying again cannot help: the step waits, and is said to be lost when the program ends.
    throw DatabaseError{QSqlError(QString(),
                                  QStringLiteral("another program has written a different step %1 into this game")
                                      .arg(seq),
                                  QSqlError::StatementError, QStringLiteral("tarvik"))};
}

QString InsertStepSql()
{
    return QStringLiteral("INSERT INTO steps (game_id, seq, %1) VALUES (?, ?, %2)")
        .arg(StepColumns().List(), StepColumns().Placeholders());
}

QString UpdateEndSql()
{
    return QStringLiteral("UPDATE games SET ended = ?, status = ?, winner = ? WHERE id = ?");
}

QVariantList EndValues(qint64 gameId, const GameEnd& end)
{
    return {TimeText(end.ended), end.status, end.winner, gameId};
}

void ReplaceFigures(Connection& connection, qint64 gameId, const QList<TeamFigures>& figures)
{
    // Deleting before inserting leaves exactly one set of figures per game, however often it runs;
    // both callers run it inside Transaction, so the two steps commit together.
    connection.Run(QStringLiteral("DELETE FROM figures WHERE game_id = ?"), {gameId});
    for (const TeamFigures& team : figures) {
        connection.Run(QStringLiteral("INSERT INTO figures (game_id, %1) VALUES (?, %2)")
                           .arg(FigureColumns().List(), FigureColumns().Placeholders()),
                       QVariantList{gameId} + FigureValues(team));
    }
}

}  // namespace

void StoreStep(Connection& connection, qint64 gameId, const StepWrite& write, bool again)
{
    if (!write.ends && !write.reopens) {
        // The common case, a throw: one statement, committed on its own.
        if (again && StepStored(connection, gameId, write.seq, write.step))
            return;
        // RunAlone commits the single insert on its own, without an enclosing transaction.
        connection.RunAlone(InsertStepSql(), QVariantList{gameId, write.seq} + StepValues(write.step));
        return;
    }
    connection.Transaction([&] {
        // The step and its game's change were committed together, or not at all.
        if (again && StepStored(connection, gameId, write.seq, write.step))
            return;
        connection.Run(InsertStepSql(), QVariantList{gameId, write.seq} + StepValues(write.step));
        // A finishing step also sets the game's end and replaces its figures, in the same
        // transaction as the step.
        if (write.ends) {
            connection.Run(UpdateEndSql(), EndValues(gameId, *write.ends));
            ReplaceFigures(connection, gameId, write.figures);
        } else {
            // A reopening step clears the end so that the game shows as playing again with no
            // winner; the figures stored before stay.
            connection.Run(QStringLiteral("UPDATE games SET status = 'playing', ended = NULL, winner = 0 WHERE id = ?"),
                           {gameId});
        }
    });
}

void StoreEnd(Connection& connection, qint64 gameId, const GameEnd& end)
{
    // Only the end is written; figures are left as they are, and a caller that has new ones stores
    // them with StoreFigures.
    connection.RunAlone(UpdateEndSql(), EndValues(gameId, end));
}

void StoreFigures(Connection& connection, qint64 gameId, const QList<TeamFigures>& figures)
{
    connection.Transaction([&] { ReplaceFigures(connection, gameId, figures); });
}

}  // namespace record
