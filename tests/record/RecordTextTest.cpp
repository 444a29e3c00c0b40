// The record's texts: locations as the user writes them, the default location, times as
// stored, and tables as CSV.

#include "record/Csv.h"
#include "record/Figures.h"
#include "record/Location.h"
#include "record/Values.h"

#include <QtTest>

#include <unistd.h>

class RecordTextTest : public QObject {
    Q_OBJECT

private slots:
    void readsLocations_data();
    void readsLocations();
    void describesLocations_data();
    void describesLocations();
    void findsTheDefaultLocation_data();
    void findsTheDefaultLocation();
    void writesTimesInUtcToTheSecond();
    void ratesNeedDarts();
    void quotesCsvFields_data();
    void quotesCsvFields();
    void writesCsvLines();
    void savesCsvOverTheChosenFile();
};

void RecordTextTest::readsLocations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("path");  // or, for a server:
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("error");  // a part of the message when refused

    const QString here = QDir::currentPath();
    QTest::newRow("a relative path") << "games.sqlite" << here + "/games.sqlite" << "" << -1 << "" << "" << "";
    QTest::newRow("an absolute path") << "/srv/darts/record.sqlite" << "/srv/darts/record.sqlite" << "" << -1 << ""
                                      << "" << "";
    QTest::newRow("a path with :// inside") << "old games://x.sqlite" << here + "/old games:/x.sqlite" << "" << -1
                                            << "" << "" << "";
    QTest::newRow("a file URL") << "file:///srv/darts/club%20record.sqlite" << "/srv/darts/club record.sqlite" << ""
                                << -1 << "" << "" << "";
    QTest::newRow("a whole server address") << "postgresql://ann@club.example:5433/darts" << "" << "club.example"
                                            << 5433 << "ann" << "darts" << "";
    QTest::newRow("a socket folder") << "postgresql://ann@%2Ftmp%2Fpg:5433/db" << "" << "/tmp/pg" << 5433 << "ann"
                                     << "db" << "";
    QTest::newRow("only the database") << "postgresql:///darts" << "" << "" << -1 << "" << "darts" << "";
    QTest::newRow("nothing but the scheme") << "postgres://" << "" << "" << -1 << "" << "" << "";
    QTest::newRow("an IPv6 server") << "postgresql://[::1]:5432/darts" << "" << "::1" << 5432 << "" << "darts" << "";
    QTest::newRow("an encoded user") << "postgresql://ann%40club@club.example/darts" << "" << "club.example" << -1
                                     << "ann@club" << "darts" << "";
    QTest::newRow("a password") << "postgresql://ann:s3cr3t@club/darts" << "" << "" << -1 << "" << ""
                                << "~/.pgpass";
    QTest::newRow("an empty password") << "postgresql://ann:@club/darts" << "" << "" << -1 << "" << ""
                                       << "~/.pgpass";
    QTest::newRow("a password option") << "postgresql://ann@club/darts?password=s3cr3t" << "" << "" << -1 << ""
                                       << "" << "~/.pgpass";
    QTest::newRow("another option") << "postgresql://club/darts?sslmode=require" << "" << "" << -1 << "" << ""
                                    << "service file";
    QTest::newRow("a port out of range") << "postgresql://club:99999/darts" << "" << "" << -1 << "" << ""
                                         << "not a number from 1 to 65535";
    QTest::newRow("two servers") << "postgresql://a:5432,b:5432/darts" << "" << "" << -1 << "" << ""
                                 << "one server only";
    QTest::newRow("another kind of database") << "mysql://club/darts" << "" << "" << -1 << "" << ""
                                              << "not at a “mysql:” address";
    QTest::newRow("nothing") << " " << "" << "" << -1 << "" << "" << "No place for the record";
}

void RecordTextTest::readsLocations()
{
    QFETCH(QString, text);
    QFETCH(QString, path);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, database);
    QFETCH(QString, error);

    QString message;
    const std::optional<record::Location> location = record::ParseLocation(text, &message);
    if (!error.isEmpty()) {
        QVERIFY(!location);
        QVERIFY2(message.contains(error), qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("s3cr3t")), qPrintable(message));
        return;
    }
    QVERIFY2(location, qPrintable(message));
    QCOMPARE(location->kind, path.isEmpty() ? record::Location::Kind::Postgres : record::Location::Kind::SqliteFile);
    QCOMPARE(location->path, path);
    QCOMPARE(location->host, host);
    QCOMPARE(location->port, port);
    QCOMPARE(location->user, user);
    QCOMPARE(location->database, database);
}

