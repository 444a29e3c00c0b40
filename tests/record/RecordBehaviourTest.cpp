// The record on either database, the same tests for both: its schema and its versions, the
// steps of a game kept in order, resuming, names, the history's figures, and two programs
// recording into one record at once.
// Run as: RecordBehaviourTest sqlite | postgres (under tests/support/pg_server.sh run).

#include "TestPlace.h"

#include "engine/Caller.h"
#include "engine/Game.h"
#include "engine/RandomDraw.h"
#include "engine/TypedThrow.h"
#include "record/Archive.h"
#include "record/Export.h"
#include "record/GameLog.h"
#include "record/GameStore.h"
#include "record/Schema.h"
#include "record/Writer.h"
#include "tests/support/RecordingWindows.h"

#include <QSignalSpy>
#include <QtTest>

#include <chrono>
#include <future>

using namespace std::chrono_literals;
using recordtest::At;
using recordtest::Backend;
using recordtest::Click;
using recordtest::Direct;
using recordtest::Start;

namespace {

// Figures of a team over a game, in the order of TeamFigures.
record::TeamFigures Figures(int team, bool won, int turns, int darts, int points, int best, int marks, int squares,
                            int t100, int t140, int t180, int highestFinish, int atDouble, int finishes,
                            int first9Points, int first9Darts)
{
    // Fields that have no parameter here, such as sets, keep the values of a default TeamFigures.
    record::TeamFigures figures;
    figures.team = team;
    figures.won = won;
    figures.turns = turns;
    figures.darts = darts;
    figures.points = points;
    figures.best = best;
    figures.marks = marks;
    figures.squares = squares;
    figures.t100 = t100;
    figures.t140 = t140;
    figures.t180 = t180;
    figures.highestFinish = highestFinish;
    // A won game counts as one leg, a game not won as none.
    figures.legs = won ? 1 : 0;
    figures.atDouble = atDouble;
    figures.finishes = finishes;
    figures.first9Points = first9Points;
    figures.first9Darts = first9Darts;
    return figures;
}

// A game recorded whole: its start, a step, its end and figures.
qint64 Played(record::Writer& writer, record::Archive& reader, const record::GameStart& start, const QString& status,
              int winner, const QList<record::TeamFigures>& figures)
{
    const record::Writer::Handle game = writer.StartGame(start);
    writer.AddStep(game, Click(100, 100, QStringLiteral("S20"), 1, 1, 1));
    // A game still "playing" gets no end and no figures, as a program that stopped in the middle
    // of it leaves it.
    if (status != u"playing") {
        writer.EndGame(game, {start.started.addSecs(600), status, winner});
        writer.SetFigures(game, figures);
    }
    // Gives 0 when the writes are not done within ten seconds, so a caller can check the id.
    if (!writer.WaitWritten(10s))
        return 0;
    // The last of GameIds is taken as the game just written; an empty record also gives 0.
    const QList<qint64> ids = reader.GameIds();
    return ids.isEmpty() ? 0 : ids.last();
}

}  // namespace

// The same slots run on SQLite or PostgreSQL, as main chooses; place_ gives each test a new, empty
// location on that backend.
class RecordBehaviourTest : public QObject {
    Q_OBJECT

public:
    explicit RecordBehaviourTest(Backend backend)
        : place_(backend)
    {
    }

private slots:
    void initTestCase();
    void createsItsSchemaOnceAndKeepsItsVersion();
    void opensOnlyWhatItMayRead_data();
    void opensOnlyWhatItMayRead();
    void migratesARecordOfTheFirstVersion();
    void keepsEveryStepInOrder();
    void resumesTheLastGamePlayed();
    void namesFollowRenameResetAndDelete();
    void historyAgreesWithFiguresByHand();
    void figuresOfGamesPlayedThroughTheEngine();
    void eachProgramResumesOnItsOwnBoard();
    void aBoardNeverTakesAnotherFile();
    void aStepFoundAgainCountsOnlyWhenItIsTheSame();
    void leavesGamesOfANewerTarvikAlone_data();
    void leavesGamesOfANewerTarvikAlone();
    void exportsNamesAsTextAndNumbersAsTheyAre();
    void twoWritersAtOnceLoseAndMixNothing();

private:
    bool Sqlite() const { return place_.GetBackend() == Backend::Sqlite; }
    // A new record, made by a writer that is done with it.
    QString MadeRecord();

    // Gives the locations of the records; each test takes a new one with NewLocation.
    recordtest::TestPlace place_;
};

void RecordBehaviourTest::initTestCase()
{
    QString why;
    // Stops the whole run at once, with the reason, when the backend cannot be used.
    QVERIFY2(place_.Ready(&why), qPrintable(why));
}

// Opening a writer on a new location makes the record and its schema; a failed open only warns
// here, and the caller's own checks then fail on the record.
QString RecordBehaviourTest::MadeRecord()
{
    const QString location = place_.NewLocation();
    record::Writer writer;
    QString error;
    if (!writer.Open(location, &error))
        qWarning("%s", qPrintable(error));
    writer.Finish(5s);
    return location;
}

