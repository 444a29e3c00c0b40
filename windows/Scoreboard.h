#pragma once

#include "engine/GameState.h"
#include "engine/StepLog.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <utility>

class QAccessibleInterface;

namespace windows {

// The room's scoreboard, for a television or a second monitor: full screen on the screen it
// opens on, light on dark, with what the players at the oche read in type large enough for
// three metres. Each team's name and score (its points left in 301 and 501, its points and
// marks on each target in the cricket games, the game's own in a practice game, with what it
// aims at next and in Killer its lives), in TicTacToe the grid of squares; the legs and sets
// won in a match; the team to throw, marked, with its darts left and in 301, 501 and 121 the
// route to finish with them. Before the first game only the program's name. It is made full
// screen, so that show() brings it up so; F11 and Escape leave full screen, F11 goes back.
// Otherwise it never takes the keyboard from the board.
class Scoreboard : public QWidget {
public:
    Scoreboard();
    ~Scoreboard() override;

    // Shows the game as it stands: after every step, Undo and Redo included. A figure that did
    // not change is neither set again, renamed for screen readers nor repainted; while the
    // window is hidden the game is only kept, and shown when the window is.
    void Refresh(const engine::GameState& game, const engine::TeamNames& names);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Stamps;
    class Text;
    class Panel;
    class Figure;
    class MarkBox;
    class SquareBox;
    class DartsBox;
    class SignBox;

    // What the layout depends on: the game's family (none before the first game), its teams,
    // and whether legs and sets won show; in a practice game the aim stands where the legs
    // would, Killer's lives and Aim's spread where the sets would.
    struct Shape {
        std::optional<engine::GameFamily> family;
        int teams = 0;
        bool legs = false;
        bool sets = false;
        bool operator==(const Shape&) const = default;
    };
    static Shape ShapeOf(const engine::GameState& game);

    // The figures of a team as last shown; none after a new layout or new names.
    struct TeamShown {
        int score = -1;
        int legs = -1;
        int sets = -1;
        bool current = false;
        QString note;  // a practice game's aim, or Done or Out
        std::optional<QString> spread;  // Aim's, empty before the second dart; none: not shown yet
        bool operator==(const TeamShown&) const = default;
    };
    // The turn as last shown.
    struct TurnShown {
        int team = 0;
        int dartsLeft = -1;
        bool over = false;
        QString route;
        bool operator==(const TurnShown&) const = default;
    };

    void Show(const engine::GameState& game, const engine::TeamNames& names);
    // Shows the controls of the shape and hides the others.
    void Arrange();
    // Places and sizes everything for the shape at the window's size.
    void LayOut();
    void LayOutCountdown();
    void LayOutCricket();
    void LayOutTicTacToe();
    // A team's name, score and tally stacked in its panel, from the top; returns the bottom.
    int StackTeam(int team, int width, int scorePixels);

    void ShowTeams(const engine::GameState& game);
    void ShowMarks(const engine::GameState& game, bool renamed);
    void ShowSquares(const engine::GameState& game, bool renamed);
    void ShowTurn(const engine::GameState& game, bool renamed);

    // Screen readers read the drawn figures as text, by their names.
    static QAccessibleInterface* FigureAsText(const QString& className, QObject* object);

    QRect normalPlace_;  // the window's place out of full screen
    Shape shape_;
    engine::TeamNames names_;
    std::array<QString, engine::MaxTeams> called_;  // each team as shown: its name, or "Team N"
    std::array<TeamShown, engine::MaxTeams> teamsShown_{};
    std::array<int, engine::TargetCount> targetsShown_{};
    std::optional<TurnShown> turnShown_;
    // The game given while hidden, shown when the window is.
    std::optional<std::pair<engine::GameState, engine::TeamNames>> pending_;

    std::unique_ptr<Stamps> stamps_;
    Text* title_;
    std::array<Panel*, engine::MaxTeams> panels_{};
    std::array<Text*, engine::MaxTeams> teamNames_{};
    std::array<Text*, engine::MaxTeams> scores_{};
    std::array<Text*, engine::MaxTeams> legs_{};
    std::array<Text*, engine::MaxTeams> sets_{};
    std::array<std::array<MarkBox*, engine::TargetCount>, engine::MaxTeams> marks_{};
    std::array<Text*, engine::TargetCount> targets_{};
    std::array<SignBox*, 2> signs_{};
    std::array<SquareBox*, engine::SquareCount> squares_{};
    DartsBox* darts_;
    Text* checkout_;
};

}  // namespace windows
