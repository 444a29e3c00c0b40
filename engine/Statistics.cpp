#include "engine/Statistics.h"

#include "engine/Game.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

double PerThreeDarts(std::int32_t figure, std::int32_t darts)
{
    return darts > 0 ? static_cast<double>(figure) / darts * 3 : 0.0;
}

}  // namespace

double ThreeDartAverage(const TeamStats& stats)
{
    return PerThreeDarts(stats.Points, stats.Darts);
}

double MarksPerRound(const TeamStats& stats)
{
    return PerThreeDarts(stats.Marks, stats.Darts);
}

int SquaresTaken(const GameState& game, int player)
{
    const auto& owned = game.TttPlayers[player].Owned;
    return static_cast<int>(std::count(owned.begin(), owned.end(), true));
}

// A turn that has ended, or that ended the game, counts for the team that threw it: the
// points its score moved by since the turn began (none after a bust, which puts the score
// back), and the marks it threw. Returns the turn's figure: its points in 301 and 501, its
// marks otherwise.
int Game::CountTurn(Integer darts)
{
    if (!Kind)
        return 0;
    TeamStats& stats = Stats[CurrentTeam];
    StatsBeforeLastTurn = stats;
    const TeamRecord& team = Teams[CurrentTeam];
    int turnScore = TurnMarks;
    switch (FamilyOf(*Kind)) {
    case GameFamily::Countdown:
        turnScore = team.SavedScore - team.Score;
        stats.Points += turnScore;
        break;
    case GameFamily::Cricket:
        stats.Points += team.Score - team.SavedScore;
        stats.Marks += TurnMarks;
        break;
    case GameFamily::TicTacToe:
        stats.Marks += TurnMarks;
        break;
    }
    ++stats.Turns;
    stats.Darts += darts;
    stats.Best = std::max(stats.Best, turnScore);
    return turnScore;
}

std::string NumberInWords(int number)
{
    static const std::array<const char*, 20> ones = {
        "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
        "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const std::array<const char*, 10> tens = {"", "", "twenty", "thirty", "forty",
                                                     "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (number < 0)
        return "minus " + NumberInWords(-number);
    if (number < 20)
        return ones[static_cast<std::size_t>(number)];
    if (number < 100) {
        const std::string ten = tens[static_cast<std::size_t>(number / 10)];
        return number % 10 ? ten + "-" + ones[static_cast<std::size_t>(number % 10)] : ten;
    }
    if (number < 1000) {
        const std::string hundreds = NumberInWords(number / 100) + " hundred";
        return number % 100 ? hundreds + " and " + NumberInWords(number % 100) : hundreds;
    }
    const std::string thousands = NumberInWords(number / 1000) + " thousand";
    if (number % 1000 == 0)
        return thousands;
    return thousands + (number % 1000 < 100 ? " and " : " ") + NumberInWords(number % 1000);
}

std::string TurnCall(GameFamily family, int turnScore)
{
    if (family == GameFamily::Countdown)
        return turnScore > 0 ? NumberInWords(turnScore) : "no score";
    if (turnScore == 0)
        return "no marks";
    if (turnScore == 1)
        return "one mark";
    return NumberInWords(turnScore) + " marks";
}

std::string ToThrowCall(Integer team)
{
    return "Team " + std::to_string(team) + " to throw";
}

}  // namespace engine
