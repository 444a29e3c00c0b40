// The steps of a game, as the scorer took them, for Undo Throw and Redo Throw.

#include "engine/Caller.h"
#include "engine/Game.h"
#include "engine/WindowOperations.h"

namespace engine {

Game::Action::Action(Game& game)
    : game_(game)
{
    if (game_.actionDepth_++ == 0) {
        game_.stepBefore_ = game_.State();
        game_.stepTaken_ = false;
        game_.gameStarted_ = false;
        game_.stepMessages_.clear();
    }
}

Game::Action::~Action()
{
    if (--game_.actionDepth_ > 0)
        return;
    if (game_.gameStarted_)
        game_.history_.Start(game_.State());
    else if (game_.stepTaken_)
        game_.RecordStep(game_.State());
}

void Game::RecordStep(const GameState& after)
{
    if (Kind) {
        const bool endedTheGame = after.GameOver && !stepBefore_.GameOver;
        history_.Record(stepBefore_, after, endedTheGame ? stepMessages_ : std::vector<std::string>{});
    }
    stepBefore_ = after;
    stepMessages_.clear();
}

bool Game::CanUndoThrow() const
{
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
    static_cast<GameState&>(*this) = history_.Undo(State());
    windows_.RedrawGame(State());
}

void Game::RedoThrow()
{
    if (!CanRedoThrow())
        return;
    static_cast<GameState&>(*this) = history_.Redo();
    windows_.RedrawGame(State());
    for (const std::string& message : history_.EndMessagesOfLastDone()) {
        caller_.Say(message);
        windows_.ShowMessage(message);
    }
}

}  // namespace engine
