#pragma once

#include "record/Location.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <memory>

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
    // use, or a new one; never changes a file it refuses. Null, with failure, when it cannot.
    static std::unique_ptr<Connection> Open(const Location& location, Purpose purpose, Failure* failure);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Backend GetBackend() const { return backend_; }
    const Location& GetLocation() const { return location_; }

    // Runs one statement with its values bound in order ('?' placeholders); throws
    // DatabaseError. A query that returns rows must be gone before its transaction commits.
    QSqlQuery Exec(const QString& sql, const QVariantList& values = {});

    // Runs body (which calls Exec) in one transaction, which on SQLite takes the write lock at
    // once; again from the start when PostgreSQL asks for it (a serialization failure or a
    // deadlock, SQLSTATE 40001 or 40P01). Throws DatabaseError.
    template <class Body>
    void Transaction(Body&& body);
    // One statement in a transaction of its own, again when PostgreSQL asks for it.
    QSqlQuery ExecAlone(const QString& sql, const QVariantList& values = {});

    // The user's words for what failed while doing something.
    Failure Describe(const DatabaseError& error, Doing doing) const;

private:
    Connection(const Location& location, const QString& name);
    void Rollback();
    void UseWriteAheadLog();
    static bool ServerAskedToRetry(const DatabaseError& error);

    static constexpr int TransactionAttempts = 5;

    Location location_;
    Backend backend_;
    QString name_;
    QSqlDatabase database_;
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
