#pragma once

#include <QMainWindow>

#include <functional>

class QPushButton;

namespace windows {

class PictureBox;
class QtWindows;

// The board window: the dartboard picture, where every throw is clicked. The caption names
// the area under the mouse; the round and team boxes and "Player Change" sit on the picture.
class Tarvik : public QMainWindow {
public:
    static constexpr int PictureWidth = 424;
    static constexpr int PictureHeight = 414;

    explicit Tarvik(QtWindows& windows);

    PictureBox& round_num() { return *roundNum_; }
    PictureBox& team_no() { return *teamNo_; }
    QPushButton& play_chg() { return *playChange_; }
    QWidget& BoardArea();

    // The round and team boxes, redrawn from the game state.
    void RefreshRoundAndTeam();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Board;

    void CreateMenus();
    // The button and the menus take no press while a turn change pauses (see QtWindows::Pausing).
    std::function<void()> UnlessPausing(std::function<void()> action);

    QtWindows& windows_;
    Board* boardArea_;
    PictureBox* roundNum_;
    PictureBox* teamNo_;
    QPushButton* playChange_;
};

}  // namespace windows