void RecordBehaviourTest::createsItsSchemaOnceAndKeepsItsVersion()
{
    const QString location = place_.NewLocation();
    // The second opening finds the schema already there; it must not add a second version row or
    // change the version.
    for (int opening = 1; opening <= 2; ++opening) {
        record::Writer writer;
        QString error;
        QVERIFY2(writer.Open(location, &error), qPrintable(error));
        QVERIFY(writer.Recording());
        // Finish returns the number of changes left unwritten, so 0 here means everything was
        // written.
        QCOMPARE(writer.Finish(5s), 0);

        Direct direct(location);
        QCOMPARE(direct.Value(QStringLiteral("SELECT count(*) FROM schema_version")).toInt(), 1);
        QCOMPARE(direct.Value(QStringLiteral("SELECT version FROM schema_version")).toInt(), record::SchemaVersion);
        QCOMPARE(direct.Value(QStringLiteral("SELECT min_compatible FROM schema_version")).toInt(), 1);
        for (const char* table : {"names", "games", "game_teams", "steps", "figures"})
            QCOMPARE(direct.Value(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt(), 0);
        // SQLite keeps the version in user_version as well, writes through a write-ahead log, and
        // carries the program's application id.
        if (Sqlite()) {
            QCOMPARE(direct.Value(QStringLiteral("PRAGMA user_version")).toInt(), record::SchemaVersion);
            QCOMPARE(direct.Value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
            QCOMPARE(direct.Value(QStringLiteral("PRAGMA application_id")).toLongLong(), 0x54617276);
        }
    }
}

void RecordBehaviourTest::opensOnlyWhatItMayRead_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("minCompatible");
    QTest::addColumn<bool>("opens");

    const int own = record::SchemaVersion;
    // A record opens when its min_compatible is at most this program's version: own+1 with
    // min_compatible own opens, own+1 with min_compatible own+1 does not.
    QTest::newRow("its own version") << own << 1 << true;
    QTest::newRow("newer, still readable by it") << own + 1 << own << true;
    QTest::newRow("newer, readable from the next version on") << own + 1 << own + 1 << false;
    QTest::newRow("newer, readable from two versions on") << own + 2 << own + 2 << false;
}

// A record whose min_compatible is newer than this program is refused and never touched; one
// still readable is written without its version going back.
void RecordBehaviourTest::opensOnlyWhatItMayRead()
{
    QFETCH(int, version);
    QFETCH(int, minCompatible);
    QFETCH(bool, opens);

    // The record is made at this version and then given the row's version numbers by a direct
    // connection, as a newer program would leave them.
    const QString location = MadeRecord();
    {
        Direct direct(location);
        QVERIFY(direct.Exec(QStringLiteral("UPDATE schema_version SET version = ?, min_compatible = ?"),
                            {version, minCompatible}));
        if (Sqlite())
            QVERIFY(direct.Exec(QStringLiteral("PRAGMA user_version = %1").arg(version)));
    }
    // Only SQLite gives a file whose bytes can be compared; for PostgreSQL this stays empty.
    const QByteArray before = Sqlite() ? recordtest::FileBytes(location) : QByteArray();

    record::Writer writer;
    QString error;
    // When the open is refused, the writer still takes the start and the step, but neither is
    // written, so Finish reports 2 lost changes and WaitWritten fails.
    QCOMPARE(writer.Open(location, &error), opens);
    const record::Writer::Handle game = writer.StartGame(Start(QStringLiteral("501"), {"Ann"}, 0));
    writer.AddStep(game, Click(1, 2, QStringLiteral("T20"), 1, 1, 1));
    QCOMPARE(writer.WaitWritten(10s), opens);
    QString lost;
    QCOMPARE(writer.Finish(2s, &lost), opens ? 0 : 2);

    record::Archive reader;
    QString readError;
    QCOMPARE(reader.Open(location, &readError), opens);
    if (opens) {
        QCOMPARE(reader.GameIds().size(), 1);
    } else {
        // The same refusal, naming both versions, must appear in the writer's error, in the
        // reader's error and in the lost-changes report.
        const QString refusal = QStringLiteral("was written by a newer Tarvik (schema %1); this one reads up to %2")
                                    .arg(version)
                                    .arg(record::SchemaVersion);
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QVERIFY2(readError.contains(refusal), qPrintable(readError));
        QVERIFY2(lost.startsWith(QStringLiteral("2 changes")) && lost.contains(refusal), qPrintable(lost));
    }

    Direct direct(location);
    // In both cases the version numbers stay as set: a newer record that this program may write is
    // not brought down to its own version.
    QCOMPARE(direct.Value(QStringLiteral("SELECT version FROM schema_version")).toInt(), version);
    QCOMPARE(direct.Value(QStringLiteral("SELECT min_compatible FROM schema_version")).toInt(), minCompatible);
    QCOMPARE(direct.Value(QStringLiteral("SELECT count(*) FROM steps")).toInt(), opens ? 1 : 0);
    // A refused SQLite record must be left byte for byte as it was.
    if (Sqlite() && !opens)
        QVERIFY(recordtest::FileBytes(location) == before);
}

// A record of version 1, with a game in it, is brought to this version when opened: its teams
// are people's, and the games written from then on keep their computers.
void RecordBehaviourTest::migratesARecordOfTheFirstVersion()
{
    // A record of this version with one game of two people, then turned back into the shape of
    // version 1 below.
    const QString location = place_.NewLocation();
    {
        record::Writer writer;
        QString error;
        QVERIFY2(writer.Open(location, &error), qPrintable(error));
        writer.StartGame(Start(QStringLiteral("501"), {"Ann", "Bob"}, 1));
        QCOMPARE(writer.Finish(10s), 0);
    }
    {
        // As version 1 left it.
        Direct direct(location);
        // Version 1 had no computer column in game_teams; dropping it and setting the version to 1
        // gives that shape.
        QVERIFY(direct.Exec(QStringLiteral("ALTER TABLE game_teams DROP COLUMN computer")));
        QVERIFY(direct.Exec(QStringLiteral("UPDATE schema_version SET version = 1, min_compatible = 1")));
        if (Sqlite())
            QVERIFY(direct.Exec(QStringLiteral("PRAGMA user_version = 1")));
    }

    record::Writer writer;
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));
    // The game written after the migration has a computer with 85 in the second team and an empty
    // name there.
    record::GameStart against = Start(QStringLiteral("cricket"), {"Ann", ""}, 2);
    against.computers = {0, 85};
    writer.StartGame(against);
    QCOMPARE(writer.Finish(10s), 0);

    Direct direct(location);
    // The version goes up to this program's, while min_compatible stays 1, so a version 1 program
    // can still open the record.
    QCOMPARE(direct.Value(QStringLiteral("SELECT version FROM schema_version")).toInt(), record::SchemaVersion);
    QCOMPARE(direct.Value(QStringLiteral("SELECT min_compatible FROM schema_version")).toInt(), 1);
    record::Archive reader;
    QVERIFY2(reader.Open(location, &error), qPrintable(error));
    const QList<qint64> ids = reader.GameIds();
    QCOMPARE(ids.size(), 2);
    // The game from version 1 reads as people's: 0 in each team's place.
    QCOMPARE(reader.Load(ids[0])->start.computers, (QList<int>{0, 0}));
    QCOMPARE(reader.Load(ids[1])->start.computers, (QList<int>{0, 85}));
    // Games lists a name's games newest first, so the cricket game comes before the 501.
    const QList<record::NameGame> annsGames = reader.Games(QStringLiteral("Ann"));
    QCOMPARE(annsGames.size(), 2);
    QCOMPARE(annsGames[0].computers, (QList<int>{0, 85}));
    QCOMPARE(annsGames[1].computers, (QList<int>{0, 0}));

    // A program of version 1 still writes its teams into the migrated record as it always did,
    // without the column: they are people's.
    QVERIFY(direct.Exec(QStringLiteral("DELETE FROM game_teams WHERE game_id = ? AND team = 2"), {ids[1]}));
    // A team written without the computer column reads as a person's, although the team it
    // replaced was a computer.
    QVERIFY(direct.Exec(QStringLiteral("INSERT INTO game_teams (game_id, team, name) VALUES (?, 2, 'Cy')"), {ids[1]}));
    QCOMPARE(reader.Load(ids[1])->start.computers, (QList<int>{0, 0}));
}

void RecordBehaviourTest::keepsEveryStepInOrder()
{
    const QString location = place_.NewLocation();
    record::Writer writer;
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));

    // The names hold an empty name and characters outside ASCII, to check that both are stored and
    // read back.
    record::GameStart start = Start(QStringLiteral("tictactoe"), {"Ann", "", "Bøb ✓ 😀"}, 5);
    start.inRule = QStringLiteral("double");
    start.outRule = QStringLiteral("master");
    start.legs = 3;
    start.sets = 2;
    start.numbers = {7, 19, 3, 20, 1, 18, 4, 13, 6};
    start.computers = {0, 120};  // the third team's is missing: people's
    const record::Writer::Handle game = writer.StartGame(start);

    // Every kind of input, with the values the engine gives (single-precision points among them).
    QList<record::Step> steps;
    // Coordinates that come from float values, a negative zero and a very small number must come
    // back as the same doubles; the second click also has an empty area.
    steps.append(Click(double(0.1f), double(211.7f), QStringLiteral("T20"), 1, 1, 1));
    steps.append(Click(-0.0, 1e-7, QString(), 1, 1, 2));
    // A typed throw has an area and a placed value but no coordinates.
    record::Step typed;
    typed.input = QStringLiteral("throw");
    typed.area = QStringLiteral("DB");
    typed.placed = 20;
    typed.team = 1;
    typed.round = 1;
    typed.dart = 3;
    steps.append(typed);
    // A change step carries its placed value and a list of numbers, and no team or dart.
    record::Step change;
    change.input = QStringLiteral("change");
    change.placed = 5;
    change.numbers = {15, 16, 17};
    steps.append(change);
    // Turnback, undo and redo steps carry only their input.
    for (const char* input : {"turnback", "undo", "redo"}) {
        record::Step step;
        step.input = QLatin1String(input);
        steps.append(step);
    }
    // Forty clicks whose values vary with i: for example i = 7 gives S8, team 3, round 3, dart 2.
    for (int i = 0; i < 40; ++i)
        steps.append(Click(i * 3.25, 400 - i, QStringLiteral("S%1").arg(i % 20 + 1), 2 + i % 2, 2 + i / 6, 1 + i % 3));
    // AddStep returns the step's number in the game, from 1 on, in the order the steps were added.
    for (int i = 0; i < steps.size(); ++i)
        QCOMPARE(writer.AddStep(game, steps[i]), i + 1);
    QVERIFY(writer.WaitWritten(10s));

    const QList<record::TeamFigures> first = {Figures(1, false, 3, 9, 0, 4, 9, 1, 0, 0, 0, 0, 0, 0, 0, 0)};
    const QList<record::TeamFigures> last = {Figures(1, true, 5, 15, 0, 6, 14, 3, 0, 0, 0, 0, 0, 0, 0, 0),
                                             Figures(3, false, 5, 14, 0, 3, 8, 2, 0, 0, 0, 0, 0, 0, 0, 0)};
    // Figures set twice, with the end between them: the second set replaces the first, so two rows
    // are stored, not three.
    writer.SetFigures(game, first);
    writer.EndGame(game, {At(25), QStringLiteral("finished"), 1});
    writer.SetFigures(game, last);
    QVERIFY(writer.WaitWritten(10s));
    QCOMPARE(writer.Unwritten(), 0);

    record::Archive reader;
    QVERIFY2(reader.Open(location, &error), qPrintable(error));
    const QList<qint64> ids = reader.GameIds();
    QCOMPARE(ids.size(), 1);
    const std::optional<record::StoredGame> stored = reader.Load(ids[0]);
    QVERIFY(stored);
    QCOMPARE(stored->start.kind, start.kind);
    QCOMPARE(stored->start.teams, 3);
    QCOMPARE(stored->start.inRule, start.inRule);
    QCOMPARE(stored->start.outRule, start.outRule);
    QCOMPARE(stored->start.legs, 3);
    QCOMPARE(stored->start.sets, 2);
    QCOMPARE(stored->start.names, start.names);
    // The third team had no computer value, so it reads back as 0, a person's.
    QCOMPARE(stored->start.computers, (QList<int>{0, 120, 0}));
    QCOMPARE(stored->start.started, start.started);
    QCOMPARE(stored->start.numbers, start.numbers);
    QCOMPARE(stored->status, QStringLiteral("finished"));
    QCOMPARE(stored->ended, std::optional<QDateTime>(At(25)));
    QCOMPARE(stored->winner, 1);
    QCOMPARE(stored->steps.size(), steps.size());
    for (int i = 0; i < steps.size(); ++i)
        QVERIFY2(stored->steps[i] == steps[i], qPrintable(QStringLiteral("step %1").arg(i + 1)));
    // An id with no game gives no value rather than an empty game.
    QVERIFY(!reader.Load(ids[0] + 1));

    Direct direct(location);
    // The start time is stored as ISO text in UTC, with a Z.
    QCOMPARE(direct.Value(QStringLiteral("SELECT started FROM games")).toString(), QStringLiteral("2026-12-14T03:27:05Z"));
    QCOMPARE(direct.Value(QStringLiteral("SELECT count(*) FROM figures")).toInt(), 2);  // replaced as a whole
    // Games finds the name with its emoji; the figures are those of the last set for team 3, and
    // the game is lost because team 1 won.
    const QList<record::NameGame> games = reader.Games(QStringLiteral("Bøb ✓ 😀"));
    QCOMPARE(games.size(), 1);
    QVERIFY(games[0].figures == last[1]);
    QCOMPARE(games[0].result, QStringLiteral("lost"));
}

