// Shanghai: round n scores on the number n alone, its single, double and treble at their
// values, for seven rounds or twenty. A single, a double and a treble of it in one turn are a
// Shanghai, which wins at once; otherwise the highest total after the last round wins.

#include "engine/Game.h"
#include "engine/Practice.h"

namespace engine {

namespace {

// The parts of the number hit in a turn, a bit each.
constexpr Integer SinglePart = 1;
constexpr Integer DoublePart = 2;
constexpr Integer TreblePart = 4;
constexpr Integer EveryPart = SinglePart | DoublePart | TreblePart;

Integer PartOf(Ring ring)
{
    return ring == Ring::Triple ? TreblePart : ring == Ring::Double ? DoublePart : SinglePart;
}

}  // namespace

Aim ShanghaiAim(Integer round)
{
    return {AimKind::Number, round};
}

void Game::ScoreShanghai(PracticeRecord& player)
{
    const Area dart = LastDart();
    if (!Hits(ShanghaiAim(RoundNo), dart))
        return;
    ++TurnMarks;
    player.Score = static_cast<Integer>(player.Score + DartValue());
    TurnTotal = static_cast<Integer>(TurnTotal + DartValue());
    TurnParts = static_cast<Integer>(TurnParts | PartOf(dart.ring));
}

bool Game::CheckShanghai()
{
    if (TurnParts != EveryPart)
        return false;
    Announce("SHANGHAI!!!!");
    PracticeWon(CurrentTeam);
    return false;
}

}  // namespace engine
