#pragma once

#include <QWidget>

#include <array>

namespace windows {

class PictureBox;

// The three dart icons of a turn, side by side: one for each throw still to come. The score
// display and the TicTacToe grid each carry a row.
class DartIconRow : public QWidget {
public:
    // left and top in twips, as the row's first icon stands in its window.
    DartIconRow(QWidget* parent, int left, int top);

    void HideIcon(int i);
    void ShowIcons();

private:
    // A screen reader reads the row as the darts still to throw.
    void SayHowManyLeft();

    std::array<PictureBox*, 3> icons_{};
};

}  // namespace windows
