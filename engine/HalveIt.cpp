// Halve-It: twelve rounds, each at its target: 12, 13, 14, any double, 15, 16, 17, any treble,
// 18, 19, 20 and the bull, outer or inner. A dart on the target adds its score (the bull 25 or
// 50); a turn without one halves the player's total, rounded down. The highest total wins.

#include "engine/Game.h"
#include "engine/Practice.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

constexpr std::array<Aim, 12> Targets = {{
    {AimKind::Number, 12},
    {AimKind::Number, 13},
    {AimKind::Number, 14},
    {AimKind::AnyDouble, 0},
    {AimKind::Number, 15},
    {AimKind::Number, 16},
    {AimKind::Number, 17},
    {AimKind::AnyTreble, 0},
    {AimKind::Number, 18},
    {AimKind::Number, 19},
    {AimKind::Number, 20},
    {AimKind::Bull, 0},
}};

}  // namespace

Aim HalveItAim(Integer round)
{
    return Targets[static_cast<std::size_t>(std::clamp<int>(round, 1, Targets.size()) - 1)];
}

void Game::ScoreHalveIt(PracticeRecord& player)
{
    if (!Hits(HalveItAim(RoundNo), LastDart()))
        return;
    ++TurnMarks;
    player.Score = static_cast<Integer>(player.Score + DartValue());
    TurnTotal = static_cast<Integer>(TurnTotal + DartValue());
}

void Game::EndHalveItTurn(PracticeRecord& player)
{
    if (TurnMarks == 0)
        player.Score = static_cast<Integer>(player.Score / 2);
}

}  // namespace engine
