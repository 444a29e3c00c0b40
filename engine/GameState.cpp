#include "engine/GameState.h"

namespace engine {

GameState Game;

bool IsCricketGame()
{
    return Game.GameName == Cricket || Game.GameName == RandomCricket;
}

bool IsCountdownGame()
{
    return Game.GameName == Game301 || Game.GameName == Game501;
}

}  // namespace engine
