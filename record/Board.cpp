#include "record/Board.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace record {

namespace {

// More boards than any club runs on one computer; past them, an id for the run.
constexpr int MostBoards = 64;

QString NewId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The id in the board's file, written first into a new, empty one; none when the file cannot
// be written, or holds something else: then it is no board's, and is left as it is.
std::optional<QString> IdOf(int file)
{
    char text[64] = {};
    const ssize_t read = ::pread(file, text, sizeof text - 1, 0);
    if (read != 0) {
        const QString held = read > 0 ? QString::fromLatin1(text, int(read)).trimmed() : QString();
        if (QUuid::fromString(held).isNull())
            return std::nullopt;
        return held;
    }
    const QByteArray made = NewId().toLatin1() + '\n';
    if (::pwrite(file, made.constData(), size_t(made.size()), 0) != made.size() || ::fsync(file) != 0)
        return std::nullopt;
    return QString::fromLatin1(made).trimmed();
}

// Whether the two paths name one file, told without opening either: a descriptor of the
// record's file closed would let go of the locks SQLite holds on it.
bool SameFile(const QByteArray& path, const QByteArray& other)
{
    struct stat one {};
    struct stat two {};
    return ::stat(path.constData(), &one) == 0 && ::stat(other.constData(), &two) == 0 && one.st_dev == two.st_dev &&
           one.st_ino == two.st_ino;
}

}  // namespace

Board Board::Claim(const QString& folder, const QString& record)
{
    if (!QDir().mkpath(folder))
        return Board(NewId());
    const QByteArray recordPath = QFile::encodeName(record);
    for (int number = 1; number <= MostBoards; ++number) {
        const QByteArray path = QFile::encodeName(QStringLiteral("%1/board-%2").arg(folder).arg(number));
        if (!record.isEmpty() && SameFile(path, recordPath))
            continue;
        const int file = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (file < 0)
            break;
        if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
            ::close(file);  // another program's board
            continue;
        }
        const std::optional<QString> id = IdOf(file);
        if (!id) {
            ::close(file);
            continue;
        }
        Board board(*id);
        board.file_ = file;
        return board;
    }
    return Board(NewId());
}

Board::Board(Board&& other) noexcept
    : id_(std::move(other.id_)), file_(std::exchange(other.file_, -1))
{
}

Board& Board::operator=(Board&& other) noexcept
{
    if (this != &other) {
        if (file_ >= 0)
            ::close(file_);
        id_ = std::move(other.id_);
        file_ = std::exchange(other.file_, -1);
    }
    return *this;
}

Board::~Board()
{
    if (file_ >= 0)
        ::close(file_);
}

}  // namespace record
