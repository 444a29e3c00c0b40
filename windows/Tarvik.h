#pragma once

#include "engine/GameState.h"
#include "engine/HitTest.h"

#include <QMainWindow>
#include <QPointF>
#include <QRegion>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <optional>

class QAction;
class QLabel;

namespace windows {

class PictureBox;

// The board window: the dartboard picture, where every throw is clicked or typed. The caption
// names the area under the mouse, or the game, or the throw being typed; the round and team
// boxes and "Player Change" sit on the picture. It tells what the scorer did through its
// signals; points are whole pixels of the picture.
class Tarvik : public QMainWindow {
    Q_OBJECT

public:
    Tarvik();

    // The inside as laid out: the picture's visible rows under the menu bar.
    QSize DesignedInside() const;

    // The team to throw as the team box shows it: by its name, or "Team # N" without one, and
    // in a match with what it has won, as shown ("S1 L2") and as said ("2 legs, 1 set").
    struct TeamToThrow {
        engine::Integer team = 0;
        QString name;
        QString tally;  // empty outside a match
        QString spokenTally;
        bool operator==(const TeamToThrow&) const = default;
    };
    // Prints the round and the team; a box that would show the same again is left alone. A
    // name too long for the box is cut short there, and is whole in its tooltip.
    void RefreshRoundAndTeam(engine::Integer round, const TeamToThrow& team);

    // The caption the game gives (the game's name, the area under the mouse). While a throw
    // is typed the caption shows the throw, and this one comes back when the typing ends.
    void SetCaption(const QString& caption);

    // Edit > Undo and Redo name the step each would take ("Undo T20"), and can be chosen only
    // when there is one; empty: none, the item reads "Undo Throw".
    void ShowUndoRedo(const QString& undoStep, const QString& redoStep);

    // View > Speak Scores: whether it can be chosen, and why not, or why speech went off; the
    // tooltip keeps the reason until speech is switched on again.
    void EnableSpeakScores(bool available, const QString& why);
    void CheckSpeakScores(bool on);

    // File > Not Recorded, shown with the reason while the games are not recorded; empty:
    // they are, and it is hidden.
    void ShowNotRecorded(const QString& why);

    // Marks on the picture where the computer's darts of the turn in play landed, in the
    // picture's units; none: the picture alone.
    void ShowComputerDarts(const QList<QPointF>& darts);
    // View > Computer Pace: the item of the pace in use is checked, none for another.
    void CheckComputerPace(std::chrono::milliseconds pace);
    // The paces View > Computer Pace offers, slowest first.
    static const std::array<std::chrono::milliseconds, 3> ComputerPaces;

signals:
    // A mouse move or the press of any button over the picture, not over the boxes or button.
    void Hovered(QPointF point);
    void Pressed(QPointF point);
    // A throw typed and entered with Enter.
    void ThrowTyped(engine::Area area);
    void PlayerChangeClicked();
    void NewGameChosen();
    void ExportChosen();
    void HistoryChosen();
    void MyDartsChosen();
    void ExitChosen();
    void UndoThrowChosen();
    void RedoThrowChosen();
    void DisplayChosen();
    void StatisticsChosen();
    void ScoreboardChosen();
    // The View menu is opening: Speak Scores is to say now whether it can be chosen.
    void ViewMenuOpening();
    void SpeakScoresSwitched(bool on);
    void ComputerPaceChosen(std::chrono::milliseconds pace);
    void KeysChosen();
    // The scorer asked to close the window; it stays open unless the program ends.
    void CloseRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Board;

    void CreateMenus();
    // The typed throw so far, and the caption it shows.
    void Type(const QString& typed);
    void ShowCaption();
    // Hands the window the exposes held, as one.
    void DrawExposed();

    Board* board_;
    PictureBox* roundNum_;
    PictureBox* teamNo_;
    QLabel* teamTally_;
    QAction* undoThrow_;
    QAction* redoThrow_;
    QAction* speakScores_;
    QAction* notRecorded_;
    QList<QAction*> computerPaces_;  // in the order of ComputerPaces
    QString caption_;
    QString typed_;
    int roundShown_ = -1;  // none yet
    std::optional<TeamToThrow> teamShown_;
    QRegion exposed_;  // held, not yet drawn
    bool mapped_ = false;  // exposed since the window was last mapped
    bool drawQueued_ = false;
    bool drawingExposed_ = false;
    QTimer serverExpose_;  // how long the first expose after a map waits for the X server's
};

}  // namespace windows
