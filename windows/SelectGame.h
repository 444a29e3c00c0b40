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

// The choice of the number of teams and the game, and beside it the teams' names, how the
// match is played, which teams the computer plays and the practice games with their options;
// Continue starts it. It is not modal: the game in play goes on while it is open.
class SelectGame : public QDialog {
    Q_OBJECT

public:
    SelectGame();

    // The names played under before, the most recent first, for each team to choose from.
    // What has been typed stays.
    void OfferNames(const QStringList& names);

signals:
    // Continue was pressed, by a click or by Enter, with the choices as they stand: 2, 3 or 4
    // teams (1 too in a practice game but Killer), the game, and the names (trimmed, none for a
    // team without one), match rules and practice options. Not sent while two teams have the
    // same name.
    void ContinueClicked(engine::Integer teams, engine::GameKind game, const engine::GameOptions& options);

protected:
    void reject() override {}  // Escape does not close it
    // Enter in a name's box is Continue, also when it takes a name the box completed.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeNamesPanel();
    void MakeMatchPanel();
    void MakePracticePanel();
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
    QRadioButton* onePlayer_;
    // The practice games, in the order of GameKind.
    std::array<QRadioButton*, 8> practice_{};
    QRadioButton* clockAny_;
    QRadioButton* clockDoubles_;
    QRadioButton* clockTrebles_;
    QCheckBox* clockBull_;
    QRadioButton* shanghai7_;
    QRadioButton* shanghai20_;
    QCheckBox* killerTrebles_;
    QLabel* aimBedCaption_;
    QComboBox* aimBed_;
    QLabel* aimDartsCaption_;
    QSpinBox* aimDarts_;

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
