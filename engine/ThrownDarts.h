#pragma once

#include "engine/Practice.h"
#include "engine/Rebuild.h"
#include "engine/ThrowModel.h"

#include <optional>
#include <vector>

// The darts of a recorded game, each with what the game asked of the player as it was thrown:
// what a player's own darts say about the player, for View > My Darts.
namespace engine {

struct ThrownDart {
    Integer team = 0;
    Integer leg = 0;
    Integer round = 0;
    Integer dart = 0;                 // 1 to 3 in its turn
    Area area;                        // where it scored; Ring::None a miss, clicked on the surround in Aim
    std::optional<ClickPoint> click;  // where it was clicked; none for a throw typed by its area
    std::optional<Aim> aim;           // what a practice game had the player aim at (NextAim)
    // The double, or the inner bull, that would have won with this dart: the one-dart checkout
    // (CheckoutRoute) of the score before it, under the game's out rule, when that is a double,
    // in 301 and 501 once the team has doubled in, and in 121 for what is left of the attempt.
    // Under double out any score of 2 to 40 that is even, and 50; under master out the same,
    // as the route finishes on the double before a treble; under straight out only where no
    // single or treble finishes (22, 26, 28, 32, 34, 38, 40 and 50). None in the other games.
    std::optional<Area> atDouble;
};

// Whether the dart is in the area: the same ring, and outside the bulls the same number.
bool SameArea(const Area& one, const Area& other);

// The darts that stand in the game (StandingThrows), in the order thrown, each as the game
// stood just before it; the game is played again through the engine to tell that.
std::vector<ThrownDart> ThrownDarts(const RecordedGame& game);

}  // namespace engine
