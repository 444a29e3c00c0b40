#pragma once

#include "engine/Caller.h"
#include "engine/Game.h"
#include "engine/RandomDraw.h"
#include "engine/StepLog.h"
#include "engine/WindowOperations.h"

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
// the input before it.
class RebuiltGame {
public:
    explicit RebuiltGame(const RecordedGame& recorded);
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

    class Unseen : public WindowOperations, public Caller {
    public:
        explicit Unseen(RebuiltGame& rebuilt) : rebuilt_(rebuilt) {}
        void ArrangeWindows() override {}
        void ShowBoard() override {}
        void HideBoard() override {}
        void SetBoardCaption(const std::string&) override {}
        void ShowMessage(const std::string&) override {}
        void Beep() override {}
        void ShowDisplay() override {}
        void ArrangeCricket(Integer) override {}
        void PrintTargets(const GameState&) override {}
        void ArrangeX01(Integer) override {}
        void ArrangePractice(const GameState&) override {}
        void ClearMarkBoxes() override {}
        void SetScoreFont() override {}
        void RefreshDisplay(const GameState&) override {}
        void RedrawGame(const GameState&) override {}
        void HideDartIcon(const GameState&, Integer) override {}
        void ShowDartIcons(const GameState&) override {}
        void ClearTicTacToe() override {}
        void ArrangeTicTacToe(const GameState&) override {}
        void ClaimSquare(Integer, Integer) override {}
        void ShowPlayerChange(Integer) override {}
        void HidePlayerChange() override {}
        void Pause(Integer) override { rebuilt_.PressUndoInPause(); }
        void CloseSelectGame() override {}
        void Say(const std::string&) override {}

    private:
        RebuiltGame& rebuilt_;
    };

    void PressUndoInPause();

    const RecordedGame& recorded_;
    std::size_t next_ = 0;  // the input to take next
    RecordedDraws draws_;
    Unseen unseen_{*this};
    Game game_{unseen_, draws_, unseen_};
};

// The scoring throws that stand in a recorded game, in the order thrown: a throw taken back by
// Undo Throw, or with its turn by the red window's Undo, is not among them; one done again by
// Redo Throw is.
std::vector<Input> StandingThrows(const std::vector<Input>& inputs);

}  // namespace engine
