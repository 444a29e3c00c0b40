// After every scored throw, and as the first step of every turn change: has the team whose
// turn it is won, gone bust, or filled the TicTacToe grid? A leg won or drawn starts the next
// one, unless it ends the match.

#include "engine/Caller.h"
#include "engine/Checkout.h"
#include "engine/Game.h"
#include "engine/Statistics.h"
#include "engine/TeamName.h"
#include "engine/TicTacToeLines.h"
#include "engine/WindowOperations.h"

#include <algorithm>
#include <numeric>

namespace engine {

std::string Game::WinMessage(Integer team) const
{
    const std::string& name = names_[static_cast<std::size_t>(team - 1)];
    if (Kind == GameKind::TicTacToe)
        return DisplayName(name, team, NameForm::TicTacToeWin) + " Wins";
    return DisplayName(name, team, NameForm::Hash) + " Wins!!";
}

// Every message is shown through here, so that a step that ended a leg or the game can
// announce it again when it is done again.
void Game::Announce(const std::string& message)
{
    Announce(message, message);
}

void Game::Announce(const std::string& shown, const std::string& said)
{
    stepMessages_.push_back({shown, said});
    caller_.Say(said);
    windows_.ShowMessage(shown);
}

bool Game::SingleLeg() const
{
    return !IsMatch();
}

bool Game::MatchOver() const
{
    if (SingleLeg())
        return GameOver;
    const auto& tally = SetsToWin > 0 ? SetsWon : LegsWon;
    const Integer needed = SetsToWin > 0 ? SetsToWin : LegsToWin;
    return std::any_of(tally.begin(), tally.end(), [needed](Integer won) { return won >= needed; });
}

// The turn that won or drew the leg counts with the throws it made, and the leg goes to the
// winner, if any; with sets, a set to the team that has won its legs.
void Game::EndGame(Integer winner)
{
    if (!GameOver) {
        const int turnScore = CountTurn(ThrowCount);
        if (winner > 0) {
            TeamStats& stats = Stats[winner];
            ++stats.Legs;
            if (FamilyOf(*Kind) == GameFamily::Countdown) {
                ++stats.Finishes;
                stats.HighestFinish = std::max(stats.HighestFinish, turnScore);
            }
            ++LegsWon[winner];
            if (SetsToWin > 0 && LegsWon[winner] >= LegsToWin)
                ++SetsWon[winner];
        }
    }
    GameOver = true;
}

// With one leg, each line of three is announced, as a game always was; in a match, the leg,
// set or match once, with the tally.
void Game::LegWon(Integer team)
{
    if (SingleLeg()) {
        Announce(WinMessage(team));
        EndGame(team);
        return;
    }
    if (GameOver)
        return;  // a second line of the same throw
    EndGame(team);
    const bool setWon = SetsToWin > 0 && LegsWon[team] >= LegsToWin;
    const char* what = MatchOver() ? "Match" : setWon ? "Set" : "Leg";
    const std::string who = DisplayName(names_[static_cast<std::size_t>(team - 1)], team, NameForm::Hash);
    std::vector<int> tally;
    for (int t = 1; t <= TeamCount; ++t)
        tally.push_back(SetsToWin > 0 && (setWon || MatchOver()) ? SetsWon[t] : LegsWon[t]);
    Announce(who + " Wins the " + what + "!!",
             MatchWonCall(TeamName(team), what, SetsToWin > 0 && (setWon || MatchOver()), tally, team));
}

void Game::LegDrawn()
{
    Announce("There is a Draw !! ");
    EndGame(0);
}

// Runs only while the game is not over. A bust passes the turn on through a turn change.
void Game::CheckResult()
{
    if (CheckResultInTurnChange())
        ChangePlayer();
}

// The check as the first step of a turn change: a turn that ends here (a bust, or in a practice
// game a player done or checked out) is passed on by that turn change itself, so it starts no
// second one. Returns whether the turn ends.
bool Game::CheckResultInTurnChange()
{
    if (!Kind)
        return false;
    bool turnEnds = false;
    switch (FamilyOf(*Kind)) {
    case GameFamily::Cricket:
        CheckCricket();
        break;
    case GameFamily::Countdown:
        turnEnds = CheckCountdown();
        break;
    case GameFamily::TicTacToe:
        CheckTicTacToe(CurrentTeam);
        break;
    case GameFamily::Practice:
        turnEnds = CheckPractice();
        break;
    }
    if (GameOver && !MatchOver())
        StartLeg();
    return turnEnds;
}

void Game::CheckCricket()
{
    const TeamRecord& team = Teams[CurrentTeam];
    const int marks = std::accumulate(team.Marks.begin(), team.Marks.end(), 0);
    // A team that has closed everything wins once its score reaches the highest of the leg,
    // a tie with the leader included.
    if (marks == 21 && team.Score == HighScore)
        LegWon(CurrentTeam);
}

// Reaching zero wins, on a double (or the inner bull) when out is double, also on a treble
// when it is master. Below zero is a bust, and so is a score the out rule cannot finish from
// (1 left, or zero reached on a dart that may not finish): the turn's throws are void.
bool Game::CheckCountdown()
{
    TeamRecord& team = Teams[CurrentTeam];
    const bool finished = team.Score == 0 && Finishes(LastDart(), Out);
    if (finished) {
        LegWon(CurrentTeam);
        return false;
    }
    const bool stranded = Out != OutRule::Straight && (team.Score == 1 || team.Score == 0);
    if (team.Score < 0 || stranded) {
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
    for (const auto& line : TicTacToeLines) {
        if (record.Owned[line[0]] && record.Owned[line[1]] && record.Owned[line[2]])
            LegWon(player);
    }
    if (GameOver)
        return;

    int taken = 0;
    for (int square = 1; square <= SquareCount; ++square) {
        if (TttPlayers[1].Owned[square]) ++taken;
        if (TttPlayers[2].Owned[square]) ++taken;
    }
    if (taken == SquareCount)
        LegDrawn();
}

}  // namespace engine
