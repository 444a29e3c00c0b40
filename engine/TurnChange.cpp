// The end of a turn, with its pause behind the player change window, and the Undo that takes
// the turn back during that pause.

#include "engine/Game.h"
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
    UndoDone = false;
    PrevTeam = CurrentTeam;
    PrevRound = RoundNo;

    // A bust found here has already restored the score; this turn change passes the turn on.
    if (!GameOver)
        CheckResultInTurnChange();
    if (GameOver)
        return;

    ++CurrentTeam;
    ThrowCount = 0;
    TurnTotal = 0;
    if (CurrentTeam > TeamCount) {
        CurrentTeam = 1;
        ++RoundNo;
    }

    windows_.HideBoard();
    windows_.ShowPlayerChange(CurrentTeam);
    windows_.Beep();

    // Undo, and a new game from a Select Game window left open, run inside the pause; what
    // follows works on the state they leave.
    TurnUndoable = Kind.has_value();
    windows_.Pause(PauseSeconds);
    TurnUndoable = false;

    windows_.HidePlayerChange();
    windows_.ShowBoard();
    if (!UndoDone) {  // an Undo has done both already
        windows_.ShowDartIcons(State());
        windows_.RefreshDisplay(State());
    }
    UndoDone = false;
    SaveTurnStart(Teams[CurrentTeam]);
}

void Game::UndoTurn()
{
    // Nothing to take back once a new game has replaced the paused one, or before any game.
    if (!TurnUndoable)
        return;

    CurrentTeam = PrevTeam;
    RoundNo = PrevRound;
    ThrowCount = 0;

    TeamRecord& team = Teams[CurrentTeam];
    team.Marks = team.SavedMarks;
    team.Score = team.SavedScore;

    // The redraw only adds strokes, and the restored marks may be fewer than those drawn.
    windows_.ClearMarkBoxes();
    windows_.ShowDartIcons(State());
    windows_.RefreshDisplay(State());
    UndoDone = true;
}

}  // namespace engine
