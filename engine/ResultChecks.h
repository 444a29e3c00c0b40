#pragma once

#include "engine/GameState.h"

namespace engine {

// After a throw: announces a win or a draw and ends the game, or announces a bust, which
// voids the turn's points and passes the turn on. Runs only while the game is not over.
void CheckResult();

// The same check as the first step of a turn change: a bust found here is passed on by that
// turn change itself, so it starts no second one. Returns whether the team went bust.
bool CheckResultInTurnChange();

// Announces each line of three that the player owns, in the order of the line table, and
// failing a line, a draw once all nine squares are taken.
void CheckTicTacToe(Integer player);

}  // namespace engine
