#pragma once

#include "engine/GameState.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace engine {

// A message of the game: the text its box shows and the words the caller says.
struct Announcement {
    std::string shown;
    std::string said;
};

// The steps of one game, for Undo Throw and Redo Throw: a stack of whole states. Each step
// keeps the state before it and the state that doing it again gives: the state after it, or,
// once taken back, the state as it stood then, with whatever the mouse placed after the step.
// Only the last MaxSteps steps are kept: two states of about 820 bytes a step, so a game of
// any length holds its history within about 3.3 MB, and a real game of a few hundred steps
// within a few hundred kilobytes.
class History {
public:
    static constexpr std::size_t MaxSteps = 2000;

    // A new game, as it begins: nothing to take back or do again.
    void Start();

    // A step from the state before it to the state after it, named as the Edit menu names it
    // ("T20", "Player Change"); the steps that could have been done again are forgotten.
    // endMessages: what the step announced if it ended a leg or the game.
    void Record(const GameState& before, const GameState& after, std::string name,
                std::vector<Announcement> endMessages);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // The name of the step Undo would take back, and of the one Redo would do again; empty when none.
    const std::string& UndoName() const;
    const std::string& RedoName() const;

    // Takes the last step done back from the game as it stands now: the state before that
    // step. Only when CanUndo.
    const GameState& Undo(const GameState& now);
    // Does the first step taken back again: the state that taking it back took away. Only
    // when CanRedo.
    const GameState& Redo();
    // What the step done last announced when it ended a leg or the game; empty for other steps.
    const std::vector<Announcement>& EndMessagesOfLastDone() const;

private:
    struct Step {
        GameState before;
        GameState again;  // the state Redo gives
        std::string name;
        std::vector<Announcement> endMessages;
    };

    std::deque<Step> steps_;
    std::size_t done_ = 0;
};

}  // namespace engine
