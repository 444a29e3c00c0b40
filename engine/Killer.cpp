// Killer: each player first throws one dart with the weaker hand, and the number it lands in
// is theirs; a number already taken, or the bull, throws again (a miss is not clicked). A dart
// in one's own double makes the player a killer. A killer's dart in another player's double
// takes one of its three lives, and in its own double one of its own. With trebles, a treble
// counts as two doubles: it takes two lives, and in one's own number makes a killer. The last
// player with lives wins.

#include "engine/Caller.h"
#include "engine/Game.h"
#include "engine/Practice.h"
#include "engine/WindowOperations.h"

#include <algorithm>

namespace engine {

namespace {

std::string LivesLeft(Integer lives)
{
    return lives == 1 ? "one life left" : lives == 2 ? "two lives left" : std::to_string(lives) + " lives left";
}

}  // namespace

Aim KillerAim(const PracticeRecord& player)
{
    return player.Killer ? Aim{AimKind::AnyDouble, 0} : Aim{AimKind::Double, player.Number};
}

bool Game::DrawingNumbers() const
{
    if (Kind != GameKind::Killer)
        return false;
    for (int t = 1; t <= TeamCount; ++t) {
        if (Standing.Players[t].Number == 0)
            return true;
    }
    return false;
}

// The weaker hand's dart, which counts for nothing else: the next player without a number
// throws then, and once every player has one, the first turn begins.
void Game::DrawNumber()
{
    stepTaken_ = true;
    const Area dart = LastDart();
    bool taken = false;
    for (int t = 1; t <= TeamCount; ++t)
        taken = taken || Standing.Players[t].Number == dart.number;
    if (dart.ring == Ring::SingleBull || dart.ring == Ring::DoubleBull || taken) {
        caller_.Say(TeamName(CurrentTeam) + ", throw again");
        return;
    }
    Standing.Players[CurrentTeam].Number = dart.number;
    caller_.Say(TeamName(CurrentTeam) + " has the " + std::to_string(dart.number));
    Integer next = CurrentTeam;
    do {
        next = static_cast<Integer>(next % TeamCount + 1);
    } while (next != CurrentTeam && Standing.Players[next].Number != 0);
    CurrentTeam = next != CurrentTeam ? next : LegStarter;
    SavedStanding = Standing;
    windows_.RefreshDisplay(State());
    SayToThrow(CurrentTeam);
}

void Game::ScoreKiller(PracticeRecord& player)
{
    const Area dart = LastDart();
    const Integer weight = dart.ring == Ring::Double ? 1 : dart.ring == Ring::Triple && Practice.KillerTrebles ? 2 : 0;
    Integer owner = 0;
    for (Integer t = 1; t <= TeamCount; ++t) {
        if (!Standing.Players[t].Done && Standing.Players[t].Number == dart.number)
            owner = t;
    }
    if (weight == 0 || owner == 0 || (owner != CurrentTeam && !player.Killer))
        return;
    ++TurnMarks;
    if (!player.Killer) {
        player.Killer = true;
        caller_.Say(TeamName(CurrentTeam) + " is a killer");
        return;
    }
    TakeLives(owner, weight);
}

void Game::TakeLives(Integer team, Integer lives)
{
    PracticeRecord& victim = Standing.Players[team];
    victim.Lives = std::max<Integer>(0, static_cast<Integer>(victim.Lives - lives));
    victim.Done = victim.Lives == 0;
    caller_.Say(TeamName(team) + (victim.Done ? " is out" : ", " + LivesLeft(victim.Lives)));
}

bool Game::CheckKiller()
{
    int alive = 0;
    Integer last = 0;
    for (Integer t = 1; t <= TeamCount; ++t) {
        if (!Standing.Players[t].Done) {
            ++alive;
            last = t;
        }
    }
    if (alive == 1) {
        PracticeWon(last);
        return false;
    }
    return Standing.Players[CurrentTeam].Done;
}

}  // namespace engine
