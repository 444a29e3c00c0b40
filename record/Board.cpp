#include "record/Board.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace record {

namespace {

// More boards than any club runs on one computer; past them, an id for the run.
constexpr int MostBoards = 64;

QString NewId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The id in the board's file, written first when it holds none; empty when it cannot be had.
QString IdOf(int file)
{
    char text[64] = {};
    const ssize_t read = ::pread(file, text, sizeof text - 1, 0);
    const QString held = read > 0 ? QString::fromLatin1(text, int(read)).trimmed() : QString();
    if (!QUuid::fromString(held).isNull())
        return held;
    const QByteArray made = NewId().toLatin1() + '\n';
    if (::ftruncate(file, 0) != 0 || ::pwrite(file, made.constData(), size_t(made.size()), 0) != made.size() ||
        ::fsync(file) != 0)
        return {};
    return QString::fromLatin1(made).trimmed();
}

}  // namespace

Board Board::Claim(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return Board(NewId());
    for (int number = 1; number <= MostBoards; ++number) {
        const QByteArray path = QFile::encodeName(QStringLiteral("%1/board-%2").arg(folder).arg(number));
        const int file = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (file < 0)
            break;
        if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
            ::close(file);  // another program's board
            continue;
        }
        Board board(IdOf(file));
        if (board.id_.isEmpty()) {
            ::close(file);
            break;
        }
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
