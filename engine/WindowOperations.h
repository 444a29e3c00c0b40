#pragma once

#include "engine/GameState.h"

#include <string>

namespace engine {

// Everything the engine changes on screen goes through these operations; the engine never
// touches a window itself. Only Pause, ShowMessage and the exit question hand control to
// event processing, so the engine's other steps are never interleaved with user input.
class WindowOperations {
public:
    virtual ~WindowOperations() = default;

    // Board window
    virtual void ArrangeWindows() = 0;  // afterwards a board point arrives in the picture's 424 x 414 pixels
    virtual void ShowBoard() = 0;
    virtual void HideBoard() = 0;  // while hidden, the board takes no click, move, menu choice or button press
    virtual void SetBoardCaption(const std::string& text) = 0;

    // Program-wide
    virtual void ShowMessage(const std::string& text) = 0;  // modal; returns once OK was pressed
    virtual void EndProgram() = 0;  // does not return; asks nothing
    virtual void Beep() = 0;

    // Score display
    virtual void ShowDisplay() = 0;
    virtual void HideDisplay() = 0;
    virtual void ArrangeCricket(Integer teams) = 0;
    virtual void PrintTargets() = 0;
    virtual void ArrangeX01(Integer teams) = 0;
    virtual void ClearMarkBoxes() = 0;
    virtual void SetScoreFont() = 0;
    virtual void RefreshDisplay() = 0;  // draws only; does nothing at all once the game is over
    virtual void ReshowDisplay() = 0;

    // Dart icons of the window in use: the TicTacToe board in TicTacToe, the display otherwise
    virtual void HideDartIcon(Integer i) = 0;
    virtual void ShowDartIcons() = 0;

    // TicTacToe windows
    virtual void ClearTicTacToe() = 0;
    virtual void ArrangeTicTacToe() = 0;
    virtual void HideTicTacToe() = 0;
    virtual void ClaimSquare(Integer player, Integer square) = 0;

    // Player change window and the pause between turns
    virtual void ShowPlayerChange(Integer team) = 0;
    virtual void HidePlayerChange() = 0;
    virtual void Pause(Integer seconds) = 0;  // handlers such as Undo run nested inside it

    // Game selection
    virtual void ShowSelectGame() = 0;
    virtual void CloseSelectGame() = 0;
};

// The windows the engine draws on; the program attaches its real windows at start-up,
// tests and the replay tool attach a recording of the calls.
void AttachWindows(WindowOperations& windows);
WindowOperations& Windows();

}  // namespace engine
