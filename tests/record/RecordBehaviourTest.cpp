// The record on either database, the same tests for both: its schema and its versions, the
// steps of a game kept in order, resuming, names, the history's figures, and two programs
// recording into one record at once.
// Run as: RecordBehaviourTest sqlite | postgres (under tests/support/pg_server.sh run).

#include "TestPlace.h"

#include "record/Reader.h"
#include "record/Schema.h"
#include "record/Writer.h"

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
    figures.legs = won ? 1 : 0;
    figures.atDouble = atDouble;
    figures.finishes = finishes;
    figures.first9Points = first9Points;
    figures.first9Darts = first9Darts;
    return figures;
}

// A game recorded whole: its start, a step, its end and figures.
qint64 Played(record::Writer& writer, record::Reader& reader, const record::GameStart& start, const QString& status,
              int winner, const QList<record::TeamFigures>& figures)
{
    const record::Writer::Handle game = writer.StartGame(start);
    writer.AddStep(game, Click(100, 100, QStringLiteral("S20"), 1, 1, 1));
    if (status != u"playing") {
        writer.EndGame(game, {start.started.addSecs(600), status, winner});
        writer.SetFigures(game, figures);
    }
    if (!writer.WaitWritten(10s))
        return 0;
    const QList<qint64> ids = reader.GameIds();
    return ids.isEmpty() ? 0 : ids.last();
}

}  // namespace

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
    void twoWritersAtOnceLoseAndMixNothing();

private:
    bool Sqlite() const { return place_.GetBackend() == Backend::Sqlite; }
    // A new record, made by a writer that is done with it.
    QString MadeRecord();

    recordtest::TestPlace place_;
};

void RecordBehaviourTest::initTestCase()
{
    QString why;
    QVERIFY2(place_.Ready(&why), qPrintable(why));
}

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
    for (int opening = 1; opening <= 2; ++opening) {
        record::Writer writer;
        QString error;
        QVERIFY2(writer.Open(location, &error), qPrintable(error));
        QVERIFY(writer.Recording());
        QCOMPARE(writer.Finish(5s), 0);

        Direct direct(location);
        QCOMPARE(direct.Value(QStringLiteral("SELECT count(*) FROM schema_version")).toInt(), 1);
        QCOMPARE(direct.Value(QStringLiteral("SELECT version FROM schema_version")).toInt(), record::SchemaVersion);
        QCOMPARE(direct.Value(QStringLiteral("SELECT min_compatible FROM schema_version")).toInt(), 1);
        for (const char* table : {"names", "games", "game_teams", "steps", "figures"})
            QCOMPARE(direct.Value(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt(), 0);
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

    const QString location = MadeRecord();
    {
        Direct direct(location);
        QVERIFY(direct.Exec(QStringLiteral("UPDATE schema_version SET version = ?, min_compatible = ?"),
                            {version, minCompatible}));
        if (Sqlite())
            QVERIFY(direct.Exec(QStringLiteral("PRAGMA user_version = %1").arg(version)));
    }
    const QByteArray before = Sqlite() ? recordtest::FileBytes(location) : QByteArray();

    record::Writer writer;
    QString error;
    QCOMPARE(writer.Open(location, &error), opens);
    const record::Writer::Handle game = writer.StartGame(Start(QStringLiteral("501"), {"Ann"}, 0));
    writer.AddStep(game, Click(1, 2, QStringLiteral("T20"), 1, 1, 1));
    QCOMPARE(writer.WaitWritten(10s), opens);
    QString lost;
    QCOMPARE(writer.Finish(2s, &lost), opens ? 0 : 2);

    record::Reader reader;
    QString readError;
    QCOMPARE(reader.Open(location, &readError), opens);
    if (opens) {
        QCOMPARE(reader.GameIds().size(), 1);
    } else {
        const QString refusal = QStringLiteral("was written by a newer Tarvik (schema %1); this one reads up to %2")
                                    .arg(version)
                                    .arg(record::SchemaVersion);
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QVERIFY2(readError.contains(refusal), qPrintable(readError));
        QVERIFY2(lost.startsWith(QStringLiteral("2 changes")) && lost.contains(refusal), qPrintable(lost));
    }

    Direct direct(location);
    QCOMPARE(direct.Value(QStringLiteral("SELECT version FROM schema_version")).toInt(), version);
    QCOMPARE(direct.Value(QStringLiteral("SELECT min_compatible FROM schema_version")).toInt(), minCompatible);
    QCOMPARE(direct.Value(QStringLiteral("SELECT count(*) FROM steps")).toInt(), opens ? 1 : 0);
    if (Sqlite() && !opens)
        QVERIFY(recordtest::FileBytes(location) == before);
}

// A record of version 1, with a game in it, is brought to this version when opened: its teams
// are people's, and the games written from then on keep their computers.
void RecordBehaviourTest::migratesARecordOfTheFirstVersion()
{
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
        QVERIFY(direct.Exec(QStringLiteral("ALTER TABLE game_teams DROP COLUMN computer")));
        QVERIFY(direct.Exec(QStringLiteral("UPDATE schema_version SET version = 1, min_compatible = 1")));
        if (Sqlite())
            QVERIFY(direct.Exec(QStringLiteral("PRAGMA user_version = 1")));
    }

    record::Writer writer;
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));
    record::GameStart against = Start(QStringLiteral("cricket"), {"Ann", ""}, 2);
    against.computers = {0, 85};
    writer.StartGame(against);
    QCOMPARE(writer.Finish(10s), 0);

    Direct direct(location);
    QCOMPARE(direct.Value(QStringLiteral("SELECT version FROM schema_version")).toInt(), record::SchemaVersion);
    QCOMPARE(direct.Value(QStringLiteral("SELECT min_compatible FROM schema_version")).toInt(), 1);
    record::Reader reader;
    QVERIFY2(reader.Open(location, &error), qPrintable(error));
    const QList<qint64> ids = reader.GameIds();
    QCOMPARE(ids.size(), 2);
    QCOMPARE(reader.Load(ids[0])->start.computers, (QList<int>{0, 0}));
    QCOMPARE(reader.Load(ids[1])->start.computers, (QList<int>{0, 85}));
    const QList<record::NameGame> annsGames = reader.Games(QStringLiteral("Ann"));
    QCOMPARE(annsGames.size(), 2);
    QCOMPARE(annsGames[0].computers, (QList<int>{0, 85}));
    QCOMPARE(annsGames[1].computers, (QList<int>{0, 0}));

    // A program of version 1 still writes its teams into the migrated record as it always did,
    // without the column: they are people's.
    QVERIFY(direct.Exec(QStringLiteral("DELETE FROM game_teams WHERE game_id = ? AND team = 2"), {ids[1]}));
    QVERIFY(direct.Exec(QStringLiteral("INSERT INTO game_teams (game_id, team, name) VALUES (?, 2, 'Cy')"), {ids[1]}));
    QCOMPARE(reader.Load(ids[1])->start.computers, (QList<int>{0, 0}));
}

