// The start of a game: the windows laid out for it, its numbers fixed or drawn, its state
// reset. The same sequence starts the first game and replaces any game in play.

#include "engine/Game.h"
#include "engine/RandomDraw.h"
#include "engine/WindowOperations.h"

#include <utility>

namespace engine {

Game::Game(WindowOperations& windows, RandomSource& random, Caller& caller, const GameState& start)
    : GameState(start), windows_(windows), random_(random), caller_(caller)
{
    history_.Start(start);
}

void Game::continue_Click(Integer teams, GameKind game)
{
    const Action action(*this);
    gameStarted_ = true;  // also when it happens inside a step: the step belongs to the game replaced
    Kind = game;
    const GameFamily family = FamilyOf(game);
    TeamCount = family == GameFamily::TicTacToe ? 2 : teams;

    switch (family) {
    case GameFamily::Cricket:
        windows_.ClearMarkBoxes();
        SetupCricket(game, TeamCount);
        windows_.ShowBoard();
        windows_.ShowDisplay();
        break;
    case GameFamily::TicTacToe:
        windows_.ShowBoard();
        SetupTicTacToe();
        break;
    case GameFamily::Countdown:
        windows_.ArrangeX01(TeamCount);
        windows_.ShowBoard();
        windows_.ShowDisplay();
        break;
    }

    windows_.CloseSelectGame();
    windows_.SetBoardCaption(GameName(Kind));
    StartGame();
}

// The score display's cricket layout and the targets: 20 to 15 in Cricket, six different
// random numbers in descending order in Random Cricket; the bull last in both.
void Game::SetupCricket(GameKind game, Integer teams)
{
    if (FamilyOf(game) != GameFamily::Cricket)
        return;

    windows_.ArrangeCricket(teams);

    if (game == GameKind::RandomCricket) {
        random_.SeedFromClock();
        for (int i = 1; i <= 6; ++i)
            Targets[i] = 0;
        for (int i = 1; i <= 6; ++i)
            Targets[i] = DrawNewNumber();
        for (int j = 1; j <= 6; ++j) {
            for (int k = j; k <= 6; ++k) {
                if (Targets[j] < Targets[k])
                    std::swap(Targets[j], Targets[k]);
            }
        }
    } else {
        for (int i = 1; i <= 6; ++i)
            Targets[i] = static_cast<Integer>(21 - i);
    }

    windows_.PrintTargets(State());
    Targets[7] = Bull;
}

// Clears both players' records and draws eight different numbers for the outer squares; the
// centre is the bull.
void Game::SetupTicTacToe()
{
    windows_.ClearTicTacToe();
    random_.SeedFromClock();

    for (TttRecord& player : TttPlayers) {
        player.Numbers.fill(0);
        player.Hits.fill(0);
        player.Owned.fill(false);
    }
    for (int square = 1; square <= 8; ++square) {
        const Integer n = DrawNewNumber();
        TttPlayers[1].Numbers[square] = n;
        TttPlayers[2].Numbers[square] = n;
    }
    TttPlayers[1].Numbers[9] = Bull;
    TttPlayers[2].Numbers[9] = Bull;

    windows_.ArrangeTicTacToe(State());
}

// A whole number from 1 to 20, the integer part of 20 x r + 1, drawn again until it is not
// yet in the game's number table.
Integer Game::DrawNewNumber()
{
    const auto draw = [this] { return static_cast<Integer>(20 * random_.Next() + 1); };
    Integer n = draw();
    while (!IsNewNumber(n))
        n = draw();
    return n;
}

bool Game::IsNewNumber(Integer n) const
{
    // Seven entries are enough: six targets are drawn, and the eighth square's number is
    // compared with the seven drawn before it. Zeros and the bull never match a draw.
    const bool ticTacToe = Kind && FamilyOf(*Kind) == GameFamily::TicTacToe;
    for (int i = 1; i <= 7; ++i) {
        const Integer entry = ticTacToe ? TttPlayers[1].Numbers[i] : Targets[i];
        if (entry == n)
            return false;
    }
    return true;
}

void Game::ReshowDisplay()
{
    windows_.SetScoreFont();
    windows_.ShowDisplay();
    if (Kind) {
        switch (FamilyOf(*Kind)) {
        case GameFamily::Cricket:
            windows_.ArrangeCricket(TeamCount);
            windows_.PrintTargets(State());
            break;
        case GameFamily::Countdown:
            windows_.ArrangeX01(TeamCount);
            break;
        case GameFamily::TicTacToe:
            break;
        }
    }
    for (Integer i = 0; i < ThrowCount; ++i)
        windows_.HideDartIcon(State(), i);
    windows_.RefreshDisplay(State());
}

// Resets the turn state and the records of the game in play and shows its first turn.
// TurnStartScore, PrevTeam and PrevRound are written again before they are next read.
void Game::StartGame()
{
    windows_.ArrangeWindows();

    GameOver = false;
    HighScore = 0;
    ThrowCount = 0;
    TurnTotal = 0;
    RoundNo = 1;
    CurrentTeam = 1;
    UndoDone = false;
    TurnUndoable = false;  // a turn paused for now belongs to the game just replaced
    TurnMarks = 0;
    Stats.fill({});
    StatsBeforeLastTurn = {};

    const auto startCountdown = [this](Integer from) {
        for (int t = 1; t <= TeamCount; ++t) {
            Teams[t].Score = from;
            Teams[t].SavedScore = from;
        }
    };
    switch (*Kind) {
    case GameKind::Cricket:
    case GameKind::RandomCricket:
        for (TeamRecord& team : Teams) {
            team.Score = 0;
            team.SavedScore = 0;
            team.Marks.fill(0);
            team.SavedMarks.fill(0);
            team.Closed.fill(false);
        }
        // Teams that do not play count as closed on every target, so points on a target
        // stop once every playing team has thrown beyond three marks there.
        for (int t = TeamCount + 1; t <= MaxTeams; ++t) {
            Teams[t].Marks.fill(3);
            Teams[t].Closed.fill(true);
        }
        break;
    case GameKind::Game301:
        startCountdown(301);
        break;
    case GameKind::Game501:
        startCountdown(501);
        break;
    case GameKind::TicTacToe:
        break;  // SetupTicTacToe has set the players' records
    }

    windows_.ShowDartIcons(State());
    if (FamilyOf(*Kind) != GameFamily::TicTacToe)
        windows_.SetScoreFont();
    windows_.RefreshDisplay(State());
}

}  // namespace engine
