#pragma once

#include "engine/Board.h"
#include "engine/Game.h"
#include "engine/HitTest.h"
#include "tests/support/RecordingCaller.h"
#include "tests/support/RecordingWindows.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

enum class Aim { InnerSingle, Triple, OuterSingle, Double, SingleBull, DoubleBull };

// A game with recorded windows and scripted draws. Presses queued with DuringPause run inside
// the next pause, as the Undo button and a Select Game window left open do.
class EngineTest : public ::testing::Test {
protected:
    using GameKind = engine::GameKind;
    using GameState = engine::GameState;
    using Integer = engine::Integer;

    RecordingWindows windows;
    RecordingCaller caller;
    ScriptedRandom random{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::vector<std::function<void()>> pausePresses;

    void SetUp() override
    {
        windows.onPause = [this] {
            auto presses = std::move(pausePresses);
            pausePresses.clear();
            for (auto& press : presses)
                press();
        };
    }

    engine::Game& Play() { return *game_; }
    const GameState& State() const { return game_->State(); }

    // Continue in Select Game with the choices, the calls of the set-up forgotten.
    void NewGame(GameKind kind, Integer teams)
    {
        game_->continue_Click(teams, kind);
        windows.calls.clear();
    }

    // Puts the game where the test needs it, as a game resumed from that state.
    void Edit(const std::function<void(GameState&)>& change)
    {
        GameState state = game_->State();
        change(state);
        game_ = std::make_unique<engine::Game>(windows, random, caller, state);
    }

    void DuringPause(std::function<void()> press) { pausePresses.push_back(std::move(press)); }
    void UndoDuringPause()
    {
        DuringPause([this] { Play().UndoTurn(); });
    }

    // Clicks the board where a dart in that ring of that sector lands; the bull ignores number.
    void Hit(int number, Aim aim = Aim::InnerSingle)
    {
        const auto [x, y] = PointOn(number, aim);
        game_->BoardClick(x, y);
    }

    // Takes the calls recorded so far.
    std::vector<std::string> Calls() { return std::exchange(windows.calls, {}); }

public:
    // A whole-number point off the centre lines, 3 degrees clockwise of the sector's middle.
    static std::pair<float, float> PointOn(int number, Aim aim)
    {
        if (aim == Aim::DoubleBull)
            return {213, 210};
        if (aim == Aim::SingleBull)
            return {220, 194};
        int k = 0;
        while (engine::board::SectorOrder[k] != number)
            ++k;
        const double radius = aim == Aim::InnerSingle ? 50 : aim == Aim::Triple ? 85 : aim == Aim::OuterSingle ? 120 : 150;
        const double angle = (k * 18 + 3) * std::acos(-1.0) / 180;
        return {static_cast<float>(std::lround(212 + radius * std::sin(angle))),
                static_cast<float>(std::lround(212 - radius * std::cos(angle)))};
    }

private:
    std::unique_ptr<engine::Game> game_ = std::make_unique<engine::Game>(windows, random, caller);
};
