/*
 * Turns a team's running tallies into the figures of the statistics tables and the words the
 * caller speaks. CountTurn adds each finished turn to the current team's TeamStats, first keeping
 * a copy of the tallies as they stood. The rate helpers divide those tallies and give zero when
 * nothing has been thrown. StatsColumns pairs with StatsRow, and MatchColumns with MatchRow: each
 * row is pushed in the order of its headings. The spoken calls are built on NumberInWords.
 */
#include "engine/Statistics.h"

#include "engine/Game.h"
#include "engine/Practice.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace engine {

namespace {

// Every average and rate in the rows is shown with two decimals; snprintf cuts the text to the
// buffer rather than writing past it.
std::string TwoDecimals(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

// Scales a per-dart rate to a turn of three darts, e.g. 150 points in 9 darts gives 150 / 9 × 3 =
// 50. No darts gives no value instead of a division by zero.
std::optional<double> PerThreeDarts(std::int64_t amount, std::int64_t darts)
{
    if (darts <= 0)
        return std::nullopt;
    return static_cast<double>(amount) / static_cast<double>(darts) * 3;
}

// Finishes as a share of the chances at a double, e.g. 2 of 8 gives 25.
std::optional<double> CheckoutPercent(std::int64_t finishes, std::int64_t atDouble)
{
    if (atDouble <= 0)
        return std::nullopt;
    return 100.0 * static_cast<double>(finishes) / static_cast<double>(atDouble);
}

// A team with no darts yet shows 0.00 rather than nothing.
double ThreeDartAverage(const TeamStats& stats)
{
    return PerThreeDarts(stats.Points, stats.Darts).value_or(0.0);
}

double FirstNineAverage(const TeamStats& stats)
{
    return PerThreeDarts(stats.First9Points, stats.First9Darts).value_or(0.0);
}

double CheckoutRate(const TeamStats& stats)
{
    return CheckoutPercent(stats.Finishes, stats.AtDouble).value_or(0.0);
}

double MarksPerRound(const TeamStats& stats)
{
    return PerThreeDarts(stats.Marks, stats.Darts).value_or(0.0);
}

double HitRate(const TeamStats& stats)
{
    // A percentage of darts, not of turns: 6 hits in 24 darts gives 25.
    return stats.Darts > 0 ? 100.0 * stats.Marks / stats.Darts : 0.0;
}

int SquaresTaken(const GameState& game, int player)
{
    const auto& owned = game.TttPlayers[player].Owned;
    return static_cast<int>(std::count(owned.begin(), owned.end(), true));
}

// The order here must match the order in which StatsRow pushes its cells, so a change to one needs
// the same change to the other; Turns, Darts and Best are shared by every family.
std::vector<StatsColumn> StatsColumns(GameFamily family)
{
    switch (family) {
    case GameFamily::Countdown:
        return {{"Turns", "turns"}, {"Darts", "darts"}, {"Points", "points"}, {"Average", "average"}, {"Best", "best"}};
    case GameFamily::Cricket:
        return {{"Turns", "turns"}, {"Darts", "darts"}, {"Marks", "marks"}, {"MPR", "mpr"}, {"Points", "points"},
                {"Best", "best"}};
    case GameFamily::TicTacToe:
        return {{"Turns", "turns"}, {"Darts", "darts"}, {"Marks", "marks"}, {"MPR", "mpr"}, {"Squares", "squares"},
                {"Best", "best"}};
    case GameFamily::Practice:
        return {{"Turns", "turns"}, {"Darts", "darts"}, {"Hits", "hits"}, {"Hit %", "hitrate"}, {"Score", "score"},
                {"Best", "best"}};
    }
    return {};
}

std::vector<std::string> StatsRow(const GameState& game, int team)
{
    const TeamStats& stats = game.Stats[team];
    std::vector<std::string> row = {std::to_string(stats.Turns), std::to_string(stats.Darts)};
    // Dereferences the game kind, so a row may be asked for only once a kind is set.
    switch (FamilyOf(*game.Kind)) {
    case GameFamily::Countdown:
        row.push_back(std::to_string(stats.Points));
        row.push_back(TwoDecimals(ThreeDartAverage(stats)));
        break;
    case GameFamily::Cricket:
        row.push_back(std::to_string(stats.Marks));
        row.push_back(TwoDecimals(MarksPerRound(stats)));
        row.push_back(std::to_string(stats.Points));
        break;
    case GameFamily::TicTacToe:
        row.push_back(std::to_string(stats.Marks));
        row.push_back(TwoDecimals(MarksPerRound(stats)));
        row.push_back(std::to_string(SquaresTaken(game, team)));
        break;
    case GameFamily::Practice:
        row.push_back(std::to_string(stats.Marks));
        row.push_back(TwoDecimals(HitRate(stats)));
        row.push_back(std::to_string(PracticeScore(game, team)));
        break;
    }
    // Best comes last, as it does in every family's headings.
    row.push_back(std::to_string(stats.Best));
    return row;
}

std::vector<StatsColumn> MatchColumns()
{
    return {{"Legs", "legs"},  {"First 9", "first9"}, {"Finish", "finish"},  {"100+", "t100"},
            {"140+", "t140"},  {"180", "t180"},       {"At Double", "atdouble"}, {"Checkout %", "checkout"}};
}

// Cells in the order of MatchColumns.
std::vector<std::string> MatchRow(const GameState& game, int team)
{
    const TeamStats& stats = game.Stats[team];
    return {std::to_string(stats.Legs),   TwoDecimals(FirstNineAverage(stats)), std::to_string(stats.HighestFinish),
            std::to_string(stats.Tons),   std::to_string(stats.Tons40),         std::to_string(stats.Max180),
            std::to_string(stats.AtDouble), TwoDecimals(CheckoutRate(stats))};
}

// A turn that has ended, or that ended a leg, counts for the team that threw it: the points
// its score moved by since the turn began (none after a bust, which puts the score back), and
// the marks it threw, in a practice game its darts on the target. Returns the turn's figure:
// its points in 301 and 501, its marks or hits otherwise.
int Game::CountTurn(Integer darts)
{
    if (!Kind)
        return 0;
    TeamStats& stats = Stats[CurrentTeam];
    // Copied before any tally changes, so the figures from before this turn stay available.
    StatsBeforeLastTurn = stats;
    const TeamRecord& team = Teams[CurrentTeam];
    int turnScore = TurnMarks;
    switch (FamilyOf(*Kind)) {
    case GameFamily::Countdown:
        // The score moved since the turn began; after a bust the score has been put back, so this
        // is 0. Example: 501 saved and 361 left gives 140, which counts under 140+.
        turnScore = team.SavedScore - team.Score;
        stats.Points += turnScore;
        // The first three turns of a leg are its first nine darts.
        if (stats.LegTurns < 3) {
            stats.First9Points += turnScore;
            stats.First9Darts += darts;
        }
        // Each comparison adds 1 or 0, and the bands do not overlap, so a 180 counts only under
        // 180.
        stats.Tons += turnScore >= 100 && turnScore < 140;
        stats.Tons40 += turnScore >= 140 && turnScore < 180;
        stats.Max180 += turnScore == 180;
        stats.AtDouble += TurnAtDouble;
        break;
    case GameFamily::Cricket:
        // In cricket the points gained and the marks are kept apart, and the turn's figure stays
        // its marks.
        stats.Points += team.Score - team.SavedScore;
        stats.Marks += TurnMarks;
        break;
    case GameFamily::TicTacToe:
    case GameFamily::Practice:
        stats.Marks += TurnMarks;
        break;
    }
    ++stats.Turns;
    ++stats.LegTurns;
    stats.Darts += darts;
    // Best is the turn's figure: points in a countdown game, marks or hits otherwise.
    stats.Best = std::max(stats.Best, turnScore);
    return turnScore;
}

std::string Game::StepCall(const std::string& verb, const std::string& step) const
{
    // These two step names are said as they stand; every other step is an area code turned into
    // words.
    std::string call = verb + " " + (step == "Player Change" || step == "Turn Taken Back" ? step : SpokenArea(step));
    if (!Kind)
        return call;
    const std::string team = TeamName(CurrentTeam);
    if (FamilyOf(*Kind) == GameFamily::TicTacToe)
        return call + ", " + ToThrowCall(team);
    const int score = IsPractice() ? PracticeScore(State(), CurrentTeam) : Teams[CurrentTeam].Score;
    return call + ", " + team + " score " + std::to_string(score);
}

std::string NumberInWords(int number)
{
    static const std::array<const char*, 20> ones = {
        "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
        "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const std::array<const char*, 10> tens = {"", "", "twenty", "thirty", "forty",
                                                     "fifty", "sixty", "seventy", "eighty", "ninety"};
    // Negative numbers are said as "minus" followed by the magnitude in words.
    if (number < 0)
        return "minus " + NumberInWords(-number);
    if (number < 20)
        return ones[static_cast<std::size_t>(number)];
    if (number < 100) {
        const std::string ten = tens[static_cast<std::size_t>(number / 10)];
        // 42 gives "forty-two" and 40 gives "forty".
        return number % 10 ? ten + "-" + ones[static_cast<std::size_t>(number % 10)] : ten;
    }
    if (number < 1000) {
        const std::string hundreds = NumberInWords(number / 100) + " hundred";
        // 342 gives "three hundred and forty-two".
        return number % 100 ? hundreds + " and " + NumberInWords(number % 100) : hundreds;
    }
    const std::string thousands = NumberInWords(number / 1000) + " thousand";
    if (number % 1000 == 0)
        return thousands;
    // 1005 gives "one thousand and five", while 1250 gives "one thousand two hundred and fifty".
    return thousands + (number % 1000 < 100 ? " and " : " ") + NumberInWords(number % 1000);
}

std::string MarksInWords(int marks)
{
    if (marks == 0)
        return "no marks";
    if (marks == 1)
        return "one mark";
    return NumberInWords(marks) + " marks";
}

std::string TurnCall(GameFamily family, int turnScore)
{
    // Zero, as after a bust, is called "no score".
    if (family == GameFamily::Countdown)
        return turnScore > 0 ? NumberInWords(turnScore) : "no score";
    return MarksInWords(turnScore);
}

std::string ToThrowCall(const std::string& team)
{
    return team + " to throw";
}

std::string MatchWonCall(const std::string& winner, const std::string& what, bool sets, const std::vector<int>& tally,
                         int winnerTeam)
{
    std::string lower = what;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // The tally is indexed from zero and teams from one; at() throws when the winner is outside
    // the tally. Example: with winner team 2 and tally {1, 3}, the call ends "three legs to one".
    const int first = tally.at(static_cast<std::size_t>(winnerTeam - 1));
    std::string call = winner + " wins the " + lower + ", " + NumberInWords(first) + (sets ? " set" : " leg") +
                       (first == 1 ? "" : "s");
    for (std::size_t t = 0; t < tally.size(); ++t) {
        if (static_cast<int>(t) != winnerTeam - 1)
            call += " to " + (tally[t] == 0 ? std::string("nil") : NumberInWords(tally[t]));
    }
    return call;
}

std::string RequireCall(int score)
{
    return "you require " + NumberInWords(score);
}

std::string SpokenArea(const std::string& areaCode)
{
    if (areaCode == "DB")
        return "bull";
    if (areaCode == "SB")
        return "single bull";
    if (areaCode.empty())
        return areaCode;
    // The first letter names the ring. "T20" gives "treble 20"; a code starting with any letter
    // other than T or D gives the number alone.
    const std::string number = areaCode.substr(1);
    switch (areaCode[0]) {
    case 'T': return "treble " + number;
    case 'D': return "double " + number;
    default: return number;
    }
}

}  // namespace engine
