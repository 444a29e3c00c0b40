#pragma once

#include "record/Figures.h"
#include "record/Location.h"
#include "record/Rows.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace record {

class Connection;
class Watch;

// A name's record. played, won, lost, drawn: finished games; unfinished: given up. Only games
// started since figuresFrom count (all when it is unset), and their figures, finished or not.
struct NameSummary {
    QString name;
    int played = 0;
    int won = 0, lost = 0, drawn = 0;
    int unfinished = 0;
    FigureSums figures;
    std::optional<QDateTime> figuresFrom;
};

// A game's rules as recorded: in and out (straight, double, master) and the match.
struct GameRules {
    QString in, out;
    int legs = 1;
    int sets = 0;  // none: one set
};

// One game in a name's list.
struct NameGame {
    qint64 id = 0;
    QDateTime started;
    QString kind;
    GameRules rules;
    int team = 0;       // the name's team
    QStringList names;  // every team's name as it is now, team 1 first; empty for a team without one
    QList<int> computers;  // every team's computer by its level, team 1 first; 0 for people
    QString result;     // won, lost, drawn, unfinished, or playing
    std::optional<TeamFigures> figures;  // the name's team's, once written
};

// A name's form in one game: SeriesFigure of its figures there.
struct SeriesPoint {
    qint64 gameId = 0;
    QDateTime started;
    QString kind;
    double value = 0;
};

// Two names' games against each other (on different teams of one game), counted as in
// NameSummary, from the later of the two names' figuresFrom.
struct HeadToHead {
    int played = 0;
    int winsFirst = 0, winsSecond = 0, drawn = 0;
    FigureSums first, second;
};

// The record as the program looks things up in it and changes its names: the games to resume
// and export, the names played under, a name's history; renaming, resetting and deleting
// names. Used on one thread, the one that opens it, through a connection of its own: in the
// program, an ArchiveThread's, never the user interface's, as a statement may wait for the
// disk or the server. Reading never waits for the writer (SQLite's WAL lets readers read
// beside it); a change of names takes the record's write lock, as the writer does, and may
// wait for it. A query that fails answers empty and says why in LastError(); it is tried once
// more on a fresh connection first, should a server have gone away and come back. The record
// must exist: the Writer makes it.
class Archive {
public:
    // watch, when given, follows each connection's statements.
    explicit Archive(Watch* watch = nullptr);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Opens an existing record of this program's form; false with the reason otherwise.
    bool Open(const QString& location, QString* error);
    // Why the last query or change failed; empty when it succeeded.
    QString LastError() const { return lastError_; }
    // Where the record is; none before Open or when its location was wrong.
    const std::optional<Location>& GetLocation() const { return location_; }

    // Names played under before, the most recently used first.
    QStringList RecentNames(int limit);
    // The games still being played on the board, the most recently started first.
    QList<qint64> Playing(const QString& board);
    // The first of them, with its steps: the game to resume there.
    std::optional<StoredGame> LastPlaying(const QString& board);
    std::optional<StoredGame> Load(qint64 id);
    // Every game, in the order they started.
    QList<qint64> GameIds();

    // A name's history; none for a name the record does not hold.
    std::optional<NameSummary> Summary(const QString& name);
    // All its games, the newest first (a reset of its figures hides none).
    QList<NameGame> Games(const QString& name);
    // Its form game by game, in the order played, over the games that count and have figures.
    QList<SeriesPoint> Series(const QString& name);
    HeadToHead Compare(const QString& first, const QString& second);

    // Changes of names, each a transaction of its own; false with a message for the user when
    // refused or failed. A rename carries the name's games with it; it is refused when the
    // new name is taken, empty, or longer than MaxNameLength.
    bool Rename(const QString& name, const QString& newName, QString* error);
    // Only games started from then on count for the name's figures.
    bool ResetFigures(const QString& name, const QDateTime& from, QString* error);
    // The name goes; its games stay, its team there without a name, in the others' history.
    bool Delete(const QString& name, QString* error);

private:
    struct GameOfName;

    // Runs body, which fills the caller's result, on the connection; false when it failed,
    // telling it as a failure to read, or to write when changing.
    bool Reading(const std::function<void(Connection&)>& body, bool changing = false);
    // Runs body in one transaction; it answers why it refused, or nothing when done.
    bool Changing(QString* error, const std::function<QString(Connection&)>& body);
    bool Connect();
    QList<GameOfName> GamesOfName(const QString& name, bool countingOnly);

    Watch* watch_;
    std::optional<Location> location_;
    std::unique_ptr<Connection> connection_;
    QString lastError_;
};

}  // namespace record
