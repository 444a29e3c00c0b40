#pragma once

#include "engine/GameState.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace engine {

// The steps of one game, for Undo Throw and Redo Throw. A step is kept as the state before it
// and the state after it, so that taking it back or doing it again puts a whole state back,
// exact by construction. Between two steps the mouse may have placed a number (and a Player
// Change on a finished game noted its team); that is kept too, so that doing a step again
// puts back exactly the state that taking it back took away. Of each state only the bytes
// that differ from its neighbour are kept, and only the last MaxSteps steps: a game of any
// length keeps its history within about a megabyte, and a real game in a few tens of
// kilobytes.
class History {
public:
    static constexpr std::size_t MaxSteps = 10000;

    // A new game, as it begins: nothing to take back or do again.
    void Start(const GameState& start);

    // A step from the state before it to the state after it; the steps that could have been
    // done again are forgotten. endMessages: what the step announced if it ended the game.
    void Record(const GameState& before, const GameState& after, std::vector<std::string> endMessages);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }

    // Takes the last step done back from the game as it stands now: the state before that step.
    // Only when CanUndo.
    GameState Undo(const GameState& now);
    // Does the first step taken back again: the state that taking it back took away. Only when
    // CanRedo.
    GameState Redo();
    // What the step done last announced when it ended the game; empty for other steps.
    const std::vector<std::string>& EndMessagesOfLastDone() const;

private:
    struct ByteChange {
        std::uint16_t offset;
        std::uint8_t from;
        std::uint8_t to;
    };
    // A step's changes, in three runs: `lead` from the state after the step before it (or the
    // start) to the state before this one, which differ where the mouse placed a number in
    // between; `own`, the step's own; and the rest, from the state after it to the game as it
    // stood when the step was last taken back.
    struct Step {
        std::vector<ByteChange> changes;
        std::uint16_t lead = 0;
        std::uint16_t own = 0;
    };

    static void AddChanges(std::vector<ByteChange>& changes, const GameState& from, const GameState& to);
    static void Forward(GameState& state, const ByteChange* first, const ByteChange* last);
    static void Back(GameState& state, const ByteChange* first, const ByteChange* last);

    GameState tip_;  // the state after the last step done, or the start
    std::deque<Step> steps_;
    std::size_t done_ = 0;
    std::vector<std::string> endMessages_;  // of the last step, which alone can end a game
};

}  // namespace engine