void RecordBehaviourTest::resumesTheLastGamePlayed()
{
    const QString location = place_.NewLocation();
    std::optional<record::StoredGame> playing;
    QString board;
    {
        record::Writer writer;
        QString error;
        QVERIFY2(writer.Open(location, &error), qPrintable(error));
        // Ended as unfinished, this game is not one to resume, even though it has a step.
        const record::Writer::Handle replaced = writer.StartGame(Start(QStringLiteral("cricket"), {"Ann", "Bob"}, 0));
        writer.AddStep(replaced, Click(1, 1, QStringLiteral("T20"), 1, 1, 1));
        writer.EndGame(replaced, {At(3), QStringLiteral("unfinished"), 0});
        // Started later and never ended: the game that this board should resume.
        const record::Writer::Handle current = writer.StartGame(Start(QStringLiteral("301"), {"Ann", "Cy"}, 4));
        for (int dart = 1; dart <= 3; ++dart)
            writer.AddStep(current, Click(dart, dart, QStringLiteral("S1"), 1, 1, dart));
        // Another board on the same record, its game started later, is its own to resume.
        record::GameStart elsewhere = Start(QStringLiteral("501"), {"Dee", "Eve"}, 6);
        elsewhere.board = QStringLiteral("the other board");
        writer.StartGame(elsewhere);
        QCOMPARE(writer.Finish(10s), 0);  // the program ends mid-game
        // The writer has a board of its own, different from the one set on the other game.
        board = writer.Board();
        QVERIFY(!board.isEmpty() && board != elsewhere.board);

        record::Archive reader;
        QVERIFY2(reader.Open(location, &error), qPrintable(error));
        // LastPlaying looks only at this board's games, so it finds the 301 and not the later 501
        // of the other board.
        playing = reader.LastPlaying(board);
        QVERIFY(playing);
        QCOMPARE(playing->start.kind, QStringLiteral("301"));
        QCOMPARE(playing->status, QStringLiteral("playing"));
        QVERIFY(!playing->ended);
        QCOMPARE(playing->steps.size(), 3);
    }

    record::Writer writer;
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));
    record::Archive reader;
    QVERIFY2(reader.Open(location, &error), qPrintable(error));
    // A new writer on the same record takes the same board.
    QCOMPARE(writer.Board(), board);  // the same program's board
    // The resumed game goes on from its stored steps, so the next step is number 4.
    const record::Writer::Handle resumed = writer.ContinueGame(*playing);
    QCOMPARE(writer.AddStep(resumed, Click(4, 4, QStringLiteral("S4"), 2, 1, 1)), 4);
    const record::TeamFigures won = Figures(2, true, 1, 1, 4, 4, 0, 0, 0, 0, 0, 4, 1, 1, 4, 1);
    // The last step, the end and the figures are written together; the step is number 5.
    QCOMPARE(writer.AddLastStep(resumed, Click(5, 5, QStringLiteral("D2"), 2, 1, 2), {At(9), QStringLiteral("finished"), 2},
                                {won}),
             5);
    QVERIFY(writer.WaitWritten(10s));
    std::optional<record::StoredGame> finished = reader.Load(playing->id);
    QVERIFY(finished);
    QCOMPARE(finished->steps.size(), 5);
    QCOMPARE(finished->steps[3].area, QStringLiteral("S4"));
    QCOMPARE(finished->status, QStringLiteral("finished"));
    QCOMPARE(finished->ended, std::optional<QDateTime>(At(9)));
    QCOMPARE(finished->winner, 2);
    QVERIFY(reader.Games(QStringLiteral("Cy")).first().figures == won);
    // A finished game is no longer one to resume.
    QVERIFY(!reader.LastPlaying(board));

    // Undo Throw takes the win back: the game is played again, without end or winner.
    record::Step undo;
    undo.input = QStringLiteral("undo");
    // An undo after the end reopens the game: it is playing again, with the same id, no end and
    // winner 0.
    QCOMPARE(writer.AddReopeningStep(resumed, undo), 6);
    QVERIFY(writer.WaitWritten(10s));
    const std::optional<record::StoredGame> reopened = reader.LastPlaying(board);
    QVERIFY(reopened);
    QCOMPARE(reopened->id, playing->id);
    QCOMPARE(reopened->steps.size(), 6);
    QVERIFY(!reopened->ended);
    QCOMPARE(reopened->winner, 0);

    // Declined at the next start: given up as leaving it is, with its end.
    record::Writer next;
    QVERIFY2(next.Open(location, &error), qPrintable(error));
    const record::Writer::Handle declined = next.ContinueGame(*reopened);
    next.SetFigures(declined, {});
    next.EndGame(declined, {At(20), QStringLiteral("unfinished"), 0});
    QVERIFY(next.WaitWritten(10s));
    QVERIFY(!reader.LastPlaying(board));
    const std::optional<record::StoredGame> givenUp = reader.Load(playing->id);
    QCOMPARE(givenUp->status, QStringLiteral("unfinished"));
    QCOMPARE(givenUp->ended, std::optional<QDateTime>(At(20)));
    QVERIFY(reader.LastError().isEmpty());
    // The ended cricket game, the 301 and the other board's 501: none has been removed.
    QCOMPARE(reader.GameIds().size(), 3);
    // The other board's game, never ended, is still there for that board to resume.
    const std::optional<record::StoredGame> theOthers = reader.LastPlaying(QStringLiteral("the other board"));
    QVERIFY(theOthers);
    QCOMPARE(theOthers->start.kind, QStringLiteral("501"));
}

