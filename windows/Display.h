#pragma once

#include "engine/GameState.h"
#include "engine/StepLog.h"

#include <QString>
#include <QWidget>
#include <array>
#include <optional>

class QLabel;

namespace windows {

class DartIconRow;
class PictureBox;

// The score display beside the board: in cricket a column of mark boxes per team, a row per
// target and the scores above; in 301 and 501 the scores and the "Round Total" of the turn,
// and under double or master out the checkout route. Its three dart icons stand for the
// throws left in the turn. In a match each score box also shows what its team has won. A
// practice game is laid out as 301 and 501: each player's score of the game, and in front of
// it what the player aims at next.
class Display : public QWidget {
public:
    Display();

    void ArrangeCricket(int teams);
    void PrintTargets(const engine::OneBased<engine::Integer, engine::TargetCount>& targets);
    void ArrangeX01(int teams);
    // The round total only where the turn scores points. In Aim, which scores none, each
    // player's spread stands in its place.
    void ArrangePractice(int teams, bool roundTotal, bool spreads = false);
    void ClearMarkBoxes();
    void SetScoreFont();

    // Redraws from the game: a mark box gets the strokes it does not show yet, so that it
    // looks the same however often it is redrawn; the scores and the round total are printed
    // afresh.
    void RefreshMarks(const engine::GameState& game);
    void RefreshRoundTotal(engine::Integer turnTotal);
    void RefreshScores(const engine::GameState& game);

    // The names the teams play under, as the boxes' names say them ("Alice score 60"); an
    // empty one is "Team N". Over the mark columns a named team shows its initials, with the
    // whole name in the tooltip.
    void SetTeamNames(const engine::TeamNames& names);
    // What team t (1 to 4) has won in a match, as shown ("S1 L2") and as said ("2 legs, 1
    // set"); empty outside a match, where nothing shows.
    void ShowTally(int team, const QString& shown, const QString& spoken);
    // The route for the team to throw ("T20 T20 DB") in a box of its own under the round
    // total; empty hides the box.
    void ShowCheckout(const QString& route);

    // Aim: team t's spread so far, as shown ("σ 14.8 mm") and as said; empty before the second
    // dart.
    void ShowSpread(int team, const QString& shown, const QString& spoken);

    // The scale of the inside, width and height in units (pixels until it is set).
    void SetScale(double width, double height);

    DartIconRow& Darts() { return *darts_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    template <typename T, std::size_t N>
    static T* At(const std::array<T*, N>& items, int i) { return items.at(static_cast<std::size_t>(i)); }

    // Shows the four score boxes empty; those of teams that do not play stand dark.
    void ShowScoreBoxes(int teams);
    QPoint InScale(double left, double top) const;
    QString TeamName(int team) const;
    // Over the mark columns: "P1", or a named team's initials.
    void LabelColumns();
    // Aim's spread frame with a line for each of the teams; none hides it.
    void ArrangeSpreads(int teams);

    std::array<QLabel*, 4> playerScoreDisp_{};
    std::array<PictureBox*, 4> playerScore_{};
    std::array<QLabel*, 4> playerLabel_{};
    std::array<QLabel*, 4> tally_{};
    engine::TeamNames names_;
    std::array<PictureBox*, 28> dartDisp_{};
    std::array<int, 28> strokesShown_{};  // in each mark box since it was last cleared
    // What each mark box's name says; none after the box was cleared.
    struct SpokenMarks {
        int target = 0;
        int marks = -1;
        bool operator==(const SpokenMarks& other) const { return target == other.target && marks == other.marks; }
    };
    std::array<SpokenMarks, 28> spokenAs_{};

    // What each score box and the round total box show, so that one that would show the
    // same again is left as it is; none after the box was emptied or its font changed.
    struct ShownScore {
        bool current;
        int score;
        bool operator==(const ShownScore& other) const { return current == other.current && score == other.score; }
    };
    std::array<std::optional<ShownScore>, 4> scoresShown_{};
    std::optional<int> roundTotalShown_;
    std::array<PictureBox*, 7> shootNum_{};
    DartIconRow* darts_;
    QLabel* roundTotal_;
    PictureBox* picture1_;
    QLabel* checkoutFrame_;
    QLabel* checkout_;
    QLabel* spreadFrame_;
    std::array<QLabel*, 4> spreads_{};
    int spreadTeams_ = 0;
    double unitsAcross_ = 0;  // 0: pixels
    double unitsDown_ = 0;
};

}  // namespace windows