void RecordBehaviourTest::keepsEveryStepInOrder()
{
    const QString location = place_.NewLocation();
    record::Writer writer;
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));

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
    steps.append(Click(double(0.1f), double(211.7f), QStringLiteral("T20"), 1, 1, 1));
    steps.append(Click(-0.0, 1e-7, QString(), 1, 1, 2));
    record::Step typed;
    typed.input = QStringLiteral("throw");
    typed.area = QStringLiteral("DB");
    typed.placed = 20;
    typed.team = 1;
    typed.round = 1;
    typed.dart = 3;
    steps.append(typed);
    record::Step change;
    change.input = QStringLiteral("change");
    change.placed = 5;
    change.numbers = {15, 16, 17};
    steps.append(change);
    for (const char* input : {"turnback", "undo", "redo"}) {
        record::Step step;
        step.input = QLatin1String(input);
        steps.append(step);
    }
    for (int i = 0; i < 40; ++i)
        steps.append(Click(i * 3.25, 400 - i, QStringLiteral("S%1").arg(i % 20 + 1), 2 + i % 2, 2 + i / 6, 1 + i % 3));
    for (int i = 0; i < steps.size(); ++i)
        QCOMPARE(writer.AddStep(game, steps[i]), i + 1);
    QVERIFY(writer.WaitWritten(10s));

    const QList<record::TeamFigures> first = {Figures(1, false, 3, 9, 0, 4, 9, 1, 0, 0, 0, 0, 0, 0, 0, 0)};
    const QList<record::TeamFigures> last = {Figures(1, true, 5, 15, 0, 6, 14, 3, 0, 0, 0, 0, 0, 0, 0, 0),
                                             Figures(3, false, 5, 14, 0, 3, 8, 2, 0, 0, 0, 0, 0, 0, 0, 0)};
    writer.SetFigures(game, first);
    writer.EndGame(game, {At(25), QStringLiteral("finished"), 1});
    writer.SetFigures(game, last);
    QVERIFY(writer.WaitWritten(10s));
    QCOMPARE(writer.Unwritten(), 0);

    record::Reader reader;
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
    QCOMPARE(stored->start.computers, (QList<int>{0, 120, 0}));
    QCOMPARE(stored->start.started, start.started);
    QCOMPARE(stored->start.numbers, start.numbers);
    QCOMPARE(stored->status, QStringLiteral("finished"));
    QCOMPARE(stored->ended, std::optional<QDateTime>(At(25)));
    QCOMPARE(stored->winner, 1);
    QCOMPARE(stored->steps.size(), steps.size());
    for (int i = 0; i < steps.size(); ++i)
        QVERIFY2(stored->steps[i] == steps[i], qPrintable(QStringLiteral("step %1").arg(i + 1)));
    QVERIFY(!reader.Load(ids[0] + 1));

    Direct direct(location);
    QCOMPARE(direct.Value(QStringLiteral("SELECT started FROM games")).toString(), QStringLiteral("2026-12-14T03:27:05Z"));
    QCOMPARE(direct.Value(QStringLiteral("SELECT count(*) FROM figures")).toInt(), 2);  // replaced as a whole
    const QList<record::NameGame> games = reader.Games(QStringLiteral("Bøb ✓ 😀"));
    QCOMPARE(games.size(), 1);
    QVERIFY(games[0].figures == last[1]);
    QCOMPARE(games[0].result, QStringLiteral("lost"));
}

