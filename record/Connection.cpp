#include "record/Connection.h"

#include "record/Schema.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <optional>

namespace record {

namespace {

// How long a writer waits for another to finish before its own write fails: enough for any
// commit of another Tarvik, short enough that a stuck one is reported.
constexpr int SqliteBusyMilliseconds = 5000;
// How long PostgreSQL's client library tries to reach a server (and each retry of the writer).
constexpr int PostgresConnectSeconds = 5;

QString Capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString FirstLine(const QString& text)
{
    return text.trimmed().section(u'\n', 0, 0).trimmed();
}

QString SqliteCause(int code, const QString& driverText)
{
    switch (code & 0xff) {  // the primary result code, should extended codes be on
    case 3:  // SQLITE_PERM
        return QStringLiteral("the system does not allow it");
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
        return QStringLiteral("another program has kept it locked for too long");
    case 8:  // SQLITE_READONLY
        return QStringLiteral("the file or its folder is read-only");
    case 10:  // SQLITE_IOERR
        return QStringLiteral("the disk could not be read or written");
    case 11:  // SQLITE_CORRUPT
        return QStringLiteral("the file is damaged");
    case 13:  // SQLITE_FULL
        return QStringLiteral("the disk is full");
    case 14:  // SQLITE_CANTOPEN
        return QStringLiteral("the file cannot be opened or made there (is its folder missing or read-only?)");
    case 26:  // SQLITE_NOTADB
        return QStringLiteral("it is not a database");
    default:
        return driverText;
    }
}

QString PostgresCause(const QSqlError& error, const QString& driverText)
{
    const QString state = error.nativeErrorCode();
    if (driverText.contains(QStringLiteral("password"), Qt::CaseInsensitive))
        return QStringLiteral("the server wants a password that it was not given, or refused it. Tarvik takes "
                              "none itself: put it in ~/.pgpass, or in the file PGPASSFILE names");
    if (state == u"53100")
        return QStringLiteral("the server's disk is full");
    if (state == u"42501")
        return QStringLiteral("the server does not allow this user to write there (%1)").arg(driverText);
    if (state == u"25006")
        return QStringLiteral("the server takes no writes: it may be a standby");
    if (state.startsWith(u"08") || state.startsWith(u"57P"))
        return QStringLiteral("the server cannot be reached (%1)").arg(driverText);
    // Without a state the client library speaks: a server that answered with a refusal
    // ("FATAL: database "x" does not exist"), or one that did not answer at all.
    const qsizetype fatal = driverText.indexOf(QStringLiteral("FATAL:"));
    if (state.isEmpty() && fatal >= 0)
        return QStringLiteral("the server refused: %1").arg(driverText.mid(fatal + 6).trimmed());
    if (state.isEmpty())
        return QStringLiteral("the server cannot be reached (%1)").arg(driverText);
    return driverText;
}

}  // namespace

Failure DescribeFailure(const Location& location, Connection::Doing doing, const QString& cause, bool permanent)
{
    QString verb;
    switch (doing) {
    case Connection::Doing::Opening:
        verb = QStringLiteral("open");
        break;
    case Connection::Doing::Writing:
        verb = QStringLiteral("write to");
        break;
    case Connection::Doing::Reading:
        verb = QStringLiteral("read");
        break;
    }
    return {QStringLiteral("Tarvik cannot %1 its record, %2: %3.").arg(verb, location.Describe(), cause), permanent};
}

Connection::Connection(const Location& location, const QString& name)
    : location_(location),
      backend_(location.kind == Location::Kind::SqliteFile ? Backend::Sqlite : Backend::Postgres),
      name_(name),
      database_(QSqlDatabase::addDatabase(backend_ == Backend::Sqlite ? QStringLiteral("QSQLITE")
                                                                      : QStringLiteral("QPSQL"),
                                          name))
{
}

Connection::~Connection()
{
    database_.close();
    database_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

std::unique_ptr<Connection> Connection::Open(const Location& location, Purpose purpose, Failure* failure)
{
    const auto refuse = [&](const QString& message) {
        *failure = {message + QStringLiteral(" Tarvik leaves it as it is."), true};
        return nullptr;
    };
    if (location.kind == Location::Kind::SqliteFile) {
        // An existing file is opened only when it is an SQLite database (by its header) or
        // empty, so that nothing else is ever written to.
        const QFileInfo info(location.path);
        if (info.isDir())
            return refuse(QStringLiteral("%1 is a folder, not a Tarvik record.").arg(Capitalized(location.Describe())));
        if (info.exists()) {
            QFile file(location.path);
            if (!file.open(QIODevice::ReadOnly)) {
                *failure = DescribeFailure(location, Doing::Opening, file.errorString().toLower(), false);
                return nullptr;
            }
            const QByteArray header = file.read(16);
            if (!header.isEmpty() && header != QByteArray("SQLite format 3\0", 16))
                return refuse(QStringLiteral("%1 is not a Tarvik record: it is not a database.")
                                  .arg(Capitalized(location.Describe())));
        } else if (purpose == Purpose::Read) {
            *failure = DescribeFailure(location, Doing::Opening, QStringLiteral("there is no record there yet"), false);
            return nullptr;
        }
    }

    // Named for this copy of the record's code too: the History module links a copy of its own,
    // which counts its connections from 1 beside the program's.
    static std::atomic<int> connections;
    std::unique_ptr<Connection> connection(
        new Connection(location, QStringLiteral("tarvik-record-%1-%2").arg(quintptr(&connections), 0, 16).arg(++connections)));
    QSqlDatabase& database = connection->database_;
    if (!database.isValid()) {
        const bool sqlite = connection->backend_ == Backend::Sqlite;
        *failure = DescribeFailure(location, Doing::Opening,
                                   QStringLiteral("Qt's %1 driver is missing (install %2)")
                                       .arg(sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"),
                                            sqlite ? QStringLiteral("libqt6sql6-sqlite") : QStringLiteral("libqt6sql6-psql")),
                                   true);
        return nullptr;
    }
    if (connection->backend_ == Backend::Sqlite) {
        database.setDatabaseName(location.path);
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(SqliteBusyMilliseconds));
    } else {
        // No password: libpq reads ~/.pgpass or PGPASSFILE itself.
        database.setHostName(location.host);
        database.setPort(location.port);
        database.setUserName(location.user);
        database.setDatabaseName(location.database);
        database.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(PostgresConnectSeconds));
    }
    if (!database.open()) {
        *failure = connection->Describe({database.lastError()}, Doing::Opening);
        return nullptr;
    }

