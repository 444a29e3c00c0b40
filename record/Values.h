#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

// How values are written in the record's columns, the same on every database.
namespace record {

// ISO 8601 in UTC to the second: 2026-12-14T03:22:05Z. Text of this form sorts by time.
QString TimeText(const QDateTime& time);
// An invalid time for text that is not of that form.
QDateTime TimeFromText(const QString& text);
// The time, or now when it is invalid.
QDateTime TimeOrNow(const QDateTime& time);

// Numbers separated by single spaces, "" for none.
QString NumbersText(const QList<int>& numbers);
QList<int> NumbersFromText(const QString& text);

// A text bound as SQL NULL when empty. (Connection::Exec binds any other empty text, null or
// not, as an empty text.)
QVariant TextOrNull(const QString& text);

}  // namespace record
