// Aim: every player throws a number of darts at one bed, each clicked where it landed, a dart
// off the board on the surround. The score is the darts in the bed; the group's spread about
// its mean, its offset from the bed and the best aim for that spread are the point of it.

#include "engine/Game.h"
#include "engine/Practice.h"
#include "engine/Spread.h"
#include "engine/ThrowModel.h"
#include "engine/TypedThrow.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

std::string OneDecimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

BoardPoint BedCentre(const Area& bed)
{
    const bool bull = bed.ring == Ring::SingleBull || bed.ring == Ring::DoubleBull;
    return bull ? BoardPoint{0, 0} : AimPointOf(bed);
}

Aim AimOfBed(const Area& bed)
{
    switch (bed.ring) {
    case Ring::Triple: return {AimKind::Treble, bed.number};
    case Ring::Double: return {AimKind::Double, bed.number};
    case Ring::Single: return {AimKind::Single, bed.number};
    case Ring::SingleBull: return {AimKind::OuterBull, 0};
    case Ring::DoubleBull:
    case Ring::None: return {AimKind::InnerBull, 0};
    }
    return {AimKind::InnerBull, 0};
}

std::optional<Area> BedOfAim(const Aim& aim)
{
    switch (aim.kind) {
    case AimKind::Single: return Area{Ring::Single, aim.number};
    case AimKind::Double: return Area{Ring::Double, aim.number};
    case AimKind::Treble: return Area{Ring::Triple, aim.number};
    case AimKind::OuterBull: return Area{Ring::SingleBull, 0};
    case AimKind::InnerBull: return Area{Ring::DoubleBull, 0};
    case AimKind::Number:
    case AimKind::AnyDouble:
    case AimKind::AnyTreble:
    case AimKind::Bull:
    case AimKind::Checkout: return std::nullopt;
    }
    return std::nullopt;
}

SpreadEstimate AimSpread(const GameState& game, int team)
{
    return SpreadOf(BedCentre(AimBed(game.Practice)), game.Standing.Players[team].Group);
}

PracticeNote SpreadNote(const GameState& game, int team)
{
    if (game.Kind != GameKind::Aim)
        return {};
    const SpreadEstimate spread = AimSpread(game, team);
    if (spread.darts < 2)
        return {};
    return {"\u03c3 " + OneDecimal(spread.sigma) + " mm", "spread " + OneDecimal(spread.sigma) + " millimetres"};
}

std::string SpreadReport(const GameState& game, int team)
{
    const SpreadEstimate spread = AimSpread(game, team);
    if (spread.darts < 2)
        return "Too few darts for a spread";
    const ExpectedScoreMap map(std::max(spread.sigma, ExpectedScoreMap::MinSigma));
    const auto points = [&map](const Area& area) { return OneDecimal(map.ExpectedAt(AimPointOf(area))); };
    return "Spread " + OneDecimal(spread.sigma) + " mm, " + OffsetWords(spread.offset) + ": aim at " +
           AreaCode(AreaAt(map.BestAim())) + " for " + OneDecimal(map.BestExpected()) + " points a dart (T20 " +
           points({Ring::Triple, 20}) + ", T19 " + points({Ring::Triple, 19}) + ", bull " +
           OneDecimal(map.ExpectedAt({0, 0})) + ")";
}

// The dart lands where the click put it; in the bed it scores.
void Game::ScoreAim(PracticeRecord& player)
{
    const BoardPoint at = BoardPointOfClick({input_.x, input_.y});
    AddDart(player.Group, at);
    if (Hits(AimOfBed(AimBed(Practice)), LastDart())) {
        ++TurnMarks;
        ++player.Score;
    }
    if (player.Group.Darts >= Practice.AimDarts)
        player.Done = true;
}

}  // namespace engine
