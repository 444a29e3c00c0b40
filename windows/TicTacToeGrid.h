#pragma once

#include <QFrame>
#include <array>

namespace windows {

class PictureBox;

// The frame of nine square boxes that both TicTacToe windows show. Square s is box s - 1;
// the grid reads 1 2 3 / 4 9 5 / 6 7 8, so box 8 is the centre. Frame and boxes are hidden
// until the game shows them.
class TicTacToeGrid : public QFrame {
public:
    explicit TicTacToeGrid(QWidget* parent);

    PictureBox& TTTDispBox(int box) { return *boxes_.at(static_cast<std::size_t>(box)); }
    void ClearBoxes();
    // The frame, then its boxes.
    void ShowBoxes();

private:
    std::array<PictureBox*, 9> boxes_{};
};

}  // namespace windows
