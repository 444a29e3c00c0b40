#pragma once

#include <QString>

namespace record {

// The board a program records its games on, so that programs sharing a record each resume
// their own games: two programs on one computer, or two computers of one name, are two boards.
// An id of the installation's own, kept in a folder (Tarvik's data folder, beside its record)
// as board-1, board-2, ...: a program takes the first that no other running Tarvik holds, and
// holds it for as long as its Board lives, or until it ends however it ends (a lock the system
// lets go with the process). Made, with the folder, the first time. When the folder cannot be
// written the program gets an id of its own for the run, and its unfinished games are not
// offered again.
class Board {
public:
    // Touches the disk: not on the user interface's thread. Never opens the file at record (the
    // record's SQLite file, if it is one), wherever it stands, nor writes into a file of the
    // folder that holds anything but a board's id.
    static Board Claim(const QString& folder, const QString& record = QString());
    // A board of that id, held by no lock: a program without a data folder of its own.
    explicit Board(QString id = QString()) : id_(std::move(id)) {}
    Board(Board&& other) noexcept;
    Board& operator=(Board&& other) noexcept;
    ~Board();

    const QString& Id() const { return id_; }

private:
    QString id_;
    int file_ = -1;  // held locked
};

}  // namespace record
