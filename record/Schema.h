#pragma once

#include "record/Connection.h"

namespace record {

// The newest form of the record this program knows: it writes this one and reads any record
// whose min_compatible is at most this.
constexpr int SchemaVersion = 2;
// Marks an SQLite file as Tarvik's (PRAGMA application_id): "Tarv".
constexpr qint64 SqliteApplicationId = 0x54617276;

struct SchemaState {
    bool present = false;  // the schema_version table is there
    int version = 0;
    int minCompatible = 0;
};

SchemaState ReadSchemaState(Connection& connection);

// Brings the record to SchemaVersion one step at a time, each step in a transaction of its
// own that ends by writing its version; creates it from nothing. Safe when two programs open
// the same new record at once: the second finds the work done. Throws DatabaseError.
void Migrate(Connection& connection);

// The statement for the backend: the few words that differ between SQLite and PostgreSQL
// ({id}, {ref}, {real}, {bool}, {clustered}) are filled in here and nowhere else.
QString ForBackend(QString sql, Backend backend);

}  // namespace record
