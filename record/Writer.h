#pragma once

#include "record/Rows.h"

#include <QBasicTimer>
#include <QHash>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

class QThread;

namespace record {

// Records games as they are played, committing each write in a thread of its own: the calls
// that ask for a write return at once, so the click that asked is drawn without waiting for the
// disk or the server, and the program waits (WaitWritten, a bounded time) only before it takes
// the next input. Used from one thread (the user interface's), but for WaitForAsked: every call
// but Open, WaitWritten, WaitForAsked and Finish returns at once, and the writes are made in the
// order asked, each committed on its own (on SQLite: one sync, which a power cut does not undo).
//
// Nothing asked for is ever dropped. A write that fails (the disk full, the file read-only or
// locked by another program for too long, the server gone), or that the database has not
// answered for StallLimit, is signalled by Failed() and kept, with everything asked for after
// it, in order; the writer tries again, reconnecting to a server, and signals Recovered() once
// all of it is written. A record it must not touch (not a database, another program's, a newer
// Tarvik's) is never written at all: what is asked for then is counted, and Finish reports it
// as lost.
class Writer : public QObject {
    Q_OBJECT

public:
    // A game being recorded by this writer.
    struct Handle {
        qint64 value = 0;
        bool IsValid() const { return value > 0; }
        bool operator==(const Handle&) const = default;
    };

    // How long a statement may wait for the database before the write counts as failed, and
    // the most an input waits for the writes before it (WaitWritten) while none has failed.
    static constexpr std::chrono::milliseconds StallLimit{2000};

    explicit Writer(QObject* parent = nullptr);
    // Finishes with a short limit when Finish was not called, and warns of anything lost.
    ~Writer() override;

    // Starts opening the record at location (a file, or postgresql://USER@HOST:PORT/DBNAME),
    // making it or bringing its form up to date, and returns at once; OpenAnswered() tells how
    // it went. The games are recorded on the board claimed in boardFolder (Board::Claim), or,
    // without one, on a board named as the program. Once only. Steps may be asked for at once:
    // they wait for the record. Unless the record was refused for good (or the location is
    // wrong), a writer that cannot open it keeps trying and signals Recovered() when it can.
    void StartOpening(const QString& location, const QString& boardFolder = QString());
    // The same, waiting up to limit for the answer, for programs without windows: true when the
    // record is open; otherwise error names the file or the server and the cause, which
    // OpenAnswered() then does not repeat.
    bool Open(const QString& location, QString* error, std::chrono::milliseconds limit = std::chrono::seconds(10));
    // The board the games are recorded on; known once the record has answered.
    QString Board() const;

    // A new game, with status playing: its names are made or marked as used.
    Handle StartGame(const GameStart& start);
    // A game of the record played on (resumed): its next step follows the last one stored.
    Handle ContinueGame(const StoredGame& game);
    // Appends the game's next step; returns its number in the game (1 for the first).
    int AddStep(Handle game, const Step& step);
    // The step that ended the game (won or drawn), written in one transaction with the end and
    // the teams' figures: the record never holds a game that was won as still being played.
    int AddLastStep(Handle game, const Step& step, const GameEnd& end, const QList<TeamFigures>& figures);
    // The step that took the game's end back (Undo Throw), written in one transaction with the
    // game open again: status playing, no end, no winner.
    int AddReopeningStep(Handle game, const Step& step);
    // The game is over (finished, won or drawn) or given up (unfinished).
    void EndGame(Handle game, const GameEnd& end);
    // The teams' figures over the game, replacing those written before.
    void SetFigures(Handle game, const QList<TeamFigures>& figures);

    // Waits until everything asked for so far is committed: true. False at once while writing
    // fails, when the database has not answered a statement for StallLimit (which makes it a
    // failure), or when the limit passes.
    bool WaitWritten(std::chrono::milliseconds limit);
    // How many writes have been asked for so far; and, on any thread, a wait until those are
    // committed (true), writing fails, the writer stops, or the limit passes: so that what is
    // read beside the writer holds what was asked for before it.
    qint64 Asked() const;
    bool WaitForAsked(qint64 asked, std::chrono::milliseconds limit);
    // Open, and writing as asked.
    bool Recording() const;
    // Never to be written: the record was refused for good, or its place is no place.
    bool Refused() const;
    // What was asked for and is not committed yet.
    int Unwritten() const;

    // When the program ends: waits up to limit for what is not yet written (up to
    // FailingFinishLimit while writing fails), then stops, cutting a statement under way off.
    // Returns how many writes are lost, and lost says which and why, for the user. Nothing may
    // be asked for after it.
    int Finish(std::chrono::milliseconds limit, QString* lost = nullptr);

signals:
    // The answer to StartOpening: empty when the record is open and written, otherwise why not
    // (naming the file or the server), the writer trying again unless Refused().
    void OpenAnswered(const QString& failure);
    // Writing failed and is tried again; message names the file or the server and the cause.
    void Failed(const QString& message);
    // Everything kept since the failure is written.
    void Recovered();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Task;
    struct Shared;
    class Worker;
    static constexpr std::chrono::milliseconds FailingFinishLimit{500};
    // How long after it is asked for a write is handed to the writing thread, unless something
    // waits for it first (see Enqueue).
    static constexpr std::chrono::milliseconds HandOverDelay{30};

    int EnqueueStep(Handle game, Task task);
    void Enqueue(Task task);
    // Wakes the writing thread for what is not written yet, under the lock.
    void HandOver();
    // Waits until done() or the deadline, turning a statement that waits longer than
    // StallLimit into a failure; false when the deadline passed.
    template <class Done>
    bool WaitUntil(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point deadline, Done done);
    void DeclareStall();

    std::unique_ptr<Shared> shared_;
    std::unique_ptr<QThread> thread_;
    qint64 lastHandle_ = 0;
    QBasicTimer handOver_;
    QHash<qint64, int> lastSeq_;  // of each game's handle
};

}  // namespace record
