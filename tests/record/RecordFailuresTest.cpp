// The record in an SQLite file when things go wrong: files it must not touch, a read-only
// folder, a full disk, a record locked by another program for too long, an address with a
// password. What the writer could not write waits, in order, and is written when it can be.

#include "FileSystem.h"
#include "TestPlace.h"

#include "record/Csv.h"
#include "record/Archive.h"
#include "record/Writer.h"

#include <QSignalSpy>
#include <QtTest>

#include <chrono>

using namespace std::chrono_literals;
using recordtest::Click;
using recordtest::Direct;
using recordtest::FileBytes;
using recordtest::Start;

namespace {

// Steps 1 to count of the only game in the record at location, or why not.
QString StepsMissing(const QString& location, int count)
{
    record::Archive reader;
    QString error;
    if (!reader.Open(location, &error))
        return error;
    const QList<qint64> ids = reader.GameIds();
    if (ids.size() != 1)
        return QStringLiteral("%1 games").arg(ids.size());
    const std::optional<record::StoredGame> game = reader.Load(ids[0]);
    if (!game || game->steps.size() != count)
        return QStringLiteral("%1 steps, not %2").arg(game ? game->steps.size() : -1).arg(count);
    for (int seq = 1; seq <= count; ++seq) {
        if (game->steps[seq - 1].x != seq)
            return QStringLiteral("step %1 out of place").arg(seq);
    }
    return {};
}

record::Step Numbered(int seq)
{
    return Click(seq, 0, QStringLiteral("S1"), 1, 1, 1);
}

}  // namespace

class RecordFailuresTest : public QObject {
    Q_OBJECT

private slots:
    void refusesFilesItMustNotTouch_data();
    void refusesFilesItMustNotTouch();
    void waitsForAReadOnlyFolder();
    void leavesARecordInAReadOnlyFolderAsItWas();
    void waitsForSpaceOnAFullDisk();
    void waitsForAnotherWriterThatHoldsTheRecordTooLong();
    void neverTakesNorTellsAPassword_data();
    void neverTakesNorTellsAPassword();
    void savesNoTableIntoAReadOnlyFolder();

private:
    QTemporaryDir folder_;
};

void RecordFailuresTest::refusesFilesItMustNotTouch_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("refusal");  // empty: it becomes a record

    QTest::newRow("a text file") << "text" << "is not a Tarvik record: it is not a database";
    QTest::newRow("a few bytes") << "short" << "is not a Tarvik record: it is not a database";
    QTest::newRow("a database of another program") << "tables" << "is a database of another program";
    QTest::newRow("an empty database of another program") << "application" << "is a database of another program";
    QTest::newRow("a folder") << "folder" << "is a folder";
    QTest::newRow("an empty file") << "empty" << "";
}

void RecordFailuresTest::refusesFilesItMustNotTouch()
{
    QFETCH(QString, what);
    QFETCH(QString, refusal);

    const QString path = folder_.filePath(QStringLiteral("refused-%1").arg(what));
    if (what == u"folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (what == u"tables" || what == u"application") {
        Direct other(path);
        QVERIFY(other.Exec(what == u"tables" ? QStringLiteral("CREATE TABLE notes (text TEXT)")
                                             : QStringLiteral("PRAGMA application_id = 42")));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(what == u"text" ? "Shopping: darts, flights, chalk\n" : what == u"short" ? "SQLite" : "");
    }
    const QByteArray before = FileBytes(path);

    record::Writer writer;
    QString error;
    const bool opened = writer.Open(path, &error);
    QCOMPARE(opened, refusal.isEmpty());
    writer.StartGame(Start(QStringLiteral("501"), {"Ann"}, 0));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(writer.WaitWritten(10s), opened);
    if (opened) {
        QCOMPARE(writer.Finish(5s), 0);
        return;
    }
    QVERIFY2(clock.elapsed() < 5000, "waited for a write that can never be made");
    QVERIFY2(error.contains(refusal) && error.contains(path), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("leaves it as it is")), qPrintable(error));
    QString lost;
    QCOMPARE(writer.Finish(5s, &lost), 1);
    QVERIFY2(lost.startsWith(QStringLiteral("1 change to the record")) && lost.contains(refusal), qPrintable(lost));

    record::Archive reader;
    QVERIFY(!reader.Open(path, &error));
    QVERIFY2(error.contains(refusal), qPrintable(error));
    QCOMPARE(FileBytes(path), before);
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
}

