#pragma once

#include "engine/GameState.h"
#include "engine/HitTest.h"
#include "engine/History.h"
#include "engine/StepLog.h"

#include <array>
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
    // The team's name as Select Game gave it, or "Team N".
    std::string TeamName(Integer team) const;
    // The choices of Select Game as the game in play keeps them: its rules, from its state,
    // and the teams' names.
    GameOptions Options() const;

    // Every input that changes the game is told to the log from now on; none: nothing is told.
    void LogStepsTo(StepLog* log) { log_ = log; }

    // Continue in Select Game: lays out the windows for the chosen game, fixes or draws its
    // numbers and starts it, replacing any game in play. TicTacToe always has two players.
    void continue_Click(Integer teams, GameKind game, const GameOptions& options = {});

    // A press of any mouse button on the board at the point, in the board window's scale.
    // Does nothing once the game is over, and scores nothing outside the scoring rings.
    void BoardClick(float x, float y);

    // A throw entered by its area, as from the keyboard: scored exactly as a click in that area.
    void ThrowAt(const Area& area);

    // The caption for the mouse over the point, or none where it is to stay unchanged. Also
    // places the point's sector, so a later click on a centre line scores that number.
    std::optional<std::string> HoverText(float x, float y);

    // Ends the turn: checks the outgoing team's result, passes the turn on (a new round when
    // it comes back to the team that started the leg), and pauses behind the player change
    // window, where Undo may take the turn back. Stops before passing the turn once a leg is
    // won or drawn.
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
    // Throw puts back what Undo Throw took away, without a pause, announcing again the end of
    // a leg or of the game the step brought. The windows are redrawn as play would have left
    // them. A new game starts a new history.
    bool CanUndoThrow() const;
    bool CanRedoThrow() const;
    // The step each would take, as the Edit menu names it: "T20", "Player Change"; empty when none.
    const std::string& UndoName() const { return history_.UndoName(); }
    const std::string& RedoName() const { return history_.RedoName(); }
    void UndoThrow();
    void RedoThrow();

    // An input as the log told it, taken again: the record rebuilds a game with these. The
    // red window's Undo is given to the pause of the input before it by the caller.
    void Replay(const Input& input);

    // Takes over a game rebuilt elsewhere, its steps with it, and shows it on the windows as
    // play left it.
    void Resume(const Game& rebuilt);

private:
    // One action of the scorer, from its start to its end. Actions nest only inside the pause
    // between turns (Undo, and a new game from a Select Game window left open); the outermost
    // one, if it scored, changed the turn or took a turn back, is a step of the history.
    class Action {
    public:
        Action(Game& game, Input::Kind kind);
        ~Action();
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

    private:
        Game& game_;
    };
    // Ends the step under way at the state after it; the next step, if any, starts there.
    void RecordStep(const GameState& after);
    // Tells the log the input under way, once.
    void LogInput();
    // What Undo and Redo Throw say: the step and the score it leaves ("Undo treble 20, Team 1
    // score 241").
    std::string StepCall(const std::string& verb, const std::string& step) const;

    // Hit test
    void FindSector(float x, float y);

    // Throws
    void Throw(Ring ring, Integer number);
    void ProcessThrow();
    void ScoreThrow();
    void ScoreCricket();
    void ScoreCountdown();
    void ScoreTicTacToe(Integer player, Integer number);
    Area LastDart() const;

    // Results
    void Announce(const std::string& message);
    void Announce(const std::string& shown, const std::string& said);
    bool SingleLeg() const;
    bool MatchOver() const;
    void LegWon(Integer team);
    void LegDrawn();
    void EndGame(Integer winner);
    void CheckResult();
    bool CheckResultInTurnChange();
    void CheckCricket();
    bool CheckCountdown();
    void CheckTicTacToe(Integer player);
    std::string WinMessage(Integer team) const;

    // Turns
    static void EndPause(GameState& state);
    void SayToThrow(Integer team);
    int CountTurn(Integer darts);

    // Practice games: the turn's flow in Practice.cpp, each game's rules in a file of its own
    bool IsPractice() const;
    bool SitsOut(Integer team) const;
    void StartPractice();
    void ScorePractice();
    bool CheckPractice();
    void EndPracticeTurn();
    void EndPracticeGame();
    void PracticeWon(Integer team);
    void SayPracticeToThrow(Integer team);
    void ScoreAroundTheClock(PracticeRecord& player);
    void ScoreBobs27(PracticeRecord& player);
    void EndBobs27Turn(PracticeRecord& player);
    void ScoreShanghai(PracticeRecord& player);
    bool CheckShanghai();
    void ScoreHalveIt(PracticeRecord& player);
    void EndHalveItTurn(PracticeRecord& player);
    bool DrawingNumbers() const;
    void DrawNumber();
    void ScoreKiller(PracticeRecord& player);
    void TakeLives(Integer team, Integer lives);
    bool CheckKiller();
    void Score121(PracticeRecord& player);
    bool Check121();
    void End121Turn(PracticeRecord& player);
    void ScoreCountUp(PracticeRecord& player);
    void ScoreAim(PracticeRecord& player);
    Integer DartValue() const;

    // Set-up
    void SetupCricket(GameKind game, Integer teams);
    void SetupTicTacToe();
    void DrawTargets();
    void DrawSquares();
    bool IsNewNumber(Integer n) const;
    Integer DrawNewNumber();
    void StartGame();
    void ResetLeg();
    void StartLeg();

    WindowOperations& windows_;
    RandomSource& random_;
    Caller& caller_;
    StepLog* log_ = nullptr;
    TeamNames names_;
    std::array<Integer, MaxTeams> computers_{};  // each team's computer level; 0: people throw

    // The steps of the game, and the one under way.
    History history_;
    int actionDepth_ = 0;
    GameState stepBefore_;
    bool stepTaken_ = false;
    bool gameStarted_ = false;
    std::vector<Announcement> stepMessages_;
    std::string stepName_;
    Input input_;  // the outermost input under way
    bool inputLogged_ = false;
    std::vector<Integer> drawn_;  // the numbers drawn by the input under way
};

}  // namespace engine
