#pragma once

#include <QObject>
#include <QPointer>

namespace windows {

class AboutTarvik;
class Display;
class PChange;
class Scoreboard;
class SelectGame;
class Statistics;
class TTTPlayerDisp;
class Tarvik;
class frmTicTacToe;

// The program's windows, one of each kind. A window is made, hidden and in its designed
// state, by the first use that needs it; a window the scorer closes is destroyed, and the next
// use makes it afresh. Only the board window asks before it closes: it stays until the
// program ends.
class WindowSet : public QObject {
    Q_OBJECT

public:
    WindowSet();
    ~WindowSet() override;

    Tarvik& Board();
    Display& ScoreDisplay();
    frmTicTacToe& TicTacToeBoard();
    TTTPlayerDisp& TicTacToePlayer();
    PChange& PlayerChange();
    SelectGame& GameSelection();
    AboutTarvik& About();
    Statistics& GameStatistics();
    Scoreboard& RoomScoreboard();

    // The windows that exist now, or null; asking makes none.
    Tarvik* ExistingBoard() const;
    Display* ExistingDisplay() const;
    frmTicTacToe* ExistingTicTacToeBoard() const;
    TTTPlayerDisp* ExistingTicTacToePlayer() const;
    PChange* ExistingPlayerChange() const;
    SelectGame* ExistingGameSelection() const;
    AboutTarvik* ExistingAbout() const;
    Statistics* ExistingStatistics() const;
    Scoreboard* ExistingScoreboard() const;

    // Closes the window for good: it is destroyed, with the choices made in it.
    void CloseGameSelection();
    void CloseAbout();

signals:
    // A window with controls has just been made; its owner connects to them here.
    void BoardMade(windows::Tarvik& board);
    void PlayerChangeMade(windows::PChange& change);
    void GameSelectionMade(windows::SelectGame& selection);
    void AboutMade(windows::AboutTarvik& about);
    // The scorer closed the window with its close button.
    void AboutClosed();
    void GameSelectionClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the window if it does not exist, and announces it with the signal, if any.
    template <typename Window>
    Window& Ensure(QPointer<Window>& window, void (WindowSet::*made)(Window&) = nullptr);
    template <typename Window>
    static void Destroy(QPointer<Window>& window);

    QPointer<Tarvik> board_;
    QPointer<Display> display_;
    QPointer<frmTicTacToe> ticTacToe_;
    QPointer<TTTPlayerDisp> ticTacToePlayer_;
    QPointer<PChange> playerChange_;
    QPointer<SelectGame> selectGame_;
    QPointer<AboutTarvik> about_;
    QPointer<Statistics> statistics_;
    QPointer<Scoreboard> scoreboard_;
};

}  // namespace windows
