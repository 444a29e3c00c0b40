// Count-Up: eight rounds in which every dart adds its score; the highest total wins.

#include "engine/Game.h"
#include "engine/Practice.h"

namespace engine {

void Game::ScoreCountUp(PracticeRecord& player)
{
    ++TurnMarks;
    player.Score = static_cast<Integer>(player.Score + DartValue());
    TurnTotal = static_cast<Integer>(TurnTotal + DartValue());
}

}  // namespace engine