void RecordTextTest::describesLocations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");

    QTest::newRow("a file") << "/srv/darts/record.sqlite" << "“/srv/darts/record.sqlite”";
    QTest::newRow("a server") << "postgresql://ann@club:5433/darts"
                              << "the database “darts” on the PostgreSQL server “club:5433”";
    QTest::newRow("a socket folder") << "postgresql://%2Ftmp%2Fpg/darts"
                                     << "the database “darts” on the PostgreSQL server “/tmp/pg”";
    QTest::newRow("the user's database") << "postgresql://ann@/" << "the database “ann” on this computer's PostgreSQL server";
    QTest::newRow("all defaults") << "postgresql://" << "your own database on this computer's PostgreSQL server";
}

void RecordTextTest::describesLocations()
{
    QFETCH(QString, text);
    QFETCH(QString, description);
    QString error;
    const std::optional<record::Location> location = record::ParseLocation(text, &error);
    QVERIFY2(location, qPrintable(error));
    QCOMPARE(location->Describe(), description);
}

void RecordTextTest::findsTheDefaultLocation_data()
{
    QTest::addColumn<QByteArray>("dataHome");  // XDG_DATA_HOME; "unset" for none
    QTest::addColumn<QString>("folder");       // under the temporary home

    QTest::newRow("unset") << QByteArray("unset") << ".local/share/tarvik";
    QTest::newRow("empty") << QByteArray("") << ".local/share/tarvik";
    QTest::newRow("relative, which the XDG rules ignore") << QByteArray("data") << ".local/share/tarvik";
    QTest::newRow("absolute") << QByteArray("HOME/elsewhere") << "elsewhere/tarvik";
}

void RecordTextTest::findsTheDefaultLocation()
{
    QFETCH(QByteArray, dataHome);
    QFETCH(QString, folder);

    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    qputenv("HOME", home.path().toUtf8());
    if (dataHome == "unset")
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", dataHome.replace("HOME", home.path().toUtf8()));

    const QString location = record::DefaultLocation();

    qputenv("HOME", oldHome);
    if (hadDataHome)
        qputenv("XDG_DATA_HOME", oldDataHome);
    else
        qunsetenv("XDG_DATA_HOME");
    QCOMPARE(location, home.filePath(folder + QStringLiteral("/record.sqlite")));
    QVERIFY(QFileInfo(home.filePath(folder)).isDir());
}

void RecordTextTest::writesTimesInUtcToTheSecond()
{
    const QDateTime inBerlin(QDate(2026, 12, 14), QTime(4, 22, 5, 678), QTimeZone("Europe/Berlin"));
    QCOMPARE(record::TimeText(inBerlin), QStringLiteral("2026-12-14T03:22:05Z"));
    const QDateTime read = record::TimeFromText(QStringLiteral("2026-03-29T02:30:00Z"));  // a local time some skip
    QCOMPARE(read, QDateTime(QDate(2026, 3, 29), QTime(2, 30), QTimeZone::utc()));
    QCOMPARE(record::TimeText(read), QStringLiteral("2026-03-29T02:30:00Z"));
    for (const char* wrong : {"", "2026-12-14", "2026-12-14 03:22:05Z", "2026-12-14T03:22:05+01:00", "2026-13-14T03:22:05Z"})
        QVERIFY2(!record::TimeFromText(QLatin1String(wrong)).isValid(), wrong);
}

void RecordTextTest::ratesNeedDarts()
{
    record::FigureSums none;
    QVERIFY(!none.x01.Average());
    QVERIFY(!none.x01.CheckoutRate());
    QVERIFY(!none.cricket.MarksPerRound());
    record::TeamFigures figures;
    QVERIFY(!record::SeriesFigure(QStringLiteral("501"), figures));
    figures.darts = 3;
    figures.points = 60;
    figures.marks = 4;
    QCOMPARE(record::SeriesFigure(QStringLiteral("501"), figures).value(), 60.0);
    QCOMPARE(record::SeriesFigure(QStringLiteral("random"), figures).value(), 4.0);
    QVERIFY(!record::SeriesFigure(QStringLiteral("a game of a newer Tarvik"), figures));
    none.Add(QStringLiteral("a game of a newer Tarvik"), figures);
    QVERIFY(none == record::FigureSums());
}