void RecordBehaviourTest::namesFollowRenameResetAndDelete()
{
    const QString location = place_.NewLocation();
    record::Writer writer;
    record::Archive reader;
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));
    QVERIFY2(reader.Open(location, &error), qPrintable(error));
    // Figures for Ann in the first game only; the later games are recorded with none.
    const record::TeamFigures some = Figures(1, false, 1, 3, 60, 60, 0, 0, 0, 0, 0, 0, 0, 0, 60, 3);
    const qint64 first = Played(writer, reader, Start(QStringLiteral("501"), {"Ann", "Bob"}, 0),
                                QStringLiteral("finished"), 1, {some});
    Played(writer, reader, Start(QStringLiteral("cricket"), {"Bob", "Cy"}, 10), QStringLiteral("finished"), 2, {});
    Played(writer, reader, Start(QStringLiteral("301"), {"Ann", "Bob"}, 20), QStringLiteral("finished"), 0, {});
    QVERIFY(first != 0);

    // Names come by the time of their last game, newest first.
    QCOMPARE(reader.RecentNames(10), QStringList({"Bob", "Ann", "Cy"}));  // Ann and Bob last at 20: the newer name first
    QCOMPARE(reader.RecentNames(2), QStringList({"Bob", "Ann"}));

    // A rename changes the name in every game, the earliest included; the old name then has no
    // summary.
    QVERIFY2(reader.Rename(QStringLiteral("Bob"), QStringLiteral("Rob"), &error), qPrintable(error));
    QCOMPARE(reader.Load(first)->start.names, QStringList({"Ann", "Rob"}));
    QCOMPARE(reader.Games(QStringLiteral("Rob")).size(), 3);
    QVERIFY(!reader.Summary(QStringLiteral("Bob")));
    QCOMPARE(reader.RecentNames(10), QStringList({"Rob", "Ann", "Cy"}));

    struct Refused {
        const char* why;
        QString name, newName, message;
    };
    // Each refusal gives its reason: a name already taken, more than 24 characters, only spaces,
    // and a name that does not exist.
    const QList<Refused> refusals = {
        {"taken", QStringLiteral("Ann"), QStringLiteral("Rob"), QStringLiteral("The name “Rob” is taken already")},
        {"too long", QStringLiteral("Ann"), QString(25, u'a'), QStringLiteral("24 characters at most")},
        {"empty", QStringLiteral("Ann"), QStringLiteral("  "), QStringLiteral("cannot be empty")},
        {"unknown", QStringLiteral("Nobody"), QStringLiteral("Dee"), QStringLiteral("There is no name “Nobody”")},
    };
    for (const Refused& refused : refusals) {
        QString message;
        QVERIFY2(!reader.Rename(refused.name, refused.newName, &message), refused.why);
        QVERIFY2(message.contains(refused.message), qPrintable(message));
    }
    // None of the refused renames changed anything.
    QCOMPARE(reader.Load(first)->start.names, QStringList({"Ann", "Rob"}));
    // 24 characters, 48 UTF-16 units.
    const QString faces = QString::fromUcs4(std::u32string(24, U'😀').c_str(), 24);
    QVERIFY2(reader.Rename(QStringLiteral("Cy"), faces, &error), qPrintable(error));
    QVERIFY2(reader.Rename(faces, QStringLiteral("Cy"), &error), qPrintable(error));

    // Only the games started from the reset count; the list keeps them all.
    QVERIFY2(reader.ResetFigures(QStringLiteral("Rob"), At(15), &error), qPrintable(error));
    // After a reset at At(15) only the 301 at At(20) counts: one game played, drawn since its
    // winner is 0.
    const std::optional<record::NameSummary> rob = reader.Summary(QStringLiteral("Rob"));
    QVERIFY(rob);
    QCOMPARE(rob->played, 1);
    QCOMPARE(rob->drawn, 1);
    QCOMPARE(rob->figuresFrom, std::optional<QDateTime>(At(15)));
    // The list of games is not affected by the reset.
    QCOMPARE(reader.Games(QStringLiteral("Rob")).size(), 3);
    QVERIFY(!reader.ResetFigures(QStringLiteral("Nobody"), At(15), &error));

    // Ann goes; her games stay in Rob's history, her team there without a name.
    QVERIFY2(reader.Delete(QStringLiteral("Ann"), &error), qPrintable(error));
    // Ann has no summary and is not among the recent names, but her games are kept.
    QVERIFY(!reader.Summary(QStringLiteral("Ann")));
    QVERIFY(!reader.RecentNames(10).contains(QStringLiteral("Ann")));
    // Her team in those games has an empty name.
    QCOMPARE(reader.Load(first)->start.names, QStringList({"", "Rob"}));
    const QList<record::NameGame> robsGames = reader.Games(QStringLiteral("Rob"));
    QCOMPARE(robsGames.size(), 3);
    QCOMPARE(robsGames.last().names, QStringList({"", "Rob"}));
    // The oldest of Rob's games is the first 501, in which Ann won and Rob lost.
    QCOMPARE(robsGames.last().result, QStringLiteral("lost"));
    // Deleting a name that is gone is refused.
    QVERIFY(!reader.Delete(QStringLiteral("Ann"), &error));
    Direct direct(location);
    // Ann played in the first and the third game; both her rows lose their name and their link to
    // a name, and the name's text is not kept in the row.
    QCOMPARE(direct.Value(QStringLiteral("SELECT count(*) FROM game_teams WHERE name IS NULL AND name_id IS NULL"))
                 .toInt(),
             2);
    QCOMPARE(direct.Value(QStringLiteral("SELECT count(*) FROM game_teams WHERE name = 'Ann'")).toInt(), 0);

    // A new game under a name taken before makes it afresh.
    Played(writer, reader, Start(QStringLiteral("501"), {"Ann", "Rob"}, 30), QStringLiteral("finished"), 1, {});
    // The new Ann counts only the game played under the name since: one game won.
    QCOMPARE(reader.Summary(QStringLiteral("Ann"))->won, 1);
}

