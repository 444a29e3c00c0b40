#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace record {

// A table as CSV (RFC 4180), as spreadsheets read it: a header line, then a line a row; a
// field holding a comma, a quote, a CR or an LF is quoted, its quotes doubled; lines end in
// CRLF; UTF-8 without a byte order mark.
class Csv {
public:
    explicit Csv(const QStringList& header);

    // A row of as many fields as the header has.
    void AddRow(const QStringList& fields);
    const QByteArray& Bytes() const { return bytes_; }

    // Saves the table over the file the user chose: written whole to a temporary file in the
    // same folder, which then takes the file's place, so that a failure midway leaves the
    // file as it was. False with a message for the user when the folder cannot be written, the
    // disk is full, or path is a database, which is never overwritten. Neither opened nor
    // replaced are the files of recordFiles (the record's, which this program's connections
    // hold open: closing another descriptor of one would drop their locks): told by what the
    // system says of them, not by their contents.
    bool Save(const QString& path, const QStringList& recordFiles, QString* error) const;

    // A field as written: quoted when it must be.
    static QString Field(const QString& value);
    // A cell of text the user wrote (a name), which a spreadsheet would take for a formula when
    // it begins with =, +, - or @: such a cell begins with ' before them, which the spreadsheet
    // shows as text. Numbers and times are given as they are, so that -3 stays a number.
    static QString Text(const QString& value);

private:
    void AddLine(const QStringList& fields);

    qsizetype columns_;
    QByteArray bytes_;
};

}  // namespace record
