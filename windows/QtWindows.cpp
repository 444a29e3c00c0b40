/*
 * Carries out the engine's window operations on Qt widgets that are held through QPointer. Ensure
 * creates each window on first use, and the event filter destroys it when the user closes it.
 * Operations that only hide go through Hide, so they never create a window, while showing and
 * arranging go through the accessors, which do create one. Game-specific operations test
 * engine::Game's name and family to send work either to the score display or to the tic-tac-toe
 * windows. Pause runs nested event processing counted by pauseDepth_, which Pausing reports to the
 * input handlers.
 */
#include "windows/QtWindows.h"

#include "engine/GameState.h"
#include "windows/AboutTarvik.h"
#include "windows/Display.h"
#include "windows/PChange.h"
#include "windows/SelectGame.h"
#include "windows/TTTPlayerDisp.h"
#include "windows/Tarvik.h"
#include "windows/TicTacToeGrid.h"
#include "windows/frmTicTacToe.h"
#include "windows/Look.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <chrono>
#include <cstdlib>
#include <type_traits>

namespace windows {

namespace {

using engine::Game;

// Between passes of event processing the pause sleeps this long, so it costs next to no
// processor time while a click still gets its answer at once.
constexpr unsigned long PauseIdleMilliseconds = 10;

// True when the game in play, as named in engine::Game, is tic-tac-toe; the display operations
// split their work between the score display and the tic-tac-toe windows by this test.
bool IsTicTacToe()
{
    return Game.GameName == engine::TicTacToe;
}

// Plain-text format makes markup characters show exactly as typed. Delete-on-close lets each box
// free itself once it is answered, so callers can use exec()'s return value as the pressed button
// without keeping the box.
QMessageBox* MessageBox(const QString& text, QMessageBox::StandardButtons buttons)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("TARVIK"), text, buttons);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

// Whole-window values: the frame and title bar are taken off to size the inside.
void SetOuterGeometry(QWidget& window, const QRect& outer)
{
    // The frame's size is only known for a shown window; a hidden window counts no frame, so the
    // whole outer size goes to its inside. setFixedSize also stops the user from resizing it.
    const QSize frame = window.isVisible() ? window.frameGeometry().size() - window.size() : QSize();
    window.move(outer.topLeft());
    window.setFixedSize(outer.size() - frame);
}

}  // namespace

// By default the program ends with status 0. The clock is the monotonic steady_clock, so a change
// to the wall-clock time neither stretches nor cuts short a pause.
QtWindows::QtWindows()
    : endProcess([] { std::exit(0); }),
      wholeSeconds([] {
          using namespace std::chrono;
          return duration_cast<seconds>(steady_clock::now().time_since_epoch()).count();
      })
{
}

// QPointer turns null once its window is destroyed, and deleting null does nothing, so a window
// the filter has already destroyed is not deleted twice.
QtWindows::~QtWindows()
{
    delete board_;
    delete display_;
    delete ticTacToe_;
    delete ticTacToePlayer_;
    delete playerChange_;
    delete selectGame_;
    delete about_;
}

template <typename Window>
Window& QtWindows::Ensure(QPointer<Window>& window)
{
    // A null pointer means the window was never made or was destroyed after closing. Windows whose
    // constructor takes QtWindows& receive this object.
    if (!window) {
        if constexpr (std::is_constructible_v<Window, QtWindows&>)
            window = new Window(*this);
        else
            window = new Window();
        // The board window asks before it closes; the others are destroyed when closed.
        if constexpr (!std::is_same_v<Window, Tarvik>)
            window->installEventFilter(this);
    }
    return *window;
}

template <typename Window>
void QtWindows::Destroy(QPointer<Window>& window)
{
    // Hiding takes the window off screen at once, while deleteLater waits until control returns to
    // the event loop. A handler still running inside the window is therefore not left holding a
    // deleted object.
    if (Window* gone = window) {
        window.clear();  // the next operation creates it afresh, even before it is deleted
        gone->hide();
        gone->deleteLater();
    }
}

// Hiding a window that does not exist yet would create it only to hide it: it stays uncreated.
template <typename Window>
void QtWindows::Hide(QPointer<Window>& window)
{
    if (window)
        window->hide();
}

