#pragma once

#include <QObject>

#include <functional>

namespace engine {
class Game;
}

namespace windows {

class QtWindowOperations;
class Tarvik;
class WindowSet;

// What the scorer's clicks, presses and menu choices do: each window's controls are connected
// here as the window is made, and lead to the game or to another window. While the pause
// between turns runs, the board takes no throw, button press, menu choice or request to
// close: a game started from Select Game inside the pause shows the board before the pause is
// over. So the program never ends from inside a pause.
class Handlers : public QObject {
public:
    Handlers(engine::Game& game, WindowSet& windows, QtWindowOperations& screen);

    // Start-up: the About window, the only window at first.
    void Start();

    // Shows Select Game, or brings the open one to the front with its choices.
    void ShowSelectGame();
    // "Do you really want to Exit?": Yes ends the program, No changes nothing.
    void ConfirmExit();
    // View > Display: the score display shown and rebuilt for the game in play.
    void ReshowDisplay();
    // Every window goes at once and the event loop ends, so that no further handler runs and
    // main returns; no closing question is asked.
    void EndProgram();

    // How the event loop is ended; tests replace it.
    std::function<void()> endProcess;

private:
    bool Pausing() const;
    // The handler, left out while the pause between turns runs.
    template <typename Handler>
    auto UnlessPausing(Handler handler)
    {
        return [this, handler](auto... arguments) {
            if (!Pausing())
                handler(arguments...);
        };
    }
    void ConnectBoard(Tarvik& board);

    engine::Game& game_;
    WindowSet& windows_;
    QtWindowOperations& screen_;
};

}  // namespace windows
