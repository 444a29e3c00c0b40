#pragma once

#include "engine/GameState.h"
#include "engine/StepLog.h"

#include <QList>
#include <QWidget>

class QGridLayout;
class QLabel;

namespace windows {

// View > Statistics: one row per team of the game in play, for the turns that have ended:
// turns and darts, and in 301 and 501 the points, the three-dart average and the best turn;
// in the cricket games the marks, marks per round, points and the best turn in marks; in
// TicTacToe the marks, marks per round, squares taken and the best turn in marks. A match, or
// 301 and 501 under double in or out, adds the legs won, the first-nine average, the highest
// finish, the 100+, 140+ and 180 turns, the darts thrown at a finish and the checkout rate. It
// stands right of the score display, where it covers neither that nor the board.
class Statistics : public QWidget {
public:
    Statistics();

    // Shows the game's figures, each team under its name. A label whose figure changed gets
    // its new text in place, so that a screen reader keeps its place in the table.
    void Refresh(const engine::GameState& game, const engine::TeamNames& names);

private:
    QGridLayout* grid_;
    QList<QList<QLabel*>> cells_;  // row by row, the heading first
};

}  // namespace windows
