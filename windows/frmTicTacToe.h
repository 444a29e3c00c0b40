#pragma once

#include "engine/GameState.h"

#include <QWidget>

namespace windows {

class DartIconRow;
class PictureBox;
class TicTacToeGrid;

// The TicTacToe playing grid: the nine numbers to aim at, an X for each square team 1 has
// taken and an O for team 2's, and the three dart icons of the turn.
class frmTicTacToe : public QWidget {
public:
    frmTicTacToe();

    DartIconRow& Darts() { return *darts_; }

    void ClearSquares();
    void ShowSquares();
    // Prints the numbers of squares 1 to 8 and "B" in the centre.
    void ShowNumbers(const engine::TttRecord& squares);
    // Clears the square, which erases its number, and draws the player's sign.
    void ClaimSquare(int player, int square);
    // Every square as play leaves it: the sign of the player who took it, or its number.
    void RedrawSquares(const engine::TttRecord& player1, const engine::TttRecord& player2);

private:
    void PrintNumber(int square, const engine::TttRecord& squares);

    TicTacToeGrid* grid_;
    DartIconRow* darts_;
};

}  // namespace windows
