#pragma once

#include "record/Location.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace record {

enum class Backend { Sqlite, Postgres };

// A statement that failed, as the driver told it. Thrown inside the record's own code only:
// what it exposes answers with messages.
struct DatabaseError {
    QSqlError error;
};

// Why the record cannot be used now, in the user's words, naming the file or the server and
// never a secret. permanent: trying again cannot help (not a Tarvik record, or written by a
// newer Tarvik); the file is then left as it is.
struct Failure {
    QString message;
    bool permanent = false;
};

// What another thread sees of a connection: how long its statement under way has waited for the
// database, and a way to cut that statement off. A server that stops answering (a network gone
// without a reset) would hold a statement in the client library for as long as TCP tries, a
// quarter of an hour; cut off, it fails at once. Thread-safe; outlives every connection given it.
class Watch {
public:
    using Clock = std::chrono::steady_clock;

    // Since when the statement under way has waited; none between statements.
    std::optional<Clock::time_point> WaitingSince() const;
    // The statement under way, and any later one on that connection, fails at once: a
    // PostgreSQL connection's socket is shut; true then. An SQLite file's statement ends by
    // itself, within the busy timeout.
    bool CutOff();

private:
    friend class Connection;
    void SetWaiting(bool waiting);

    mutable std::mutex mutex_;
    int socket_ = -1;  // the server's, while a connection is open
    std::optional<Clock::time_point> since_;
};

// One Qt SQL connection to the record, used only in the thread that opened it (Qt SQL's rule),
// under a name of its own.
class Connection {
public:
    enum class Purpose {
        Write,  // creates the record or brings it up to date, and checks that it may be written
        Read,   // an existing, up-to-date record only
    };
    enum class Doing { Opening, Writing, Reading };

    // Opens the record at location after checking that it is a Tarvik record this program may
    // use, or a new one; never changes a file it refuses, and never opens the file but through
    // SQLite (closing any other descriptor of it would drop the locks this program's connections
    // hold on it). Null, with failure, when it cannot. watch, when given, follows its statements.
    static std::unique_ptr<Connection> Open(const Location& location, Purpose purpose, Failure* failure,
                                            Watch* watch = nullptr);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Backend GetBackend() const { return backend_; }
    const Location& GetLocation() const { return location_; }

    // Runs one statement with its values bound in order ('?' placeholders); throws
    // DatabaseError. A query that returns rows must be gone before its transaction commits.
    QSqlQuery Exec(const QString& sql, const QVariantList& values = {});
    // The same for a statement whose answer is not looked at, prepared once on the connection:
    // the few statements run for every step of every game.
    void Run(const QString& sql, const QVariantList& values);

    // Runs body (which calls Exec and Run) in one transaction, which on SQLite takes the write lock at
    // once; again from the start when PostgreSQL asks for it (a serialization failure or a
    // deadlock, SQLSTATE 40001 or 40P01). Throws DatabaseError.
    template <class Body>
    void Transaction(Body&& body);
    // One statement (Run) in a transaction of its own, again when PostgreSQL asks for it.
    void RunAlone(const QString& sql, const QVariantList& values);

    // The user's words for what failed while doing something.
    Failure Describe(const DatabaseError& error, Doing doing) const;

private:
    class Waiting;

    Connection(const Location& location, const QString& name, Watch* watch);
    // The steps of Open: the file as the system shows it, the driver's connection, what the
    // record holds, and the record made ready for its purpose. Each answers a failure, or none.
    static std::optional<Failure> CheckPath(const Location& location, Purpose purpose);
    std::optional<Failure> Connect();
    std::optional<Failure> CheckRecord(Purpose purpose);
    std::optional<Failure> Prepare(Purpose purpose);
    void WatchSocket();
    void Rollback();
    void UseWriteAheadLog();
    static bool ServerAskedToRetry(const DatabaseError& error);

    static constexpr int TransactionAttempts = 5;

    Location location_;
    Backend backend_;
    QString name_;
    Watch* watch_;
    QSqlDatabase database_;
    QHash<QString, std::shared_ptr<QSqlQuery>> prepared_;  // Run's statements, by their text
    // What CheckRecord found.
    bool present_ = false;
    int version_ = 0;
};

template <class Body>
void Connection::Transaction(Body&& body)
{
    for (int attempt = 1;; ++attempt) {
        Exec(backend_ == Backend::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        try {
            body();
            Exec(QStringLiteral("COMMIT"));
            return;
        } catch (const DatabaseError& error) {
            Rollback();
            if (attempt == TransactionAttempts || !ServerAskedToRetry(error))
                throw;
        }
    }
}

// The words for a failure outside a statement.
Failure DescribeFailure(const Location& location, Connection::Doing doing, const QString& cause, bool permanent);

}  // namespace record
