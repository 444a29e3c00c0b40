/*
 * Each override turns its call into one text line and sends it through Record, so every call ends
 * up in calls and then reaches onCall, in the order the calls came. Calls with arguments are
 * written as the name, then the arguments in brackets. Text arguments are wrapped in double
 * quotes. Nothing is drawn, and none of the state passed in is kept.
 */
#pragma once

#include "engine/WindowOperations.h"

#include <functional>
#include <string>
#include <vector>

// Window operations that draw nothing and record each call as one line, such as
// `ShowMessage("BUST!!!!")` or `HideDartIcon(0)`. ShowMessage returns at once, as if OK had
// been pressed; Pause runs the pause handler, where a test presses Undo or Continue.
class RecordingWindows : public engine::WindowOperations {
public:
    using GameState = engine::GameState;
    using Integer = engine::Integer;

    std::vector<std::string> calls;
    std::function<void(const std::string&)> onCall;  // sees each line as it is recorded
    std::function<void()> onPause;                   // what the user does during a pause

    void ArrangeWindows() override { Record("ArrangeWindows()"); }
    void ShowBoard() override { Record("ShowBoard()"); }
    void HideBoard() override { Record("HideBoard()"); }
    void SetBoardCaption(const std::string& text) override { Record("SetBoardCaption", Quoted(text)); }
    void ShowMessage(const std::string& text) override { Record("ShowMessage", Quoted(text)); }
    void Beep() override { Record("Beep()"); }
    void ShowDisplay() override { Record("ShowDisplay()"); }
    void ArrangeCricket(Integer teams) override { Record("ArrangeCricket", std::to_string(teams)); }
    void PrintTargets(const GameState&) override { Record("PrintTargets()"); }
    void ArrangeX01(Integer teams) override { Record("ArrangeX01", std::to_string(teams)); }
    // Only the team count of the state is recorded, so two practice states with equal TeamCount
    // give the same line.
    void ArrangePractice(const GameState& game) override { Record("ArrangePractice", std::to_string(game.TeamCount)); }
    void ClearMarkBoxes() override { Record("ClearMarkBoxes()"); }
    void SetScoreFont() override { Record("SetScoreFont()"); }
    void RefreshDisplay(const GameState&) override { Record("RefreshDisplay()"); }
    void RedrawGame(const GameState&) override { Record("RedrawGame()"); }
    void HideDartIcon(const GameState&, Integer i) override { Record("HideDartIcon", std::to_string(i)); }
    void ShowDartIcons(const GameState&) override { Record("ShowDartIcons()"); }
    void ClearTicTacToe() override { Record("ClearTicTacToe()"); }
    void ArrangeTicTacToe(const GameState&) override { Record("ArrangeTicTacToe()"); }
    void ClaimSquare(Integer player, Integer square) override
    {
        Record("ClaimSquare", std::to_string(player) + ", " + std::to_string(square));
    }
    void ShowPlayerChange(Integer team) override { Record("ShowPlayerChange", std::to_string(team)); }
    void HidePlayerChange() override { Record("HidePlayerChange()"); }
    void Pause(Integer seconds) override
    {
        // The line is recorded before onPause runs, so anything the handler does is recorded after
        // the Pause line.
        Record("Pause", std::to_string(seconds));
        if (onPause)
            onPause();
    }
    void CloseSelectGame() override { Record("CloseSelectGame()"); }

private:
    // Wraps the text in double quotes and changes nothing inside it, e.g. BUST!!!! becomes
    // "BUST!!!!".
    static std::string Quoted(const std::string& text) { return '"' + text + '"'; }

    // Joins the name and arguments, e.g. "ClaimSquare" with "1, 5" gives ClaimSquare(1, 5).
    void Record(const std::string& name, const std::string& arguments)
    {
        Record(name + "(" + arguments + ")");
    }

    void Record(const std::string& line)
    {
        // The line is stored before onCall runs, so the handler already finds it last in calls.
        calls.push_back(line);
        if (onCall)
            onCall(line);
    }
};
