#pragma once

#include "engine/GameState.h"

#include <QWidget>

class QGridLayout;

namespace windows {

// View > Statistics: one row per team of the game in play, for the turns that have ended:
// turns and darts, and in 301 and 501 the points, the three-dart average and the best turn;
// in the cricket games the marks, marks per round, points and the best turn in marks; in
// TicTacToe the marks, marks per round, squares taken and the best turn in marks. It stands
// right of the score display, where it covers neither that nor the board.
class Statistics : public QWidget {
public:
    Statistics();

    // Shows the game's figures; a row that would read the same again is left as it is.
    void Refresh(const engine::GameState& game);

private:
    QGridLayout* grid_;
    QStringList shown_;  // every cell, row by row, as last shown
};

}  // namespace windows
