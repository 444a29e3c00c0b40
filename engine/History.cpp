/*
 * Keeps a game's steps that can be taken back and done again, each as whole GameState copies, with
 * done_ counting the steps in force. Undo and Redo move done_ and return the state to put in
 * place; Undo needs CanUndo true, Redo CanRedo.
 */
#include "engine/History.h"

#include <utility>

namespace engine {

void History::Start()
{
    steps_.clear();
    done_ = 0;
}

void History::Record(const GameState& before, const GameState& after, std::string name,
                     std::vector<Announcement> endMessages)
{
    // Drops the steps undone beyond done_, so a new step ends any Redo.
    steps_.resize(done_);
    steps_.push_back({before, after, std::move(name), std::move(endMessages)});
    if (steps_.size() > MaxSteps)
        steps_.pop_front();  // the oldest step can no longer be taken back
    done_ = steps_.size();
}

const std::string& History::UndoName() const
{
    static const std::string none;
    return CanUndo() ? steps_[done_ - 1].name : none;
}

const std::string& History::RedoName() const
{
    static const std::string none;
    return CanRedo() ? steps_[done_].name : none;
}

const GameState& History::Undo(const GameState& now)
{
    Step& step = steps_[--done_];
    step.again = now;  // what the mouse changed since the step: Redo puts it back
    return step.before;
}

const GameState& History::Redo()
{
    // Returns the state saved by this step's Undo, not its after state.
    return steps_[done_++].again;
}

const std::vector<Announcement>& History::EndMessagesOfLastDone() const
{
    static const std::vector<Announcement> none;
    return CanUndo() ? steps_[done_ - 1].endMessages : none;
}

}  // namespace engine
