#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace engine {
class Game;
}

namespace windows {

class AboutTarvik;
class ComputerThrows;
class PChange;
class QtWindowOperations;
class RecordKeeping;
class SelectGame;
class Speech;
class Tarvik;
class WindowSet;

// What the scorer's clicks, presses and menu choices do: each window's signals are connected
// here as the window is made, to the game or to another window. While the pause between turns
// runs, the board takes no throw, button press, menu choice or request to close: a game started
// from Select Game inside the pause shows the board before the pause is over. So the program
// never ends from inside a pause.
//
// A computer throws its turns by itself, dart by dart, while nothing else asks for the
// scorer's attention; on its turn the board takes no throw of the scorer's. Undo and Redo
// Throw, and the red window's Undo, hold it until Player Change lets it go on.
class Handlers : public QObject {
public:
    // endProgram runs once every window has gone: it ends the event loop in the program.
    Handlers(engine::Game& game, WindowSet& windows, QtWindowOperations& screen, Speech& speech,
             RecordKeeping& record, ComputerThrows& computer, std::function<void()> endProgram);

    // Start-up: the About window, the only window at first.
    void Start();

private:
    // Shows Select Game, or brings the open one to the front with its choices.
    void ShowSelectGame();
    // "Do you really want to Exit?": Yes ends the program, No changes nothing.
    void ConfirmExit();
    // Every window goes at once and the program ends, so that no further handler runs; no
    // closing question is asked.
    void EndProgram();

    bool Pausing() const;
    // After anything the scorer did to the game: Edit's items and the statistics follow it.
    void ShowAfterAction();
    void SwitchSpeech(bool on);
    // The handler, left out while the pause between turns runs, and run once what was done
    // before is in the record; Edit's items follow the steps it took.
    template <typename Handler>
    auto UnlessPausing(Handler handler)
    {
        return [this, handler](auto... arguments) {
            if (Pausing())
                return;
            BeforeInput();
            handler(arguments...);
            ShowAfterAction();
        };
    }
    void BeforeInput();
    // A throw of the scorer's is taken only while people are to throw, and lets held
    // computers go on; on a computer's turn it beeps.
    bool ScorerThrows();
    void PlayerChange();
    // The computer's next dart, unless a pause, a message box or other modal window, or an
    // open menu has the scorer's attention: then it comes again later.
    void ComputerDart();
    void ConnectBoard(Tarvik& board);
    void ConnectPlayerChange(PChange& change);
    void ConnectGameSelection(SelectGame& selection);
    void ConnectAbout(AboutTarvik& about);

    engine::Game& game_;
    WindowSet& windows_;
    QtWindowOperations& screen_;
    Speech& speech_;
    RecordKeeping& record_;
    ComputerThrows& computer_;
    std::function<void()> endProgram_;
    QString speechOffBecause_;  // why speech went off, shown until it is switched on again
};

}  // namespace windows