void RecordBehaviourTest::resumesTheLastGamePlayed()
{
    const QString location = place_.NewLocation();
    std::optional<record::StoredGame> playing;
    {
        record::Writer writer;
        QString error;
        QVERIFY2(writer.Open(location, &error), qPrintable(error));
        const record::Writer::Handle replaced = writer.StartGame(Start(QStringLiteral("cricket"), {"Ann", "Bob"}, 0));
        writer.AddStep(replaced, Click(1, 1, QStringLiteral("T20"), 1, 1, 1));
        writer.EndGame(replaced, {At(3), QStringLiteral("unfinished"), 0});
        const record::Writer::Handle current = writer.StartGame(Start(QStringLiteral("301"), {"Ann", "Cy"}, 4));
        for (int dart = 1; dart <= 3; ++dart)
            writer.AddStep(current, Click(dart, dart, QStringLiteral("S1"), 1, 1, dart));
        // Another board on the same record, its game started later, is its own to resume.
        record::GameStart elsewhere = Start(QStringLiteral("501"), {"Dee", "Eve"}, 6);
        elsewhere.board = QStringLiteral("the other board");
        writer.StartGame(elsewhere);
        QCOMPARE(writer.Finish(10s), 0);  // the program ends mid-game

        record::Reader reader;
        QVERIFY2(reader.Open(location, &error), qPrintable(error));
        playing = reader.LastPlaying();
        QVERIFY(playing);
        QCOMPARE(playing->start.kind, QStringLiteral("301"));
        QCOMPARE(playing->status, QStringLiteral("playing"));
        QVERIFY(!playing->ended);
        QCOMPARE(playing->steps.size(), 3);
    }

    record::Writer writer;
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));
    record::Reader reader;
    QVERIFY2(reader.Open(location, &error), qPrintable(error));
    const record::Writer::Handle resumed = writer.ContinueGame(*playing);
    QCOMPARE(writer.AddStep(resumed, Click(4, 4, QStringLiteral("S4"), 2, 1, 1)), 4);
    writer.EndGame(resumed, {At(9), QStringLiteral("finished"), 2});
    QVERIFY(writer.WaitWritten(10s));
    std::optional<record::StoredGame> finished = reader.Load(playing->id);
    QVERIFY(finished);
    QCOMPARE(finished->steps.size(), 4);
    QCOMPARE(finished->steps[3].area, QStringLiteral("S4"));
    QCOMPARE(finished->winner, 2);
    QVERIFY(!reader.LastPlaying());

    // Undo Throw takes the win back: the game is played again, without end or winner.
    writer.SetStatus(resumed, QStringLiteral("playing"));
    QVERIFY(writer.WaitWritten(10s));
    const std::optional<record::StoredGame> reopened = reader.LastPlaying();
    QVERIFY(reopened);
    QCOMPARE(reopened->id, playing->id);
    QVERIFY(!reopened->ended);
    QCOMPARE(reopened->winner, 0);

    // Declined at the next start.
    writer.SetStatus(playing->id, QStringLiteral("unfinished"));
    QVERIFY(writer.WaitWritten(10s));
    QVERIFY(!reader.LastPlaying());
    QVERIFY(reader.LastError().isEmpty());
    QCOMPARE(reader.GameIds().size(), 3);
    const std::optional<record::StoredGame> theOthers = reader.LastPlaying(QStringLiteral("the other board"));
    QVERIFY(theOthers);
    QCOMPARE(theOthers->start.kind, QStringLiteral("501"));
}

