#pragma once

#include "engine/WindowOperations.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>

namespace windows {

class AboutTarvik;
class Display;
class PChange;
class SelectGame;
class TTTPlayerDisp;
class Tarvik;
class frmTicTacToe;

// The engine's window operations on Qt widgets. Each window is created, hidden and in its
// designed state, by the first operation that touches it; a window the user closes is
// destroyed, and the next operation creates it afresh.
class QtWindows : public QObject, public engine::WindowOperations {
public:
    QtWindows();
    ~QtWindows() override;

    void ArrangeWindows() override;
    void ShowBoard() override;
    void HideBoard() override;
    void SetBoardCaption(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    void EndProgram() override;
    void Beep() override;
    void ShowDisplay() override;
    void HideDisplay() override;
    void ArrangeCricket(engine::Integer teams) override;
    void PrintTargets() override;
    void ArrangeX01(engine::Integer teams) override;
    void ClearMarkBoxes() override;
    void SetScoreFont() override;
    void RefreshDisplay() override;
    void ReshowDisplay() override;
    void HideDartIcon(engine::Integer i) override;
    void ShowDartIcons() override;
    void ClearTicTacToe() override;
    void ArrangeTicTacToe() override;
    void HideTicTacToe() override;
    void ClaimSquare(engine::Integer player, engine::Integer square) override;
    void ShowPlayerChange(engine::Integer team) override;
    void HidePlayerChange() override;
    void Pause(engine::Integer seconds) override;
    void ShowSelectGame() override;
    void CloseSelectGame() override;

    // Start-up: the About window, the only window at first.
    void ShowAbout();
    // The About window's OK closes it for good.
    void CloseAbout();
    // "Do you really want to Exit?": Yes ends the program, No changes nothing.
    void ConfirmExit();
    // While a turn change pauses, the board takes no throw, button press or menu choice: a
    // game started from Select Game inside the pause shows the board before the pause ends.
    bool Pausing() const { return pauseDepth_ > 0; }

    // The windows as they stand; each is created hidden if it does not exist.
    Tarvik& Board();
    Display& ScoreDisplay();
    frmTicTacToe& TicTacToeBoard();
    TTTPlayerDisp& TicTacToePlayer();
    PChange& PlayerChange();
    SelectGame& GameSelection();
    // Null when not open.
    AboutTarvik* About() const;
    SelectGame* OpenGameSelection() const;
    Display* ExistingDisplay() const;

    // How the program ends and how the pause reads the clock; tests replace them.
    std::function<void()> endProcess;
    std::function<std::int64_t()> wholeSeconds;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename Window>
    Window& Ensure(QPointer<Window>& window);
    template <typename Window>
    void Destroy(QPointer<Window>& window);
    template <typename Window>
    static void Hide(QPointer<Window>& window);

    QPointer<Tarvik> board_;
    QPointer<Display> display_;
    QPointer<frmTicTacToe> ticTacToe_;
    QPointer<TTTPlayerDisp> ticTacToePlayer_;
    QPointer<PChange> playerChange_;
    QPointer<SelectGame> selectGame_;
    QPointer<AboutTarvik> about_;
    int pauseDepth_ = 0;
};

}  // namespace windows
