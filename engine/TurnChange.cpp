#include "engine/TurnChange.h"

#include "engine/GameState.h"
#include "engine/ResultChecks.h"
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

void ChangePlayer()
{
    WindowOperations& windows = Windows();

    Game.UndoDone = false;
    Game.PrevTeam = Game.CurrentTeam;
    Game.PrevRound = Game.RoundNo;

    // A bust found here has already restored the score; this turn change passes the turn on.
    if (!Game.GameOver)
        CheckResultInTurnChange();
    if (Game.GameOver)
        return;

    ++Game.CurrentTeam;
    Game.ThrowCount = 0;
    Game.TurnTotal = 0;
    if (Game.CurrentTeam > Game.TeamCount) {
        Game.CurrentTeam = 1;
        ++Game.RoundNo;
    }

    windows.HideBoard();
    windows.ShowPlayerChange(Game.CurrentTeam);
    windows.Beep();

    // Undo, and a new game from a Select Game window left open, run inside the pause; what
    // follows works on the state they leave.
    Game.TurnUndoable = !Game.GameName.empty();
    windows.Pause(PauseSeconds);
    Game.TurnUndoable = false;

    windows.HidePlayerChange();
    windows.ShowBoard();
    if (!Game.UndoDone) {  // an Undo has done both already
        windows.ShowDartIcons();
        windows.RefreshDisplay();
    }
    Game.UndoDone = false;
    SaveTurnStart(Game.Teams[Game.CurrentTeam]);
}

void UndoTurn()
{
    // Nothing to take back once a new game has replaced the paused one, or before any game.
    if (!Game.TurnUndoable)
        return;

    WindowOperations& windows = Windows();

    Game.CurrentTeam = Game.PrevTeam;
    Game.RoundNo = Game.PrevRound;
    Game.ThrowCount = 0;

    TeamRecord& team = Game.Teams[Game.CurrentTeam];
    team.Marks = team.SavedMarks;
    team.Score = team.SavedScore;

    // The redraw only adds strokes, and the restored marks may be fewer than those drawn.
    windows.ClearMarkBoxes();
    windows.ShowDartIcons();
    windows.RefreshDisplay();
    Game.UndoDone = true;
}

}  // namespace engine
