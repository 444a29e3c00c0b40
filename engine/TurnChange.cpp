// The end of a turn, with its pause behind the player change window, and the Undo that takes
// the turn back during that pause.

#include "engine/Caller.h"
#include "engine/Checkout.h"
#include "engine/Game.h"
#include "engine/Practice.h"
#include "engine/Statistics.h"
#include "engine/WindowOperations.h"

namespace engine {

namespace {

constexpr Integer PauseSeconds = 3;

void SaveTurnStart(TeamRecord& team)
{
    team.SavedMarks = team.Marks;
    team.SavedScore = team.Score;
}

}  // namespace

void Game::ChangePlayer()
{
    const Action action(*this, Input::Kind::PlayerChange);
    if (stepName_.empty())
        stepName_ = "Player Change";
    UndoDone = false;
    PrevTeam = CurrentTeam;
    PrevRound = RoundNo;
    if (GameOver || DrawingNumbers())
        return;

    // A bust found here has already restored the score; this turn change passes the turn on.
    // A leg won here has started the next one, or ended the match: no pause follows. A practice
    // game does what it does at the end of a turn, and may end when every player is done.
    stepTaken_ = true;
    const Integer leg = LegNo;
    CheckResultInTurnChange();
    if (GameOver || LegNo != leg)
        return;
    if (IsPractice()) {
        EndPracticeTurn();
        if (GameOver) {
            ThrowCount = 0;  // as after a third dart that ends the game
            return;
        }
    }

    // A practice turn that ended before its third dart counts the darts thrown.
    const int turnScore = CountTurn(IsPractice() ? ThrowCount : Integer(3));
    ThrowCount = 0;
    DartsThrown = 0;
    TurnTotal = 0;
    TurnMarks = 0;
    TurnAtDouble = 0;
    TurnParts = 0;
    do {
        ++CurrentTeam;
        if (CurrentTeam > TeamCount)
            CurrentTeam = 1;
        if (CurrentTeam == LegStarter)
            ++RoundNo;
    } while (SitsOut(CurrentTeam));

    windows_.HideBoard();
    windows_.ShowPlayerChange(CurrentTeam);
    windows_.Beep();
    if (Kind) {
        caller_.Say(IsPractice() ? ScoreCall(State(), PrevTeam) : TurnCall(FamilyOf(*Kind), turnScore));
        SayToThrow(CurrentTeam);
    }

    // The input is told now, as its pause would end it without Undo: a program stopped in the
    // pause keeps it. Undo, and a new game from a Select Game window left open, run inside the
    // pause; what follows works on the state they leave.
    TurnUndoable = Kind.has_value();
    LogInput();
    windows_.Pause(PauseSeconds);
    const bool undone = UndoDone;

    windows_.HidePlayerChange();
    windows_.ShowBoard();
    if (!undone) {  // an Undo has done both already
        windows_.ShowDartIcons(State());
        windows_.RefreshDisplay(State());
    }
    EndPause(*this);
}

// "Team 2 to throw", and when out is double or master and the team can finish, what it
// requires.
void Game::SayToThrow(Integer team)
{
    if (IsPractice()) {
        SayPracticeToThrow(team);
        return;
    }
    caller_.Say(ToThrowCall(TeamName(team)));
    const Integer score = Teams[team].Score;
    if (Kind && FamilyOf(*Kind) == GameFamily::Countdown && Out != OutRule::Straight &&
        DoubledIn(State(), team) && !CheckoutRoute(score, 3, Out).empty())
        caller_.Say(RequireCall(score));
}

// What the end of a pause leaves, Undo or not: the turn can no longer be taken back, and the
// team that now has the turn keeps its marks and score as they are at its start; in a
// practice game every player's standing.
void Game::EndPause(GameState& state)
{
    state.TurnUndoable = false;
    state.UndoDone = false;
    SaveTurnStart(state.Teams[state.CurrentTeam]);
    state.SavedStanding = state.Standing;
}

void Game::UndoTurn()
{
    const Action action(*this, Input::Kind::TurnBack);
    // Nothing to take back once a new game has replaced the paused one, or before any game.
    if (!TurnUndoable)
        return;

    if (!UndoDone) {
        // The turn change is a step of its own, as its pause would have ended without this
        // Undo, which is the next step; a second Undo in the same pause changes nothing more.
        GameState turnChanged = State();
        EndPause(turnChanged);
        RecordStep(turnChanged);
        stepName_ = "Turn Taken Back";
        SayToThrow(PrevTeam);
    }

    CurrentTeam = PrevTeam;
    RoundNo = PrevRound;
    ThrowCount = 0;
    DartsThrown = 0;

    TeamRecord& team = Teams[CurrentTeam];
    team.Marks = team.SavedMarks;
    team.Score = team.SavedScore;
    Standing = SavedStanding;
    Stats[CurrentTeam] = StatsBeforeLastTurn;  // the turn will be thrown again and count then

    // The redraw only adds strokes, and the restored marks may be fewer than those drawn.
    windows_.ClearMarkBoxes();
    windows_.ShowDartIcons(State());
    windows_.RefreshDisplay(State());
    if (!UndoDone && log_) {
        Input input = Input::Of(Input::Kind::TurnBack);
        input.placed = HitNumber;
        input.team = CurrentTeam;
        input.round = RoundNo;
        input.leg = LegNo;
        input.step = true;
        log_->Taken(input, State());
    }
    UndoDone = true;
}

}  // namespace engine
