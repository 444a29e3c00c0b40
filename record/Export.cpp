/*
 * Writes the record's games to CSV: one table has a line for each standing dart, the other a line
 * for each game with a group of columns for each team. ForEachGame walks the archive's game ids,
 * loads each game, turns it into the engine's recorded game and rebuilds it, then hands all three
 * to a callback that adds rows to a Csv. Games that cannot be turned are skipped and named in
 * leftOut. Save runs only after every game has been read, so a read failure writes no file. The
 * record's own files are passed to Save, which will not write over them.
 */
#include "record/Export.h"

#include "engine/Rebuild.h"
#include "engine/Statistics.h"
#include "engine/TypedThrow.h"
#include "record/Csv.h"
#include "record/GameLog.h"

#include <memory>

namespace record {

namespace {

// A time as the exports write it: ISO 8601 in UTC, to the second.
QString Moment(const QDateTime& time)
{
    // For example, 14:05:09 at UTC+2 is written with T12:05:09Z as its time.
    return time.toUTC().toString(Qt::ISODate);
}

QString TwoDecimals(double value)
{
    // Fixed notation, rounded: 45.678 gives 45.68.
    return QString::number(value, 'f', 2);
}

// The figures of each team in the games table, after its name.
const QStringList TeamFigureColumns = {"darts", "points", "average", "marks", "mpr", "best", "legs", "sets",
                                       "first9", "t100",   "t140",    "t180",  "finish", "atdouble", "checkout"};

QStringList FiguresOfTeam(const engine::GameState& game, int team)
{
    // Stats and SetsWon are indexed by the team number as passed, which ExportGames counts from 1.
    // The order must match TeamFigureColumns one for one, because rows are placed under those
    // headers by position.
    const engine::TeamStats& stats = game.Stats[team];
    return {QString::number(stats.Darts),
            QString::number(stats.Points),
            TwoDecimals(engine::ThreeDartAverage(stats)),
            QString::number(stats.Marks),
            TwoDecimals(engine::MarksPerRound(stats)),
            QString::number(stats.Best),
            QString::number(stats.Legs),
            QString::number(game.SetsWon[team]),
            TwoDecimals(engine::FirstNineAverage(stats)),
            QString::number(stats.Tons),
            QString::number(stats.Tons40),
            QString::number(stats.Max180),
            QString::number(stats.HighestFinish),
            QString::number(stats.AtDouble),
            TwoDecimals(engine::CheckoutRate(stats))};
}

// Every game of the record in the order started, rebuilt; false when the record cannot be
// read. A game that cannot be rebuilt is left out, and said in leftOut.
template <typename EachGame>
bool ForEachGame(Archive& archive, QString* error, QString* leftOut, EachGame each)
{
    // GameIds reports failure through LastError rather than its result, so that is checked before
    // any load.
    const QList<qint64> ids = archive.GameIds();
    if (!archive.LastError().isEmpty()) {
        *error = archive.LastError();
        return false;
    }
    QStringList refused;
    for (qint64 id : ids) {
        const std::optional<StoredGame> game = archive.Load(id);
        // A game that cannot be loaded ends the whole export; rows already added are never saved.
        if (!game) {
            *error = archive.LastError();
            return false;
        }
        QString why;
        const std::optional<engine::RecordedGame> recorded = RecordedOf(*game, &why);
        // The reason goes into the message, and the remaining games are still exported.
        if (!recorded) {
            refused << QStringLiteral("game %1 (%2)").arg(id).arg(why);
            continue;
        }
        const auto rebuilt = std::make_unique<engine::RebuiltGame>(*recorded);
        each(*game, *recorded, *rebuilt);
    }
    // leftOut may be null. It is left empty when every game could be turned.
    if (leftOut) {
        *leftOut = refused.isEmpty() ? QString()
                                     : QStringLiteral("Left out of the export, as recorded by a newer Tarvik: %1.")
                                           .arg(refused.join(QStringLiteral("; ")));
    }
    return true;
}

QStringList RecordFiles(const Archive& archive)
{
    // Without a location the list is empty, and Save then checks only the path itself.
    return archive.GetLocation() ? archive.GetLocation()->Files() : QStringList();
}

}  // namespace

QStringList ThrowColumns()
{
    return {"game", "started", "kind", "team", "name", "round", "dart", "area"};
}

QStringList GameColumns()
{
    QStringList columns = {"game", "started", "ended", "kind", "teams", "in", "out", "legs", "sets", "status",
                           "winner", "winner_name"};
    // That makes 12 columns, then 16 for each possible team: for team 2, team2_name, then
    // team2_darts through team2_checkout.
    for (int t = 1; t <= engine::MaxTeams; ++t) {
        columns << QStringLiteral("team%1_name").arg(t);
        for (const QString& figure : TeamFigureColumns)
            columns << QStringLiteral("team%1_%2").arg(t).arg(figure);
    }
    return columns;
}

bool ExportThrows(Archive& archive, const QString& path, QString* error, QString* leftOut)
{
    Csv table(ThrowColumns());
    const bool read = ForEachGame(archive, error, leftOut, [&](const StoredGame& game, const engine::RecordedGame& recorded,
                                                     const engine::RebuiltGame&) {
        // Each standing dart becomes one row under its team. Team numbers start at 1, hence team -
        // 1 for the name; a missing name gives an empty cell, and Text keeps a name from being
        // read as a formula.
        for (const engine::Input& thrown : engine::StandingThrows(recorded.inputs)) {
            const int team = thrown.team;
            table.AddRow({QString::number(game.id), Moment(game.start.started), game.start.kind, QString::number(team),
                          Csv::Text(game.start.names.value(team - 1)), QString::number(thrown.round),
                          QString::number(thrown.dart), QString::fromStdString(engine::AreaCode(thrown.area))});
        }
    });
    return read && table.Save(path, RecordFiles(archive), error);
}

bool ExportGames(Archive& archive, const QString& path, QString* error, QString* leftOut)
{
    Csv table(GameColumns());
    const bool read = ForEachGame(archive, error, leftOut, [&](const StoredGame& game, const engine::RecordedGame&,
                                                     const engine::RebuiltGame& rebuilt) {
        const GameStart& start = game.start;
        const engine::GameState& state = rebuilt.Played().State();
        // A winner is looked for only in finished games; WinnerOf giving 0 leaves both winner
        // cells empty.
        const int winner = game.status == QLatin1String("finished") ? WinnerOf(state) : 0;
        QStringList row = {QString::number(game.id),
                           Moment(start.started),
                           game.ended ? Moment(*game.ended) : QString(),
                           start.kind,
                           QString::number(start.teams),
                           start.inRule,
                           start.outRule,
                           QString::number(start.legs),
                           QString::number(start.sets),
                           game.status,
                           winner > 0 ? QString::number(winner) : QString(),
                           winner > 0 ? Csv::Text(start.names.value(winner - 1)) : QString()};
        for (int t = 1; t <= engine::MaxTeams; ++t) {
            // Teams beyond TeamCount still get their name cell and 15 figure cells, all empty, so
            // every row is as wide as GameColumns, as AddRow requires.
            const bool plays = t <= state.TeamCount;
            row << (plays ? Csv::Text(start.names.value(t - 1)) : QString());
            const QStringList figures = plays ? FiguresOfTeam(state, t) : QStringList();
            for (qsizetype c = 0; c < TeamFigureColumns.size(); ++c)
                row << figures.value(c);
        }
        table.AddRow(row);
    });
    return read && table.Save(path, RecordFiles(archive), error);
}

}  // namespace record
