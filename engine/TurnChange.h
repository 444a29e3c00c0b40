#pragma once

namespace engine {

// Ends the turn: checks the outgoing team's result, passes the turn on (a new round after
// the last team), and pauses behind the player change window, where Undo may take the turn
// back. Stops before passing the turn once the game is won or drawn.
void ChangePlayer();

// The Undo button of the pause: the team whose turn just ended gets it again, with its
// cricket marks and score as they were when that turn began. Closed flags, the high score
// and TicTacToe hits stay as they are.
void UndoTurn();

}  // namespace engine
