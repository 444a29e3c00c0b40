/*
 * Locates a board point by its bearing and its distance from the centre. The sector comes from
 * four tables of bearing ranges, one per quadrant, and the ring from comparing the squared
 * distance with the squared thresholds in board::hit. Game::HoverText chains the two: FindSector
 * updates HitNumber only when a sector is found, and HoverCaption then names the ring with
 * whatever HitNumber holds. On a centre line or in a gap between ranges, the previous number
 * therefore stays in the caption.
 */
#include "engine/HitTest.h"

#include "engine/Board.h"
#include "engine/Game.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float Centre = board::Centre;

const double Pi = 4.0 * std::atan(1.0);

struct SectorRow {
    double from;
    double to;
    Integer number;
};

using QuadrantRows = std::array<SectorRow, 6>;

// Bounds in radians, clockwise from straight up. Neighbouring rows either share a bound,
// where the earlier row wins, or leave a narrow gap in which no sector is found.
const QuadrantRows UpperRight = {{
    {0, 0.157, 20},
    {0.158, 0.4712, 1},
    {0.4713, 0.7854, 18},
    {0.7855, 1.0996, 4},
    {1.0997, 1.4138, 13},
    {1.4139, 1.5709, 6},
}};

const QuadrantRows LowerRight = {{
    {1.5709, 1.728, 6},
    {1.729, 2.0422, 10},
    {2.0423, 2.3564, 15},
    {2.3565, 2.6706, 2},
    {2.6707, 2.9848, 17},
    {2.9848, Pi, 3},
}};

const QuadrantRows LowerLeft = {{
    {Pi, 3.2991, 3},
    {3.2992, 3.6133, 19},
    {3.6133, 3.9275, 7},
    {3.9276, 4.2417, 16},
    {4.2418, 4.5559, 8},
    {4.556, 3 * Pi / 2, 11},
}};

const QuadrantRows UpperLeft = {{
    {3 * Pi / 2, 4.8695, 11},
    {4.8695, 5.1837, 14},
    {5.1838, 5.4979, 9},
    {5.498, 5.8121, 12},
    {5.8122, 6.1263, 5},
    {6.1264, 2 * Pi, 20},
}};

// The squared distance from the centre, in single precision like the point itself.
float SquaredDistance(float x, float y)
{
    const float dx = x - Centre;
    const float dy = y - Centre;
    return dx * dx + dy * dy;
}

}  // namespace

std::optional<Integer> SectorAt(float x, float y)
{
    // Checking y avoids a division by zero in the ratio below. A point on the vertical line is
    // refused as well, although its ratio would be 0.
    if (x == Centre || y == Centre)
        return std::nullopt;

    // The angle from the vertical is taken through atan of dx/dy, and fabs folds it to 0..π/2. The
    // quadrant tests then turn it into a clockwise bearing, with smaller y meaning higher up.
    // Example: (312, 112) gives ratio −1 and a = 0.78540, which is UpperRight, so theta = 0.78540.
    // That lies within {0.4713, 0.7854}, giving 18.
    const float ratio = (x - Centre) / (y - Centre);
    const double a = std::fabs(std::atan(static_cast<double>(ratio)));

    const QuadrantRows* rows;
    double theta;
    if (x > Centre && y < Centre) {
        rows = &UpperRight;
        theta = a;
    } else if (x > Centre) {
        rows = &LowerRight;
        theta = Pi - a;
    } else if (y > Centre) {
        rows = &LowerLeft;
        theta = Pi + a;
    } else {
        rows = &UpperLeft;
        theta = 2 * Pi - a;
    }

    // Ranges are closed and scanned in order, so on a shared bound the earlier row wins. A theta
    // in a gap matches no row.
    for (const SectorRow& row : *rows) {
        if (row.from <= theta && theta <= row.to)
            return row.number;
    }
    return std::nullopt;
}

