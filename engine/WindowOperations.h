#pragma once

#include "engine/GameState.h"
#include "engine/StepLog.h"

#include <string>

namespace engine {

// Everything the game changes on screen goes through these operations; it never touches a
// window itself. Operations that draw from the game are handed its state. Only Pause and
// ShowMessage hand control to event processing, so the game's other steps are never
// interleaved with user input.
class WindowOperations {
public:
    virtual ~WindowOperations() = default;

    // Board window
    virtual void ArrangeWindows() = 0;  // afterwards a board point arrives in the picture's 424 x 414 pixels
    virtual void ShowBoard() = 0;
    virtual void HideBoard() = 0;  // while hidden, the board takes no click, move, menu choice or button press
    virtual void SetBoardCaption(const std::string& text) = 0;

    // Messages and sound
    virtual void ShowMessage(const std::string& text) = 0;  // modal; returns once OK was pressed
    virtual void Beep() = 0;

    // Score display
    virtual void ShowDisplay() = 0;
    virtual void ArrangeCricket(Integer teams) = 0;  // also hides the TicTacToe windows
    virtual void PrintTargets(const GameState& game) = 0;
    virtual void ArrangeX01(Integer teams) = 0;  // also hides the TicTacToe windows
    // A box a player: its target, its score and in Killer its lives. Also hides the TicTacToe windows.
    virtual void ArrangePractice(const GameState& game) = 0;
    virtual void ClearMarkBoxes() = 0;
    virtual void SetScoreFont() = 0;
    virtual void RefreshDisplay(const GameState& game) = 0;  // draws only; nothing at all once the game is over
    // Redraws every window of the game as play would have left it at this state, also once
    // the game is over: marks (fewer too), scores, round total, round and team, the dart
    // icons of the throws left, the TicTacToe grid and player window. For Undo and Redo Throw.
    virtual void RedrawGame(const GameState& game) = 0;

    // Dart icons of the window in use: the TicTacToe board in TicTacToe, the display otherwise
    virtual void HideDartIcon(const GameState& game, Integer i) = 0;
    virtual void ShowDartIcons(const GameState& game) = 0;

    // TicTacToe windows
    virtual void ClearTicTacToe() = 0;
    virtual void ArrangeTicTacToe(const GameState& game) = 0;  // also hides the score display
    virtual void ClaimSquare(Integer player, Integer square) = 0;

    // Player change window and the pause between turns
    virtual void ShowPlayerChange(Integer team) = 0;
    virtual void HidePlayerChange() = 0;
    virtual void Pause(Integer seconds) = 0;  // handlers such as Undo run nested inside it

    // Game selection
    virtual void CloseSelectGame() = 0;
    // The names of the game's teams, told before anything of the game is shown; windows that
    // name no team need not keep them.
    virtual void SetTeamNames(const TeamNames&) {}
};

}  // namespace engine
