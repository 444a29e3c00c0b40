// A name's darts for View > My Darts: the name's games read newest first, each played again
// through the engine for the darts that stand in it and what each was thrown for.

#include "record/Darts.h"

#include "engine/TypedThrow.h"
#include "record/Connection.h"
#include "record/GameLog.h"
#include "record/GameStore.h"
#include "record/Location.h"
#include "record/Values.h"

#include <algorithm>
#include <memory>

namespace record {

namespace {

// A game read for the name, together with the team number the name played on in that game; that
// number picks the name's darts out of the replay.
struct GameOfName {
    StoredGame game;
    int team = 0;
};

QStringList Names(Connection& connection)
{
    QStringList names;
    // Most recently used first, with id DESC ordering names of equal last_used. This is the order
    // answer.names shows and the fallback choice takes.
    QSqlQuery query = connection.Exec(QStringLiteral("SELECT name FROM names ORDER BY last_used DESC, id DESC"));
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

int GameCount(Connection& connection, const QString& name)
{
    // Counts the name's game_teams rows over the whole record, without mostGames' limit, and is 0
    // when there is none.
    QSqlQuery query = connection.Exec(QStringLiteral("SELECT count(*) FROM names n JOIN game_teams gt ON gt.name_id = n.id"
                                                     " WHERE n.name = ?"),
                                      {name});
    return query.next() ? query.value(0).toInt() : 0;
}

// The name's newest games, newest first, without their steps.
QList<GameOfName> NewestGames(Connection& connection, const QString& name, int mostGames)
{
    QList<GameOfName> games;
    // LIMIT is bound to mostGames, and g.id DESC orders games that started at the same moment. For
    // example, with five games and mostGames 3, the three newest are read.
    QSqlQuery query = connection.Exec(
        QStringLiteral("SELECT g.id, g.kind, g.teams, g.in_rule, g.out_rule, g.legs, g.sets, g.numbers, g.started,"
                       " gt.team"
                       " FROM names n"
                       " JOIN game_teams gt ON gt.name_id = n.id"
                       " JOIN games g ON g.id = gt.game_id"
                       " WHERE n.name = ?"
                       " ORDER BY g.started DESC, g.id DESC LIMIT ?"),
        {name, mostGames});
    while (query.next()) {
        GameOfName game;
        game.game.id = query.value(0).toLongLong();
        GameStart& start = game.game.start;
        start.kind = query.value(1).toString();
        start.teams = query.value(2).toInt();
        start.inRule = query.value(3).toString();
        start.outRule = query.value(4).toString();
        start.legs = query.value(5).toInt();
        start.sets = query.value(6).toInt();
        start.numbers = NumbersFromText(query.value(7).toString());
        start.started = TimeFromText(query.value(8).toString());
        game.team = query.value(9).toInt();
        games.append(std::move(game));
    }
    return games;
}

QList<Step> StepsOf(Connection& connection, qint64 game)
{
    QList<Step> steps;
    // Steps come in seq order, the order the engine plays them again. StepFromQuery reads
    // StepColumns from column 0 onward.
    QSqlQuery query = connection.Exec(
        QStringLiteral("SELECT %1 FROM steps WHERE game_id = ? ORDER BY seq").arg(StepColumns().List()), {game});
    while (query.next())
        steps.append(StepFromQuery(query, 0));
    return steps;
}

}  // namespace

DartsAnswer ReadDarts(const QString& location, const QString& name, int mostGames, const std::atomic<bool>& stop)
{
    DartsAnswer answer;
    const std::optional<Location> place = ParseLocation(location, &answer.error);
    // The error for a location that cannot be parsed has already been written by ParseLocation.
    if (!place)
        return answer;
    Failure failure;
    // The Read purpose opens only an existing, up-to-date record, and no Watch follows this
    // connection.
    const std::unique_ptr<Connection> connection = Connection::Open(*place, Connection::Purpose::Read, &failure);
    if (!connection) {
        answer.error = failure.message;
        return answer;
    }
    try {
        answer.names = Names(*connection);
        // A name that is not in the record falls back to the most recently used one. When the
        // record has no names at all, nothing more is read and the answer holds no darts.
        const QString chosen = answer.names.contains(name) ? name : answer.names.value(0);
        NameDarts& darts = answer.darts;
        darts.name = chosen;
        if (chosen.isEmpty())
            return answer;
        // Counts every game of the name, so games can exceed gamesRead when mostGames or stop cut
        // reading short.
        darts.games = GameCount(*connection, chosen);
        QList<GameOfName> games = NewestGames(*connection, chosen, mostGames);
        // The query takes the newest games so that the limit keeps them. Reversing the list puts
        // darts oldest game first, the order NameDarts.darts holds.
        std::reverse(games.begin(), games.end());
        for (GameOfName& game : games) {
            // stop is looked at between games only; the darts of games already played again stay
            // in the answer.
            if (stop)
                break;
            game.game.steps = StepsOf(*connection, game.game.id);
            QString newer;
            const std::optional<engine::RecordedGame> recorded = RecordedOf(game.game, &newer);
            if (!recorded)
                continue;  // a game of a newer Tarvik, which this one cannot play again
            ++darts.gamesRead;
            // Only the name's own team's darts are kept, each tagged with its game's id, start and
            // kind.
            for (const engine::ThrownDart& dart : engine::ThrownDarts(*recorded)) {
                if (dart.team == game.team)
                    darts.darts.append({game.game.id, game.game.start.started, recorded->kind, dart});
            }
        }
    } catch (const DatabaseError& error) {
        // A failing statement ends the reading. The names and darts gathered so far stay in the
        // answer beside the error.
        answer.error = connection->Describe(error, Connection::Doing::Reading).message;
    }
    return answer;
}

}  // namespace record
