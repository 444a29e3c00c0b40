/*
 * Holds one guarded pointer per window kind, makes each window on first use through Ensure and
 * takes it down through Destroy. Every window but the board has this object as its event filter,
 * so its close is accepted here and becomes deferred deletion, followed by a closed signal for
 * About and Select Game. Because the pointers are QPointer, a window deleted elsewhere reads as
 * null and is made again on its next use.
 */
#include "windows/WindowSet.h"

#include "windows/AboutTarvik.h"
#include "windows/Display.h"
#include "windows/PChange.h"
#include "windows/Scoreboard.h"
#include "windows/SelectGame.h"
#include "windows/Statistics.h"
#include "windows/TTTPlayerDisp.h"
#include "windows/Tarvik.h"
#include "windows/frmTicTacToe.h"

#include <QEvent>

#include <type_traits>

namespace windows {

WindowSet::WindowSet() = default;

WindowSet::~WindowSet()
{
    // Deletes at once rather than with deleteLater; deleting a null pointer does nothing, so
    // windows that do not exist are skipped.
    delete board_;
    delete display_;
    delete ticTacToe_;
    delete ticTacToePlayer_;
    delete playerChange_;
    delete selectGame_;
    delete about_;
    delete statistics_;
    delete scoreboard_;
}

template <typename Window>
Window& WindowSet::Ensure(QPointer<Window>& window, void (WindowSet::*made)(Window&))
{
    if (!window) {
        window = new Window();
        // The board window asks before it closes; the others are destroyed when closed.
        if constexpr (!std::is_same_v<Window, Tarvik>)
            window->installEventFilter(this);
        // The made signal is emitted only when a window is created, so an owner connects to each
        // new window's controls once.
        if (made)
            emit(this->*made)(*window);
    }
    return *window;
}

template <typename Window>
void WindowSet::Destroy(QPointer<Window>& window)
{
    if (Window* gone = window) {
        window.clear();  // the next use makes it afresh, even before this one is deleted
        gone->hide();
        gone->deleteLater();  // it may be closing from inside one of its own handlers
    }
}

Tarvik& WindowSet::Board() { return Ensure(board_, &WindowSet::BoardMade); }
Display& WindowSet::ScoreDisplay() { return Ensure(display_); }
frmTicTacToe& WindowSet::TicTacToeBoard() { return Ensure(ticTacToe_); }
TTTPlayerDisp& WindowSet::TicTacToePlayer() { return Ensure(ticTacToePlayer_); }
PChange& WindowSet::PlayerChange() { return Ensure(playerChange_, &WindowSet::PlayerChangeMade); }
SelectGame& WindowSet::GameSelection() { return Ensure(selectGame_, &WindowSet::GameSelectionMade); }
AboutTarvik& WindowSet::About() { return Ensure(about_, &WindowSet::AboutMade); }
Statistics& WindowSet::GameStatistics() { return Ensure(statistics_); }
Scoreboard& WindowSet::RoomScoreboard() { return Ensure(scoreboard_); }

Tarvik* WindowSet::ExistingBoard() const { return board_; }
Display* WindowSet::ExistingDisplay() const { return display_; }
frmTicTacToe* WindowSet::ExistingTicTacToeBoard() const { return ticTacToe_; }
TTTPlayerDisp* WindowSet::ExistingTicTacToePlayer() const { return ticTacToePlayer_; }
PChange* WindowSet::ExistingPlayerChange() const { return playerChange_; }
SelectGame* WindowSet::ExistingGameSelection() const { return selectGame_; }
AboutTarvik* WindowSet::ExistingAbout() const { return about_; }
Statistics* WindowSet::ExistingStatistics() const { return statistics_; }
Scoreboard* WindowSet::ExistingScoreboard() const { return scoreboard_; }

// Unlike a close by the scorer, closing from code emits no closed signal.
void WindowSet::CloseGameSelection()
{
    Destroy(selectGame_);
}

void WindowSet::CloseAbout()
{
    Destroy(about_);
}

bool WindowSet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close)
        return false;
    // Accepting and returning true keeps the close from reaching the window itself; Destroy then
    // hides it and schedules its deletion.
    event->accept();
    // At most one pointer can match; a close from an object that matches none is still swallowed.
    if (watched == about_) {
        Destroy(about_);
        // The signal follows Destroy, so a handler that asks for About here gets a new window, not
        // the one closing.
        emit AboutClosed();
    } else if (watched == selectGame_) {
        Destroy(selectGame_);
        emit GameSelectionClosed();
    } else if (watched == display_) {
        Destroy(display_);
    } else if (watched == ticTacToe_) {
        Destroy(ticTacToe_);
    } else if (watched == ticTacToePlayer_) {
        Destroy(ticTacToePlayer_);
    } else if (watched == playerChange_) {
        Destroy(playerChange_);
    } else if (watched == statistics_) {
        Destroy(statistics_);
    } else if (watched == scoreboard_) {
        Destroy(scoreboard_);
    }
    return true;
}

}  // namespace windows
