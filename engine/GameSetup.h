#pragma once

#include "engine/GameState.h"

#include <string>

namespace engine {

// The Continue button of Select Game: teams is the chosen 2, 3 or 4 and gameName the chosen
// game's name. Lays out the windows for the game, fixes or draws its numbers and starts it,
// replacing any game in play. TicTacToe always has two players.
void continue_Click(Integer teams, const std::string& gameName);

// The score display's cricket layout and the targets: 20 to 15 in Cricket, six different
// random numbers in descending order in Random Cricket; the bull last in both.
void SetupCricket(const std::string& game, Integer teams);

// Clears both players' records and draws eight different numbers for the outer squares;
// the centre is the bull.
void SetupTicTacToe();

// Whether n is not yet among the first seven entries of the game's number table.
bool IsNewNumber(Integer n);

// Resets the turn state and the records of the game in play and shows its first turn.
void StartGame();

}  // namespace engine
