// The record on a PostgreSQL server that goes away: stopped in the middle of a game, not there
// when the program starts, or stopped answering (every process of it stopped with SIGSTOP, as a
// server behind a network gone quiet looks). What could not be written waits, in order, and is
// written when the server is back; no input, and not the end of the program, waits long for a
// server that does not answer. Runs under tests/support/pg_server.sh run, which it stops,
// starts, freezes and thaws.

#include "TestPlace.h"

#include "record/Archive.h"
#include "record/ArchiveThread.h"
#include "record/Writer.h"

#include <QElapsedTimer>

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
    void neverWaitsLongForAServerThatStopsAnswering();
    void endsSoonWhileTheServerDoesNotAnswer();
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

// The server stops answering mid-game: the first input after it waits for its step as long as
// any input may (the write then counts as failed, and File > Not Recorded says why), no input
// after that waits, and once the server answers again every step is written, in order.
void RecordServerTest::neverWaitsLongForAServerThatStopsAnswering()
{
    const QString location = place_.NewLocation();
    record::Writer writer;
    QSignalSpy failed(&writer, &record::Writer::Failed);
    QSignalSpy recovered(&writer, &record::Writer::Recovered);
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));
    const record::Writer::Handle game = writer.StartGame(Start(QStringLiteral("501"), {"Ann", "Bob"}, 0));
    int seq = 0;
    for (; seq < 3; ++seq)
        writer.AddStep(game, Click(seq + 1, 0, QStringLiteral("T20"), 1, 1, seq + 1));
    QVERIFY(writer.WaitWritten(10s));

    QVERIFY(TestPlace::Server(QStringLiteral("freeze")));
    QElapsedTimer clock;
    writer.AddStep(game, Click(++seq, 0, QStringLiteral("S5"), 2, 1, 1));
    clock.start();
    QVERIFY(!writer.WaitWritten(10s));
    const qint64 firstWait = clock.elapsed();
    QVERIFY2(firstWait >= record::Writer::StallLimit.count() - 50 && firstWait < record::Writer::StallLimit.count() + 1000,
             qPrintable(QStringLiteral("the first input waited %1 ms").arg(firstWait)));
    QVERIFY(!writer.Recording());
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 5000);
    const QString message = failed.first().first().toString();
    QVERIFY2(message.contains(QStringLiteral("cannot write to its record")) &&
                 message.contains(QStringLiteral("it has not answered for 2 seconds")),
             qPrintable(message));
    for (int more = 0; more < 10; ++more) {
        writer.AddStep(game, Click(++seq, 0, QStringLiteral("S5"), 2, 1, 2));
        clock.restart();
        QVERIFY(!writer.WaitWritten(record::Writer::StallLimit));
        QVERIFY2(clock.elapsed() <= 200, qPrintable(QStringLiteral("input %1 waited %2 ms").arg(more).arg(clock.elapsed())));
        QTest::qWait(300);  // the writer meanwhile tries the server again
    }
    QCOMPARE(failed.count(), 1);
    qInfo("the first input waited %lld ms, the next ones at most 200 ms", firstWait);

    QVERIFY(TestPlace::Server(QStringLiteral("thaw")));
    QTRY_COMPARE_WITH_TIMEOUT(recovered.count(), 1, 30000);
    QCOMPARE(writer.Unwritten(), 0);
    record::Archive archive;
    QVERIFY2(archive.Open(location, &error), qPrintable(error));
    const std::optional<record::StoredGame> stored = archive.Load(archive.GameIds().value(0));
    QVERIFY2(stored, qPrintable(archive.LastError()));
    QCOMPARE(stored->steps.size(), seq);
    for (int i = 0; i < seq; ++i)
        QCOMPARE(stored->steps[i].x, double(i + 1));
    QCOMPARE(writer.Finish(5s), 0);
}

// The program ends while the server does not answer, a write and a read under way: both are cut
// off, and the end comes within a few seconds; what was not written is said to be lost.
void RecordServerTest::endsSoonWhileTheServerDoesNotAnswer()
{
    const QString location = place_.NewLocation();
    QElapsedTimer clock;
    {
        auto writer = std::make_unique<record::Writer>();
        QString error;
        QVERIFY2(writer->Open(location, &error), qPrintable(error));
        const record::Writer::Handle game = writer->StartGame(Start(QStringLiteral("cricket"), {"Ann", "Bob"}, 0));
        writer->AddStep(game, Click(1, 0, QStringLiteral("T20"), 1, 1, 1));
        QVERIFY(writer->WaitWritten(10s));
        auto archive = std::make_unique<record::ArchiveThread>(location);
        bool read = false;
        archive->Ask<int>([](record::Archive& archive) { return int(archive.GameIds().size()); },
                          [&read](int games) { read = games == 1; });
        QTRY_VERIFY_WITH_TIMEOUT(read, 10000);

        QVERIFY(TestPlace::Server(QStringLiteral("freeze")));
        writer->AddStep(game, Click(2, 0, QStringLiteral("T20"), 1, 1, 2));
        QVERIFY(!writer->WaitWritten(record::Writer::StallLimit));
        writer->AddStep(game, Click(3, 0, QStringLiteral("T20"), 1, 1, 3));
        QString failure;
        archive->Ask<QString>(
            [](record::Archive& archive) {
                archive.GameIds();
                return archive.LastError();
            },
            [&failure](const QString& why) { failure = why; });
        QTest::qWait(500);  // the read waits for the server

        clock.start();
        archive->Stop();
        QString lost;
        QCOMPARE(writer->Finish(std::chrono::seconds(3), &lost), 2);
        writer.reset();
        archive.reset();
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QStringLiteral("the end took %1 ms").arg(clock.elapsed())));
        qInfo("the end took %lld ms", clock.elapsed());
        QVERIFY2(lost.startsWith(QStringLiteral("2 changes to the record of games (2 inputs")), qPrintable(lost));
    }
    QVERIFY(TestPlace::Server(QStringLiteral("thaw")));
    record::Archive archive;
    QString error;
    QVERIFY2(archive.Open(location, &error), qPrintable(error));
    const std::optional<record::StoredGame> stored = archive.Load(archive.GameIds().value(0));
    QVERIFY2(stored, qPrintable(archive.LastError()));
    QVERIFY(stored->steps.size() >= 1 && stored->steps.size() <= 2);  // the cut-off write may have reached the server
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
