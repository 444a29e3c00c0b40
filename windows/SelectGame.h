#pragma once

#include "engine/GameState.h"

#include <QDialog>
#include <array>

class QPushButton;
class QRadioButton;

namespace windows {

// The choice of the number of teams and the game; Continue starts it. It is not modal: the
// game in play goes on while it is open.
class SelectGame : public QDialog {
public:
    SelectGame();

    QRadioButton& Num_play(int i) { return *teams_.at(static_cast<std::size_t>(i)); }
    QRadioButton& cricket_choice() { return *cricket_; }
    QRadioButton& three_0_1() { return *game301_; }
    QRadioButton& five_0_1() { return *game501_; }
    QRadioButton& Random_Cricket() { return *randomCricket_; }
    QRadioButton& opTicTacToe() { return *ticTacToe_; }
    QPushButton& continueButton() { return *continue_; }

    // The choices as they stand: 2, 3 or 4 teams, and the game.
    engine::Integer ChosenTeams() const;
    engine::GameKind ChosenGame() const;

protected:
    void reject() override {}  // Escape does not close it

private:
    std::array<QRadioButton*, 3> teams_{};
    QRadioButton* cricket_;
    QRadioButton* game301_;
    QRadioButton* game501_;
    QRadioButton* randomCricket_;
    QRadioButton* ticTacToe_;
    QPushButton* continue_;
};

}  // namespace windows