Tarvik& QtWindows::Board() { return Ensure(board_); }
Display& QtWindows::ScoreDisplay() { return Ensure(display_); }
frmTicTacToe& QtWindows::TicTacToeBoard() { return Ensure(ticTacToe_); }
TTTPlayerDisp& QtWindows::TicTacToePlayer() { return Ensure(ticTacToePlayer_); }
PChange& QtWindows::PlayerChange() { return Ensure(playerChange_); }
SelectGame& QtWindows::GameSelection() { return Ensure(selectGame_); }

// These return the window only if it exists and never create one.
AboutTarvik* QtWindows::About() const { return about_; }
SelectGame* QtWindows::OpenGameSelection() const { return selectGame_; }
Display* QtWindows::ExistingDisplay() const { return display_; }

// A window the user closes is destroyed. Closing the About window, or Select Game before any
// game has started, leaves nothing to do: the program ends.
bool QtWindows::eventFilter(QObject* watched, QEvent* event)
{
    // Every event but Close passes through untouched. For Close, returning true stops the window's
    // own handling, so this filter alone decides what closing does.
    if (event->type() != QEvent::Close)
        return false;
    event->accept();
    if (watched == about_) {
        Destroy(about_);
        EndProgram();
    } else if (watched == selectGame_) {
        Destroy(selectGame_);
        // An empty game name means no game has started yet.
        if (Game.GameName.empty())
            EndProgram();
    } else if (watched == display_) {
        Destroy(display_);
    } else if (watched == ticTacToe_) {
        Destroy(ticTacToe_);
    } else if (watched == ticTacToePlayer_) {
        Destroy(ticTacToePlayer_);
    } else if (watched == playerChange_) {
        Destroy(playerChange_);
    }
    return true;
}

void QtWindows::ArrangeWindows()
{
    // Both windows are created here if needed, so arranging comes before either is shown.
    Tarvik& board = Board();
    board.move(Px(60), Px(-45));  // the frame's top-left; the picture area keeps 424 by 414

    Display& display = ScoreDisplay();
    SetOuterGeometry(display, QRect(Px(6480), Px(0), Px(3120), Px(6810)));
    display.SetScale(200, 427);
}

void QtWindows::ShowBoard()
{
    Tarvik& board = Board();
    board.show();
    board.raise();
    board.activateWindow();
}

void QtWindows::HideBoard()
{
    Hide(board_);
}

void QtWindows::SetBoardCaption(const std::string& text)
{
    Board().setWindowTitle(QString::fromStdString(text));
}

void QtWindows::ShowMessage(const std::string& text)
{
    // exec() blocks in a nested event loop until OK is pressed; the box then deletes itself.
    MessageBox(QString::fromStdString(text), QMessageBox::Ok)->exec();
}

void QtWindows::ConfirmExit()
{
    // Any answer but Yes, including closing the box, leaves the program running.
    const int answer = MessageBox(QStringLiteral("Do you really want to Exit?"), QMessageBox::Yes | QMessageBox::No)->exec();
    if (answer == QMessageBox::Yes)
        EndProgram();
}

void QtWindows::EndProgram()
{
    // Every window goes at once; no closing handler runs, so nothing asks again.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    // endProcess comes last; a replacement that returns leaves every window hidden.
    endProcess();
}

void QtWindows::Beep()
{
    QApplication::beep();
}

void QtWindows::ShowDisplay()
{
    ScoreDisplay().show();
}

void QtWindows::HideDisplay()
{
    Hide(display_);
}

void QtWindows::ArrangeCricket(engine::Integer teams)
{
    HideTicTacToe();
    ScoreDisplay().ArrangeCricket(teams);
}

void QtWindows::PrintTargets()
{
    ScoreDisplay().PrintTargets();
}

void QtWindows::ArrangeX01(engine::Integer teams)
{
    HideTicTacToe();
    ScoreDisplay().ArrangeX01(teams);
}

void QtWindows::ClearMarkBoxes()
{
    ScoreDisplay().ClearMarkBoxes();
}

void QtWindows::SetScoreFont()
{
    ScoreDisplay().SetScoreFont();
}