    try {
        const Backend backend = connection->backend_;
        SchemaState state;
        if (backend == Backend::Sqlite) {
            // Read only, until the file is known to be a Tarvik record or new; in one read
            // transaction, so that another program making the record meanwhile is seen
            // before or after, never halfway.
            connection->Exec(QStringLiteral("PRAGMA query_only = 1"));
            connection->Exec(QStringLiteral("BEGIN"));
            QSqlQuery idQuery = connection->Exec(QStringLiteral("PRAGMA application_id"));
            const qint64 applicationId = idQuery.next() ? idQuery.value(0).toLongLong() : 0;
            idQuery = QSqlQuery();
            QSqlQuery objectsQuery = connection->Exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            const qint64 objects = objectsQuery.next() ? objectsQuery.value(0).toLongLong() : 0;
            objectsQuery = QSqlQuery();
            state = ReadSchemaState(*connection);
            connection->Exec(QStringLiteral("COMMIT"));
            connection->Exec(QStringLiteral("PRAGMA query_only = 0"));
            const bool ours = applicationId == SqliteApplicationId && state.present;
            const bool fresh = applicationId == 0 && objects == 0;
            if (!ours && !fresh)
                return refuse(QStringLiteral("%1 is a database of another program, not a Tarvik record.")
                                  .arg(Capitalized(location.Describe())));
        } else {
            state = ReadSchemaState(*connection);
        }
        if (state.present && state.minCompatible > SchemaVersion)
            return refuse(QStringLiteral("%1 was written by a newer Tarvik (schema %2); this one reads up to %3.")
                              .arg(Capitalized(location.Describe()))
                              .arg(state.version)
                              .arg(SchemaVersion));

        if (backend == Backend::Sqlite) {
            // WAL: a reader never waits for the writer. FULL: a commit survives a power cut.
            if (purpose == Purpose::Write)
                connection->UseWriteAheadLog();
            connection->Exec(QStringLiteral("PRAGMA synchronous = FULL"));
            connection->Exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        }
        if (purpose == Purpose::Write) {
            Migrate(*connection);
            // Takes the write lock and lets it go, so that a record that cannot be written
            // says so now rather than at the first throw.
            if (backend == Backend::Sqlite) {
                connection->Exec(QStringLiteral("BEGIN IMMEDIATE"));
                connection->Exec(QStringLiteral("ROLLBACK"));
            }
        } else if (!state.present) {
            *failure = DescribeFailure(location, Doing::Opening, QStringLiteral("it holds no record yet"), false);
            return nullptr;
        } else if (state.version < SchemaVersion) {
            *failure = DescribeFailure(location, Doing::Opening,
                                       QStringLiteral("it is of an older form, which Tarvik brings up to date "
                                                      "when it next records a game"),
                                       false);
            return nullptr;
        }
    } catch (const DatabaseError& error) {
        // Making the schema found a table of its name: the database is another program's
        // (the transaction that met it has changed nothing).
        if (connection->backend_ == Backend::Postgres && error.error.nativeErrorCode() == u"42P07")
            return refuse(QStringLiteral("%1 holds tables of another program, not a Tarvik record.")
                              .arg(Capitalized(location.Describe())));
        *failure = connection->Describe(error, Doing::Opening);
        return nullptr;
    }
    return connection;
}