void RecordBehaviourTest::namesFollowRenameResetAndDelete()
{
    const QString location = place_.NewLocation();
    record::Writer writer;
    record::Reader reader;
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));
    QVERIFY2(reader.Open(location, &error), qPrintable(error));
    const record::TeamFigures some = Figures(1, false, 1, 3, 60, 60, 0, 0, 0, 0, 0, 0, 0, 0, 60, 3);
    const qint64 first = Played(writer, reader, Start(QStringLiteral("501"), {"Ann", "Bob"}, 0),
                                QStringLiteral("finished"), 1, {some});
    Played(writer, reader, Start(QStringLiteral("cricket"), {"Bob", "Cy"}, 10), QStringLiteral("finished"), 2, {});
    Played(writer, reader, Start(QStringLiteral("301"), {"Ann", "Bob"}, 20), QStringLiteral("finished"), 0, {});
    QVERIFY(first != 0);

    QCOMPARE(reader.RecentNames(10), QStringList({"Bob", "Ann", "Cy"}));  // Ann and Bob last at 20: the newer name first
    QCOMPARE(reader.RecentNames(2), QStringList({"Bob", "Ann"}));

    QVERIFY2(reader.Rename(QStringLiteral("Bob"), QStringLiteral("Rob"), &error), qPrintable(error));
    QCOMPARE(reader.Load(first)->start.names, QStringList({"Ann", "Rob"}));
    QCOMPARE(reader.Games(QStringLiteral("Rob")).size(), 3);
    QVERIFY(!reader.Summary(QStringLiteral("Bob")));
    QCOMPARE(reader.RecentNames(10), QStringList({"Rob", "Ann", "Cy"}));

    struct Refused {
        const char* why;
        QString name, newName, message;
    };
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
    QCOMPARE(reader.Load(first)->start.names, QStringList({"Ann", "Rob"}));
    // 24 characters, 48 UTF-16 units.
    const QString faces = QString::fromUcs4(std::u32string(24, U'😀').c_str(), 24);
    QVERIFY2(reader.Rename(QStringLiteral("Cy"), faces, &error), qPrintable(error));
    QVERIFY2(reader.Rename(faces, QStringLiteral("Cy"), &error), qPrintable(error));

    // Only the games started from the reset count; the list keeps them all.
    QVERIFY2(reader.ResetFigures(QStringLiteral("Rob"), At(15), &error), qPrintable(error));
    const std::optional<record::NameSummary> rob = reader.Summary(QStringLiteral("Rob"));
    QVERIFY(rob);
    QCOMPARE(rob->played, 1);
    QCOMPARE(rob->drawn, 1);
    QCOMPARE(rob->figuresFrom, std::optional<QDateTime>(At(15)));
    QCOMPARE(reader.Games(QStringLiteral("Rob")).size(), 3);
    QVERIFY(!reader.ResetFigures(QStringLiteral("Nobody"), At(15), &error));

    // Ann goes; her games stay in Rob's history, her team there without a name.
    QVERIFY2(reader.Delete(QStringLiteral("Ann"), &error), qPrintable(error));
    QVERIFY(!reader.Summary(QStringLiteral("Ann")));
    QVERIFY(!reader.RecentNames(10).contains(QStringLiteral("Ann")));
    QCOMPARE(reader.Load(first)->start.names, QStringList({"", "Rob"}));
    const QList<record::NameGame> robsGames = reader.Games(QStringLiteral("Rob"));
    QCOMPARE(robsGames.size(), 3);
    QCOMPARE(robsGames.last().names, QStringList({"", "Rob"}));
    QCOMPARE(robsGames.last().result, QStringLiteral("lost"));
    QVERIFY(!reader.Delete(QStringLiteral("Ann"), &error));
    Direct direct(location);
    QCOMPARE(direct.Value(QStringLiteral("SELECT count(*) FROM game_teams WHERE name IS NULL AND name_id IS NULL"))
                 .toInt(),
             2);
    QCOMPARE(direct.Value(QStringLiteral("SELECT count(*) FROM game_teams WHERE name = 'Ann'")).toInt(), 0);

    // A new game under a name taken before makes it afresh.
    Played(writer, reader, Start(QStringLiteral("501"), {"Ann", "Rob"}, 30), QStringLiteral("finished"), 1, {});
    QCOMPARE(reader.Summary(QStringLiteral("Ann"))->won, 1);
}

