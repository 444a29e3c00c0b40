// A click on the board, from its point to the end of its consequences: the ring and the
// number, the score by the game's rules, the redraw, the turn change after the third throw
// and the result check.

#include "engine/Checkout.h"
#include "engine/Game.h"
#include "engine/HitTest.h"
#include "engine/TypedThrow.h"
#include "engine/WindowOperations.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Scores stay in the 16-bit range: past its top they stay at the top instead of turning
// negative, so a long cricket game never shows a team below zero or takes its lead away.
Integer SaturatingAdd(Integer value, int amount)
{
    const int sum = std::min<int>(value + amount, std::numeric_limits<Integer>::max());
    return static_cast<Integer>(sum);
}

bool IsBull(Ring ring)
{
    return ring == Ring::DoubleBull || ring == Ring::SingleBull;
}

bool IsNumberRing(Ring ring)
{
    return ring == Ring::Triple || ring == Ring::Double || ring == Ring::Single;
}

Integer MultiplierOf(Ring ring)
{
    switch (ring) {
    case Ring::Triple: return 3;
    case Ring::Double:
    case Ring::DoubleBull: return 2;
    case Ring::Single:
    case Ring::SingleBull:
    case Ring::None: return 1;
    }
    return 1;
}

bool EveryRecordClosedOn(const OneBased<TeamRecord, MaxTeams>& teams, int target)
{
    return std::all_of(teams.begin(), teams.end(), [target](const TeamRecord& team) { return team.Closed[target]; });
}

}  // namespace

void Game::BoardClick(float x, float y)
{
    const Action action(*this, Input::Kind::Click);
    if (GameOver)
        return;
    input_.x = x;
    input_.y = y;

    const Ring ring = ClickTarget(x, y);
    if (IsBull(ring))
        Throw(ring, BullCode(Kind));

    // Also after a bull's throw: the sector search places every click that gets this far.
    FindSector(x, y);

    if (IsNumberRing(ring))
        Throw(ring, HitNumber);
    // In Aim a dart that missed is clicked where it landed, and counts there as a miss.
    else if (ring == Ring::None && Kind == GameKind::Aim)
        Throw(ring, 0);
}

void Game::ThrowAt(const Area& area)
{
    const Action action(*this, Input::Kind::Throw);
    // Aim is played for where each dart landed, which a typed throw does not tell.
    if (GameOver || Kind == GameKind::Aim)
        return;
    if (IsBull(area.ring))
        Throw(area.ring, BullCode(Kind));
    else if (IsNumberRing(area.ring))
        Throw(area.ring, area.number);
}

// The one way a throw is scored, whether clicked or entered by its area.
void Game::Throw(Ring ring, Integer number)
{
    input_.area = {ring, IsBull(ring) ? Integer(0) : number};
    input_.team = CurrentTeam;
    input_.round = RoundNo;
    input_.dart = static_cast<Integer>(ThrowCount + 1);
    input_.leg = LegNo;
    stepName_ = ring == Ring::None ? "Miss" : AreaCode(input_.area);
    HitNumber = number;
    Multiplier = MultiplierOf(ring);
    if (DrawingNumbers()) {
        input_.dart = 0;  // no dart of a turn
        DrawNumber();
        return;
    }
    ProcessThrow();
}

void Game::ProcessThrow()
{
    stepTaken_ = true;
    ScoreThrow();
    windows_.RefreshDisplay(State());
    if (ThrowCount == 3) {
        ChangePlayer();
        ThrowCount = 0;
    }
    // After a third throw this checks the team that now has the turn.
    if (!GameOver)
        CheckResult();
}

void Game::ScoreThrow()
{
    if (GameOver)
        return;

    windows_.HideDartIcon(State(), ThrowCount);
    ++ThrowCount;
    ++DartsThrown;

    if (!Kind)
        return;
    switch (FamilyOf(*Kind)) {
    case GameFamily::Cricket: ScoreCricket(); break;
    case GameFamily::Countdown: ScoreCountdown(); break;
    case GameFamily::TicTacToe: ScoreTicTacToe(CurrentTeam, HitNumber); break;
    case GameFamily::Practice: ScorePractice(); break;
    }
}

void Game::ScoreCricket()
{
    TeamRecord& team = Teams[CurrentTeam];

    int target = 1;
    while (target <= TargetCount && Targets[target] != HitNumber)
        ++target;
    if (target > TargetCount)
        return;  // not a target: the throw still counts as one of the turn

    TurnMarks += Multiplier;
    team.Marks[target] += Multiplier;
    if (team.Marks[target] > 3) {
        const int excess = team.Marks[target] - 3;
        team.Marks[target] = 3;
        team.Closed[target] = true;
        // Points go on while some team has not yet thrown beyond three marks here; the teams
        // that do not play count as closed from the start. On a number each mark beyond the
        // third scores the number once; the bull scores 25 per mark of the whole throw,
        // however many of its marks were beyond the third.
        if (!EveryRecordClosedOn(Teams, target)) {
            const int points = HitNumber != Bull ? excess * HitNumber : Multiplier * 25;
            team.Score = SaturatingAdd(team.Score, points);
        }
    }
    if (team.Score > HighScore)
        HighScore = team.Score;
}

// Busts and wins are found by the result check that follows, not here. With double in, a
// team's darts score nothing until its first double, which scores.
void Game::ScoreCountdown()
{
    TeamRecord& team = Teams[CurrentTeam];
    if (ThrowCount == 1)
        TurnStartScore = team.Score;
    const bool scores = DoubledIn(State(), CurrentTeam);
    if (scores && !CheckoutRoute(team.Score, 1, Out).empty())
        ++TurnAtDouble;
    if (!scores && Multiplier != 2)
        return;
    const Integer points = Multiplier * HitNumber;
    team.Score -= points;
    TurnTotal += points;
}

// The dart thrown last, as the result check judges the finish.
Area Game::LastDart() const
{
    if (HitNumber == BullCode(Kind))
        return {Multiplier == 2 ? Ring::DoubleBull : Ring::SingleBull, 0};
    return {Multiplier == 3 ? Ring::Triple : Multiplier == 2 ? Ring::Double : Ring::Single, HitNumber};
}

void Game::ScoreTicTacToe(Integer player, Integer number)
{
    TttRecord& record = TttPlayers[player];

    int square = 1;
    while (square <= SquareCount && record.Numbers[square] != number)
        ++square;
    if (square > SquareCount)
        return;

    TurnMarks += Multiplier;
    record.Hits[square] = SaturatingAdd(record.Hits[square], Multiplier);

    // The owner's later hits on the square draw its sign again, with no visible change.
    const TttRecord& other = TttPlayers[player == 1 ? 2 : 1];
    if (record.Hits[square] >= 3 && other.Hits[square] < 3) {
        windows_.ClaimSquare(player, static_cast<Integer>(square));
        record.Owned[square] = true;
    }
}

}  // namespace engine
