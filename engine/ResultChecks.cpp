// After every scored throw, and as the first step of every turn change: has the team whose
// turn it is won, gone bust, or filled the TicTacToe grid?

#include "engine/Caller.h"
#include "engine/Game.h"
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

}  // namespace

// Every message is shown through here, so that a step that ended the game can announce it
// again when it is done again.
void Game::Announce(const std::string& message)
{
    stepMessages_.push_back(message);
    caller_.Say(message);
    windows_.ShowMessage(message);
}

// A win or a draw: the turn that brought it counts with the throws it made.
void Game::EndGame()
{
    if (!GameOver)
        CountTurn(ThrowCount);
    GameOver = true;
}

// Runs only while the game is not over. A bust passes the turn on through a turn change.
void Game::CheckResult()
{
    if (CheckResultInTurnChange())
        ChangePlayer();
}

// The check as the first step of a turn change: a bust found here is passed on by that turn
// change itself, so it starts no second one. Returns whether the team went bust.
bool Game::CheckResultInTurnChange()
{
    if (!Kind)
        return false;
    switch (FamilyOf(*Kind)) {
    case GameFamily::Cricket:
        CheckCricket();
        return false;
    case GameFamily::Countdown:
        return CheckCountdown();
    case GameFamily::TicTacToe:
        CheckTicTacToe(CurrentTeam);
        return false;
    }
    return false;
}

void Game::CheckCricket()
{
    const TeamRecord& team = Teams[CurrentTeam];
    const int marks = std::accumulate(team.Marks.begin(), team.Marks.end(), 0);
    // A team that has closed everything wins once its score reaches the highest of the game,
    // a tie with the leader included.
    if (marks == 21 && team.Score == HighScore) {
        Announce(WinMessage(CurrentTeam));
        EndGame();
    }
}

bool Game::CheckCountdown()
{
    TeamRecord& team = Teams[CurrentTeam];
    if (team.Score == 0) {
        Announce(WinMessage(CurrentTeam));
        EndGame();
    }
    if (team.Score < 0) {
        Announce("BUST!!!!");
        team.Score = TurnStartScore;  // every throw of the turn is void
        return true;
    }
    return false;
}

// Announces each line of three that the player owns, in the order of the line table, and
// failing a line, a draw once all nine squares are taken.
void Game::CheckTicTacToe(Integer player)
{
    const TttRecord& record = TttPlayers[player];
    for (const auto& line : Lines) {
        if (record.Owned[line[0]] && record.Owned[line[1]] && record.Owned[line[2]]) {
            Announce("Team# " + std::to_string(player) + " Wins");
            EndGame();
        }
    }
    if (GameOver)
        return;

    int taken = 0;
    for (int square = 1; square <= SquareCount; ++square) {
        if (TttPlayers[1].Owned[square]) ++taken;
        if (TttPlayers[2].Owned[square]) ++taken;
    }
    if (taken == SquareCount) {
        Announce("There is a Draw !! ");
        EndGame();
    }
}

}  // namespace engine
