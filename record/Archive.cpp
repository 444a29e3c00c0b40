/*
 * Looks up games and names in the record, and changes names, through one Connection that is opened
 * for reading on demand. Every query runs its body through Reading. On a DatabaseError, Reading
 * keeps the described failure in lastError_, drops the connection and runs the body once more on a
 * fresh one, so each body clears its result before filling it. Changing runs its body in a
 * transaction and turns a non-empty answer into a refusal.
 */
#include "record/Archive.h"

#include "record/Connection.h"
#include "record/GameStore.h"
#include "record/Values.h"

namespace record {

Archive::Archive(Watch* watch)
    : watch_(watch)
{
}

Archive::~Archive() = default;

bool Archive::Open(const QString& text, QString* error)
{
    // The old connection goes first, so an Open whose location cannot be parsed leaves no record
    // open.
    connection_.reset();
    location_ = ParseLocation(text, error);
    if (!location_)
        return false;
    // The connection is made for reading, so a record that is not there yet, has no schema, or is
    // of an older form fails here with its reason.
    if (!Connect()) {
        if (error)
            *error = lastError_;
        return false;
    }
    return true;
}

bool Archive::Connect()
{
    if (!location_) {
        lastError_ = QStringLiteral("No record is open.");
        return false;
    }
    Failure failure;
    connection_ = Connection::Open(*location_, Connection::Purpose::Read, &failure, watch_);
    if (!connection_)
        lastError_ = failure.message;
    return connection_ != nullptr;
}

bool Archive::Reading(const std::function<void(Connection&)>& body, bool changing)
{
    lastError_.clear();
    // A failed statement drops the connection, and the second pass reconnects; if reconnecting
    // fails, its reason replaces the statement's in lastError_.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        if (!connection_ && !Connect())
            return false;
        try {
            body(*connection_);
            lastError_.clear();
            return true;
        } catch (const DatabaseError& error) {
            // Described before the reset, while the connection that knows the location and backend
            // still exists.
            lastError_ = connection_
                             ->Describe(error, changing ? Connection::Doing::Writing : Connection::Doing::Reading)
                             .message;
            connection_.reset();
        }
    }
    return false;
}

bool Archive::Changing(QString* error, const std::function<QString(Connection&)>& body)
{
    QString refusal;
    // A refusal is answered as a value, not thrown, so Reading counts the run as done; if the
    // first attempt throws, refusal holds the second run's answer.
    const bool done = Reading(
        [&](Connection& connection) { connection.Transaction([&] { refusal = body(connection); }); }, true);
    if (!done) {
        if (error)
            *error = lastError_;
        return false;
    }
    if (!refusal.isEmpty()) {
        lastError_ = refusal;
        if (error)
            *error = refusal;
        return false;
    }
    return true;
}

QStringList Archive::RecentNames(int limit)
{
    QStringList names;
    Reading([&](Connection& connection) {
        // Cleared first: after a failed attempt the body runs again, and would otherwise append
        // the names twice.
        names.clear();
        QSqlQuery query = connection.Exec(
            // Games started within the same second: the name of the later game first.
            QStringLiteral("SELECT name FROM names ORDER BY last_used DESC,"
                           " (SELECT MAX(game_id) FROM game_teams WHERE name_id = names.id) DESC, id DESC LIMIT ?"),
            {limit});
        while (query.next())
            names.append(query.value(0).toString());
    });
    return names;
}

QList<qint64> Archive::Playing(const QString& board)
{
    QList<qint64> ids;
    Reading([&](Connection& connection) {
        ids.clear();
        QSqlQuery query = connection.Exec(
            QStringLiteral("SELECT id FROM games WHERE status = 'playing' AND board = ? ORDER BY started DESC, id DESC"),
            {board});
        while (query.next())
            ids.append(query.value(0).toLongLong());
    });
    return ids;
}

std::optional<StoredGame> Archive::LastPlaying(const QString& board)
{
    // Two lookups: finding no game and a failed Playing both answer empty, and LastError() tells
    // them apart.
    const QList<qint64> ids = Playing(board);
    if (ids.isEmpty())
        return std::nullopt;
    return Load(ids.first());
}