void RecordFailuresTest::waitsForAReadOnlyFolder()
{
    const QString folder = folder_.filePath(QStringLiteral("read-only"));
    QVERIFY(QDir().mkpath(folder));
    const QString location = folder + QStringLiteral("/record.sqlite");
    recordtest::ReadOnlyFolder readOnly(folder);
    if (!readOnly.WhyNot().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no read-only folder here: %1").arg(readOnly.WhyNot())));

    record::Writer writer;
    QSignalSpy failed(&writer, &record::Writer::Failed);
    QSignalSpy recovered(&writer, &record::Writer::Recovered);
    QString error;
    QVERIFY(!writer.Open(location, &error));
    QVERIFY2(error.contains(location) && error.contains(QStringLiteral("cannot be opened or made there")),
             qPrintable(error));
    QVERIFY(!writer.Recording());
    const record::Writer::Handle game = writer.StartGame(Start(QStringLiteral("501"), {"Ann"}, 0));
    for (int seq = 1; seq <= 3; ++seq) {
        QCOMPARE(writer.AddStep(game, Numbered(seq)), seq);
        QVERIFY(!writer.WaitWritten(10s));
    }
    QCOMPARE(writer.Unwritten(), 4);

    readOnly.Release();
    QTRY_COMPARE_WITH_TIMEOUT(recovered.count(), 1, 20000);
    QCOMPARE(failed.count(), 0);  // Open told it
    QVERIFY(writer.Recording());
    QCOMPARE(writer.Unwritten(), 0);
    QCOMPARE(writer.Finish(5s), 0);
    QCOMPARE(StepsMissing(location, 3), QString());
}

void RecordFailuresTest::leavesARecordInAReadOnlyFolderAsItWas()
{
    const QString folder = folder_.filePath(QStringLiteral("read-only-record"));
    QVERIFY(QDir().mkpath(folder));
    const QString location = folder + QStringLiteral("/record.sqlite");
    {
        record::Writer writer;
        QString error;
        QVERIFY2(writer.Open(location, &error), qPrintable(error));
        writer.AddStep(writer.StartGame(Start(QStringLiteral("501"), {"Ann"}, 0)), Numbered(1));
        QCOMPARE(writer.Finish(5s), 0);
    }
    const QByteArray before = FileBytes(location);
    recordtest::ReadOnlyFolder readOnly(folder);
    if (!readOnly.WhyNot().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no read-only folder here: %1").arg(readOnly.WhyNot())));

    record::Writer writer;
    QString error;
    QVERIFY(!writer.Open(location, &error));
    QVERIFY2(error.contains(location), qPrintable(error));
    QCOMPARE(writer.Finish(1s), 0);
    QCOMPARE(FileBytes(location), before);
    readOnly.Release();
    QCOMPARE(StepsMissing(location, 1), QString());
}

void RecordFailuresTest::waitsForSpaceOnAFullDisk()
{
    const QString disk = folder_.filePath(QStringLiteral("tiny-disk"));
    recordtest::TinyDisk tiny(disk, 512);
    if (!tiny.WhyNot().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no small disk here: %1").arg(tiny.WhyNot())));
    const QString location = disk + QStringLiteral("/record.sqlite");

    record::Writer writer;
    QSignalSpy failed(&writer, &record::Writer::Failed);
    QSignalSpy recovered(&writer, &record::Writer::Recovered);
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));
    const record::Writer::Handle game = writer.StartGame(Start(QStringLiteral("501"), {"Ann"}, 0));
    QCOMPARE(writer.AddStep(game, Numbered(1)), 1);
    QVERIFY(writer.WaitWritten(10s));

    // Fills the disk to its last byte.
    QFile filler(disk + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    while (filler.write(block.left(1)) == 1) {
    }
    filler.close();

    int seq = 1;
    while (failed.isEmpty() && seq < 300) {
        ++seq;
        QCOMPARE(writer.AddStep(game, Numbered(seq)), seq);
        writer.WaitWritten(10s);
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE(failed.count(), 1);
    const QString message = failed.first().first().toString();
    QVERIFY2(message.contains(location) && message.contains(QStringLiteral("the disk is full")), qPrintable(message));
    QVERIFY(!writer.Recording());
    for (int more = 0; more < 3; ++more) {
        ++seq;
        QCOMPARE(writer.AddStep(game, Numbered(seq)), seq);
        QVERIFY(!writer.WaitWritten(10s));
    }
    QVERIFY(writer.Unwritten() >= 4);

    QVERIFY(filler.remove());
    QTRY_COMPARE_WITH_TIMEOUT(recovered.count(), 1, 20000);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(writer.Unwritten(), 0);
    QCOMPARE(writer.Finish(5s), 0);
    QCOMPARE(StepsMissing(location, seq), QString());
}

void RecordFailuresTest::waitsForAnotherWriterThatHoldsTheRecordTooLong()
{
    const QString location = folder_.filePath(QStringLiteral("locked.sqlite"));
    record::Writer writer;
    QSignalSpy failed(&writer, &record::Writer::Failed);
    QSignalSpy recovered(&writer, &record::Writer::Recovered);
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));
    const record::Writer::Handle game = writer.StartGame(Start(QStringLiteral("cricket"), {"Ann", "Bob"}, 0));
    QCOMPARE(writer.AddStep(game, Numbered(1)), 1);
    QVERIFY(writer.WaitWritten(10s));

    Direct other(location);
    QVERIFY(other.Exec(QStringLiteral("BEGIN IMMEDIATE")));
    QCOMPARE(writer.AddStep(game, Numbered(2)), 2);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 20000);  // after the busy timeout
    const QString message = failed.first().first().toString();
    QVERIFY2(message.contains(location) && message.contains(QStringLiteral("locked for too long")), qPrintable(message));
    QCOMPARE(writer.AddStep(game, Numbered(3)), 3);
    QVERIFY(!writer.WaitWritten(10s));
    QCOMPARE(writer.Unwritten(), 2);

    QVERIFY(other.Exec(QStringLiteral("COMMIT")));
    QTRY_COMPARE_WITH_TIMEOUT(recovered.count(), 1, 20000);
    QCOMPARE(writer.Unwritten(), 0);
    QCOMPARE(writer.Finish(5s), 0);
    QCOMPARE(StepsMissing(location, 3), QString());
}

