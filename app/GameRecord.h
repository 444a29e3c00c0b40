#pragma once

#include "record/ArchiveThread.h"
#include "record/GameLog.h"
#include "record/Writer.h"
#include "windows/RecordKeeping.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace engine {
class Game;
}

namespace windows {
class QtWindowOperations;
}

namespace app {

// The record of the program's games, in the database at its location: every step written as
// it is taken, a game left unfinished offered at the next start, the record exported, and the
// players' history shown. The record is opened, looked up and exported on threads of their own,
// so that no window waits for its disk or server while it reads; only an input waits, up to 2 s,
// for the steps before it to be committed (see CommitWait). A database that cannot be opened or
// written gets a message naming it and the cause; the game goes on unrecorded, and the File
// menu says so.
class GameRecord : public windows::RecordKeeping {
public:
    GameRecord(engine::Game& game, windows::QtWindowOperations& screen);
    ~GameRecord() override;

    // Records every game in the record at location (a file, or
    // postgresql://USER@HOST:PORT/DBNAME), opened at Begin().
    void Open(const QString& location);

    void Begin() override;
    void BeforeInput() override;
    void AskRecentNames() override;
    bool OfferResume() override;
    void ChooseExport(QWidget* parent) override;
    void ShowHistory() override;
    void ShowMyDarts() override;
    QString NotRecordedBecause() const override { return notRecorded_; }
    void Finish(const engine::GameState& game) override;

private:
    struct Unfinished;

    // The writer's answer to opening the record: the look-ups wait for it.
    void Opened(const QString& failure);
    // Asks, as soon as the record is open, what the windows will want of it: the game to
    // resume (games found over are ended), and the names if Select Game asked for them.
    void LookUp();
    record::ArchiveThread& Background();
    // Offers the game the look-up found left unfinished: true when resumed.
    bool Offer();
    void NotRecorded(const QString& why);

    engine::Game& game_;
    windows::QtWindowOperations& screen_;
    QString location_;
    bool begun_ = false;
    bool open_ = false;          // the writer has opened the record once
    bool offerAsked_ = false;    // the About window's OK came before the record's answer
    bool namesAsked_ = false;    // Select Game's names were asked for before the record was open
    std::shared_ptr<const Unfinished> unfinished_;  // the look-up's answer, until offered
    record::Writer writer_;
    record::GameLog log_{writer_};
    std::unique_ptr<record::ArchiveThread> archive_;
    QString notRecorded_;
    bool finished_ = false;
    QPointer<QWidget> history_;
    QPointer<QWidget> myDarts_;
};

}  // namespace app
