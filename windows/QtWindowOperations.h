#pragma once

#include "engine/StepLog.h"
#include "engine/WindowOperations.h"
#include "windows/TurnPause.h"
#include "windows/WindowPlacement.h"

#include <QString>

namespace windows {

class Display;
class WindowSet;

// What the game shows, carried out on the program's windows. A window an operation needs is
// made on the spot; an operation that only hides leaves a window that was never made unmade.
class QtWindowOperations : public engine::WindowOperations {
public:
    QtWindowOperations(WindowSet& windows, TurnPause::Length pauseLength);

    void ArrangeWindows() override;
    void ShowBoard() override;
    void HideBoard() override;
    void SetBoardCaption(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    void Beep() override;
    void ShowDisplay() override;
    void ArrangeCricket(engine::Integer teams) override;
    void PrintTargets(const engine::GameState& game) override;
    void ArrangeX01(engine::Integer teams) override;
    void ArrangePractice(const engine::GameState& game) override;
    void ClearMarkBoxes() override;
    void SetScoreFont() override;
    void RefreshDisplay(const engine::GameState& game) override;
    void RedrawGame(const engine::GameState& game) override;
    void HideDartIcon(const engine::GameState& game, engine::Integer i) override;
    void ShowDartIcons(const engine::GameState& game) override;
    void ClearTicTacToe() override;
    void ArrangeTicTacToe(const engine::GameState& game) override;
    void ClaimSquare(engine::Integer player, engine::Integer square) override;
    void ShowPlayerChange(engine::Integer team) override;
    void HidePlayerChange() override;
    void Pause(engine::Integer seconds) override;
    void CloseSelectGame() override;
    // The names the teams play under in the game in play, where the windows name a team.
    void SetTeamNames(const engine::TeamNames& names) override { names_ = names; }

    // The pause between turns is running: only its own window and Select Game take input.
    bool Pausing() const { return pause_.Running(); }

    // View > Statistics: shows the window with the game's figures.
    void ShowStatistics(const engine::GameState& game);
    // The statistics window, if open, with the figures after the scorer's last action.
    void RefreshStatistics(const engine::GameState& game);
    // View > Scoreboard: the game in large type for the room, full screen; it follows every
    // drawing of the game's figures while it is open, and costs nothing while closed.
    void ShowScoreboard(const engine::GameState& game);
    void RefreshScoreboard(const engine::GameState& game);

private:
    // Hiding leaves a window that was never made unmade.
    void HideDisplay();
    void HideTicTacToe();
    void KeepKeysOnTheBoard();
    void DrawFigures(const engine::GameState& game);
    // The team's name, empty without one.
    QString Name(engine::Integer team) const;
    // The score display, naming the teams of the game in play.
    Display& NamedDisplay();

    WindowSet& windows_;
    engine::TeamNames names_;
    TurnPause pause_;
    WindowPlacement placement_;
};

}  // namespace windows
