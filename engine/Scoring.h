#pragma once

#include "engine/GameState.h"

namespace engine {

// A press of any mouse button on the board at the point, in the board window's scale.
// Does nothing once the game is over, and scores nothing outside the scoring rings.
void BoardClick(float x, float y);

// One scoring click, after HitNumber and Multiplier are set: score it, redraw, change the
// turn after the third throw, then check the result.
void ProcessThrow();

// Scores the throw of HitNumber and Multiplier for the current team by the game's rules.
void ScoreThrow();

// Adds the throw's marks to the player's square of that number; three marks take the
// square unless the other player already has three there.
void ScoreTicTacToe(Integer player, Integer number);

}  // namespace engine