// Ann's and Bob's games, their figures summed and compared with figures worked out by hand.
void RecordBehaviourTest::historyAgreesWithFiguresByHand()
{
    const QString location = place_.NewLocation();
    record::Writer writer;
    record::Archive reader;
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));
    QVERIFY2(reader.Open(location, &error), qPrintable(error));

    //                          team won  turns darts points best marks squares 100 140 180 finish atD fin f9p f9d
    const qint64 g1 = Played(writer, reader, Start(QStringLiteral("501"), {"Ann", "Bob"}, 0),
                             QStringLiteral("finished"), 1,
                             {Figures(1, true, 15, 45, 501, 140, 0, 0, 2, 1, 0, 81, 4, 1, 300, 9),
                              Figures(2, false, 15, 45, 420, 180, 0, 0, 1, 0, 1, 0, 0, 0, 240, 9)});
    // Bob is team 1 here and wins; Ann's figures are team 2's.
    const qint64 g2 = Played(writer, reader, Start(QStringLiteral("301"), {"Bob", "Ann"}, 10),
                             QStringLiteral("finished"), 1,
                             {Figures(1, true, 10, 29, 301, 121, 0, 0, 1, 0, 0, 40, 2, 1, 200, 9),
                              Figures(2, false, 10, 30, 250, 100, 0, 0, 1, 0, 0, 0, 3, 0, 180, 9)});
    const qint64 g3 = Played(writer, reader, Start(QStringLiteral("cricket"), {"Ann", "Bob"}, 20),
                             QStringLiteral("finished"), 1,
                             {Figures(1, true, 8, 24, 75, 6, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                              Figures(2, false, 8, 24, 40, 5, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0)});
    // Unfinished, so it counts as neither played nor drawn, but its figures count towards Ann's
    // TicTacToe sums.
    const qint64 g4 = Played(writer, reader, Start(QStringLiteral("tictactoe"), {"Ann", "Bob"}, 30),
                             QStringLiteral("unfinished"), 0,
                             {Figures(1, false, 3, 9, 0, 3, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0),
                              Figures(2, false, 3, 9, 0, 2, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0)});
    // Finished with no winner: a draw.
    const qint64 g5 = Played(writer, reader, Start(QStringLiteral("random"), {"Ann", "Cy"}, 40),
                             QStringLiteral("finished"), 0,
                             {Figures(1, false, 10, 30, 50, 4, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0)});
    // Still playing: no figures, and not among the games played.
    const qint64 g6 = Played(writer, reader, Start(QStringLiteral("501"), {"Bob", "Ann"}, 50),
                             QStringLiteral("playing"), 0, {});
    QVERIFY(g1 && g2 && g3 && g4 && g5 && g6);

    const std::optional<record::NameSummary> ann = reader.Summary(QStringLiteral("Ann"));
    QVERIFY(ann);
    // Played counts the four finished games; the unfinished one counts apart and the game still
    // playing not at all.
    QCOMPARE(ann->played, 4);
    QCOMPARE(ann->won, 2);
    QCOMPARE(ann->lost, 1);
    QCOMPARE(ann->drawn, 1);
    QCOMPARE(ann->unfinished, 1);
    const record::X01Sums& x01 = ann->figures.x01;
    // The x01 sums come from the 501 and the 301: 45 + 30 darts and 501 + 250 points.
    QCOMPARE(x01.games, 2);
    QCOMPARE(x01.darts, 75);
    QCOMPARE(x01.points, 751);
    QCOMPARE(x01.Average().value(), 751.0 * 3 / 75);  // 30.04
    QCOMPARE(x01.best, 140);
    QCOMPARE(x01.t100, 3);
    QCOMPARE(x01.t140, 1);
    QCOMPARE(x01.t180, 0);
    QCOMPARE(x01.highestFinish, 81);
    // One finish from 4 + 3 darts at a double: 100 / 7 percent.
    QCOMPARE(x01.CheckoutRate().value(), 100.0 / 7);
    // The first-nine figures of the two games: 300 + 180 points in 9 + 9 darts, times 3.
    QCOMPARE(x01.First9Average().value(), 480.0 * 3 / 18);  // 80
    const record::CricketSums& cricket = ann->figures.cricket;
    // Cricket and the random game count together: 20 + 16 marks in 24 + 30 darts, 36 * 3 / 54 = 2
    // marks a round.
    QCOMPARE(cricket.games, 2);
    QCOMPARE(cricket.marks, 36);
    QCOMPARE(cricket.darts, 54);
    QCOMPARE(cricket.MarksPerRound().value(), 2.0);
    QCOMPARE(cricket.best, 6);
    const record::TicTacToeSums& ticTacToe = ann->figures.ticTacToe;
    QCOMPARE(ticTacToe.games, 1);
    QCOMPARE(ticTacToe.marks, 5);
    QCOMPARE(ticTacToe.squares, 2);

    // One point for each game that has figures, oldest first; the game still playing has none.
    const QList<record::SeriesPoint> form = reader.Series(QStringLiteral("Ann"));
    QCOMPARE(form.size(), 5);
    // Points a round for the x01 games (501 * 3 / 45 = 33.4, 250 * 3 / 30 = 25) and marks a round
    // for the others (20 * 3 / 24 = 2.5, 16 * 3 / 30 = 1.6).
    const QList<std::pair<qint64, double>> expectedForm = {
        {g1, 33.4}, {g2, 25.0}, {g3, 2.5}, {g4, 5.0 * 3 / 9}, {g5, 1.6}};
    for (int i = 0; i < form.size(); ++i) {
        QCOMPARE(form[i].gameId, expectedForm[i].first);
        QCOMPARE(form[i].value, expectedForm[i].second);
    }

    const QList<record::NameGame> games = reader.Games(QStringLiteral("Ann"));
    QStringList results;
    for (const record::NameGame& game : games)
        results.append(game.result);
    // Newest first, the game still playing included.
    QCOMPARE(results, QStringList({"playing", "drawn", "unfinished", "won", "lost", "won"}));
    QCOMPARE(games[0].names, QStringList({"Bob", "Ann"}));
    QCOMPARE(games[0].team, 2);
    // The game still playing has no figures.
    QVERIFY(!games[0].figures);
    QCOMPARE(games[4].started, At(10));
    QCOMPARE(games[4].figures->points, 250);

    const record::HeadToHead meetings = reader.Compare(QStringLiteral("Ann"), QStringLiteral("Bob"));
    // The three finished games the two played against each other; the TicTacToe game is unfinished
    // and the random one had Cy.
    QCOMPARE(meetings.played, 3);
    QCOMPARE(meetings.winsFirst, 2);
    QCOMPARE(meetings.winsSecond, 1);
    QCOMPARE(meetings.drawn, 0);
    QCOMPARE(meetings.first.x01.Average().value(), 751.0 * 3 / 75);
    // Bob's x01 games: 420 + 301 points in 45 + 29 darts.
    QCOMPARE(meetings.second.x01.Average().value(), 721.0 * 3 / 74);
    QCOMPARE(meetings.second.x01.t180, 1);
    QCOMPARE(meetings.second.x01.best, 180);
    // Only the cricket game is a meeting, so Ann has 20 * 3 / 24 = 2.5 marks a round.
    QCOMPARE(meetings.first.cricket.MarksPerRound().value(), 2.5);
    QCOMPARE(meetings.second.cricket.MarksPerRound().value(), 14.0 * 3 / 24);
    // Bob's one square comes from the unfinished TicTacToe game: its figures count even though it
    // is not among the games played.
    QCOMPARE(meetings.second.ticTacToe.squares, 1);
    QCOMPARE(reader.Compare(QStringLiteral("Bob"), QStringLiteral("Cy")).played, 0);

    // From a reset between the 301 and the cricket game.
    QVERIFY(reader.ResetFigures(QStringLiteral("Ann"), At(15), &error));
    const std::optional<record::NameSummary> since = reader.Summary(QStringLiteral("Ann"));
    // Games from At(15) on: the cricket and the random game are played, and only the cricket game
    // was won.
    QCOMPARE(since->played, 2);
    QCOMPARE(since->won, 1);
    QCOMPARE(since->figures.x01.games, 0);
    // With no x01 game left there is no average at all, rather than 0.
    QVERIFY(!since->figures.x01.Average());
    QCOMPARE(since->figures.cricket.games, 2);
    // The cricket, TicTacToe and random games remain in the series.
    QCOMPARE(reader.Series(QStringLiteral("Ann")).size(), 3);
    QCOMPARE(reader.Games(QStringLiteral("Ann")).size(), 6);
    // Only the cricket game falls after Ann's reset.
    QCOMPARE(reader.Compare(QStringLiteral("Ann"), QStringLiteral("Bob")).played, 1);
    // Ann's reset leaves Bob's figures alone.
    QCOMPARE(reader.Summary(QStringLiteral("Bob"))->played, 3);  // Bob's figures stand
}

