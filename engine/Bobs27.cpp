// Bob's 27: every player starts on 27. Round n is thrown at double n, D1 to D20, then at the
// inner bull; each dart in it adds its value, and a turn without one takes the double's value
// off. A player is out at 0 or below, and done after the bull; the highest score wins, 1,437
// at best.

#include "engine/Game.h"
#include "engine/Practice.h"

namespace engine {

Aim Bobs27Aim(Integer round)
{
    return round <= 20 ? Aim{AimKind::Double, round} : Aim{AimKind::InnerBull, 0};
}

void Game::ScoreBobs27(PracticeRecord& player)
{
    if (!Hits(Bobs27Aim(RoundNo), LastDart()))
        return;
    ++TurnMarks;
    player.Score = static_cast<Integer>(player.Score + DartValue());
    TurnTotal = static_cast<Integer>(TurnTotal + DartValue());
}

void Game::EndBobs27Turn(PracticeRecord& player)
{
    if (TurnMarks == 0) {
        const Aim aim = Bobs27Aim(RoundNo);
        player.Score = static_cast<Integer>(player.Score - (aim.kind == AimKind::InnerBull ? 50 : 2 * aim.number));
    }
    if (player.Score <= 0)
        player.Done = true;
}

}  // namespace engine
