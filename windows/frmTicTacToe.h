#pragma once

#include <QWidget>
#include <array>

namespace windows {

class PictureBox;
class TicTacToeGrid;

// The TicTacToe playing grid: the nine numbers to aim at, an X for each square team 1 has
// taken and an O for team 2's, and the three dart icons of the turn.
class frmTicTacToe : public QWidget {
public:
    frmTicTacToe();

    TicTacToeGrid& TTTFrame() { return *grid_; }
    PictureBox& Dart(int i) { return *dart_.at(static_cast<std::size_t>(i)); }

    // Shows the grid with the numbers of squares 1 to 8 and "B" in the centre.
    void ShowNumbers();
    // Clears the square, which erases its number, and draws the player's sign.
    void ClaimSquare(int player, int square);
    void DrawCross(int box);
    void DrawNought(int box);
    void HideDartIcon(int i);
    void ShowDartIcons();

private:
    TicTacToeGrid* grid_;
    std::array<PictureBox*, 3> dart_{};
};

}  // namespace windows
