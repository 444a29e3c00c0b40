#pragma once

#include "engine/Caller.h"
#include "engine/WindowOperations.h"

namespace engine {

// Windows that show nothing and a caller that says nothing: for games played where no one
// watches, a game rebuilt from its record or a computer's practice legs. The pause returns at
// once.
class SilentWindows : public WindowOperations {
public:
    void ArrangeWindows() override {}
    void ShowBoard() override {}
    void HideBoard() override {}
    void SetBoardCaption(const std::string&) override {}
    void ShowMessage(const std::string&) override {}
    void Beep() override {}
    void ShowDisplay() override {}
    void ArrangeCricket(Integer) override {}
    void PrintTargets(const GameState&) override {}
    void ArrangeX01(Integer) override {}
    void ArrangePractice(const GameState&) override {}
    void ClearMarkBoxes() override {}
    void SetScoreFont() override {}
    void RefreshDisplay(const GameState&) override {}
    void RedrawGame(const GameState&) override {}
    void HideDartIcon(const GameState&, Integer) override {}
    void ShowDartIcons(const GameState&) override {}
    void ClearTicTacToe() override {}
    void ArrangeTicTacToe(const GameState&) override {}
    void ClaimSquare(Integer, Integer) override {}
    void ShowPlayerChange(Integer) override {}
    void HidePlayerChange() override {}
    void Pause(Integer) override {}
    void CloseSelectGame() override {}
};

class SilentCaller : public Caller {
public:
    void Say(const std::string&) override {}
};

}  // namespace engine
