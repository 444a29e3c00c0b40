#pragma once

#include "record/GameLog.h"
#include "record/Writer.h"
#include "windows/RecordKeeping.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace engine {
class Game;
}

namespace windows {
class QtWindowOperations;
}

namespace app {

// The record of the program's games, in the database at its location: every step written as
// it is taken, a game left unfinished offered at the next start, the record exported, and the
// players' history shown. A database that cannot be opened or written gets a message naming
// it and the cause; the game goes on unrecorded, and the File menu says so.
class GameRecord : public windows::RecordKeeping {
public:
    GameRecord(engine::Game& game, windows::QtWindowOperations& screen);
    ~GameRecord() override;

    // Records every game in the record at location (a file, or
    // postgresql://USER@HOST:PORT/DBNAME), opened when it is first needed; a failure is said in
    // a message box then, and the games go on.
    void Open(const QString& location);

    void BeforeInput() override;
    QStringList RecentNames() override;
    bool OfferResume() override;
    void ChooseExport(QWidget* parent) override;
    void ShowHistory() override;
    void ShowMyDarts() override;
    QString NotRecordedBecause() const override { return notRecorded_; }
    void Finish(const engine::GameState& game) override;

private:
    bool Opened();
    void NotRecorded(const QString& why);

    engine::Game& game_;
    windows::QtWindowOperations& screen_;
    QString location_;
    bool opened_ = false;
    record::Writer writer_;
    record::GameLog log_{writer_};
    QString notRecorded_;
    bool finished_ = false;
    QPointer<QWidget> history_;
    QPointer<QWidget> myDarts_;
};

}  // namespace app