std::optional<StoredGame> Archive::Load(qint64 id)
{
    std::optional<StoredGame> game;
    Reading([&](Connection& connection) {
        game.reset();
        QSqlQuery row = connection.Exec(
            QStringLiteral("SELECT kind, teams, in_rule, out_rule, legs, sets, numbers, started, ended, status, winner,"
                           " board FROM games WHERE id = ?"),
            {id});
        // No game of that id leaves game empty while Reading still succeeds, so LastError() stays
        // empty.
        if (!row.next())
            return;
        StoredGame stored;
        stored.id = id;
        stored.start.kind = row.value(0).toString();
        stored.start.teams = row.value(1).toInt();
        stored.start.inRule = row.value(2).toString();
        stored.start.outRule = row.value(3).toString();
        stored.start.legs = row.value(4).toInt();
        stored.start.sets = row.value(5).toInt();
        stored.start.numbers = NumbersFromText(row.value(6).toString());
        stored.start.started = TimeFromText(row.value(7).toString());
        if (!row.value(8).isNull())
            stored.ended = TimeFromText(row.value(8).toString());
        stored.status = row.value(9).toString();
        stored.winner = row.value(10).toInt();
        stored.start.board = row.value(11).toString();
        // The games row's query is let go before the next statement runs on the same connection.
        row = QSqlQuery();

        // One slot per team, empty and 0 until a team row fills it: teams = 3 with rows for teams
        // 1 and 3 gives names A, empty, C.
        stored.start.names = QStringList(stored.start.teams, QString());
        stored.start.computers = QList<int>(stored.start.teams, 0);
        // The name's current text comes through name_id, else the text kept on the team row; after
        // Delete both are NULL and the name reads empty.
        QSqlQuery teams = connection.Exec(
            QStringLiteral("SELECT t.team, COALESCE(n.name, t.name), t.computer FROM game_teams t"
                           " LEFT JOIN names n ON n.id = t.name_id WHERE t.game_id = ?"),
            {id});
        while (teams.next()) {
            const int team = teams.value(0).toInt();
            // Team numbers outside 1..teams are skipped, so a row for team 4 of a three-team game
            // cannot write past the lists.
            if (team >= 1 && team <= stored.start.names.size()) {
                stored.start.names[team - 1] = teams.value(1).toString();
                stored.start.computers[team - 1] = teams.value(2).toInt();
            }
        }
        teams = QSqlQuery();

        QSqlQuery steps = connection.Exec(
            QStringLiteral("SELECT %1 FROM steps WHERE game_id = ? ORDER BY seq").arg(StepColumns().List()), {id});
        while (steps.next())
            stored.steps.append(StepFromQuery(steps, 0));
        game = std::move(stored);
    });
    return game;
}

QList<qint64> Archive::GameIds()
{
    QList<qint64> ids;
    Reading([&](Connection& connection) {
        ids.clear();
        QSqlQuery query = connection.Exec(QStringLiteral("SELECT id FROM games ORDER BY started, id"));
        while (query.next())
            ids.append(query.value(0).toLongLong());
    });
    return ids;
}

bool Archive::Rename(const QString& name, const QString& newName, QString* error)
{
    const auto refuse = [&](const QString& why) {
        lastError_ = why;
        if (error)
            *error = why;
        return false;
    };
    // Whitespace alone counts as empty: "  " is refused.
    if (newName.trimmed().isEmpty())
        return refuse(QStringLiteral("A name cannot be empty."));
    // Counted in code points: a character outside the Basic Multilingual Plane is two QChars but
    // counts once here.
    if (newName.toUcs4().size() > MaxNameLength)
        return refuse(QStringLiteral("A name may have %1 characters at most.").arg(MaxNameLength));
    return Changing(error, [&](Connection& connection) -> QString {
        // Skipped when the name stays the same, since the check would find the name itself.
        if (newName != name) {
            QSqlQuery taken = connection.Exec(QStringLiteral("SELECT 1 FROM names WHERE name = ?"), {newName});
            if (taken.next())
                return QStringLiteral("The name “%1” is taken already: choose another.").arg(newName);
        }
        QSqlQuery renamed = connection.Exec(QStringLiteral("UPDATE names SET name = ? WHERE name = ?"),
                                            {newName, name});
        // No row changed means no such name; the refusal is answered rather than thrown.
        if (renamed.numRowsAffected() < 1)
            return QStringLiteral("There is no name “%1” in the record.").arg(name);
        return {};
    });
}

bool Archive::ResetFigures(const QString& name, const QDateTime& from, QString* error)
{
    return Changing(error, [&](Connection& connection) -> QString {
        QSqlQuery reset = connection.Exec(QStringLiteral("UPDATE names SET figures_from = ? WHERE name = ?"),
                                          {TimeText(TimeOrNow(from)), name});
        if (reset.numRowsAffected() < 1)
            return QStringLiteral("There is no name “%1” in the record.").arg(name);
        return {};
    });
}

bool Archive::Delete(const QString& name, QString* error)
{
    return Changing(error, [&](Connection& connection) -> QString {
        QSqlQuery found = connection.Exec(QStringLiteral("SELECT id FROM names WHERE name = ?"), {name});
        if (!found.next())
            return QStringLiteral("There is no name “%1” in the record.").arg(name);
        const qint64 id = found.value(0).toLongLong();
        found = QSqlQuery();
        // The team rows stay but lose both the link and the kept text, so the team shows without a
        // name; only then does the names row go.
        connection.Exec(QStringLiteral("UPDATE game_teams SET name_id = NULL, name = NULL WHERE name_id = ?"), {id});
        connection.Exec(QStringLiteral("DELETE FROM names WHERE id = ?"), {id});
        return {};
    });
}

}  // namespace record
