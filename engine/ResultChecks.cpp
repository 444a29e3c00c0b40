#include "engine/ResultChecks.h"

#include "engine/TurnChange.h"
#include "engine/WindowOperations.h"

#include <array>
#include <numeric>

namespace engine {

namespace {

// Squares on the grid, row by row: 1 2 3 / 4 9 5 / 6 7 8.
constexpr std::array<std::array<int, 3>, 8> Lines = {{
    {1, 2, 3},  // top row
    {1, 9, 8},  // diagonal from top left
    {1, 4, 6},  // left column
    {2, 9, 7},  // middle column
    {3, 9, 6},  // diagonal from top right
    {3, 5, 8},  // right column
    {4, 9, 5},  // middle row
    {6, 7, 8},  // bottom row
}};

std::string WinMessage(Integer team)
{
    return "Team #" + std::to_string(team) + " Wins!!";
}

void CheckCricket()
{
    const TeamRecord& team = Game.Teams[Game.CurrentTeam];
    const int marks = std::accumulate(team.Marks.begin(), team.Marks.end(), 0);
    // A team that has closed everything wins once its score reaches the highest of the game,
    // a tie with the leader included.
    if (marks == 21 && team.Score == Game.HighScore) {
        Windows().ShowMessage(WinMessage(Game.CurrentTeam));
        Game.GameOver = true;
    }
}

// Returns whether the team went bust.
bool CheckCountdown()
{
    TeamRecord& team = Game.Teams[Game.CurrentTeam];
    if (team.Score == 0) {
        Windows().ShowMessage(WinMessage(Game.CurrentTeam));
        Game.GameOver = true;
    }
    if (team.Score < 0) {
        Windows().ShowMessage("BUST!!!!");
        team.Score = Game.TurnStartScore;  // every throw of the turn is void
        return true;
    }
    return false;
}

}  // namespace

bool CheckResultInTurnChange()
{
    if (IsCricketGame())
        CheckCricket();
    else if (IsCountdownGame())
        return CheckCountdown();
    else if (Game.GameName == TicTacToe)
        CheckTicTacToe(Game.CurrentTeam);
    return false;
}

void CheckResult()
{
    if (CheckResultInTurnChange())
        ChangePlayer();
}

void CheckTicTacToe(Integer player)
{
    const TttRecord& record = Game.TttPlayers[player];
    for (const auto& line : Lines) {
        if (record.Owned[line[0]] && record.Owned[line[1]] && record.Owned[line[2]]) {
            Windows().ShowMessage("Team# " + std::to_string(player) + " Wins");
            Game.GameOver = true;
        }
    }
    if (Game.GameOver)
        return;

    int taken = 0;
    for (int square = 1; square <= SquareCount; ++square) {
        if (Game.TttPlayers[1].Owned[square]) ++taken;
        if (Game.TttPlayers[2].Owned[square]) ++taken;
    }
    if (taken == SquareCount) {
        Windows().ShowMessage("There is a Draw !! ");
        Game.GameOver = true;
    }
}

}  // namespace engine