void RecordFailuresTest::neverTakesNorTellsAPassword_data()
{
    QTest::addColumn<QString>("location");

    QTest::newRow("user and password") << "postgresql://ann:s3cr3t@club.example:5433/darts";
    QTest::newRow("an empty password") << "postgresql://ann:@club.example/darts";
    QTest::newRow("a password option") << "postgres://ann@club.example/darts?sslmode=require&password=s3cr3t";
}

void RecordFailuresTest::neverTakesNorTellsAPassword()
{
    QFETCH(QString, location);

    record::Writer writer;
    QString error;
    QVERIFY(!writer.Open(location, &error));
    QVERIFY2(error.contains(QStringLiteral("~/.pgpass")) && error.contains(QStringLiteral("PGPASSFILE")),
             qPrintable(error));
    writer.StartGame(Start(QStringLiteral("501"), {"Ann"}, 0));
    QVERIFY(!writer.WaitWritten(5s));
    QString lost;
    QCOMPARE(writer.Finish(1s, &lost), 1);
    record::Archive reader;
    QString readError;
    QVERIFY(!reader.Open(location, &readError));
    for (const QString& said : {error, lost, readError}) {
        QVERIFY2(!said.contains(QStringLiteral("s3cr3t")) && !said.contains(QStringLiteral("club.example")),
                 qPrintable(said));
    }
}

void RecordFailuresTest::savesNoTableIntoAReadOnlyFolder()
{
    const QString folder = folder_.filePath(QStringLiteral("read-only-export"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/games.csv");
    {
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("the user's own file\n");
    }
    recordtest::ReadOnlyFolder readOnly(folder);
    if (!readOnly.WhyNot().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no read-only folder here: %1").arg(readOnly.WhyNot())));
    record::Csv table({"game", "result"});
    table.AddRow({"1", "won"});
    QString error;
    QVERIFY(!table.Save(path, {}, &error));
    QVERIFY2(error.contains(path) && error.contains(QStringLiteral("cannot be written")), qPrintable(error));
    QCOMPARE(FileBytes(path), QByteArray("the user's own file\n"));
}

int main(int argc, char** argv)
{
    recordtest::EnterPrivateMounts();
    QCoreApplication application(argc, argv);
    RecordFailuresTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RecordFailuresTest.moc"
