// A name's history: its summary, its games, its form, and its games against another name.

#include "record/Connection.h"
#include "record/GameStore.h"
#include "record/Archive.h"
#include "record/Values.h"

#include <QHash>

#include <algorithm>

namespace record {

namespace {

// The result is the status itself unless the game is finished. Finished with winner 0 is drawn;
// otherwise the team won when it is the winner. Finished with winner 2 gives "lost" for team 1 and
// "won" for team 2.
QString ResultFor(const QString& status, int winner, int team)
{
    if (status != u"finished")
        return status;  // playing or unfinished
    if (winner == 0)
        return QStringLiteral("drawn");
    return winner == team ? QStringLiteral("won") : QStringLiteral("lost");
}

// Figures count once a game is no longer played: finished or given up.
bool Counts(const QString& status)
{
    return status != u"playing";
}

}  // namespace

// One game as one name played it: team is the team the name was on, and figures are that team's.
// figures stay empty when no figures row matches that game and team.
struct Archive::GameOfName {
    qint64 id = 0;
    QDateTime started;
    QString kind;
    QString status;
    int winner = 0;
    int team = 0;
    GameRules rules;
    std::optional<TeamFigures> figures;
};

// Every game in which the name was on a team, oldest first, with ties in start time ordered by id.
// countingOnly keeps only games started at or after the name's figures_from, when it has one.
QList<Archive::GameOfName> Archive::GamesOfName(const QString& name, bool countingOnly)
{
    QList<GameOfName> games;
    Reading([&](Connection& connection) {
        // Cleared first, so that the list holds only the rows of the last run of this function.
        games.clear();
        // Columns 0 to 9 are fixed, and the figure columns, prefixed "f.", follow from 10. %2 adds
        // the figures_from filter only when countingOnly is set.
        QSqlQuery query = connection.Exec(
            QStringLiteral("SELECT g.id, g.started, g.kind, g.status, g.winner, gt.team,"
                           " g.in_rule, g.out_rule, g.legs, g.sets, %1"
                           " FROM names n"
                           " JOIN game_teams gt ON gt.name_id = n.id"
                           " JOIN games g ON g.id = gt.game_id"
                           " LEFT JOIN figures f ON f.game_id = gt.game_id AND f.team = gt.team"
                           " WHERE n.name = ?%2"
                           " ORDER BY g.started, g.id")
                .arg(FigureColumns().List(QStringLiteral("f.")),
                     countingOnly ? QStringLiteral(" AND (n.figures_from IS NULL OR g.started >= n.figures_from)")
                                  : QString()),
            {name});
        while (query.next()) {
            GameOfName game;
            game.id = query.value(0).toLongLong();
            game.started = TimeFromText(query.value(1).toString());
            game.kind = query.value(2).toString();
            game.status = query.value(3).toString();
            game.winner = query.value(4).toInt();
            game.team = query.value(5).toInt();
            game.rules = {query.value(6).toString(), query.value(7).toString(), query.value(8).toInt(),
                          query.value(9).toInt()};
            // A null first figure column is read as the left join finding no figures row for the
            // team.
            if (!query.value(10).isNull())
                game.figures = FiguresFromQuery(query, 10);
            games.append(std::move(game));
        }
    });
    return games;
}

// Two reads: the name's row, then its counting games. An unknown name, or a failure in either
// read, gives nullopt. A known name without games gives a summary to which nothing was added.
std::optional<NameSummary> Archive::Summary(const QString& name)
{
    std::optional<NameSummary> summary;
    const bool read = Reading([&](Connection& connection) {
        summary.reset();
        QSqlQuery query = connection.Exec(QStringLiteral("SELECT figures_from FROM names WHERE name = ?"), {name});
        if (!query.next())
            return;
        summary = NameSummary{};
        summary->name = name;
        if (!query.value(0).isNull())
            summary->figuresFrom = TimeFromText(query.value(0).toString());
    });
    if (!read || !summary)
        return std::nullopt;
    const QList<GameOfName> games = GamesOfName(name, true);
    // GamesOfName reports no failure of its own, so a non-empty lastError_ is taken as its read
    // having failed.
    if (!lastError_.isEmpty())
        return std::nullopt;
    // played counts finished games only, and unfinished ones are counted apart; games still
    // playing count in neither. Figures are added for finished and unfinished games alike.
    for (const GameOfName& game : games) {
        const QString result = ResultFor(game.status, game.winner, game.team);
        if (game.status == u"finished") {
            ++summary->played;
            summary->won += result == u"won";
            summary->lost += result == u"lost";
            summary->drawn += result == u"drawn";
        } else if (game.status == u"unfinished") {
            ++summary->unfinished;
        }
        if (Counts(game.status) && game.figures)
            summary->figures.Add(game.kind, *game.figures);
    }
    return summary;
}

// Unlike Summary and Series, this takes every game of the name, whatever its figures_from, newest
// first.
QList<NameGame> Archive::Games(const QString& name)
{
    const QList<GameOfName> games = GamesOfName(name, false);
    if (!lastError_.isEmpty())
        return {};
    QHash<qint64, QStringList> teamNames;
    QHash<qint64, QList<int>> teamComputers;
    const bool read = Reading([&](Connection& connection) {
        teamNames.clear();
        teamComputers.clear();
        // Lists every team of each game the name played. A team's name is the current text of its
        // names row when it has one, or else the name stored on the team.
        QSqlQuery query = connection.Exec(
            QStringLiteral("SELECT t.game_id, t.team, COALESCE(tn.name, t.name), t.computer"
                           " FROM names n"
                           " JOIN game_teams gt ON gt.name_id = n.id"
                           " JOIN game_teams t ON t.game_id = gt.game_id"
                           " LEFT JOIN names tn ON tn.id = t.name_id"
                           " WHERE n.name = ?"),
            {name});
        while (query.next()) {
            const qint64 game = query.value(0).toLongLong();
            QStringList& names = teamNames[game];
            QList<int>& computers = teamComputers[game];
            const int team = query.value(1).toInt();
            if (team < 1)
                continue;
            // The lists grow to the team's number, filled with empty names and 0 (people), so
            // teams may come in any order. Team 3 first gives ["", "", its name].
            while (names.size() < team) {
                names.append(QString());
                computers.append(0);
            }
            names[team - 1] = query.value(2).toString();
            computers[team - 1] = query.value(3).toInt();
        }
    });
    if (!read)
        return {};
    QList<NameGame> list;
    list.reserve(games.size());
    // Walked in reverse because GamesOfName gives the oldest first.
    for (auto game = games.rbegin(); game != games.rend(); ++game)
        list.append({game->id, game->started, game->kind, game->rules, game->team, teamNames.value(game->id),
                     teamComputers.value(game->id), ResultFor(game->status, game->winner, game->team), game->figures});
    return list;
}

// One point for each counting game that has figures and for which SeriesFigure gives a value,
// oldest first. Games still playing or without figures are skipped.
QList<SeriesPoint> Archive::Series(const QString& name)
{
    QList<SeriesPoint> form;
    for (const GameOfName& game : GamesOfName(name, true)) {
        if (!Counts(game.status) || !game.figures)
            continue;
        if (const std::optional<double> value = SeriesFigure(game.kind, *game.figures))
            form.append({game.id, game.started, game.kind, *value});
    }
    return form;
}

HeadToHead Archive::Compare(const QString& first, const QString& second)
{
    HeadToHead meetings;
    // Columns: 0 kind, 1 status, 2 winner, 3 the first name's team, 4 the second's. Then come the
    // first name's figures from 5, and with n figure columns the second's from 5 + n.
    const int figureCount = int(FigureColumns().names.size());
    Reading([&](Connection& connection) {
        meetings = HeadToHead{};
        // game_teams is joined with itself, and tb.team <> ta.team keeps only games where the two
        // names were on different teams. The figures_from filter of each name applies.
        QSqlQuery query = connection.Exec(
            QStringLiteral("SELECT g.kind, g.status, g.winner, ta.team, tb.team, %1, %2"
                           " FROM names na"
                           " JOIN game_teams ta ON ta.name_id = na.id"
                           " JOIN game_teams tb ON tb.game_id = ta.game_id AND tb.team <> ta.team"
                           " JOIN names nb ON nb.id = tb.name_id"
                           " JOIN games g ON g.id = ta.game_id"
                           " LEFT JOIN figures fa ON fa.game_id = g.id AND fa.team = ta.team"
                           " LEFT JOIN figures fb ON fb.game_id = g.id AND fb.team = tb.team"
                           " WHERE na.name = ? AND nb.name = ?"
                           " AND (na.figures_from IS NULL OR g.started >= na.figures_from)"
                           " AND (nb.figures_from IS NULL OR g.started >= nb.figures_from)")
                .arg(FigureColumns().List(QStringLiteral("fa.")), FigureColumns().List(QStringLiteral("fb."))),
            {first, second});
        while (query.next()) {
            const QString kind = query.value(0).toString();
            const QString status = query.value(1).toString();
            const int winner = query.value(2).toInt();
            if (status == u"finished") {
                ++meetings.played;
                // A draw (winner 0) credits neither side and counts as drawn.
                meetings.winsFirst += winner != 0 && winner == query.value(3).toInt();
                meetings.winsSecond += winner != 0 && winner == query.value(4).toInt();
                meetings.drawn += winner == 0;
            }
            // As in Summary, figures count for finished and unfinished games, while only finished
            // ones count as played.
            if (!Counts(status))
                continue;
            if (!query.value(5).isNull())
                meetings.first.Add(kind, FiguresFromQuery(query, 5));
            if (!query.value(5 + figureCount).isNull())
                meetings.second.Add(kind, FiguresFromQuery(query, 5 + figureCount));
        }
    });
    return meetings;
}

}  // namespace record
