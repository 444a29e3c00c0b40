#pragma once

#include "engine/GameState.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace windows {

// The record of games as the windows use it. This one keeps none, for a program without a
// record; the program's own (app/GameRecord) writes every game to its database. Nothing here
// waits for the record's disk or server but BeforeInput, for a bounded time: what is read comes
// later, by signal.
class RecordKeeping : public QObject {
    Q_OBJECT

public:
    // Starts opening the record, beside the windows, once the first window has been drawn (or
    // at the first use, if that comes first).
    virtual void Begin() {}
    // What was done so far is written before the next input is taken; the wait is bounded,
    // and none while writing fails.
    virtual void BeforeInput() {}
    // Asks for the names played under before, for Select Game to offer: RecentNamesRead().
    virtual void AskRecentNames() {}
    // At start, the About window's OK: offers the game left unfinished, when the record has
    // told it by now; true once the scorer has resumed it and it is on the windows. When the
    // record tells it later, it is offered then, unless a game has been started meanwhile, and
    // GameResumed() follows a Yes.
    virtual bool OfferResume() { return false; }
    // File > Export...
    virtual void ChooseExport(QWidget* parent) { (void)parent; }
    // View > History
    virtual void ShowHistory() {}
    // View > My Darts
    virtual void ShowMyDarts() {}
    // Why the games are not recorded now, for the menu to show; empty while they are.
    virtual QString NotRecordedBecause() const { return {}; }
    // The program ends with the game as it stands: what is not yet written is written, or
    // said to be lost; a few seconds at most.
    virtual void Finish(const engine::GameState& game) { (void)game; }

signals:
    // Whether the games are recorded has changed.
    void RecordingChanged();
    // The names played under before, the most recent first, as AskRecentNames() asked.
    void RecentNamesRead(const QStringList& names);
    // The game left unfinished, offered after the About window had gone, was resumed and is on
    // the windows.
    void GameResumed();
};

}  // namespace windows