// Games played through the engine, recorded as the program records them: the figures and the
// winner that the record keeps, and that FiguresOf and WinnerOf give, are those worked out by
// hand from the throws. Between them the games tell every two figures apart, so that figures
// put in each other's place, in FiguresOf or in the record's columns, fail here.
void RecordBehaviourTest::figuresOfGamesPlayedThroughTheEngine()
{
    // One game: what is thrown, typed, and the figures and winner worked out by hand from those
    // throws.
    struct PlayedGame {
        const char* what;
        engine::GameKind kind;
        engine::OutRule out;
        engine::Integer legs, sets;
        QStringList names;
        QStringList throws;  // typed, each turn ending by itself after its third dart
        int winner;          // 0: not over
        QList<record::TeamFigures> figures;
    };
    using F = record::TeamFigures;
    // Each leg of 301 is checked by hand: for example, in leg 1, 121 left after the 180 minus T20,
    // T11 and S14 (107) leaves 14, and D7 takes it out.
    const QStringList x01Match = {
        // Leg 1, team 1 first: 180, 107 that leaves 14 after a dart at D14, and D7 out; team 2 81 and 3.
        "T20", "T20", "T20", "T20", "S20", "S1", "T20", "T11", "S14", "S1", "S1", "S1", "D7",
        // Leg 2, team 2 first: 3, 3, 180 and 115 out on D20 against three turns of 15.
        "S1", "S1", "S1", "S5", "S5", "S5", "S1", "S1", "S1", "S5", "S5", "S5", "T20", "T20", "T20", "S5", "S5", "S5",
        "T20", "S15", "D20",
        // Leg 3, team 1 first: 140, then 161 out on the bull; team 2 3.
        "T20", "T20", "S20", "S1", "S1", "S1", "T20", "T17", "DB"};
    // Team 2's figures in the match: 7 turns (2 + 4 + 1), 21 darts, 84 + 301 + 3 = 388 points, and
    // first-nine points 84 + 186 + 3 = 273 from 18 darts.
    const QList<PlayedGame> games = {
        {"301, double out, first to 2 legs", engine::GameKind::Game301, engine::OutRule::Double, 2, 0, {"Xena", "Yuri"},
         x01Match, 1,
         {F{.team = 1, .won = true, .turns = 8, .darts = 22, .points = 647, .best = 180, .t100 = 1, .t140 = 2,
            .t180 = 1, .highestFinish = 161, .legs = 2, .atDouble = 3, .finishes = 2, .first9Points = 647,
            .first9Darts = 22},
          F{.team = 2, .turns = 7, .darts = 21, .points = 388, .best = 180, .t100 = 1, .t180 = 1,
            .highestFinish = 115, .legs = 1, .atDouble = 1, .finishes = 1, .first9Points = 273, .first9Darts = 18}}},
        // Team 2 closes 20, 19 (57 points on it), 18, 17, 16, 15 and the bull; team 1 only 20.
        {"Cricket won by team 2", engine::GameKind::Cricket, engine::OutRule::Straight, 1, 0, {"Zeno", "Wanda"},
         {"S1", "S2", "S3", "T20", "T19", "T18", "T20", "S1", "S1", "T19", "T17", "T16", "S1", "S1", "S1", "T15",
          "DB", "SB"},
         2,
         {F{.team = 1, .turns = 3, .darts = 9, .best = 3, .marks = 3},
          F{.team = 2, .won = true, .turns = 3, .darts = 9, .points = 57, .best = 9, .marks = 24, .legs = 1}}},
        // 180, then 121 out on a single: the leg, and with it the only set.
        {"301, first to 1 set", engine::GameKind::Game301, engine::OutRule::Straight, 1, 1, {"Tom", "Sue"},
         {"T20", "T20", "T20", "S1", "S1", "S1", "T20", "T20", "S1"}, 1,
         {F{.team = 1, .won = true, .turns = 2, .darts = 6, .points = 301, .best = 180, .t100 = 1, .t180 = 1,
            .highestFinish = 121, .legs = 1, .sets = 1, .atDouble = 1, .finishes = 1, .first9Points = 301,
            .first9Darts = 6},
          F{.team = 2, .turns = 1, .darts = 3, .points = 3, .best = 3, .first9Points = 3, .first9Darts = 3}}},
        {"501 under way", engine::GameKind::Game501, engine::OutRule::Double, 1, 0, {"Vera", "Ugo"},
         {"T20", "T20", "T20", "S1"}, 0,
         {F{.team = 1, .turns = 1, .darts = 3, .points = 180, .best = 180, .t180 = 1, .first9Points = 180,
            .first9Darts = 3},
          F{.team = 2}}},
    };

    // Every two columns differ in some team's figures.
    const QStringList columns = record::FigureColumns().names;
    // For each pair of figure columns, some team in some game must have different values in them,
    // so figures put into each other's columns would be seen.
    for (int a = 0; a < columns.size(); ++a) {
        for (int b = a + 1; b < columns.size(); ++b) {
            bool toldApart = false;
            for (const PlayedGame& game : games) {
                for (const record::TeamFigures& team : game.figures) {
                    const QVariantList values = record::FigureValues(team);
                    toldApart = toldApart || values[a].toInt() != values[b].toInt();
                }
            }
            QVERIFY2(toldApart, qPrintable(QStringLiteral("no game tells %1 from %2").arg(columns[a], columns[b])));
        }
    }

    const QString location = place_.NewLocation();
    record::Writer writer;
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));
    // The log gets the engine's steps and writes them through the writer.
    record::GameLog log(writer);
    RecordingWindows windows;
    // A caller that says nothing, so the games play without speech.
    struct Silent : engine::Caller {
        void Say(const std::string&) override {}
    } caller;
    // A fixed seed keeps the engine's draws the same on each run.
    engine::FixedSeedRandom random(1);
    engine::Game played(windows, random, caller);
    played.LogStepsTo(&log);
    for (const PlayedGame& game : games) {
        engine::GameOptions options;
        options.out = game.out;
        options.legs = game.legs;
        options.sets = game.sets;
        for (int t = 0; t < game.names.size(); ++t)
            options.names[static_cast<std::size_t>(t)] = game.names[t].toStdString();
        // Each new game of two teams replaces the one before, which the log then records as it
        // stands.
        played.continue_Click(2, game.kind, options);
        for (const QString& thrown : game.throws)
            played.ThrowAt(*engine::AreaFromCode(thrown.toStdString()));
        // Only the 501 is still going; its team 2 has thrown one dart of an unfinished turn, and
        // that team's expected figures stay empty.
        QCOMPARE(played.State().GameOver, game.winner != 0);
        QCOMPARE(record::WinnerOf(played.State()), game.winner);
        const QList<record::TeamFigures> figures = record::FiguresOf(played.State());
        for (int t = 0; t < game.figures.size(); ++t)
            QVERIFY2(figures[t] == game.figures[t], qPrintable(QStringLiteral("%1, team %2").arg(game.what).arg(t + 1)));
    }
    // Closes the log on the last game's state, so the 501 under way is recorded as the program
    // leaves it.
    log.Close(played.State());
    QVERIFY(writer.WaitWritten(10s));

    // As the record keeps them: the games over with their last step, the one under way as the
    // program left it.
    record::Archive archive;
    QVERIFY2(archive.Open(location, &error), qPrintable(error));
    for (const PlayedGame& game : games) {
        for (int t = 0; t < game.names.size(); ++t) {
            const QList<record::NameGame> kept = archive.Games(game.names[t]);
            QCOMPARE(kept.size(), 1);
            QVERIFY2(kept[0].figures && *kept[0].figures == game.figures[t],
                     qPrintable(QStringLiteral("%1, %2").arg(game.what, game.names[t])));
            // The game still playing reads "playing" for both of its teams.
            const QString result = game.winner == 0          ? QStringLiteral("playing")
                                   : game.winner == t + 1 ? QStringLiteral("won")
                                                          : QStringLiteral("lost");
            QCOMPARE(kept[0].result, result);

            // Each figure in the column of its name, as another program reads the table.
            const record::TeamFigures& f = game.figures[t];
            const QList<std::pair<const char*, int>> named = {
                {"team", f.team}, {"won", f.won}, {"turns", f.turns}, {"darts", f.darts}, {"points", f.points},
                {"best", f.best}, {"marks", f.marks}, {"squares", f.squares}, {"t100", f.t100}, {"t140", f.t140},
                {"t180", f.t180}, {"highest_finish", f.highestFinish}, {"legs", f.legs}, {"sets", f.sets},
                {"at_double", f.atDouble}, {"finishes", f.finishes}, {"first9_points", f.first9Points},
                {"first9_darts", f.first9Darts}};
            // Reads each figure from its named column through the team's name, as another program
            // reading the table would find it, rather than through the program's own reader.
            Direct direct(location);
            for (const auto& [column, value] : named) {
                const QVariant stored = direct.Value(
                    QStringLiteral("SELECT f.%1 FROM figures f JOIN game_teams t ON t.game_id = f.game_id"
                                   " AND t.team = f.team JOIN names n ON n.id = t.name_id WHERE n.name = ?")
                        .arg(QLatin1String(column)),
                    {game.names[t]});
                QVERIFY2(stored.toInt() == value,
                         qPrintable(QStringLiteral("%1, %2: %3 is %4, not %5")
                                        .arg(game.what, game.names[t], QLatin1String(column), stored.toString())
                                        .arg(value)));
            }
        }
    }
}

