// 121: check out 121 within nine darts, three turns, ending on a double or the inner bull. A
// dart that leaves less than nothing, 1, or nothing off another dart is a bust: the turn's
// darts are void and the turn ends. A checkout ends the attempt and moves the target up by
// one; three turns without one put it back to 121. The score is the highest target checked
// out; each player has ten attempts.

#include "engine/Checkout.h"
#include "engine/Game.h"
#include "engine/Practice.h"

#include <algorithm>

namespace engine {

namespace {

constexpr Integer Attempts = 10;  // each player's

}  // namespace

void Game::Score121(PracticeRecord& player)
{
    if (ThrowCount == 1)
        TurnStartScore = player.Left;
    player.Left = static_cast<Integer>(player.Left - DartValue());
    TurnTotal = static_cast<Integer>(TurnTotal + DartValue());
    if (player.Left == 0 && Finishes(LastDart(), OutRule::Double))
        ++TurnMarks;
}

bool Game::Check121()
{
    PracticeRecord& player = Standing.Players[CurrentTeam];
    if (player.Left == 0 && Finishes(LastDart(), OutRule::Double))
        return true;
    if (player.Left > 1)
        return false;
    Announce("BUST!!!!");
    player.Left = TurnStartScore;
    return true;
}

void Game::End121Turn(PracticeRecord& player)
{
    const bool checkedOut = player.Left == 0;
    if (!checkedOut && ++player.Tries < 3)
        return;  // the attempt goes on
    if (checkedOut) {
        player.Score = std::max(player.Score, player.Target);
        ++player.Target;
    } else {
        player.Target = 121;
    }
    player.Left = player.Target;
    player.Tries = 0;
    if (++player.Attempts == Attempts)
        player.Done = true;
}

}  // namespace engine
