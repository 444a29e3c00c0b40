#pragma once

#include "engine/GameState.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace windows {

// The record of games as the windows use it. This one keeps none, for a program without a
// record; the program's own (app/GameRecord) writes every game to its database.
class RecordKeeping : public QObject {
    Q_OBJECT

public:
    // What was done so far is written before the next input is taken; the wait is bounded,
    // and none while writing fails.
    virtual void BeforeInput() {}
    // The names played under before, the most recent first, for Select Game to offer.
    virtual QStringList RecentNames() { return {}; }
    // At start: offers the game left unfinished; true once the scorer has resumed it and it is
    // on the windows.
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
    // said to be lost.
    virtual void Finish(const engine::GameState& game) { (void)game; }

signals:
    // Whether the games are recorded has changed.
    void RecordingChanged();
};

}  // namespace windows