// The boards' folder may hold other files under a board's name, the record itself among them
// (recorded at DATA/board-1): the program never opens the record beside SQLite, never writes
// into a file that is not a board's, and takes the next name free.
void RecordBehaviourTest::aBoardNeverTakesAnotherFile()
{
    // PostgreSQL keeps the record on a server, so there is no file beside the boards to test.
    if (!Sqlite())
        QSKIP("a record on a server is no file beside the boards");
    QTemporaryDir data;
    const QString location = data.filePath(QStringLiteral("board-1"));
    // The record itself is at board-1 and a notes file at board-2, both under board names.
    QFile::copy(MadeRecord(), location);
    QFile notes(data.filePath(QStringLiteral("board-2")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("the scorer's own notes\n");
    notes.close();

    record::Writer writer;
    QSignalSpy answered(&writer, &record::Writer::OpenAnswered);
    // Opening is asked for and answered by the OpenAnswered signal, whose first argument is the
    // error; empty means the record opened.
    writer.StartOpening(location, data.path());
    QVERIFY(answered.wait(20000));
    QCOMPARE(answered.first().first().toString(), QString());
    QVERIFY(notes.open(QIODevice::ReadOnly));
    // The notes must be read back unchanged.
    QCOMPARE(notes.readAll(), QByteArray("the scorer's own notes\n"));
    QFile board(data.filePath(QStringLiteral("board-3")));
    QVERIFY(board.open(QIODevice::ReadOnly));
    // The board-3 file, the next name free, holds the writer's board id as text.
    QCOMPARE(QString::fromLatin1(board.readAll()).trimmed(), writer.Board());
    writer.StartGame(Start(QStringLiteral("501"), {QStringLiteral("Ann")}, 1));
    QCOMPARE(writer.Finish(10s), 0);

    record::Archive archive;
    QString error;
    QVERIFY2(archive.Open(location, &error), qPrintable(error));
    // The record at board-1 still opens and holds the one game.
    QCOMPARE(archive.GameIds().size(), 1);
}

// Two programs on one computer, each its own board: the boards are ids kept in the data folder,
// not the computer's name, and each program goes on with its own game; the next program to
// start takes the first board no running program holds.
void RecordBehaviourTest::eachProgramResumesOnItsOwnBoard()
{
    QTemporaryDir data;
    const QString location = MadeRecord();
    // Opens the writer with the data folder for its boards and waits up to twenty seconds for an
    // empty error.
    const auto opened = [&](record::Writer& writer) {
        QSignalSpy answered(&writer, &record::Writer::OpenAnswered);
        writer.StartOpening(location, data.path());
        return answered.wait(20000) && answered.first().first().toString().isEmpty();
    };
    QString boards[2];
    {
        record::Writer writers[2];
        for (int w = 0; w < 2; ++w) {
            QVERIFY(opened(writers[w]));
            boards[w] = writers[w].Board();
            // Each board is a UUID, not the computer's name.
            QVERIFY2(!QUuid::fromString(boards[w]).isNull(), qPrintable(boards[w]));
            const record::Writer::Handle game =
                writers[w].StartGame(Start(QStringLiteral("501"), {w == 0 ? QStringLiteral("Ann") : QStringLiteral("Bob")}, w));
            writers[w].AddStep(game, Click(w, 0, QStringLiteral("S1"), 1, 1, 1));
        }
        QVERIFY(boards[0] != boards[1]);
        for (record::Writer& writer : writers)
            QCOMPARE(writer.Finish(10s), 0);  // both end mid-game
    }
    record::Archive archive;
    QString error;
    QVERIFY2(archive.Open(location, &error), qPrintable(error));
    QCOMPARE(archive.LastPlaying(boards[0])->start.names, QStringList({"Ann"}));
    QCOMPARE(archive.LastPlaying(boards[1])->start.names, QStringList({"Bob"}));
    // One board file for each of the two programs.
    QCOMPARE(QDir(data.path()).entryList(QDir::Files), QStringList({"board-1", "board-2"}));

    record::Writer next;
    QVERIFY(opened(next));
    // With both programs gone, the next one takes the first board, and with it the game left
    // there.
    QCOMPARE(next.Board(), boards[0]);
    QCOMPARE(next.Finish(10s), 0);
}

// A write tried again after a commit it did not see answered (a connection lost) finds the row
// it may have written: it is taken as written only when it is the same, value for value; a
// step another program wrote in its place is never taken for it, nor overwritten.
void RecordBehaviourTest::aStepFoundAgainCountsOnlyWhenItIsTheSame()
{
    const QString location = place_.NewLocation();
    record::Writer writer;
    QSignalSpy failed(&writer, &record::Writer::Failed);
    QSignalSpy recovered(&writer, &record::Writer::Recovered);
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));
    const record::Writer::Handle game = writer.StartGame(Start(QStringLiteral("501"), {"Ann"}, 0));
    writer.AddStep(game, Click(1, 1, QStringLiteral("S1"), 1, 1, 1));
    QVERIFY(writer.WaitWritten(10s));

    // A second connection plays the other program, writing rows straight into steps.
    Direct other(location);
    const qint64 gameId = other.Value(QStringLiteral("SELECT id FROM games")).toLongLong();
    // Writes a step row with the given sequence number and the step's values, with empty numbers.
    const auto insert = [&](int seq, const record::Step& step) {
        return other.Exec(QStringLiteral("INSERT INTO steps (game_id, seq, input, x, y, area, placed, team, round, dart, leg,"
                                         " step, numbers) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
                          {gameId, seq, step.input, step.x, step.y, step.area, step.placed, step.team, step.round,
                           step.dart, step.leg, step.step});
    };
    // Step 2 in the record already, as a commit the writer never saw answered leaves it.
    const record::Step second = Click(2.5, 2, QStringLiteral("T20"), 1, 1, 2);
    QVERIFY(insert(2, second));
    // Step 2 is already there with the same values, so the writer counts it as written and reports
    // recovery once.
    QCOMPARE(writer.AddStep(game, second), 2);
    QTRY_COMPARE_WITH_TIMEOUT(recovered.count(), 1, 20000);
    QCOMPARE(writer.Unwritten(), 0);

    // Step 3 written by another program, otherwise.
    QVERIFY(insert(3, Click(999, 3, QStringLiteral("D1"), 1, 1, 3)));
    // Step 3 holds x = 999 where the writer has 3, so the row is not taken as the writer's step
    // and is not overwritten.
    QCOMPARE(writer.AddStep(game, Click(3, 3, QStringLiteral("S3"), 1, 1, 3)), 3);
    // Each attempt fails; after two failures the test waits a second while the writer keeps
    // trying.
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 2, 20000);
    QTest::qWait(1000);  // tried again meanwhile
    QCOMPARE(writer.Unwritten(), 1);
    QString lost;
    // The one step left unwritten is reported as lost, with the reason.
    QCOMPARE(writer.Finish(1s, &lost), 1);
    QVERIFY2(lost.contains(QStringLiteral("another program has written a different step 3 into this game")),
             qPrintable(lost));

    record::Archive archive;
    QVERIFY2(archive.Open(location, &error), qPrintable(error));
    const std::optional<record::StoredGame> stored = archive.Load(gameId);
    QVERIFY(stored);
    QCOMPARE(stored->steps.size(), 3);
    QVERIFY(stored->steps[1] == second);
    // The other program's step 3 is still in the record.
    QCOMPARE(stored->steps[2].x, 999.0);
}

void RecordBehaviourTest::leavesGamesOfANewerTarvikAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("teams");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("why");

    // Each row has something this program does not know: a game, an out rule, a number of teams,
    // an input or an area, with the reason it must give.
    QTest::newRow("a game") << "darts golf" << "straight" << 2 << "throw" << "S1"
                            << "its game “darts golf” is not one this Tarvik knows";
    QTest::newRow("a rule") << "501" << "bull" << 2 << "throw" << "S1"
                            << "its rule “bull out” is not one this Tarvik knows";
    QTest::newRow("more teams") << "cricket" << "straight" << 6 << "throw" << "S1" << "it is a game of 6 teams";
    QTest::newRow("an input") << "cricket" << "straight" << 2 << "bounce" << "" 
                              << "an input “bounce” is not one this Tarvik knows";
    QTest::newRow("an area") << "301" << "straight" << 2 << "throw" << "Q20"
                             << "an area “Q20” is not one this Tarvik knows";
}

// A game that a newer Tarvik recorded, of a kind, a rule or an input this one does not know, is
// not rebuilt as something else: it is left out of the exports, saying so, and left as it is.
void RecordBehaviourTest::leavesGamesOfANewerTarvikAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, out);
    QFETCH(int, teams);
    QFETCH(QString, input);
    QFETCH(QString, area);
    QFETCH(QString, why);

    const QString location = place_.NewLocation();
    record::Writer writer;
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));
    const record::Writer::Handle known = writer.StartGame(Start(QStringLiteral("501"), {"Ann", "Bob"}, 0));
    // A known game with one throw, as a reference the export must keep.
    record::Step thrown = Click(216, 127, QStringLiteral("T20"), 1, 1, 1);
    thrown.step = true;
    writer.AddStep(known, thrown);
    record::GameStart newer = Start(kind, {"Cy", "Dee"}, 5);
    newer.teams = teams;
    newer.outRule = out;
    const record::Writer::Handle unknown = writer.StartGame(newer);
    record::Step step = Click(2, 2, area, 1, 1, 1);
    step.input = input;
    step.step = true;
    writer.AddStep(unknown, step);
    QVERIFY(writer.WaitWritten(10s));
    QCOMPARE(writer.Finish(5s), 0);

    record::Archive archive;
    QVERIFY2(archive.Open(location, &error), qPrintable(error));
    const QList<qint64> ids = archive.GameIds();
    QCOMPARE(ids.size(), 2);
    const std::optional<record::StoredGame> stored = archive.Load(ids[1]);
    QVERIFY(stored);
    QString refusal;
    // The unknown game is not turned into a game of this program; RecordedOf refuses it with the
    // row's reason, while the known game is accepted.
    QVERIFY(!record::RecordedOf(*stored, &refusal));
    QCOMPARE(refusal, why);
    QVERIFY(record::RecordedOf(*archive.Load(ids[0]), &refusal));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("throws.csv"));
    QString leftOut;
    // The export succeeds, leaves the unknown game out and names its id and reason in leftOut.
    QVERIFY2(record::ExportThrows(archive, path, &error, &leftOut), qPrintable(error));
    QCOMPARE(leftOut, QStringLiteral("Left out of the export, as recorded by a newer Tarvik: game %1 (%2).").arg(ids[1]).arg(why));
    const QList<QByteArray> lines = recordtest::FileBytes(path).split('\n');
    // Only Ann's throw is exported; the unknown game's step is not.
    QCOMPARE(lines.size(), 3);  // the header, Ann's throw, and the end of the last line
    QVERIFY(lines[1].contains(",Ann,"));
    // The unknown game is left as it was, still playing.
    QCOMPARE(archive.Load(ids[1])->status, QStringLiteral("playing"));
}

