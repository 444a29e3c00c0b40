#pragma once
// Where a test keeps its records: SQLite files in a temporary folder, or fresh databases on
// the private PostgreSQL server that tests/support/pg_server.sh started around the test. And a
// connection of the test's own beside the library's, to see what was written and to change
// it as another program would.

#include "record/Location.h"
#include "record/Rows.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>
#include <QtTest>

#include <atomic>

namespace recordtest {

enum class Backend { Sqlite, Postgres };

inline QString Environment(const char* name)
{
    return qEnvironmentVariable(name);
}

// A connection of the test's own: statements fail the test by QVERIFY in the caller, through
// the value they answer (an invalid QVariant) and a warning naming the error.
class Direct {
public:
    explicit Direct(const QString& location)
        : name_(QStringLiteral("test-direct-%1").arg(++count_))
    {
        QString error;
        const std::optional<record::Location> where = record::ParseLocation(location, &error);
        if (!where) {
            qWarning("%s", qPrintable(error));
            return;
        }
        if (where->kind == record::Location::Kind::SqliteFile) {
            database_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
            database_.setDatabaseName(where->path);
        } else {
            database_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
            database_.setHostName(where->host);
            database_.setPort(where->port);
            database_.setUserName(where->user);
            database_.setDatabaseName(where->database);
        }
        if (!database_.open())
            qWarning("cannot open %s: %s", qPrintable(location), qPrintable(database_.lastError().text()));
    }
    ~Direct()
    {
        database_.close();
        database_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }

    bool Exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery query(database_);
        bool done = false;
        if (values.isEmpty()) {
            done = query.exec(sql);  // PostgreSQL prepares no CREATE DATABASE
        } else if (query.prepare(sql)) {
            for (const QVariant& value : values)
                query.addBindValue(value);
            done = query.exec();
        }
        if (!done)
            qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return done;
    }
    // The first column of the first row.
    QVariant Value(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery query(database_);
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec() || !query.next()) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
            return {};
        }
        return query.value(0);
    }

private:
    static inline std::atomic<int> count_;
    QString name_;
    QSqlDatabase database_;
};

class TestPlace {
public:
    explicit TestPlace(Backend backend)
        : backend_(backend)
    {
    }

    Backend GetBackend() const { return backend_; }

    // Whether records can be made; why not, for the test's failure, when they cannot.
    bool Ready(QString* why) const
    {
        if (backend_ == Backend::Sqlite) {
            *why = QStringLiteral("no temporary folder");
            return folder_.isValid();
        }
        *why = QStringLiteral("no PostgreSQL server: run the test through tests/support/pg_server.sh run");
        return !Environment("TARVIK_TEST_PG_HOST").isEmpty();
    }

    QString Folder() const { return folder_.path(); }

    // A place where no record is yet.
    QString NewLocation()
    {
        const int number = ++made_;
        if (backend_ == Backend::Sqlite)
            return folder_.filePath(QStringLiteral("record-%1.sqlite").arg(number));
        const QString database = QStringLiteral("tarvik_test_%1").arg(number);
        Direct server(ServerUrl(QStringLiteral("postgres")));
        server.Exec(QStringLiteral("CREATE DATABASE %1").arg(database));  // the server is the test's own
        return ServerUrl(database);
    }

    static QString ServerUrl(const QString& database)
    {
        return QStringLiteral("postgresql://%1@%2:%3/%4")
            .arg(Environment("TARVIK_TEST_PG_USER"),
                 QString::fromLatin1(QUrl::toPercentEncoding(Environment("TARVIK_TEST_PG_HOST"))),
                 Environment("TARVIK_TEST_PG_PORT"), database);
    }

    // Stops the private server as a server going away does, or starts it again.
    static bool Server(const QString& command)
    {
        QProcess control;
        control.setProcessChannelMode(QProcess::ForwardedChannels);
        control.start(Environment("TARVIK_TEST_PG_SCRIPT"), {command});
        return control.waitForFinished(60000) && control.exitStatus() == QProcess::NormalExit &&
               control.exitCode() == 0;
    }

private:
    Backend backend_;
    QTemporaryDir folder_;
    int made_ = 0;
};

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Times of the tests' games: minutes after a fixed moment.
inline QDateTime At(int minutes)
{
    return QDateTime(QDate(2026, 12, 14), QTime(3, 22, 5), QTimeZone::utc()).addSecs(minutes * 60);
}

inline record::GameStart Start(const QString& kind, const QStringList& names, int minutes)
{
    record::GameStart start;
    start.kind = kind;
    start.teams = int(names.size());
    start.inRule = QStringLiteral("straight");
    start.outRule = kind == u"501" || kind == u"301" ? QStringLiteral("double") : QStringLiteral("straight");
    start.legs = 1;
    start.sets = 0;
    start.names = names;
    start.started = At(minutes);
    return start;
}

inline record::Step Click(double x, double y, const QString& area, int team, int round, int dart)
{
    record::Step step;
    step.input = QStringLiteral("click");
    step.x = x;
    step.y = y;
    step.area = area;
    step.team = team;
    step.round = round;
    step.dart = dart;
    return step;
}

}  // namespace recordtest
