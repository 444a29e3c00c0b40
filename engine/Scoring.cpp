#include "engine/Scoring.h"

#include "engine/HitTest.h"
#include "engine/ResultChecks.h"
#include "engine/TurnChange.h"
#include "engine/WindowOperations.h"

namespace engine {

namespace {

bool EveryRecordClosedOn(int target)
{
    for (const TeamRecord& team : Game.Teams) {
        if (!team.Closed[target])
            return false;
    }
    return true;
}

void ScoreCricket()
{
    TeamRecord& team = Game.Teams[Game.CurrentTeam];

    int target = 1;
    while (target <= TargetCount && Game.Targets[target] != Game.HitNumber)
        ++target;
    if (target > TargetCount)
        return;  // not a target: the throw still counts as one of the turn

    team.Marks[target] += Game.Multiplier;
    if (team.Marks[target] > 3) {
        const Integer excess = team.Marks[target] - 3;
        team.Marks[target] = 3;
        team.Closed[target] = true;
        // Points go on while some team has not yet thrown beyond three marks here; the teams
        // that do not play count as closed from the start. On a number each mark beyond the
        // third scores the number once; the bull scores 25 per mark of the whole throw,
        // however many of its marks were beyond the third.
        if (!EveryRecordClosedOn(target)) {
            if (Game.HitNumber != Bull)
                team.Score += excess * Game.HitNumber;
            else
                team.Score += Game.Multiplier * 25;
        }
    }
    if (team.Score > Game.HighScore)
        Game.HighScore = team.Score;
}

// Busts and wins are found by the result check that follows, not here.
void ScoreCountdown()
{
    TeamRecord& team = Game.Teams[Game.CurrentTeam];
    if (Game.ThrowCount == 1)
        Game.TurnStartScore = team.Score;
    const Integer points = Game.Multiplier * Game.HitNumber;
    team.Score -= points;
    Game.TurnTotal += points;
}

}  // namespace

void BoardClick(float x, float y)
{
    if (Game.GameOver)
        return;

    const Ring ring = ClickTarget(x, y);
    if (ring == Ring::DoubleBull || ring == Ring::SingleBull) {
        Game.HitNumber = BullCode();
        Game.Multiplier = ring == Ring::DoubleBull ? 2 : 1;
        ProcessThrow();
    }

    // Also after a bull's throw: the sector search places every click that gets this far.
    FindSector(x, y);

    switch (ring) {
    case Ring::Triple: Game.Multiplier = 3; break;
    case Ring::Double: Game.Multiplier = 2; break;
    case Ring::Single: Game.Multiplier = 1; break;
    default: return;
    }
    ProcessThrow();
}

void ProcessThrow()
{
    ScoreThrow();
    Windows().RefreshDisplay();
    if (Game.ThrowCount == 3) {
        ChangePlayer();
        Game.ThrowCount = 0;
    }
    // After a third throw this checks the team that now has the turn.
    if (!Game.GameOver)
        CheckResult();
}

void ScoreThrow()
{
    if (Game.GameOver)
        return;

    Windows().HideDartIcon(Game.ThrowCount);
    ++Game.ThrowCount;

    if (IsCricketGame())
        ScoreCricket();
    else if (Game.GameName == TicTacToe)
        ScoreTicTacToe(Game.CurrentTeam, Game.HitNumber);
    else if (IsCountdownGame())
        ScoreCountdown();
}

void ScoreTicTacToe(Integer player, Integer number)
{
    TttRecord& record = Game.TttPlayers[player];

    int square = 1;
    while (square <= SquareCount && record.Numbers[square] != number)
        ++square;
    if (square > SquareCount)
        return;

    record.Hits[square] += Game.Multiplier;

    // The owner's later hits on the square draw its sign again, with no visible change.
    const TttRecord& other = Game.TttPlayers[player == 1 ? 2 : 1];
    if (record.Hits[square] >= 3 && other.Hits[square] < 3) {
        Windows().ClaimSquare(player, static_cast<Integer>(square));
        record.Owned[square] = true;
    }
}

}  // namespace engine
