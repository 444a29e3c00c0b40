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

    // The inside as laid out: the picture's visible rows under the menu bar.
    QSize DesignedInside() const;

    // Prints the round and the team; a box that would show the same again is left alone.
    void RefreshRoundAndTeam(engine::Integer round, engine::Integer team);

signals:
    // A mouse move or the press of any button over the picture, not over the boxes or button.
    void Hovered(QPointF point);
    void Pressed(QPointF point);
    void PlayerChangeClicked();
    void NewGameChosen();
    void ExitChosen();
    void DisplayChosen();
    // The scorer asked to close the window; it stays open unless the program ends.
    void CloseRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Board;

    void CreateMenus();

    PictureBox* roundNum_;
    PictureBox* teamNo_;
    int roundShown_ = -1;  // none yet
    int teamShown_ = -1;
};

}  // namespace windows
