#include "record/Connection.h"

#include "record/Schema.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>

#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>

namespace record {

namespace {

// How long a writer waits for another to finish before its own write fails: enough for any
// commit of another Tarvik, short enough that a stuck one is reported.
constexpr int SqliteBusyMilliseconds = 5000;
// SQLite's answer to a file that is not a database (SQLITE_NOTADB).
constexpr int SqliteNotADatabase = 26;

// A server that answers neither a connection nor a statement: libpq gives up on a connection
// after PostgresConnectSeconds (in whole seconds, at least 2), the most a program that ends then
// waits for it. Over TCP the system asks an idle connection's server every few seconds whether it
// is there, and gives up on data the server has not taken after PostgresUnackedMilliseconds.
// (Over a local socket none of these apply: a server there that stops is cut off by the Watch.)
constexpr int PostgresConnectSeconds = 3;
constexpr int PostgresUnackedMilliseconds = 5000;

QString PostgresOptions()
{
    return QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=5;keepalives_interval=2;"
                          "keepalives_count=2;tcp_user_timeout=%2")
        .arg(PostgresConnectSeconds)
        .arg(PostgresUnackedMilliseconds);
}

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

// A record refused for good: what the location is, after its name.
Failure Refusal(const Location& location, const QString& what)
{
    return {Capitalized(location.Describe()) + what + QStringLiteral(" Tarvik leaves it as it is."), true};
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

std::optional<Watch::Clock::time_point> Watch::WaitingSince() const
{
    const std::lock_guard lock(mutex_);
    return since_;
}

bool Watch::CutOff()
{
    // The connection sets the socket back to -1, under this lock, before it closes it: the
    // descriptor shut here is still the server's.
    const std::lock_guard lock(mutex_);
    return socket_ >= 0 && ::shutdown(socket_, SHUT_RDWR) == 0;
}

Connection::Connection(const Location& location, const QString& name, Watch* watch)
    : location_(location),
      backend_(location.kind == Location::Kind::SqliteFile ? Backend::Sqlite : Backend::Postgres),
      name_(name),
      watch_(watch),
      database_(QSqlDatabase::addDatabase(backend_ == Backend::Sqlite ? QStringLiteral("QSQLITE")
                                                                      : QStringLiteral("QPSQL"),
                                          name))
{
}

Connection::~Connection()
{
    prepared_.clear();  // before the connection they were made on
    if (watch_) {
        const std::lock_guard lock(watch_->mutex_);
        watch_->socket_ = -1;
        watch_->since_.reset();
    }
    database_.close();
    database_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

std::unique_ptr<Connection> Connection::Open(const Location& location, Purpose purpose, Failure* failure,
                                             Watch* watch)
{
    if (const std::optional<Failure> refused = CheckPath(location, purpose)) {
        *failure = *refused;
        return nullptr;
    }
    // Named for this copy of the record's code too: the History module links a copy of its own,
    // which counts its connections from 1 beside the program's.
    static std::atomic<int> connections;
    std::unique_ptr<Connection> connection(new Connection(
        location, QStringLiteral("tarvik-record-%1-%2").arg(quintptr(&connections), 0, 16).arg(++connections), watch));
    std::optional<Failure> failed = connection->Connect();
    if (!failed)
        failed = connection->CheckRecord(purpose);
    if (!failed)
        failed = connection->Prepare(purpose);
    if (failed) {
        *failure = *failed;
        return nullptr;
    }
    return connection;
}

// Only what the system says of the path, without opening it: a file's contents are SQLite's to
// read (a file that is not a database is told by SQLite's own answer, in CheckRecord).
std::optional<Failure> Connection::CheckPath(const Location& location, Purpose purpose)
{
    if (location.kind != Location::Kind::SqliteFile)
        return std::nullopt;
    const QFileInfo info(location.path);
    if (info.isDir())
        return Refusal(location, QStringLiteral(" is a folder, not a Tarvik record."));
    if (!info.exists()) {
        if (purpose == Purpose::Read)
            return DescribeFailure(location, Doing::Opening, QStringLiteral("there is no record there yet"), false);
        return std::nullopt;
    }
    if (::access(QFile::encodeName(location.path).constData(), R_OK) != 0)
        return DescribeFailure(location, Doing::Opening, QString::fromLocal8Bit(std::strerror(errno)).toLower(), false);
    return std::nullopt;
}

std::optional<Failure> Connection::Connect()
{
    if (!database_.isValid()) {
        const bool sqlite = backend_ == Backend::Sqlite;
        return DescribeFailure(location_, Doing::Opening,
                               QStringLiteral("Qt's %1 driver is missing (install %2)")
                                   .arg(sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"),
                                        sqlite ? QStringLiteral("libqt6sql6-sqlite") : QStringLiteral("libqt6sql6-psql")),
                               true);
    }
    if (backend_ == Backend::Sqlite) {
        database_.setDatabaseName(location_.path);
        database_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(SqliteBusyMilliseconds));
    } else {
        // No password: libpq reads ~/.pgpass or PGPASSFILE itself.
        database_.setHostName(location_.host);
        database_.setPort(location_.port);
        database_.setUserName(location_.user);
        database_.setDatabaseName(location_.database);
        database_.setConnectOptions(PostgresOptions());
    }
    if (!database_.open())
        return Describe({database_.lastError()}, Doing::Opening);
    WatchSocket();
    return std::nullopt;
}

// Whether the record is one this program may use: Tarvik's, or new.
std::optional<Failure> Connection::CheckRecord(Purpose purpose)
{
    try {
        SchemaState state;
        if (backend_ == Backend::Sqlite) {
            // Read only, until the file is known to be a Tarvik record or new; in one read
            // transaction, so that another program making the record meanwhile is seen
            // before or after, never halfway.
            Exec(QStringLiteral("PRAGMA query_only = 1"));
            Exec(QStringLiteral("BEGIN"));
            QSqlQuery idQuery = Exec(QStringLiteral("PRAGMA application_id"));
            const qint64 applicationId = idQuery.next() ? idQuery.value(0).toLongLong() : 0;
            idQuery = QSqlQuery();
            QSqlQuery objectsQuery = Exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            const qint64 objects = objectsQuery.next() ? objectsQuery.value(0).toLongLong() : 0;
            objectsQuery = QSqlQuery();
            state = ReadSchemaState(*this);
            Exec(QStringLiteral("COMMIT"));
            Exec(QStringLiteral("PRAGMA query_only = 0"));
            const bool ours = applicationId == SqliteApplicationId && state.present;
            const bool fresh = applicationId == 0 && objects == 0;
            if (!ours && !fresh)
                return Refusal(location_, QStringLiteral(" is a database of another program, not a Tarvik record."));
        } else {
            state = ReadSchemaState(*this);
        }
        if (state.present && state.minCompatible > SchemaVersion)
            return Refusal(location_, QStringLiteral(" was written by a newer Tarvik (schema %1); this one reads up to %2.")
                                          .arg(state.version)
                                          .arg(SchemaVersion));
        present_ = state.present;
        version_ = state.version;
    } catch (const DatabaseError& error) {
        // A file that is not a database is refused only once SQLite has said so: its header is
        // read nowhere else.
        if (backend_ == Backend::Sqlite && (error.error.nativeErrorCode().toInt() & 0xff) == SqliteNotADatabase)
            return Refusal(location_, QStringLiteral(" is not a Tarvik record: it is not a database."));
        return Describe(error, Doing::Opening);
    }
    if (purpose == Purpose::Read && !present_)
        return DescribeFailure(location_, Doing::Opening, QStringLiteral("it holds no record yet"), false);
    if (purpose == Purpose::Read && version_ < SchemaVersion)
        return DescribeFailure(location_, Doing::Opening,
                               QStringLiteral("it is of an older form, which Tarvik brings up to date "
                                              "when it next records a game"),
                               false);
    return std::nullopt;
}

std::optional<Failure> Connection::Prepare(Purpose purpose)
{
    try {
        if (backend_ == Backend::Sqlite) {
            // WAL: a reader never waits for the writer. FULL: a commit survives a power cut.
            if (purpose == Purpose::Write)
                UseWriteAheadLog();
            Exec(QStringLiteral("PRAGMA synchronous = FULL"));
            Exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        }
        if (purpose == Purpose::Write) {
            Migrate(*this);
            // Takes the write lock and lets it go, so that a record that cannot be written
            // says so now rather than at the first throw.
            if (backend_ == Backend::Sqlite) {
                Exec(QStringLiteral("BEGIN IMMEDIATE"));
                Exec(QStringLiteral("ROLLBACK"));
            }
        }
    } catch (const DatabaseError& error) {
        // Making the schema found a table of its name: the database is another program's
        // (the transaction that met it has changed nothing).
        if (backend_ == Backend::Postgres && error.error.nativeErrorCode() == u"42P07")
            return Refusal(location_, QStringLiteral(" holds tables of another program, not a Tarvik record."));
        return Describe(error, Doing::Opening);
    }
    return std::nullopt;
}

// The server's socket, for the watch to shut: through the client library that Qt's driver
// loaded, which the program itself does not link.
void Connection::WatchSocket()
{
    if (!watch_ || backend_ != Backend::Postgres)
        return;
    using SocketOf = int (*)(const void*);
    static const SocketOf socketOf = [] {
        void* library = ::dlopen("libpq.so.5", RTLD_LAZY | RTLD_NOLOAD);
        return library ? reinterpret_cast<SocketOf>(::dlsym(library, "PQsocket")) : nullptr;
    }();
    // The driver's handle is a PGconn*, which Qt names by its struct, pg_conn.
    const QVariant handle = database_.driver()->handle();
    if (!socketOf || !handle.isValid() ||
        (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return;
    const void* server = *static_cast<void* const*>(handle.data());
    const std::lock_guard lock(watch_->mutex_);
    watch_->socket_ = server ? socketOf(server) : -1;
}

void Watch::SetWaiting(bool waiting)
{
    const std::lock_guard lock(mutex_);
    if (waiting)
        since_ = Clock::now();
    else
        since_.reset();
}

namespace {

// A null QString would be bound as NULL: the record's texts are empty, not NULL, unless
// TextOrNull says otherwise.
QVariant Bound(const QVariant& value)
{
    return value.typeId() == QMetaType::QString && value.toString().isNull() ? QVariant(QStringLiteral("")) : value;
}

}  // namespace

// While a statement waits for the database, the watch sees since when.
class Connection::Waiting {
public:
    explicit Waiting(Watch* watch) : watch_(watch)
    {
        if (watch_)
            watch_->SetWaiting(true);
    }
    ~Waiting()
    {
        if (watch_)
            watch_->SetWaiting(false);
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

private:
    Watch* watch_;
};

QSqlQuery Connection::Exec(const QString& sql, const QVariantList& values)
{
    const Waiting waiting(watch_);
    QSqlQuery query(database_);
    query.setForwardOnly(true);
    bool done = false;
    if (values.isEmpty()) {
        done = query.exec(sql);
    } else if (query.prepare(sql)) {
        for (const QVariant& value : values)
            query.addBindValue(Bound(value));
        done = query.exec();
    }
    if (!done)
        throw DatabaseError{query.lastError()};
    return query;
}

void Connection::Run(const QString& sql, const QVariantList& values)
{
    const Waiting waiting(watch_);
    auto prepared = prepared_.find(sql);
    if (prepared == prepared_.end()) {
        QSqlQuery made(database_);
        made.setForwardOnly(true);
        if (!made.prepare(sql))
            throw DatabaseError{made.lastError()};
        prepared = prepared_.insert(sql, std::make_shared<QSqlQuery>(std::move(made)));
    }
    QSqlQuery& query = **prepared;
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), Bound(values[i]));
    if (!query.exec())
        throw DatabaseError{query.lastError()};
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

void Connection::RunAlone(const QString& sql, const QVariantList& values)
{
    for (int attempt = 1;; ++attempt) {
        try {
            Run(sql, values);
            return;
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
