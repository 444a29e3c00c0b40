#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace record {

// Where the record lives: an SQLite file, or a database on a PostgreSQL server. A location
// never holds a password: PostgreSQL's client library finds one itself, in ~/.pgpass or the
// file PGPASSFILE names.
struct Location {
    enum class Kind { SqliteFile, Postgres };

    Kind kind = Kind::SqliteFile;
    QString path;      // the SQLite file, absolute
    QString host;      // a host name or address, or a socket folder (begins with '/'); empty: the default
    int port = -1;     // -1: the default
    QString user;      // empty: the user's own name
    QString database;  // empty: the user's name

    // Names it in a message to the user: “/home/ann/.local/share/tarvik/record.sqlite”, or
    // the database “darts” on the PostgreSQL server “club:5433”.
    QString Describe() const;
    // The files SQLite keeps the record in (the database, its write-ahead log, the log's index,
    // a rollback journal); none on a server.
    QStringList Files() const;
};

// Tarvik's data folder: $XDG_DATA_HOME/tarvik, or ~/.local/share/tarvik when XDG_DATA_HOME is
// unset, empty or not absolute (as the XDG base directory rules say). Only the name: nothing is
// made.
QString DataFolder();
// Tarvik's own record: record.sqlite in its data folder. Makes the folder if it is missing.
QString DefaultLocation();

// Reads a location as given on the command line or in the settings: a file path (relative to
// the current folder), a file:// URL, or postgresql://USER@HOST:PORT/DBNAME, where user, host,
// port and database may each be left out and each may be percent-encoded (a socket folder as
// host: postgresql://ann@%2Fvar%2Frun%2Fpostgresql/darts). Refuses an address that holds a
// password, or options after '?', saying why; the message never repeats the address.
std::optional<Location> ParseLocation(const QString& text, QString* error);

}  // namespace record