void RecordTextTest::quotesCsvFields_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("field");  // a number, a time or a code, as it is written
    QTest::addColumn<QString>("text");   // the same value as a name the user wrote

    QTest::newRow("plain") << "T20" << "T20" << "T20";
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("spaces stay") << " Ann " << " Ann " << " Ann ";
    QTest::newRow("a comma") << "Ann, Bob" << "\"Ann, Bob\"" << "\"Ann, Bob\"";
    QTest::newRow("a quote") << "Ann \"the Arrow\"" << "\"Ann \"\"the Arrow\"\"\"" << "\"Ann \"\"the Arrow\"\"\"";
    QTest::newRow("a line feed") << "two\nlines" << "\"two\nlines\"" << "\"two\nlines\"";
    QTest::newRow("a carriage return") << "a\rb" << "\"a\rb\"" << "\"a\rb\"";
    QTest::newRow("not ASCII") << "Bøb ✓" << "Bøb ✓" << "Bøb ✓";
    // What a spreadsheet would run as a formula is kept as text in a text cell; a number stays
    // a number.
    QTest::newRow("an equals sign first") << "=1+2" << "=1+2" << "'=1+2";
    QTest::newRow("a plus first") << "+44 20 7946" << "+44 20 7946" << "'+44 20 7946";
    QTest::newRow("a minus first") << "-3" << "-3" << "'-3";
    QTest::newRow("a negative decimal") << "-12.50" << "-12.50" << "'-12.50";
    QTest::newRow("an at sign first") << "@Ann" << "@Ann" << "'@Ann";
    QTest::newRow("a formula with a comma and quotes") << "=HYPERLINK(\"x\",\"y\")"
                                                         << "\"=HYPERLINK(\"\"x\"\",\"\"y\"\")\""
                                                         << "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\"";
    QTest::newRow("an equals sign later") << "a=b" << "a=b" << "a=b";
    QTest::newRow("a space before") << " =x" << " =x" << " =x";
}

void RecordTextTest::quotesCsvFields()
{
    QFETCH(QString, value);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QCOMPARE(record::Csv::Field(value), field);
    QCOMPARE(record::Csv::Field(record::Csv::Text(value)), text);
}

void RecordTextTest::writesCsvLines()
{
    record::Csv table({"game", "name"});
    table.AddRow({"1", "Bøb, \"B\""});
    table.AddRow({"2", ""});
    QCOMPARE(table.Bytes(), QByteArray("game,name\r\n1,\"B\xc3\xb8" "b, \"\"B\"\"\"\r\n2,\r\n"));
}

void RecordTextTest::savesCsvOverTheChosenFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("games.csv"));
    record::Csv first({"a"});
    first.AddRow({"old"});
    QString error;
    QVERIFY2(first.Save(path, {}, &error), qPrintable(error));
    record::Csv second({"a"});
    second.AddRow({"new"});
    QVERIFY2(second.Save(path, {}, &error), qPrintable(error));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), second.Bytes());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList({"games.csv"}));  // no temporary file left

    // Never over a database, such as the record itself, whatever the user chose.
    const QString database = folder.filePath(QStringLiteral("record.sqlite"));
    QFile file(database);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray header("SQLite format 3\0 and the rest", 29);
    file.write(header);
    file.close();
    QVERIFY(!second.Save(database, {}, &error));
    QVERIFY2(error.contains(database) && error.contains(QStringLiteral("is a database")), qPrintable(error));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), header);
    file.close();

    // Nor over the record's files, whatever they hold, under whatever name (another link to
    // one): told by the file system, not read.
    const QString log = folder.filePath(QStringLiteral("record.sqlite-wal"));
    QFile logFile(log);
    QVERIFY(logFile.open(QIODevice::WriteOnly));
    logFile.write("not a database header");
    logFile.close();
    const QString link = folder.filePath(QStringLiteral("games-link.csv"));
    QCOMPARE(::link(QFile::encodeName(log).constData(), QFile::encodeName(link).constData()), 0);
    for (const QString& target : {log, link}) {
        QVERIFY(!second.Save(target, {database, log}, &error));
        QVERIFY2(error.contains(QStringLiteral("Tarvik's own record")), qPrintable(error));
    }
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    QCOMPARE(logFile.readAll(), QByteArray("not a database header"));

    QVERIFY(!second.Save(folder.filePath(QStringLiteral("missing/games.csv")), {}, &error));
    QVERIFY2(error.contains(QStringLiteral("does not exist")), qPrintable(error));
}

QTEST_GUILESS_MAIN(RecordTextTest)
#include "RecordTextTest.moc"
