// The record on a PostgreSQL server that goes away: stopped in the middle of a game, or not
// there when the program starts. What could not be written waits, in order, and is written
// when the server is back. Runs under tests/support/pg_server.sh run, which it stops and
// starts.

#include "TestPlace.h"

#include "record/Archive.h"
#include "record/Writer.h"

#include <QSignalSpy>
#include <QtTest>

#include <chrono>

using namespace std::chrono_literals;
using recordtest::Backend;
using recordtest::Click;
using recordtest::Direct;
using recordtest::Start;
using recordtest::TestPlace;

class RecordServerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void waitsForAServerGoneMidGame();
    void waitsForAServerAwayAtTheStart();
    void leavesTablesOfAnotherProgramAlone();

private:
    TestPlace place_{Backend::Postgres};
};

void RecordServerTest::initTestCase()
{
    QString why;
    QVERIFY2(place_.Ready(&why), qPrintable(why));
}

void RecordServerTest::waitsForAServerGoneMidGame()
{
    const QString location = place_.NewLocation();
    record::Writer writer;
    QSignalSpy failed(&writer, &record::Writer::Failed);
    QSignalSpy recovered(&writer, &record::Writer::Recovered);
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));
    record::Archive reader;  // opened before, used after: it reconnects
    QVERIFY2(reader.Open(location, &error), qPrintable(error));
    const record::Writer::Handle game = writer.StartGame(Start(QStringLiteral("501"), {"Ann", "Bob"}, 0));
    int seq = 0;
    for (; seq < 3; ++seq)
        writer.AddStep(game, Click(seq + 1, 0, QStringLiteral("T20"), 1, 1, seq + 1));
    QVERIFY(writer.WaitWritten(10s));

    QVERIFY(TestPlace::Server(QStringLiteral("stop")));
    writer.AddStep(game, Click(++seq, 0, QStringLiteral("S5"), 2, 1, 1));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 20000);
    const QString message = failed.first().first().toString();
    QVERIFY2(message.contains(QStringLiteral("cannot write to its record")) &&
                 message.contains(QStringLiteral("on the PostgreSQL server “%1:%2”")
                                      .arg(recordtest::Environment("TARVIK_TEST_PG_HOST"),
                                           recordtest::Environment("TARVIK_TEST_PG_PORT"))),
             qPrintable(message));
    QVERIFY(!writer.Recording());
    for (int more = 0; more < 2; ++more) {
        writer.AddStep(game, Click(++seq, 0, QStringLiteral("S5"), 2, 1, 2 + more));
        QVERIFY(!writer.WaitWritten(10s));
    }
    writer.EndGame(game, {recordtest::At(5), QStringLiteral("finished"), 2});
    QCOMPARE(writer.Unwritten(), 4);

    QVERIFY(TestPlace::Server(QStringLiteral("start")));
    QTRY_COMPARE_WITH_TIMEOUT(recovered.count(), 1, 30000);
    QCOMPARE(failed.count(), 1);
    QVERIFY(writer.Recording());
    QCOMPARE(writer.Unwritten(), 0);

    const QList<qint64> ids = reader.GameIds();
    QCOMPARE(ids.size(), 1);
    const std::optional<record::StoredGame> stored = reader.Load(ids[0]);
    QVERIFY2(stored, qPrintable(reader.LastError()));
    QCOMPARE(stored->status, QStringLiteral("finished"));
    QCOMPARE(stored->steps.size(), seq);
    for (int i = 0; i < seq; ++i)
        QCOMPARE(stored->steps[i].x, double(i + 1));
    QCOMPARE(writer.Finish(5s), 0);
}

void RecordServerTest::waitsForAServerAwayAtTheStart()
{
    const QString location = place_.NewLocation();
    QVERIFY(TestPlace::Server(QStringLiteral("stop")));

    record::Writer writer;
    QSignalSpy failed(&writer, &record::Writer::Failed);
    QSignalSpy recovered(&writer, &record::Writer::Recovered);
    QString error;
    QVERIFY(!writer.Open(location, &error));
    const QString database = location.section(u'/', -1);
    QVERIFY2(error.contains(QStringLiteral("cannot open its record, the database “%1”").arg(database)) &&
                 error.contains(QStringLiteral("the server cannot be reached")),
             qPrintable(error));
    const record::Writer::Handle game = writer.StartGame(Start(QStringLiteral("cricket"), {"Ann"}, 0));
    writer.AddStep(game, Click(1, 0, QStringLiteral("T20"), 1, 1, 1));
    QVERIFY(!writer.WaitWritten(10s));

    QVERIFY(TestPlace::Server(QStringLiteral("start")));
    QTRY_COMPARE_WITH_TIMEOUT(recovered.count(), 1, 30000);
    QCOMPARE(failed.count(), 0);  // Open told it
    QCOMPARE(writer.Finish(5s), 0);
    record::Archive reader;
    QVERIFY2(reader.Open(location, &error), qPrintable(error));
    QCOMPARE(reader.Summary(QStringLiteral("Ann"))->unfinished, 0);
    QCOMPARE(reader.Games(QStringLiteral("Ann")).size(), 1);
}

// A database where another program keeps a table of the same name is never changed.
void RecordServerTest::leavesTablesOfAnotherProgramAlone()
{
    const QString location = place_.NewLocation();
    {
        Direct other(location);
        QVERIFY(other.Exec(QStringLiteral("CREATE TABLE steps (id INTEGER, walked INTEGER)")));
    }
    record::Writer writer;
    QString error;
    QVERIFY(!writer.Open(location, &error));
    QVERIFY2(error.contains(QStringLiteral("tables of another program")), qPrintable(error));
    QCOMPARE(writer.Finish(1s), 0);
    Direct direct(location);
    QCOMPARE(direct.Value(QStringLiteral("SELECT count(*) FROM information_schema.tables"
                                         " WHERE table_schema = current_schema()"))
                 .toInt(),
             1);
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    RecordServerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RecordServerTest.moc"