// Ann's and Bob's games, their figures summed and compared with figures worked out by hand.
void RecordBehaviourTest::historyAgreesWithFiguresByHand()
{
    const QString location = place_.NewLocation();
    record::Writer writer;
    record::Reader reader;
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));
    QVERIFY2(reader.Open(location, &error), qPrintable(error));

    //                          team won  turns darts points best marks squares 100 140 180 finish atD fin f9p f9d
    const qint64 g1 = Played(writer, reader, Start(QStringLiteral("501"), {"Ann", "Bob"}, 0),
                             QStringLiteral("finished"), 1,
                             {Figures(1, true, 15, 45, 501, 140, 0, 0, 2, 1, 0, 81, 4, 1, 300, 9),
                              Figures(2, false, 15, 45, 420, 180, 0, 0, 1, 0, 1, 0, 0, 0, 240, 9)});
    const qint64 g2 = Played(writer, reader, Start(QStringLiteral("301"), {"Bob", "Ann"}, 10),
                             QStringLiteral("finished"), 1,
                             {Figures(1, true, 10, 29, 301, 121, 0, 0, 1, 0, 0, 40, 2, 1, 200, 9),
                              Figures(2, false, 10, 30, 250, 100, 0, 0, 1, 0, 0, 0, 3, 0, 180, 9)});
    const qint64 g3 = Played(writer, reader, Start(QStringLiteral("cricket"), {"Ann", "Bob"}, 20),
                             QStringLiteral("finished"), 1,
                             {Figures(1, true, 8, 24, 75, 6, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                              Figures(2, false, 8, 24, 40, 5, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0)});
    const qint64 g4 = Played(writer, reader, Start(QStringLiteral("tictactoe"), {"Ann", "Bob"}, 30),
                             QStringLiteral("unfinished"), 0,
                             {Figures(1, false, 3, 9, 0, 3, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0),
                              Figures(2, false, 3, 9, 0, 2, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0)});
    const qint64 g5 = Played(writer, reader, Start(QStringLiteral("random"), {"Ann", "Cy"}, 40),
                             QStringLiteral("finished"), 0,
                             {Figures(1, false, 10, 30, 50, 4, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0)});
    const qint64 g6 = Played(writer, reader, Start(QStringLiteral("501"), {"Bob", "Ann"}, 50),
                             QStringLiteral("playing"), 0, {});
    QVERIFY(g1 && g2 && g3 && g4 && g5 && g6);

    const std::optional<record::NameSummary> ann = reader.Summary(QStringLiteral("Ann"));
    QVERIFY(ann);
    QCOMPARE(ann->played, 4);
    QCOMPARE(ann->won, 2);
    QCOMPARE(ann->lost, 1);
    QCOMPARE(ann->drawn, 1);
    QCOMPARE(ann->unfinished, 1);
    const record::X01Sums& x01 = ann->figures.x01;
    QCOMPARE(x01.games, 2);
    QCOMPARE(x01.darts, 75);
    QCOMPARE(x01.points, 751);
    QCOMPARE(x01.Average().value(), 751.0 * 3 / 75);  // 30.04
    QCOMPARE(x01.best, 140);
    QCOMPARE(x01.t100, 3);
    QCOMPARE(x01.t140, 1);
    QCOMPARE(x01.t180, 0);
    QCOMPARE(x01.highestFinish, 81);
    QCOMPARE(x01.FinishRate().value(), 1.0 / 7);
    QCOMPARE(x01.First9Average().value(), 480.0 * 3 / 18);  // 80
    const record::CricketSums& cricket = ann->figures.cricket;
    QCOMPARE(cricket.games, 2);
    QCOMPARE(cricket.marks, 36);
    QCOMPARE(cricket.darts, 54);
    QCOMPARE(cricket.MarksPerRound().value(), 2.0);
    QCOMPARE(cricket.best, 6);
    const record::TicTacToeSums& ticTacToe = ann->figures.ticTacToe;
    QCOMPARE(ticTacToe.games, 1);
    QCOMPARE(ticTacToe.marks, 5);
    QCOMPARE(ticTacToe.squares, 2);

    const QList<record::SeriesPoint> form = reader.Series(QStringLiteral("Ann"));
    QCOMPARE(form.size(), 5);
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
    QCOMPARE(results, QStringList({"playing", "drawn", "unfinished", "won", "lost", "won"}));
    QCOMPARE(games[0].names, QStringList({"Bob", "Ann"}));
    QCOMPARE(games[0].team, 2);
    QVERIFY(!games[0].figures);
    QCOMPARE(games[4].started, At(10));
    QCOMPARE(games[4].figures->points, 250);

    const record::HeadToHead meetings = reader.Compare(QStringLiteral("Ann"), QStringLiteral("Bob"));
    QCOMPARE(meetings.played, 3);
    QCOMPARE(meetings.winsFirst, 2);
    QCOMPARE(meetings.winsSecond, 1);
    QCOMPARE(meetings.drawn, 0);
    QCOMPARE(meetings.first.x01.Average().value(), 751.0 * 3 / 75);
    QCOMPARE(meetings.second.x01.Average().value(), 721.0 * 3 / 74);
    QCOMPARE(meetings.second.x01.t180, 1);
    QCOMPARE(meetings.second.x01.best, 180);
    QCOMPARE(meetings.first.cricket.MarksPerRound().value(), 2.5);
    QCOMPARE(meetings.second.cricket.MarksPerRound().value(), 14.0 * 3 / 24);
    QCOMPARE(meetings.second.ticTacToe.squares, 1);
    QCOMPARE(reader.Compare(QStringLiteral("Bob"), QStringLiteral("Cy")).played, 0);

    // From a reset between the 301 and the cricket game.
    QVERIFY(reader.ResetFigures(QStringLiteral("Ann"), At(15), &error));
    const std::optional<record::NameSummary> since = reader.Summary(QStringLiteral("Ann"));
    QCOMPARE(since->played, 2);
    QCOMPARE(since->won, 1);
    QCOMPARE(since->figures.x01.games, 0);
    QVERIFY(!since->figures.x01.Average());
    QCOMPARE(since->figures.cricket.games, 2);
    QCOMPARE(reader.Series(QStringLiteral("Ann")).size(), 3);
    QCOMPARE(reader.Games(QStringLiteral("Ann")).size(), 6);
    QCOMPARE(reader.Compare(QStringLiteral("Ann"), QStringLiteral("Bob")).played, 1);
    QCOMPARE(reader.Summary(QStringLiteral("Bob"))->played, 3);  // Bob's figures stand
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
    for (int game = 0; game < Games; ++game) {
        // The same names, in the other order: two starts never wait for each other in a circle.
        const record::Writer::Handle handles[2] = {
            writers[0].StartGame(Start(QStringLiteral("501"), {"Ann", "Bob", "Cy"}, game)),
            writers[1].StartGame(Start(QStringLiteral("cricket"), {"Cy", "Bob", "Ann"}, game))};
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

    record::Reader reader;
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
        const int base = int(game->steps[0].x) - 1;
        QCOMPARE(base / 1000, writer + 1);
        for (int seq = 1; seq <= Steps; ++seq)
            QCOMPARE(game->steps[seq - 1].x, double(base + seq));
        ++seen[writer];
    }
    QCOMPARE(seen[0], Games);
    QCOMPARE(seen[1], Games);
    Direct direct(location);
    QCOMPARE(direct.Value(QStringLiteral("SELECT count(*) FROM names")).toInt(), 3);
    QCOMPARE(reader.Summary(QStringLiteral("Bob"))->unfinished + reader.Games(QStringLiteral("Bob")).size(), 2 * Games);
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments();
    const QString backend = arguments.size() > 1 ? arguments.takeAt(1) : QString();
    if (backend != u"sqlite" && backend != u"postgres") {
        qCritical("usage: RecordBehaviourTest sqlite|postgres [Qt Test options]");
        return 2;
    }
    RecordBehaviourTest test(backend == u"sqlite" ? Backend::Sqlite : Backend::Postgres);
    return QTest::qExec(&test, arguments);
}

#include "RecordBehaviourTest.moc"
