#pragma once

#include "record/Rows.h"

#include <QHash>
#include <QEvent>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

class QThread;

namespace record {

// Records games as they are played, committing each step in a thread of its own so that a
// click never waits for the disk. Used from one thread (the user interface's): every call but
// Open, WaitWritten and Finish returns at once, and the writes are made in the order asked,
// each committed on its own (on SQLite: one sync, which a power cut does not undo).
//
// Nothing asked for is ever dropped. A write that fails (the disk full, the file read-only or
// locked by another program for too long, the server gone) is signalled by Failed() and kept,
// with everything asked for after it, in order; the writer tries again, reconnecting to a
// server, and signals Recovered() once all of it is written. A record it must not touch (not a
// database, another program's, a newer Tarvik's) is never written at all: what is asked for
// then is counted, and Finish reports it as lost.
class Writer : public QObject {
    Q_OBJECT

public:
    // A game being recorded by this writer.
    struct Handle {
        qint64 value = 0;
        bool IsValid() const { return value > 0; }
        bool operator==(const Handle&) const = default;
    };

    explicit Writer(QObject* parent = nullptr);
    // Finishes with a short limit when Finish was not called, and warns of anything lost.
    ~Writer() override;

    // Opens the record at location (a file, or postgresql://USER@HOST:PORT/DBNAME), making it
    // or bringing its form up to date, and waits up to limit for the answer. Once only. On
    // false, error names the file or the server and the cause, and what was said then is not
    // signalled again: unless the record was refused for good (or the location is wrong),
    // the writer keeps trying and signals Recovered() when it can write.
    bool Open(const QString& location, QString* error, std::chrono::milliseconds limit = std::chrono::seconds(10));

    // A new game, with status playing: its names are made or marked as used.
    Handle StartGame(const GameStart& start);
    // A game of the record played on (resumed): its next step follows the last one stored.
    Handle ContinueGame(const StoredGame& game);
    // Appends the game's next step; returns its number in the game (1 for the first).
    int AddStep(Handle game, const Step& step);
    // The game is over (finished, won or drawn) or given up (unfinished).
    void EndGame(Handle game, const GameEnd& end);
    // The teams' figures over the game, replacing those written before.
    void SetFigures(Handle game, const QList<TeamFigures>& figures);
    // playing (open again: no end, no winner), finished or unfinished: of a game being
    // recorded, or of a game of the record by its id (one declined at resume).
    void SetStatus(Handle game, const QString& status);
    void SetStatus(qint64 gameId, const QString& status);

    // Waits until everything asked for so far is committed: true. False at once while writing
    // fails, or when the limit passes.
    bool WaitWritten(std::chrono::milliseconds limit);
    // Open, and writing as asked.
    bool Recording() const;
    // Never to be written: the record was refused for good, or its place is no place.
    bool Refused() const;
    // What was asked for and is not committed yet.
    int Unwritten() const;

    // When the program ends: waits up to limit for what is not yet written, then stops. Returns
    // how many writes are lost, and lost says which and why, for the user. Nothing may be
    // asked for after it.
    int Finish(std::chrono::milliseconds limit, QString* lost = nullptr);

signals:
    // Writing failed and is tried again; message names the file or the server and the cause.
    void Failed(const QString& message);
    // Everything kept since the failure is written.
    void Recovered();

protected:
    bool event(QEvent* event) override;

private:
    struct Task;
    struct Shared;
    static constexpr QEvent::Type HandOver = QEvent::User;

    void Enqueue(Task task);
    void Work();

    std::unique_ptr<Shared> shared_;
    std::unique_ptr<QThread> thread_;
    qint64 lastHandle_ = 0;
    bool handOverPosted_ = false;
    QHash<qint64, int> lastSeq_;  // of each game's handle
};

}  // namespace record
