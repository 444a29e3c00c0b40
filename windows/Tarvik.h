#pragma once

#include "engine/GameState.h"

#include <QMainWindow>
#include <QPointF>

class QAction;
class QPushButton;

namespace windows {

class PictureBox;

// The board window: the dartboard picture, where every throw is clicked. The caption names
// the area under the mouse; the round and team boxes and "Player Change" sit on the picture.
// It tells what the scorer did through its signals; points are whole pixels of the picture.
class Tarvik : public QMainWindow {
    Q_OBJECT

public:
    Tarvik();

    PictureBox& round_num() { return *roundNum_; }
    PictureBox& team_no() { return *teamNo_; }
    QPushButton& play_chg() { return *playChange_; }
    QAction& NewGame() { return *newGame_; }
    QAction& Exit() { return *exit_; }
    QAction& DisplaySubMenu() { return *display_; }
    QWidget& BoardArea();
    // The inside as laid out: the picture's visible rows under the menu bar.
    QSize DesignedInside() const;

    // Prints the round and the team; a box that would show the same again is left alone.
    void RefreshRoundAndTeam(engine::Integer round, engine::Integer team);

signals:
    // A mouse move or the press of any button over the picture, not over the boxes or button.
    void hovered(QPointF point);
    void pressed(QPointF point);
    void playerChangeClicked();
    void newGameChosen();
    void exitChosen();
    void displayChosen();
    // The scorer asked to close the window; it stays open unless the program ends.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Board;

    void CreateMenus();

    Board* boardArea_;
    PictureBox* roundNum_;
    PictureBox* teamNo_;
    QPushButton* playChange_;
    QAction* newGame_;
    QAction* exit_;
    QAction* display_;
    int roundShown_ = -1;  // none yet
    int teamShown_ = -1;
};

}  // namespace windows
