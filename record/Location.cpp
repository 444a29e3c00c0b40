/*
 * Turns the text that names the record's place into a Location, and names a Location back in
 * messages. ParseLocation picks the form by the scheme before "://". No scheme, or file, gives an
 * absolute SQLite path. postgresql or postgres goes to ParsePostgres, which fills user, host, port
 * and database, and refuses passwords, options, fragments and more than one server. Each refusal
 * writes its message through Fail, which returns false so that a check can return it at once.
 * DataFolder and DefaultLocation give the file used when no place is given.
 */
#include "record/Location.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace record {

namespace {

// error may be null: then only false comes back, and the message is dropped.
bool Fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

// Percent-decodes the UTF-8 bytes of the part, so "%2F" becomes '/'.
QString Decoded(const QString& part)
{
    return QUrl::fromPercentEncoding(part.toUtf8());
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The scheme of an address such as "postgresql://...": a letter, then letters, digits, "+",
// "-" or ".", before "://"; empty when the text starts otherwise, as a file's path does.
QString SchemeOf(const QString& text)
{
    const qsizetype end = text.indexOf(u"://");
    if (end < 1 || !IsAsciiLetter(text[0]))
        return {};
    for (qsizetype i = 1; i < end; ++i) {
        const QChar c = text[i];
        if (!IsAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return {};
    }
    return text.left(end);
}

// postgresql://USER@HOST:PORT/DBNAME after its scheme, as libpq reads it.
bool ParsePostgres(const QString& rest, Location* location, QString* error)
{
    location->kind = Location::Kind::Postgres;
    const QString passwordAdvice = QStringLiteral(
        "Put the password in ~/.pgpass, or in the file that PGPASSFILE names, where PostgreSQL "
        "finds it itself.");
    // A '#' anywhere after the scheme is refused before anything else is read.
    if (rest.contains(u'#'))
        return Fail(error, QStringLiteral("The database address may not end in a '#' part."));
    const qsizetype question = rest.indexOf(u'?');
    const QString beforeOptions = question < 0 ? rest : rest.left(question);
    // Any text after '?' is refused. A password option is looked for first so that the user learns
    // why, its name decoded, trimmed and compared without case.
    if (question >= 0) {
        const QStringList options = rest.mid(question + 1).split(u'&', Qt::SkipEmptyParts);
        for (const QString& option : options) {
            if (Decoded(option.section(u'=', 0, 0)).trimmed().compare(u"password", Qt::CaseInsensitive) == 0)
                return Fail(error, QStringLiteral("The database address holds a password, which every user of "
                                                  "this computer could read. ") + passwordAdvice);
        }
        return Fail(error, QStringLiteral("The database address may name only the user, the server, its port "
                                          "and the database. Other connection settings go in a PostgreSQL "
                                          "service file or in variables such as PGSSLMODE."));
    }

    // The first '/' ends the authority. The rest, decoded, is the database, so a '/' there is
    // refused whether it was written plainly or percent-encoded.
    const qsizetype slash = beforeOptions.indexOf(u'/');
    const QString authority = slash < 0 ? beforeOptions : beforeOptions.left(slash);
    location->database = slash < 0 ? QString() : Decoded(beforeOptions.mid(slash + 1));
    if (location->database.contains(u'/'))
        return Fail(error, QStringLiteral("The database address names a database with a '/' in it."));

    QString hostAndPort = authority;
    // The last '@' splits the user from the server. Any ':' in the user part is a user:password
    // pair and is refused before the user is decoded.
    const qsizetype at = authority.lastIndexOf(u'@');
    if (at >= 0) {
        const QString userInfo = authority.left(at);
        if (userInfo.contains(u':'))
            return Fail(error, QStringLiteral("The database address holds a password, which every user of this "
                                              "computer could read. ") + passwordAdvice);
        location->user = Decoded(userInfo);
        hostAndPort = authority.mid(at + 1);
    }
    // A comma would name a list of servers; only one is taken.
    if (hostAndPort.contains(u','))
        return Fail(error, QStringLiteral("The database address may name one server only."));

    QString portText;
    // A bracketed address: the host is what lies between the brackets, not decoded, and only
    // ":PORT" or nothing may follow. "[::1]:5433" gives host "::1" and port 5433.
    if (hostAndPort.startsWith(u'[')) {
        const qsizetype close = hostAndPort.indexOf(u']');
        if (close < 0)
            return Fail(error, QStringLiteral("The database address has a '[' without its ']'."));
        location->host = hostAndPort.mid(1, close - 1);
        const QString after = hostAndPort.mid(close + 1);
        if (!after.isEmpty() && !after.startsWith(u':'))
            return Fail(error, QStringLiteral("The database address has something after the server's ']'."));
        portText = after.mid(1);
    } else {
        // Otherwise the last ':' splits host from port: "club:5433" gives host "club" and port
        // 5433. Without ':' the port stays -1, the default.
        const qsizetype colon = hostAndPort.lastIndexOf(u':');
        location->host = Decoded(colon < 0 ? hostAndPort : hostAndPort.left(colon));
        portText = colon < 0 ? QString() : hostAndPort.mid(colon + 1);
    }
    // Port text must be a whole number from 1 to 65535, so "0", "x" and "70000" are refused.
    // "club:" leaves the text empty and the default port in place.
    if (!portText.isEmpty()) {
        bool isNumber = false;
        const int port = portText.toInt(&isNumber);
        if (!isNumber || port < 1 || port > 65535)
            return Fail(error, QStringLiteral("The port in the database address, “%1”, is not a number from 1 "
                                              "to 65535.").arg(portText));
        location->port = port;
    }
    return true;
}

}  // namespace

QString Location::Describe() const
{
    if (kind == Kind::SqliteFile)
        return QStringLiteral("“%1”").arg(QDir::toNativeSeparators(path));
    // libpq's defaults: the database named after the user, the user named after the login.
    const QString name = !database.isEmpty() ? database : user;
    const QString what = name.isEmpty() ? QStringLiteral("your own database")
                                        : QStringLiteral("the database “%1”").arg(name);
    // Only when neither host nor port is given is the server called this computer's own. A port
    // alone shows as "localhost:PORT", for example "localhost:5433".
    if (host.isEmpty() && port < 0)
        return what + QStringLiteral(" on this computer's PostgreSQL server");
    QString server = host.isEmpty() ? QStringLiteral("localhost") : host;
    if (port > 0)
        server += QStringLiteral(":%1").arg(port);
    return what + QStringLiteral(" on the PostgreSQL server “%1”").arg(server);
}

QStringList Location::Files() const
{
    if (kind != Kind::SqliteFile)
        return {};
    return {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm"), path + QStringLiteral("-journal")};
}

QString DataFolder()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/tarvik");
}

QString DefaultLocation()
{
    const QString folder = DataFolder();
    QDir().mkpath(folder);  // if it fails, opening the record says so, naming the file
    return folder + QStringLiteral("/record.sqlite");
}

std::optional<Location> ParseLocation(const QString& text, QString* error)
{
    // Blank or empty text gives nullopt with a message. Any other text is used as given, spaces
    // and all.
    if (text.trimmed().isEmpty()) {
        Fail(error, QStringLiteral("No place for the record was given: a file, or postgresql://..."));
        return std::nullopt;
    }
    const QString scheme = SchemeOf(text);
    Location location;
    // No scheme: a path, made absolute against the current folder. The file need not exist yet.
    if (scheme.isEmpty()) {
        location.path = QFileInfo(text).absoluteFilePath();
        return location;
    }
    const QString name = scheme.toLower();
    const QString rest = text.mid(scheme.size() + 3);
    if (name == u"postgresql" || name == u"postgres") {
        if (!ParsePostgres(rest, &location, error))
            return std::nullopt;
        return location;
    }
    if (name == u"file") {
        // A file URL that QUrl finds invalid, not local, or without a path falls through to the
        // refusal below.
        const QUrl url(text);
        if (url.isValid() && url.isLocalFile() && !url.toLocalFile().isEmpty()) {
            location.path = QFileInfo(url.toLocalFile()).absoluteFilePath();
            return location;
        }
    }
    Fail(error, QStringLiteral("Tarvik keeps its record in a file or on a PostgreSQL server "
                               "(postgresql://USER@HOST:PORT/DATABASE), not at a “%1:” address.").arg(name));
    return std::nullopt;
}

}  // namespace record
