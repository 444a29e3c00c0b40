#pragma once

#include "engine/GameState.h"
#include "engine/StepLog.h"

#include <QDialog>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace windows {

// The choice of the number of teams and the game, and beside it the teams' names and how the
// match is played, and which teams the computer plays; Continue starts it. It is not modal: the game in play goes on while it is
// open.
class SelectGame : public QDialog {
    Q_OBJECT

public:
    SelectGame();

    // The names played under before, the most recent first, for each team to choose from.
    // What has been typed stays.
    void OfferNames(const QStringList& names);

signals:
    // Continue was pressed, by a click or by Enter, with the choices as they stand: 2, 3 or 4
    // teams, the game, and the names (trimmed, none for a team without one) and match rules.
    // Not sent while two teams have the same name.
    void ContinueClicked(engine::Integer teams, engine::GameKind game, const engine::GameOptions& options);

protected:
    void reject() override {}  // Escape does not close it
    // Enter in a name's box is Continue, also when it takes a name the box completed.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeNamesPanel();
    void MakeMatchPanel();
    void MakeComputerPanel();
    // The controls that apply to the chosen teams and game are the ones that can be used.
    void FollowChoices();
    void Continue();

    engine::Integer ChosenTeams() const;
    engine::GameKind ChosenGame() const;
    engine::GameOptions ChosenOptions() const;

    std::array<QRadioButton*, 3> teams_{};
    QRadioButton* cricket_;
    QRadioButton* game301_;
    QRadioButton* game501_;
    QRadioButton* randomCricket_;
    QRadioButton* ticTacToe_;

    std::array<QComboBox*, engine::MaxTeams> names_{};
    QSpinBox* legs_;
    QLabel* legsUnit_;
    QCheckBox* sets_;
    QLabel* setsPrefix_;
    QSpinBox* setsToWin_;
    QLabel* setsUnit_;
    QRadioButton* straightIn_;
    QRadioButton* doubleIn_;
    QRadioButton* straightOut_;
    QRadioButton* doubleOut_;
    QRadioButton* masterOut_;

    // Beside each team's name: whether the computer throws for it, and its level.
    std::array<QCheckBox*, engine::MaxTeams> computers_{};
    std::array<QSpinBox*, engine::MaxTeams> levels_{};
};

}  // namespace windows
