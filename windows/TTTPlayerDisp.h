#pragma once

#include <QWidget>

namespace windows {

class TicTacToeGrid;

// The marks the current TicTacToe player has scored so far on each square.
class TTTPlayerDisp : public QWidget {
public:
    TTTPlayerDisp();

    TicTacToeGrid& TTTFrame() { return *grid_; }

    // Redraws from the game state: the title names the current player, and each square
    // shows up to three of the player's marks.
    void Refresh();

private:
    TicTacToeGrid* grid_;
};

}  // namespace windows
