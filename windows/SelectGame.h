#pragma once

#include "engine/GameState.h"

#include <QDialog>
#include <array>

class QRadioButton;

namespace windows {

// The choice of the number of teams and the game; Continue starts it. It is not modal: the
// game in play goes on while it is open.
class SelectGame : public QDialog {
    Q_OBJECT

public:
    SelectGame();

signals:
    // Continue was pressed, by a click or by Enter, with the choices as they stand: 2, 3 or 4
    // teams, and the game.
    void ContinueClicked(engine::Integer teams, engine::GameKind game);

protected:
    void reject() override {}  // Escape does not close it

private:
    engine::Integer ChosenTeams() const;
    engine::GameKind ChosenGame() const;

    std::array<QRadioButton*, 3> teams_{};
    QRadioButton* cricket_;
    QRadioButton* game301_;
    QRadioButton* game501_;
    QRadioButton* randomCricket_;
    QRadioButton* ticTacToe_;
};

}  // namespace windows
