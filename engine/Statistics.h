#pragma once

#include "engine/GameState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the teams have done in the turns that have ended, and how the game calls a turn aloud.
namespace engine {

// The rates of the statistics, over one game or summed over many (the players' history): points
// or marks per three darts, none before a dart was thrown; legs won per hundred darts thrown
// while one dart could finish, none before such a dart.
std::optional<double> PerThreeDarts(std::int64_t amount, std::int64_t darts);
std::optional<double> CheckoutPercent(std::int64_t finishes, std::int64_t atDouble);

// Points per three darts in 301 and 501; 0 before the first turn has ended.
double ThreeDartAverage(const TeamStats& stats);
// The same over the first three turns of each leg.
double FirstNineAverage(const TeamStats& stats);
// Legs won in 301 and 501 per hundred darts thrown while one dart could finish.
double CheckoutRate(const TeamStats& stats);
// Marks per three darts in the cricket games and TicTacToe.
double MarksPerRound(const TeamStats& stats);
// In the practice games, the darts on the target per hundred darts thrown.
double HitRate(const TeamStats& stats);
// The TicTacToe squares the player has taken.
int SquaresTaken(const GameState& game, int player);

// The figures of a game family, as the statistics window shows them and the replay tool
// prints them: a heading and a key for each column after the team's, and each team's values.
struct StatsColumn {
    const char* heading;  // "Average"
    const char* key;      // "average"
};
std::vector<StatsColumn> StatsColumns(GameFamily family);
// The team's value in each column, as written: whole numbers, or two decimals.
std::vector<std::string> StatsRow(const GameState& game, int team);

// The match-play figures of 301 and 501, as the statistics window and the replay tool show
// them.
std::vector<StatsColumn> MatchColumns();
std::vector<std::string> MatchRow(const GameState& game, int team);

// A whole number as a caller says it: "one hundred and eighty", "forty-five".
std::string NumberInWords(int number);
// Marks as a caller says them: "no marks", "one mark", "two marks".
std::string MarksInWords(int marks);
// The turn just ended as a caller calls it: its points in 301 and 501 ("one hundred and
// eighty", "no score"), its marks in the cricket games and TicTacToe ("five marks", "one
// mark", "no marks"). A practice game calls the player's score instead.
std::string TurnCall(GameFamily family, int turnScore);
// "Team 2 to throw".
std::string ToThrowCall(const std::string& team);
// A leg, set or match won, with the tally in the winner's favour first: "Team 1 wins the leg,
// two legs to one".
std::string MatchWonCall(const std::string& winner, const std::string& what, bool sets, const std::vector<int>& tally,
                         int winnerTeam);
// What a player at the board needs to finish, called at the start of a turn: "you require
// one hundred and twenty".
std::string RequireCall(int score);
// An area as a caller says it: "treble 20", "double 16", "5", "bull", "single bull".
std::string SpokenArea(const std::string& areaCode);

}  // namespace engine