// Names that a spreadsheet would take for formulas are exported as text, in both tables; the
// numbers, times and codes beside them are written as they are.
void RecordBehaviourTest::exportsNamesAsTextAndNumbersAsTheyAre()
{
    // Each name begins with a character that a spreadsheet reads as the start of a formula.
    const QStringList names = {"=SUM(A1:A9)", "-Bob", "@Cy", "+Dee"};
    const QString location = place_.NewLocation();
    record::Writer writer;
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));
    const record::Writer::Handle game = writer.StartGame(Start(QStringLiteral("501"), names, 0));
    // Each team throws one T20 and then changes; only the throws appear in the throws table.
    for (int team = 1; team <= 4; ++team) {
        record::Step thrown = Click(216, 127, QStringLiteral("T20"), team, 1, 1);
        thrown.step = true;
        writer.AddStep(game, thrown);
        record::Step change;
        change.input = QStringLiteral("change");
        change.team = team;
        change.round = 1;
        change.step = true;
        writer.AddStep(game, change);
    }
    QVERIFY(writer.WaitWritten(10s));
    QCOMPARE(writer.Finish(5s), 0);

    record::Archive archive;
    QVERIFY2(archive.Open(location, &error), qPrintable(error));
    const QString id = QString::number(archive.GameIds().value(0));
    QTemporaryDir folder;
    const QString throws = folder.filePath(QStringLiteral("throws.csv"));
    QVERIFY2(record::ExportThrows(archive, throws, &error, nullptr), qPrintable(error));
    QByteArray expected = "game,started,kind,team,name,round,dart,area\r\n";
    // An apostrophe in front makes each name text.
    const QStringList asText = {"'=SUM(A1:A9)", "'-Bob", "'@Cy", "'+Dee"};
    for (int team = 1; team <= 4; ++team)
        expected += QStringLiteral("%1,2026-12-14T03:22:05Z,501,%2,%3,1,1,T20\r\n").arg(id).arg(team).arg(asText[team - 1]).toUtf8();
    QCOMPARE(recordtest::FileBytes(throws), expected);

    const QString games = folder.filePath(QStringLiteral("games.csv"));
    QVERIFY2(record::ExportGames(archive, games, &error, nullptr), qPrintable(error));
    const QList<QByteArray> lines = recordtest::FileBytes(games).split('\n');
    QCOMPARE(lines.size(), 3);  // the header, the game, and the end of the last line
    const QList<QByteArray> header = lines[0].trimmed().split(',');
    const QList<QByteArray> row = lines[1].trimmed().split(',');
    QCOMPARE(row.size(), header.size());
    for (qsizetype c = 0; c < header.size(); ++c) {
        const QByteArray& column = header[c];
        // A column such as team3_name gives "3" from mid(4, 1), so its cell must be asText[2],
        // "'@Cy"; every other cell, numbers and codes included, must not start with an apostrophe.
        const bool name = column.startsWith("team") && column.endsWith("_name");
        const QByteArray cell = row[c];
        if (name)
            QCOMPARE(cell, asText[column.mid(4, 1).toInt() - 1].toUtf8());
        else
            QVERIFY2(!cell.startsWith('\''), qPrintable(QStringLiteral("%1 is %2").arg(column, cell)));
    }
    // Each team's one T20 is written as a plain number.
    QCOMPARE(row[header.indexOf("team2_points")], QByteArray("60"));
    QCOMPARE(row[header.indexOf("team4_average")], QByteArray("60.00"));
}

// Two programs (two boards of a club, or two windows) record games at once into one record:
// each game gets its own steps, all of them, in order, and the names they share are one.
void RecordBehaviourTest::twoWritersAtOnceLoseAndMixNothing()
{
    const QString location = place_.NewLocation();
    record::Writer writers[2];
    QString errors[2];
    // Both make the new record at once.
    auto secondOpened = std::async(std::launch::async, [&] { return writers[1].Open(location, &errors[1]); });
    QVERIFY2(writers[0].Open(location, &errors[0]), qPrintable(errors[0]));
    QVERIFY2(secondOpened.get(), qPrintable(errors[1]));

    constexpr int Games = 4;
    constexpr int Steps = 40;
    // Each game's steps take turns between the two writers; AddStep must still number each game's
    // steps 1 to 40.
    for (int game = 0; game < Games; ++game) {
        // The same names, in the other order: two starts never wait for each other in a circle.
        const record::Writer::Handle handles[2] = {
            writers[0].StartGame(Start(QStringLiteral("501"), {"Ann", "Bob", "Cy"}, game)),
            writers[1].StartGame(Start(QStringLiteral("cricket"), {"Cy", "Bob", "Ann"}, game))};
        // A step's x tells its writer, game and number: writer 1, game 2, step 5 gives 2205.
        for (int seq = 1; seq <= Steps; ++seq) {
            for (int writer = 0; writer < 2; ++writer)
                QCOMPARE(writers[writer].AddStep(handles[writer], Click(1000 * (writer + 1) + 100 * game + seq, seq,
                                                                        QStringLiteral("S1"), 1, 1, 1)),
                         seq);
        }
    }
    for (record::Writer& writer : writers) {
        QVERIFY(writer.WaitWritten(60s));
        QCOMPARE(writer.Finish(1s), 0);
    }

    record::Archive reader;
    QString error;
    QVERIFY2(reader.Open(location, &error), qPrintable(error));
    const QList<qint64> ids = reader.GameIds();
    QCOMPARE(ids.size(), 2 * Games);
    int seen[2] = {0, 0};
    for (qint64 id : ids) {
        const std::optional<record::StoredGame> game = reader.Load(id);
        QVERIFY(game);
        const int writer = game->start.kind == u"501" ? 0 : 1;
        QCOMPARE(game->steps.size(), Steps);
        // The first step gives the base: in the example, 2201 - 1 = 2200, and 2200 / 1000 = 2 is
        // writer 1 plus one.
        const int base = int(game->steps[0].x) - 1;
        QCOMPARE(base / 1000, writer + 1);
        // Each step is in its place, with no step of the other writer's game among them.
        for (int seq = 1; seq <= Steps; ++seq)
            QCOMPARE(game->steps[seq - 1].x, double(base + seq));
        ++seen[writer];
    }
    QCOMPARE(seen[0], Games);
    QCOMPARE(seen[1], Games);
    Direct direct(location);
    // Both writers used the same three names, and only three name rows exist.
    QCOMPARE(direct.Value(QStringLiteral("SELECT count(*) FROM names")).toInt(), 3);
    // Bob is in all eight games, and his one name's counts must cover them.
    QCOMPARE(reader.Summary(QStringLiteral("Bob"))->unfinished + reader.Games(QStringLiteral("Bob")).size(), 2 * Games);
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments();
    // The backend argument is taken out, so that the rest goes to Qt Test as its own options;
    // without a known backend the program exits with 2.
    const QString backend = arguments.size() > 1 ? arguments.takeAt(1) : QString();
    if (backend != u"sqlite" && backend != u"postgres") {
        qCritical("usage: RecordBehaviourTest sqlite|postgres [Qt Test options]");
        return 2;
    }
    RecordBehaviourTest test(backend == u"sqlite" ? Backend::Sqlite : Backend::Postgres);
    return QTest::qExec(&test, arguments);
}

#include "RecordBehaviourTest.moc"
