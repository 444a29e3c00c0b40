#pragma once

#include "engine/Game.h"
#include "engine/RandomDraw.h"
#include "engine/StepLog.h"
#include "engine/SilentWindows.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace engine {

// A game as its log told it: how it started, the numbers it drew, and every input since.
struct RecordedGame {
    GameKind kind = GameKind::Cricket;
    Integer teams = 2;
    GameOptions options;
    std::vector<Integer> drawn;  // by the start, in the order drawn
    std::vector<Input> inputs;
};

// A recorded game played again through the engine, on windows that show nothing and a caller
// that says nothing: its state, its statistics and the steps Undo Throw can take back come out
// as they were when the last input was taken. The red window's Undo is pressed in the pause of
// the input before it. A log, if given, is told every input as the game takes it again.
class RebuiltGame {
public:
    explicit RebuiltGame(const RecordedGame& recorded, StepLog* log = nullptr);
    RebuiltGame(const RebuiltGame&) = delete;
    RebuiltGame& operator=(const RebuiltGame&) = delete;

    const Game& Played() const { return game_; }

private:
    // Draws the recorded numbers in turn; past them, which only a damaged record asks for,
    // numbers of its own.
    class RecordedDraws : public RandomSource {
    public:
        std::deque<Integer> numbers;
        void SeedFromClock() override {}
        double Next() override;

    private:
        FixedSeedRandom beyond_{1};
    };

    // Its pause presses the red window's Undo when the next input is that press.
    class Unseen : public SilentWindows {
    public:
        explicit Unseen(RebuiltGame& rebuilt) : rebuilt_(rebuilt) {}
        void Pause(Integer) override { rebuilt_.PressUndoInPause(); }

    private:
        RebuiltGame& rebuilt_;
    };

    void PressUndoInPause();

    const RecordedGame& recorded_;
    std::size_t next_ = 0;  // the input to take next
    RecordedDraws draws_;
    Unseen unseen_{*this};
    SilentCaller silent_;
    Game game_{unseen_, draws_, silent_};
};

// The scoring throws that stand in a recorded game, in the order thrown: a throw taken back by
// Undo Throw, or with its turn by the red window's Undo, is not among them; one done again by
// Redo Throw is.
std::vector<Input> StandingThrows(const std::vector<Input>& inputs);

}  // namespace engine
