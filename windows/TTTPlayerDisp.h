#pragma once

#include "engine/GameState.h"

#include <QString>
#include <QWidget>

namespace windows {

class TicTacToeGrid;

// The marks the current TicTacToe player has scored so far on each square.
class TTTPlayerDisp : public QWidget {
public:
    TTTPlayerDisp();

    void ClearSquares();
    void ShowSquares();

    // The title names the player ("Player# 1" without a name), and each square shows up to
    // three of the player's marks.
    void Refresh(engine::Integer player, const QString& name, const engine::TttRecord& record);

private:
    TicTacToeGrid* grid_;
};

}  // namespace windows
