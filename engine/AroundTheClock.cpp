// Around the Clock: the numbers 1 to 20 in order, then the bull if it is played; any part of
// the number counts, or only its double, or only its treble. A hit moves the player on to the
// next; the score is the darts used, the fewer the better. The first player round wins; the
// round in which it went round is the last, the players after it throw theirs so that all have
// thrown as many darts, those before it have.

#include "engine/Game.h"
#include "engine/Practice.h"

namespace engine {

// The bull has no treble: in trebles it counts whole; in doubles only the inner bull counts.
Aim ClockAim(Integer next, const PracticeRules& rules)
{
    if (next == 25)
        return {rules.Clock == ClockMode::Doubles ? AimKind::InnerBull : AimKind::Bull, 0};
    switch (rules.Clock) {
    case ClockMode::Any: return {AimKind::Number, next};
    case ClockMode::Doubles: return {AimKind::Double, next};
    case ClockMode::Trebles: return {AimKind::Treble, next};
    }
    return {AimKind::Number, next};
}

void Game::ScoreAroundTheClock(PracticeRecord& player)
{
    ++player.Score;  // a dart used
    if (!Hits(ClockAim(player.Next, Practice), LastDart()))
        return;
    ++TurnMarks;
    if (player.Next < 20) {
        ++player.Next;
        return;
    }
    if (player.Next == 20 && Practice.ClockBull) {
        player.Next = 25;
        return;
    }
    player.Next = 0;
    player.Done = true;
    if (Standing.LastRound == 0) {
        Standing.LastRound = RoundNo;
        for (Integer t = LegStarter; t != CurrentTeam; t = static_cast<Integer>(t % TeamCount + 1))
            Standing.Players[t].Done = true;
    }
}

}  // namespace engine