QSqlQuery Connection::Exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(database_);
    query.setForwardOnly(true);
    bool done = false;
    if (values.isEmpty()) {
        done = query.exec(sql);
    } else if (query.prepare(sql)) {
        for (const QVariant& value : values) {
            // A null QString would be bound as NULL: the record's texts are empty, not NULL,
            // unless TextOrNull says otherwise.
            if (value.typeId() == QMetaType::QString && value.toString().isNull())
                query.addBindValue(QStringLiteral(""));
            else
                query.addBindValue(value);
        }
        done = query.exec();
    }
    if (!done)
        throw DatabaseError{query.lastError()};
    return query;
}

void Connection::UseWriteAheadLog()
{
    {
        QSqlQuery mode = Exec(QStringLiteral("PRAGMA journal_mode"));
        if (mode.next() && mode.value(0).toString() == u"wal")
            return;  // kept in the file
    }
    // Changing the mode of a new record while another program opens it too meets a lock that
    // SQLite does not wait for: this waits for it, as long as the busy timeout.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            Exec(QStringLiteral("PRAGMA journal_mode = WAL"));
            return;
        } catch (const DatabaseError& error) {
            if ((error.error.nativeErrorCode().toInt() & 0xff) != 5 || waited.elapsed() > SqliteBusyMilliseconds)
                throw;
            QThread::msleep(10);
        }
    }
}

QSqlQuery Connection::ExecAlone(const QString& sql, const QVariantList& values)
{
    for (int attempt = 1;; ++attempt) {
        try {
            return Exec(sql, values);
        } catch (const DatabaseError& error) {
            if (attempt == TransactionAttempts || !ServerAskedToRetry(error))
                throw;
        }
    }
}

void Connection::Rollback()
{
    QSqlQuery query(database_);
    query.exec(QStringLiteral("ROLLBACK"));  // fails harmlessly when the failure ended the transaction
}

bool Connection::ServerAskedToRetry(const DatabaseError& error)
{
    const QString state = error.error.nativeErrorCode();
    return state == u"40001" || state == u"40P01";
}

Failure Connection::Describe(const DatabaseError& error, Doing doing) const
{
    QString driverText = FirstLine(error.error.databaseText());
    if (driverText.isEmpty())
        driverText = FirstLine(error.error.driverText());
    if (driverText.isEmpty())
        driverText = QStringLiteral("the database gave no reason");
    const QString cause = backend_ == Backend::Sqlite ? SqliteCause(error.error.nativeErrorCode().toInt(), driverText)
                                                      : PostgresCause(error.error, driverText);
    return DescribeFailure(location_, doing, cause, false);
}

}  // namespace record