SectorBounds ClickSectorBounds(int index)
{
    const Integer number = board::SectorOrder[static_cast<std::size_t>(index)];
    // The bounds start inverted so that the first matching row sets both ends through min and max.
    // index is used unchecked as a position in board::SectorOrder.
    SectorBounds bounds{2 * Pi, -2 * Pi};
    for (const QuadrantRows* rows : {&UpperRight, &LowerRight, &LowerLeft, &UpperLeft}) {
        for (const SectorRow& row : *rows) {
            if (row.number != number)
                continue;
            // The 20's rows of the upper left count back from 0.
            const double shift = number == 20 && row.from >= Pi ? 2 * Pi : 0;
            bounds.from = std::min(bounds.from, row.from - shift);
            bounds.to = std::max(bounds.to, row.to - shift);
        }
    }
    return bounds;
}

std::string AreaName(const Area& area)
{
    const auto withNumber = [&area](const char* ring) { return ring + std::to_string(area.number); };
    switch (area.ring) {
    case Ring::DoubleBull: return "Double Bull";
    case Ring::SingleBull: return "Single Bull";
    case Ring::Triple: return withNumber("Triple ");
    case Ring::Double: return withNumber("Double ");
    case Ring::Single: return withNumber("Single ");
    case Ring::None: return {};
    }
    // This is reached only by a Ring value outside the enumerators.
    return {};
}

std::optional<std::string> HoverCaption(float x, float y, Integer hitNumber, std::optional<GameKind> kind)
{
    const float d2 = SquaredDistance(x, y);
    const auto named = [hitNumber](Ring ring) { return AreaName({ring, hitNumber}); };

    using namespace board::hit;
    // Every test is strict at both ends, so a d2 exactly on a threshold, BoardEdge included, falls
    // through to none.
    if (d2 < DoubleBullEdge) return named(Ring::DoubleBull);
    if (DoubleBullEdge < d2 && d2 < SingleBullEdge) return named(Ring::SingleBull);
    if (SingleBullEdge < d2 && d2 < CaptionTrebleFrom) return named(Ring::Single);
    if (CaptionTrebleFrom < d2 && d2 < CaptionTrebleTo) return named(Ring::Triple);
    if (CaptionTrebleTo < d2 && d2 < DoubleFrom) return named(Ring::Single);
    if (DoubleFrom < d2 && d2 < BoardEdge) return named(Ring::Double);
    if (d2 > BoardEdge) return GameName(kind);
    return std::nullopt;  // exactly on a ring's edge
}

Ring ClickTarget(float x, float y)
{
    const float d2 = SquaredDistance(x, y);

    using namespace board::hit;
    if (d2 < DoubleBullEdge) return Ring::DoubleBull;
    if (DoubleBullEdge < d2 && d2 < SingleBullEdge) return Ring::SingleBull;
    // A d2 between SingleBullEdge and ClickSingleFrom matches nothing and gives None. The click's
    // treble bounds include both ends.
    if (ClickSingleFrom <= d2 && d2 < ClickTrebleFrom) return Ring::Single;
    if (ClickTrebleFrom <= d2 && d2 <= ClickTrebleTo) return Ring::Triple;
    if (ClickTrebleTo < d2 && d2 < DoubleFrom) return Ring::Single;
    if (DoubleFrom < d2 && d2 < BoardEdge) return Ring::Double;
    return Ring::None;
}

Integer BullCode(std::optional<GameKind> kind)
{
    // Without a game, a bull click gives 25.
    if (!kind)
        return 25;
    switch (FamilyOf(*kind)) {
    case GameFamily::Cricket:
    case GameFamily::TicTacToe:
        return Bull;
    case GameFamily::Countdown:
    case GameFamily::Practice:
        return 25;
    }
    return 25;
}

void Game::FindSector(float x, float y)
{
    // Without a sector, HitNumber keeps its earlier value.
    if (const auto sector = SectorAt(x, y))
        HitNumber = *sector;
}

std::optional<std::string> Game::HoverText(float x, float y)
{
    FindSector(x, y);
    return HoverCaption(x, y, HitNumber, Kind);
}

}  // namespace engine