void QtWindows::RefreshDisplay()
{
    // Nothing is redrawn once the game is over.
    if (Game.GameOver)
        return;
    if (engine::IsCricketGame())
        ScoreDisplay().RefreshMarks();
    else if (IsTicTacToe())
        TicTacToePlayer().Refresh();
    else if (engine::IsCountdownGame())
        ScoreDisplay().RefreshRoundTotal();
    // Scores are refreshed for every game but tic-tac-toe, and the board's round and team always.
    if (!IsTicTacToe())
        ScoreDisplay().RefreshScores();
    Board().RefreshRoundAndTeam();
}

void QtWindows::ReshowDisplay()
{
    // The font comes first, then showing, then the arrangement for the family; dart icons are
    // hidden last, so the arrangement does not bring them back.
    SetScoreFont();
    ShowDisplay();
    if (engine::IsCricketGame()) {
        ArrangeCricket(Game.TeamCount);
        PrintTargets();
    } else if (engine::IsCountdownGame()) {
        ArrangeX01(Game.TeamCount);
    }
    // Covers indices 0 to ThrowCount - 1: with 2 darts thrown, icons 0 and 1 are hidden.
    for (int i = 0; i < Game.ThrowCount; ++i)
        HideDartIcon(static_cast<engine::Integer>(i));
    RefreshDisplay();
}

void QtWindows::HideDartIcon(engine::Integer i)
{
    if (IsTicTacToe())
        TicTacToeBoard().HideDartIcon(i);
    else
        ScoreDisplay().HideDartIcon(i);
}

void QtWindows::ShowDartIcons()
{
    if (IsTicTacToe())
        TicTacToeBoard().ShowDartIcons();
    else
        ScoreDisplay().ShowDartIcons();
}

void QtWindows::ClearTicTacToe()
{
    TicTacToePlayer().TTTFrame().ClearBoxes();
    TicTacToeBoard().TTTFrame().ClearBoxes();
}

void QtWindows::ArrangeTicTacToe()
{
    // The score display is hidden so that only the tic-tac-toe windows show. The windows are shown
    // before their frames, and the frames before their boxes and numbers.
    HideDisplay();
    frmTicTacToe& board = TicTacToeBoard();
    TTTPlayerDisp& player = TicTacToePlayer();
    board.show();
    player.show();
    board.TTTFrame().show();
    player.TTTFrame().show();
    board.TTTFrame().ShowBoxes();
    player.TTTFrame().ShowBoxes();
    board.ShowNumbers();
}

void QtWindows::HideTicTacToe()
{
    Hide(ticTacToe_);
    Hide(ticTacToePlayer_);
}

void QtWindows::ClaimSquare(engine::Integer player, engine::Integer square)
{
    TicTacToeBoard().ClaimSquare(player, square);
}

void QtWindows::ShowPlayerChange(engine::Integer team)
{
    PlayerChange().ShowFor(team);
}

void QtWindows::HidePlayerChange()
{
    Hide(playerChange_);
}

void QtWindows::Pause(engine::Integer seconds)
{
    // Whole seconds: a pause of n lasts more than n - 1 and at most n seconds.
    const std::int64_t target = wholeSeconds() + seconds;
    // This is a counter, not a flag, because a handler run inside processEvents can call Pause
    // again. Pausing stays true until the outermost pause ends.
    ++pauseDepth_;
    // Example: the clock reads 100 and seconds is 2, so target is 102, and the loop runs while the
    // clock reads 100 or 101. With zero or negative seconds the loop never runs.
    while (target > wholeSeconds()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(PauseIdleMilliseconds);
    }
    --pauseDepth_;
}

void QtWindows::ShowSelectGame()
{
    SelectGame& selection = GameSelection();
    selection.show();
    selection.raise();
    selection.activateWindow();
}

void QtWindows::CloseSelectGame()
{
    // Destroy hides rather than closes, so no Close event reaches the filter and closing from code
    // never ends the program.
    Destroy(selectGame_);
}

void QtWindows::ShowAbout()
{
    Ensure(about_).show();
}

void QtWindows::CloseAbout()
{
    Destroy(about_);
}

}  // namespace windows
