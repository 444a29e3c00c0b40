#pragma once

#include "engine/GameState.h"
#include "engine/HitTest.h"
#include "engine/History.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Caller;
class RandomSource;
class WindowOperations;

// The game being scored: its state, its rules and the turns of its teams. It shows everything
// through the window operations it is given, says its calls through the caller it is given,
// and draws its random numbers from the source it is given. The windows call the handlers
// below and redraw from State().
//
// The routines are written over the state's own names (CurrentTeam, Teams, ThrowCount), so
// each reads as the rule it carries out.
class Game : private GameState {
public:
    // A game starts from the fresh state of a new process, or from a state to resume.
    Game(WindowOperations& windows, RandomSource& random, Caller& caller, const GameState& start = {});

    const GameState& State() const { return *this; }

    // Continue in Select Game: lays out the windows for the chosen game, fixes or draws its
    // numbers and starts it, replacing any game in play. TicTacToe always has two players.
    void continue_Click(Integer teams, GameKind game);

    // A press of any mouse button on the board at the point, in the board window's scale.
    // Does nothing once the game is over, and scores nothing outside the scoring rings.
    void BoardClick(float x, float y);

    // A throw entered by its area, as from the keyboard: scored exactly as a click in that area.
    void ThrowAt(const Area& area);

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

    // Edit > Undo Throw and Redo Throw. A step of the game is a scoring throw with all it
    // caused, a Player Change with its turn change, or the Undo of a pause. Undo Throw puts
    // the whole game back as it was before the last step, a finished game open again; Redo
    // Throw puts back what Undo Throw took away, without a pause, announcing again a win or a
    // draw the step brought. The windows are redrawn as play would have left them. A new game
    // starts a new history.
    bool CanUndoThrow() const;
    bool CanRedoThrow() const;
    void UndoThrow();
    void RedoThrow();

private:
    // One action of the scorer, from its start to its end. Actions nest only inside the pause
    // between turns (Undo, and a new game from a Select Game window left open); the outermost
    // one, if it scored, changed the turn or took a turn back, is a step of the history.
    class Action {
    public:
        explicit Action(Game& game);
        ~Action();
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

    private:
        Game& game_;
    };
    // Ends the step under way at the state after it; the next step, if any, starts there.
    void RecordStep(const GameState& after);

    // Hit test
    void FindSector(float x, float y);

    // Throws
    void Throw(Ring ring, Integer number);
    void ProcessThrow();
    void ScoreThrow();
    void ScoreCricket();
    void ScoreCountdown();
    void ScoreTicTacToe(Integer player, Integer number);

    // Results
    void Announce(const std::string& message);
    void EndGame();
    void CheckResult();
    bool CheckResultInTurnChange();
    void CheckCricket();
    bool CheckCountdown();
    void CheckTicTacToe(Integer player);

    // Turns
    static void EndPause(GameState& state);
    int CountTurn(Integer darts);

    // Set-up
    void SetupCricket(GameKind game, Integer teams);
    void SetupTicTacToe();
    bool IsNewNumber(Integer n) const;
    Integer DrawNewNumber();
    void StartGame();

    WindowOperations& windows_;
    RandomSource& random_;
    Caller& caller_;

    // The steps of the game, and the one under way.
    History history_;
    int actionDepth_ = 0;
    GameState stepBefore_;
    bool stepTaken_ = false;
    bool gameStarted_ = false;
    std::vector<std::string> stepMessages_;
};

}  // namespace engine
