#include "engine/GameSetup.h"

#include "engine/RandomDraw.h"
#include "engine/WindowOperations.h"

#include <utility>

namespace engine {

namespace {

// A whole number from 1 to 20: the integer part of 20 x r + 1.
Integer DrawNumber()
{
    return static_cast<Integer>(20 * Random().Next() + 1);
}

// Draws until the number is not yet in the game's number table.
Integer DrawNewNumber()
{
    Integer n = DrawNumber();
    while (!IsNewNumber(n))
        n = DrawNumber();
    return n;
}

}  // namespace

void continue_Click(Integer teams, const std::string& gameName)
{
    WindowOperations& windows = Windows();

    Game.TeamCount = teams;
    Game.GameName = gameName;
    if (Game.GameName == TicTacToe)
        Game.TeamCount = 2;

    if (IsCricketGame()) {
        windows.ClearMarkBoxes();
        SetupCricket(Game.GameName, Game.TeamCount);
        windows.ShowBoard();
        windows.ShowDisplay();
    } else if (Game.GameName == TicTacToe) {
        windows.ShowBoard();
        SetupTicTacToe();
    } else if (IsCountdownGame()) {
        windows.ArrangeX01(Game.TeamCount);
        windows.ShowBoard();
        windows.ShowDisplay();
    }

    windows.CloseSelectGame();
    windows.SetBoardCaption(Game.GameName);
    StartGame();
}

void SetupCricket(const std::string& game, Integer teams)
{
    if (game != Cricket && game != RandomCricket)
        return;

    Windows().ArrangeCricket(teams);

    if (game == RandomCricket) {
        Random().SeedFromClock();
        for (int i = 1; i <= 6; ++i)
            Game.Targets[i] = 0;
        for (int i = 1; i <= 6; ++i)
            Game.Targets[i] = DrawNewNumber();
        for (int j = 1; j <= 6; ++j) {
            for (int k = j; k <= 6; ++k) {
                if (Game.Targets[j] < Game.Targets[k])
                    std::swap(Game.Targets[j], Game.Targets[k]);
            }
        }
    } else {
        for (int i = 1; i <= 6; ++i)
            Game.Targets[i] = static_cast<Integer>(21 - i);
    }

    Windows().PrintTargets();
    Game.Targets[7] = Bull;
}

void SetupTicTacToe()
{
    Windows().ClearTicTacToe();
    Random().SeedFromClock();

    for (TttRecord& player : Game.TttPlayers) {
        player.Numbers.fill(0);
        player.Hits.fill(0);
        player.Owned.fill(false);
    }
    for (int square = 1; square <= 8; ++square) {
        const Integer n = DrawNewNumber();
        Game.TttPlayers[1].Numbers[square] = n;
        Game.TttPlayers[2].Numbers[square] = n;
    }
    Game.TttPlayers[1].Numbers[9] = Bull;
    Game.TttPlayers[2].Numbers[9] = Bull;

    Windows().ArrangeTicTacToe();
}

bool IsNewNumber(Integer n)
{
    // Seven entries are enough: six targets are drawn, and the eighth square's number is
    // compared with the seven drawn before it. Zeros and the bull never match a draw.
    for (int i = 1; i <= 7; ++i) {
        const Integer entry =
            Game.GameName == TicTacToe ? Game.TttPlayers[1].Numbers[i] : Game.Targets[i];
        if (entry == n)
            return false;
    }
    return true;
}

void StartGame()
{
    WindowOperations& windows = Windows();

    windows.ArrangeWindows();

    Game.GameOver = false;
    Game.HighScore = 0;
    Game.ThrowCount = 0;
    Game.TurnTotal = 0;
    Game.RoundNo = 1;
    Game.CurrentTeam = 1;
    Game.UndoDone = false;
    Game.TurnUndoable = false;  // a turn paused for now belongs to the game just replaced

    if (IsCricketGame()) {
        for (TeamRecord& team : Game.Teams) {
            team.Score = 0;
            team.SavedScore = 0;
            team.Marks.fill(0);
            team.SavedMarks.fill(0);
            team.Closed.fill(false);
        }
        // Teams that do not play count as closed on every target, so points on a target
        // stop once every playing team has thrown beyond three marks there.
        for (int t = Game.TeamCount + 1; t <= MaxTeams; ++t) {
            Game.Teams[t].Marks.fill(3);
            Game.Teams[t].Closed.fill(true);
        }
    } else if (IsCountdownGame()) {
        const Integer start = Game.GameName == Game301 ? 301 : 501;
        for (int t = 1; t <= Game.TeamCount; ++t) {
            Game.Teams[t].Score = start;
            Game.Teams[t].SavedScore = start;
        }
    }

    windows.ShowDartIcons();
    if (Game.GameName != TicTacToe)
        windows.SetScoreFont();
    windows.RefreshDisplay();
}

}  // namespace engine
