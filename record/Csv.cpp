/*
 * Builds a CSV table in memory as UTF-8 bytes and saves it over a file the user chose. The
 * constructor writes the header line and fixes the column count. Each AddRow goes through AddLine,
 * which quotes each field through Field, so bytes_ always holds whole CRLF-ended lines. Save
 * writes all of bytes_ at once, after refusing folders, databases and the record's own files.
 */
#include "record/Csv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include <sys/stat.h>

namespace record {

// The header's size becomes the width that every later row is checked against.
Csv::Csv(const QStringList& header)
    : columns_(header.size())
{
    AddLine(header);
}

void Csv::AddRow(const QStringList& fields)
{
    Q_ASSERT(fields.size() == columns_);
    AddLine(fields);
}

void Csv::AddLine(const QStringList& fields)
{
    QStringList line;
    line.reserve(fields.size());
    for (const QString& field : fields)
        line.append(Field(field));
    // Fields are quoted before they are joined, so a comma inside a field never splits it: {"a,b",
    // "c"} becomes "a,b" in quotes, then a comma, then c.
    bytes_ += line.join(u',').toUtf8();
    bytes_ += "\r\n";
}

QString Csv::Field(const QString& value)
{
    static const QString special = QStringLiteral(",\"\r\n");
    QString field = value;
    // Only a field holding a comma, quote, CR or LF is quoted; any other is returned unchanged.
    const bool quoted = std::any_of(field.begin(), field.end(), [](QChar c) { return special.contains(c); });
    if (!quoted)
        return field;
    // Quotes are doubled before the field is wrapped: say "hi" becomes "say ""hi""" in outer
    // quotes.
    field.replace(u'"', QStringLiteral("\"\""));
    return u'"' + field + u'"';
}

QString Csv::Text(const QString& value)
{
    static const QString formula = QStringLiteral("=+-@");
    // For example, =SUM(A1) is written as '=SUM(A1). Callers pass numbers straight to Field, so -3
    // never comes through here.
    return !value.isEmpty() && formula.contains(value[0]) ? u'\'' + value : value;
}

namespace {

// Whether the two paths name one file (the same device and inode), without opening either.
bool SameFile(const QString& first, const QString& second)
{
    // stat follows links, so a link to a record file counts as that file; if either path cannot be
    // stat'ed, the answer is false.
    struct stat a {};
    struct stat b {};
    return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool Csv::Save(const QString& path, const QStringList& recordFiles, QString* error) const
{
    const QFileInfo target(path);
    const QString shown = QDir::toNativeSeparators(target.absoluteFilePath());
    const auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("Tarvik could not save “%1”: %2.").arg(shown, why);
        return false;
    };
    if (target.isDir())
        return fail(QStringLiteral("it is a folder"));
    if (target.exists()) {
        // The record's files are matched by device and inode before anything is opened. Because of
        // the || short-circuit, a match returns without opening the target. Any other existing
        // file is refused when its first 16 bytes are SQLite's file header.
        const bool record = std::any_of(recordFiles.begin(), recordFiles.end(),
                                        [&](const QString& file) { return SameFile(path, file); });
        QFile existing(path);
        if (record ||
            (existing.open(QIODevice::ReadOnly) && existing.read(16) == QByteArray("SQLite format 3\0", 16)))
            return fail(QStringLiteral("it is a database, perhaps Tarvik's own record; choose another file"));
    }
    const QFileInfo folder(target.absolutePath());
    // The folder is checked before QSaveFile opens, so the message names the missing folder rather
    // than a driver error.
    if (!folder.isDir())
        return fail(QStringLiteral("its folder “%1” does not exist").arg(QDir::toNativeSeparators(folder.filePath())));

    // QSaveFile writes beside the target and renames it over the target on commit; it never
    // falls back to writing the target in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("the folder “%1” cannot be written (%2)")
                        .arg(QDir::toNativeSeparators(folder.filePath()), file.errorString()));
    if (file.write(bytes_) != bytes_.size()) {
        // The write's error text is kept before cancelWriting drops the temporary file, which
        // leaves the target untouched.
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(QStringLiteral("writing failed (%1)").arg(why));
    }
    // The rename happens only here; a failed commit leaves the target as it was.
    if (!file.commit())
        return fail(QStringLiteral("writing failed (%1)").arg(file.errorString()));
    return true;
}

}  // namespace record
