#pragma once

#include "engine/GameState.h"

#include <optional>
#include <string>

namespace engine {

class RandomSource;
class WindowOperations;

// The game being scored: its state, its rules and the turns of its teams. It shows everything
// through the window operations it is given, and draws its random numbers from the source it
// is given. The windows call the handlers below and redraw from State().
//
// The routines are written over the state's own names (CurrentTeam, Teams, ThrowCount), so
// each reads as the rule it carries out.
class Game : private GameState {
public:
    // A game starts from the fresh state of a new process, or from a state to resume.
    Game(WindowOperations& windows, RandomSource& random, const GameState& start = {});

    const GameState& State() const { return *this; }

    // Continue in Select Game: lays out the windows for the chosen game, fixes or draws its
    // numbers and starts it, replacing any game in play. TicTacToe always has two players.
    void continue_Click(Integer teams, GameKind game);

    // A press of any mouse button on the board at the point, in the board window's scale.
    // Does nothing once the game is over, and scores nothing outside the scoring rings.
    void BoardClick(float x, float y);

    // The caption for the mouse over the point, or none where it is to stay unchanged. Also
    // places the point's sector, so a later click on a centre line scores that number.
    std::optional<std::string> HoverText(float x, float y);

    // Ends the turn: checks the outgoing team's result, passes the turn on (a new round after
    // the last team), and pauses behind the player change window, where Undo may take the turn
    // back. Stops before passing the turn once the game is won or drawn.
    void ChangePlayer();

    // View > Display: the score display shown again and rebuilt for the game in play, its
    // layout, targets, the dart icons of the throws made, marks and scores. No new targets
    // are drawn; in TicTacToe it shows what an earlier game left on it.
    void ReshowDisplay();

    // The Undo button of the pause: the team whose turn just ended gets it again, with its
    // cricket marks and score as they were when that turn began. Closed flags, the high score
    // and TicTacToe hits stay as they are.
    void UndoTurn();

private:
    // Hit test
    void FindSector(float x, float y);

    // Throws
    void ProcessThrow();
    void ScoreThrow();
    void ScoreCricket();
    void ScoreCountdown();
    void ScoreTicTacToe(Integer player, Integer number);

    // Results
    void CheckResult();
    bool CheckResultInTurnChange();
    void CheckCricket();
    bool CheckCountdown();
    void CheckTicTacToe(Integer player);

    // Set-up
    void SetupCricket(GameKind game, Integer teams);
    void SetupTicTacToe();
    bool IsNewNumber(Integer n) const;
    Integer DrawNewNumber();
    void StartGame();

    WindowOperations& windows_;
    RandomSource& random_;
};

}  // namespace engine
