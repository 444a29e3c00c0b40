#pragma once

#include "engine/GameState.h"

#include <string>

// What the teams have done in the turns that have ended, and how the game calls a turn aloud.
namespace engine {

// Points per three darts in 301 and 501; none before the first turn has ended.
double ThreeDartAverage(const TeamStats& stats);
// Marks per three darts in the cricket games and TicTacToe.
double MarksPerRound(const TeamStats& stats);
// The TicTacToe squares the player has taken.
int SquaresTaken(const GameState& game, int player);

// A whole number as a caller says it: "one hundred and eighty", "forty-five".
std::string NumberInWords(int number);
// The turn just ended as a caller calls it: its points in 301 and 501 ("one hundred and
// eighty", "no score"), its marks otherwise ("five marks", "one mark", "no marks").
std::string TurnCall(GameFamily family, int turnScore);
// "Team 2 to throw".
std::string ToThrowCall(Integer team);

}  // namespace engine
