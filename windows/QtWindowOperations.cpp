#include "windows/QtWindowOperations.h"

#include "engine/Checkout.h"
#include "engine/Practice.h"
#include "windows/DartIconRow.h"
#include "windows/Display.h"
#include "windows/Look.h"
#include "windows/MessageBoxes.h"
#include "windows/PChange.h"
#include "windows/Scoreboard.h"
#include "windows/Statistics.h"
#include "windows/TTTPlayerDisp.h"
#include "windows/Tarvik.h"
#include "windows/TicTacToeGrid.h"
#include "windows/WindowSet.h"
#include "windows/frmTicTacToe.h"

#include <QApplication>

#include <utility>

namespace windows {

namespace {

using engine::GameFamily;

// The icons of the turn stand in the TicTacToe grid window in TicTacToe, in the score display
// otherwise; the other window's icons are left alone.
DartIconRow& DartIconsInUse(WindowSet& windows, const engine::GameState& game)
{
    if (game.Kind && engine::FamilyOf(*game.Kind) == GameFamily::TicTacToe)
        return windows.TicTacToeBoard().Darts();
    return windows.ScoreDisplay().Darts();
}

// What a team has won in a match, as the windows show it and as a screen reader says it.
struct Tally {
    QString shown;  // "S1 L2", or "L2" without sets; empty outside a match
    QString spoken;  // "2 legs, 1 set"
};

Tally TallyOf(const engine::GameState& game, int team)
{
    if (!game.IsMatch())
        return {};
    const auto count = [](int n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    const int legs = game.LegsWon[team];
    if (game.SetsToWin == 0)
        return {QStringLiteral("L%1").arg(legs), count(legs, "leg", "legs")};
    const int sets = game.SetsWon[team];
    return {QStringLiteral("S%1 L%2").arg(sets).arg(legs), count(legs, "leg", "legs") + QStringLiteral(", ") + count(sets, "set", "sets")};
}

// What a team shows beside its score: in a match its tally, in a practice game what the player
// aims at next.
Tally ShownTally(const engine::GameState& game, int team)
{
    if (engine::FamilyOf(*game.Kind) != GameFamily::Practice)
        return TallyOf(game, team);
    const engine::PracticeNote note = engine::NoteOf(game, team);
    return {QString::fromStdString(note.shown), QString::fromStdString(note.said)};
}

// The route for the team to throw, as the scorer's display shows it ("T20 T20 DB"); empty
// where it shows none.
QString CheckoutText(const engine::GameState& game)
{
    const auto route = engine::RouteShown(game, engine::RouteFor::Scorer);
    return route.empty() ? QString() : QString::fromStdString(engine::RouteText(route));
}

}  // namespace

QtWindowOperations::QtWindowOperations(WindowSet& windows, TurnPause::Length pauseLength)
    : windows_(windows), pause_(std::move(pauseLength))
{
}

void QtWindowOperations::ArrangeWindows()
{
    // Places are those of the frames, title bars included. The board's picture area keeps its
    // pixels whatever the frame; the display's whole window is laid out.
    Tarvik& board = windows_.Board();
    placement_.PlaceWithInside(board, {Px(60), Px(-45)}, board.DesignedInside());

    Display& display = windows_.ScoreDisplay();
    placement_.PlaceWithOuter(display, {Px(6480), Px(0)}, {Px(3120), Px(6810)});
    display.SetScale(200, 427);
}

void QtWindowOperations::ShowBoard()
{
    Tarvik& board = windows_.Board();
    board.show();
    board.raise();
    board.activateWindow();
}

void QtWindowOperations::HideBoard()
{
    // The throw that ends a turn has only marked the score windows for repainting. Drawn now,
    // their pictures reach the screen with the click, as every other throw's do, instead of
    // after the board is unmapped, the player change window mapped and the bell rung, each of
    // which waits on the X server.
    QWidget* scoreWindows[] = {windows_.ExistingDisplay(), windows_.ExistingTicTacToeBoard(),
                               windows_.ExistingTicTacToePlayer()};
    for (QWidget* window : scoreWindows) {
        if (window)
            QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    }
    if (Tarvik* board = windows_.ExistingBoard())
        board->hide();
}

void QtWindowOperations::SetBoardCaption(const std::string& text)
{
    windows_.Board().SetCaption(QString::fromStdString(text));
}

void QtWindowOperations::ShowMessage(const std::string& text)
{
    ShowGameMessage(QString::fromStdString(text));
}

void QtWindowOperations::Beep()
{
    QApplication::beep();
}

void QtWindowOperations::ShowDisplay()
{
    windows_.ScoreDisplay().show();
    KeepKeysOnTheBoard();
}

// The score windows only show: typed throws and the Edit keys belong to the board, which the
// game has shown before them.
void QtWindowOperations::KeepKeysOnTheBoard()
{
    Tarvik* board = windows_.ExistingBoard();
    if (board && board->isVisible())
        board->activateWindow();
}

void QtWindowOperations::HideDisplay()
{
    if (Display* display = windows_.ExistingDisplay())
        display->hide();
}

void QtWindowOperations::ArrangeCricket(engine::Integer teams)
{
    HideTicTacToe();
    NamedDisplay().ArrangeCricket(teams);
}

void QtWindowOperations::PrintTargets(const engine::GameState& game)
{
    windows_.ScoreDisplay().PrintTargets(game.Targets);
}

void QtWindowOperations::ArrangeX01(engine::Integer teams)
{
    HideTicTacToe();
    NamedDisplay().ArrangeX01(teams);
}

void QtWindowOperations::ArrangePractice(const engine::GameState& game)
{
    HideTicTacToe();
    // Around the Clock, Killer and Aim score no points in a turn; Aim shows each player's
    // spread there instead.
    const bool aim = game.Kind == engine::GameKind::Aim;
    const bool points = game.Kind != engine::GameKind::AroundTheClock && game.Kind != engine::GameKind::Killer && !aim;
    NamedDisplay().ArrangePractice(game.TeamCount, points, aim);
}

void QtWindowOperations::ClearMarkBoxes()
{
    windows_.ScoreDisplay().ClearMarkBoxes();
}

void QtWindowOperations::SetScoreFont()
{
    windows_.ScoreDisplay().SetScoreFont();
}

void QtWindowOperations::RefreshDisplay(const engine::GameState& game)
{
    if (game.GameOver || !game.Kind)
        return;
    DrawFigures(game);
}

QString QtWindowOperations::Name(engine::Integer team) const
{
    return QString::fromStdString(names_.at(static_cast<std::size_t>(team - 1)));
}

Display& QtWindowOperations::NamedDisplay()
{
    Display& display = windows_.ScoreDisplay();
    display.SetTeamNames(names_);
    return display;
}

// The marks, scores and round total, the checkout route, what each team has won in a match,
// the TicTacToe player window, round and team.
void QtWindowOperations::DrawFigures(const engine::GameState& game)
{
    const auto drawTallies = [&game](Display& display) {
        for (int t = 1; t <= game.TeamCount; ++t) {
            const Tally tally = ShownTally(game, t);
            display.ShowTally(t, tally.shown, tally.spoken);
        }
    };
    switch (engine::FamilyOf(*game.Kind)) {
    case GameFamily::Cricket: {
        Display& display = NamedDisplay();
        display.RefreshMarks(game);
        display.RefreshScores(game);
        drawTallies(display);
        break;
    }
    case GameFamily::Countdown:
    case GameFamily::Practice: {
        Display& display = NamedDisplay();
        display.RefreshRoundTotal(game.TurnTotal);
        display.RefreshScores(game);
        drawTallies(display);
        display.ShowCheckout(CheckoutText(game));
        if (game.Kind == engine::GameKind::Aim) {
            for (int t = 1; t <= game.TeamCount; ++t) {
                const engine::PracticeNote spread = engine::SpreadNote(game, t);
                display.ShowSpread(t, QString::fromStdString(spread.shown), QString::fromStdString(spread.said));
            }
        }
        break;
    }
    case GameFamily::TicTacToe:
        windows_.TicTacToePlayer().Refresh(game.CurrentTeam, Name(game.CurrentTeam), game.TttPlayers[game.CurrentTeam]);
        break;
    }
    const Tally tally = ShownTally(game, game.CurrentTeam);
    windows_.Board().RefreshRoundAndTeam(game.RoundNo, {game.CurrentTeam, Name(game.CurrentTeam), tally.shown, tally.spoken});
    RefreshScoreboard(game);
}

void QtWindowOperations::RedrawGame(const engine::GameState& game)
{
    if (!game.Kind)
        return;
    // What play only ever adds to: the marks may be fewer now, the squares' owners others,
    // and in a match the leg's targets others.
    switch (engine::FamilyOf(*game.Kind)) {
    case GameFamily::Cricket:
        windows_.ScoreDisplay().ClearMarkBoxes();
        windows_.ScoreDisplay().ArrangeCricket(game.TeamCount);
        windows_.ScoreDisplay().PrintTargets(game.Targets);
        break;
    case GameFamily::Countdown:
    case GameFamily::Practice:
        break;
    case GameFamily::TicTacToe:
        windows_.TicTacToeBoard().RedrawSquares(game.TttPlayers[1], game.TttPlayers[2]);
        break;
    }
    DrawFigures(game);

    DartIconRow& icons = DartIconsInUse(windows_, game);
    icons.ShowIcons();
    for (int i = 0; i < game.DartsThrown; ++i)
        icons.HideIcon(i);
}

void QtWindowOperations::HideDartIcon(const engine::GameState& game, engine::Integer i)
{
    DartIconsInUse(windows_, game).HideIcon(i);
}

void QtWindowOperations::ShowDartIcons(const engine::GameState& game)
{
    DartIconsInUse(windows_, game).ShowIcons();
}

void QtWindowOperations::ClearTicTacToe()
{
    windows_.TicTacToePlayer().ClearSquares();
    windows_.TicTacToeBoard().ClearSquares();
}

void QtWindowOperations::ArrangeTicTacToe(const engine::GameState& game)
{
    HideDisplay();
    frmTicTacToe& board = windows_.TicTacToeBoard();
    TTTPlayerDisp& player = windows_.TicTacToePlayer();
    board.show();
    player.show();
    board.ShowSquares();
    player.ShowSquares();
    board.ShowNumbers(game.TttPlayers[1]);
    KeepKeysOnTheBoard();
}

void QtWindowOperations::HideTicTacToe()
{
    if (frmTicTacToe* board = windows_.ExistingTicTacToeBoard())
        board->hide();
    if (TTTPlayerDisp* player = windows_.ExistingTicTacToePlayer())
        player->hide();
}

void QtWindowOperations::ClaimSquare(engine::Integer player, engine::Integer square)
{
    windows_.TicTacToeBoard().ClaimSquare(player, square);
}

void QtWindowOperations::ShowPlayerChange(engine::Integer team)
{
    windows_.PlayerChange().ShowFor(team, Name(team));
}

void QtWindowOperations::HidePlayerChange()
{
    if (PChange* change = windows_.ExistingPlayerChange())
        change->hide();
}

void QtWindowOperations::Pause(engine::Integer seconds)
{
    pause_.Wait(seconds);
}

void QtWindowOperations::ShowStatistics(const engine::GameState& game)
{
    Statistics& statistics = windows_.GameStatistics();
    statistics.Refresh(game, names_);
    statistics.show();
    statistics.raise();
}

void QtWindowOperations::RefreshStatistics(const engine::GameState& game)
{
    if (Statistics* statistics = windows_.ExistingStatistics())
        statistics->Refresh(game, names_);
}

void QtWindowOperations::ShowScoreboard(const engine::GameState& game)
{
    Scoreboard& scoreboard = windows_.RoomScoreboard();
    scoreboard.Refresh(game, names_);
    scoreboard.show();  // made full screen: it opens so
    scoreboard.raise();
    KeepKeysOnTheBoard();
}

void QtWindowOperations::RefreshScoreboard(const engine::GameState& game)
{
    if (Scoreboard* scoreboard = windows_.ExistingScoreboard())
        scoreboard->Refresh(game, names_);
}

void QtWindowOperations::CloseSelectGame()
{
    windows_.CloseGameSelection();
}

}  // namespace windows
