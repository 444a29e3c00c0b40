// The steps of a game, as the scorer took them, for Undo Throw and Redo Throw, and the inputs
// told to the log as they are taken.

#include "engine/Caller.h"
#include "engine/Game.h"
#include "engine/Statistics.h"
#include "engine/TypedThrow.h"
#include "engine/WindowOperations.h"

namespace engine {

// Only the outermost Action opens a step; nested Actions, counted in actionDepth_, join it, and
// its state, messages, input and drawn numbers start afresh here.
Game::Action::Action(Game& game, Input::Kind kind)
    : game_(game)
{
    if (game_.actionDepth_++ > 0)
        return;
    // The state Undo Throw will return to, and the mouse's number as it was before the input, so
    // that replaying puts it back first.
    game_.stepBefore_ = game_.State();
    game_.stepTaken_ = false;
    game_.gameStarted_ = false;
    game_.stepMessages_.clear();
    game_.stepName_.clear();
    game_.input_ = Input::Of(kind);
    game_.input_.placed = game_.HitNumber;
    game_.inputLogged_ = false;
    game_.drawn_.clear();
}

Game::Action::~Action()
{
    // Only the last Action to close finishes the step; inner ones just count down.
    if (--game_.actionDepth_ > 0)
        return;
    // A newly started game restarts the history instead of recording a step.
    if (game_.gameStarted_) {
        game_.history_.Start();
    } else {
        if (game_.stepTaken_)
            game_.RecordStep(game_.State());
        // A Player Change on a finished game is no step, but it notes the team it would pass from.
        if (game_.stepTaken_ || (game_.input_.kind == Input::Kind::PlayerChange && game_.Kind))
            game_.LogInput();
    }
    // Settled follows only an input told to the log, or a game start.
    if (game_.log_ && (game_.inputLogged_ || game_.gameStarted_))
        game_.log_->Settled(game_.State());
}

void Game::RecordStep(const GameState& after)
{
    if (Kind) {
        // End messages are kept with a step only when it ended the leg or the game, so Redo
        // repeats them just then.
        const bool ended = after.GameOver != stepBefore_.GameOver || after.LegNo != stepBefore_.LegNo;
        history_.Record(stepBefore_, after, stepName_, ended ? stepMessages_ : std::vector<Announcement>{});
    }
    // A later step within the same input starts from this state.
    stepBefore_ = after;
    stepMessages_.clear();
}

void Game::LogInput()
{
    // An input is told at most once per action, however often this is reached.
    if (inputLogged_)
        return;
    inputLogged_ = true;
    input_.drawn = drawn_;
    input_.step = stepTaken_;
    if (log_)
        log_->Taken(input_, State());
}

bool Game::CanUndoThrow() const
{
    // Undo and Redo wait until no input is being taken.
    return actionDepth_ == 0 && history_.CanUndo();
}

bool Game::CanRedoThrow() const
{
    return actionDepth_ == 0 && history_.CanRedo();
}

void Game::UndoThrow()
{
    if (!CanUndoThrow())
        return;
    Input input = Input::Of(Input::Kind::UndoThrow);
    input.placed = HitNumber;  // what the mouse placed since the step: Redo puts it back
    // Read before Undo moves the history past the step.
    const std::string name = history_.UndoName();
    // Replaces only the GameState part of the game.
    static_cast<GameState&>(*this) = history_.Undo(State());
    windows_.RedrawGame(State());
    caller_.Say(StepCall("Undo", name));
    if (log_) {
        log_->Taken(input, State());
        log_->Settled(State());
    }
}

void Game::RedoThrow()
{
    if (!CanRedoThrow())
        return;
    Input input = Input::Of(Input::Kind::RedoThrow);
    input.placed = HitNumber;
    static_cast<GameState&>(*this) = history_.Redo();
    windows_.RedrawGame(State());
    // After Redo, UndoName names the step just redone.
    caller_.Say(StepCall("Redo", history_.UndoName()));
    if (log_)
        log_->Taken(input, State());
    for (const Announcement& message : history_.EndMessagesOfLastDone()) {
        caller_.Say(message.said);
        windows_.ShowMessage(message.shown);
    }
    if (log_)
        log_->Settled(State());
}

void Game::Replay(const Input& input)
{
    // The input runs with the number the mouse had placed when it was taken.
    HitNumber = input.placed;
    switch (input.kind) {
    case Input::Kind::Click: BoardClick(input.x, input.y); break;
    case Input::Kind::Throw: ThrowAt(input.area); break;
    case Input::Kind::PlayerChange: ChangePlayer(); break;
    case Input::Kind::TurnBack: UndoTurn(); break;
    case Input::Kind::UndoThrow: UndoThrow(); break;
    case Input::Kind::RedoThrow: RedoThrow(); break;
    }
}

}  // namespace engine
