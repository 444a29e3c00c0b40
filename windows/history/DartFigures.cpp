/*
 * Turns one name's recorded darts into the figures and pictures the My Darts view shows. FiguresOf
 * walks the darts once, counting doubles and beds, gathering click points, grouping Aim games'
 * darts by game and keeping the darts of other non-practice games with their times. From these it
 * measures spreads, pooled over Aim games and fitted over the other games, then per Aim game and
 * per week. Last it draws the density picture and, with a spread found, an expected-score map,
 * both over pixels whose board points PixelPoints works out once. The stop flag is looked at
 * between these stages, and the figures so far come back once it is set.
 */
#include "windows/history/DartFigures.h"

#include "engine/Board.h"
#include "engine/Practice.h"
#include "engine/Spread.h"
#include "engine/TypedThrow.h"

#include <QColor>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace windows::history {

namespace {

using engine::BoardPoint;

// The pictures are Side pixels square, and every per-pixel list below holds Side times Side
// entries.
constexpr int Side = engine::board::PictureSize;

// The board point under the middle of each pixel of the picture, row by row.
std::vector<BoardPoint> PixelPoints()
{
    // Index y * Side + x, the order DensityImage and DrawExpectedMap read back.
    std::vector<BoardPoint> points;
    points.reserve(std::size_t(Side) * Side);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x)
            points.push_back(engine::BoardPointOfClick({float(x) + 0.5f, float(y) + 0.5f}));
    }
    return points;
}

// A bed as the tables write and say it. A number alone is any part of it.
BedTally TallyOf(const engine::Aim& aim)
{
    const QString number = QString::number(aim.number);
    switch (aim.kind) {
    case engine::AimKind::Number: return {number, QStringLiteral("the ") + number};
    case engine::AimKind::Bull: return {QStringLiteral("Bull"), QStringLiteral("the bull")};
    case engine::AimKind::Single:
    case engine::AimKind::Double:
    case engine::AimKind::Treble:
    case engine::AimKind::OuterBull:
    case engine::AimKind::InnerBull:
        return {QString::fromStdString(engine::AimCode(aim)), QString::fromStdString(engine::SpokenAim(aim))};
    // Any double, any treble and a checkout name no single bed; the empty tally they get is
    // skipped by FiguresOf.
    case engine::AimKind::AnyDouble:
    case engine::AimKind::AnyTreble:
    case engine::AimKind::Checkout: break;
    }
    return {};
}

// Where darts landed, smoothed: their count in cells of two millimetres, blurred by a Gaussian
// of eight, and shown over the picture from a clear yellow where few landed to red where most did.
QImage DensityImage(const std::vector<BoardPoint>& landed, const std::vector<BoardPoint>& pixels)
{
    QImage image(Side, Side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // No darts give a clear picture, which also keeps the share below from dividing by a zero
    // peak.
    if (landed.empty())
        return image;
    constexpr double cell = 2;
    constexpr int half = 160;  // cells from the middle: 320 mm, beyond the picture's corners
    constexpr int cells = 2 * half + 1;
    constexpr double blur = 8 / cell;
    // Three blurs each side: a blur of 8 mm over 2 mm cells is 4 cells, so reach is 12 cells.
    constexpr int reach = 3 * 4;
    std::vector<double> grid(std::size_t(cells) * cells, 0.0);
    // A coordinate in millimetres to its cell: -10 gives lround(-5) + 160 = 155; anything past the
    // grid lands in its edge cells.
    const auto index = [](double v) { return std::clamp(int(std::lround(v / cell)) + half, 0, cells - 1); };
    for (const BoardPoint& dart : landed)
        grid[std::size_t(index(dart.y)) * cells + std::size_t(index(dart.x))] += 1;
    std::vector<double> kernel(2 * reach + 1);
    // Gaussian weights left unnormalised, 1 at the middle; only relative heights matter, as the
    // picture is scaled to its peak.
    for (int k = -reach; k <= reach; ++k)
        kernel[std::size_t(k + reach)] = std::exp(-0.5 * k * k / (blur * blur));
    // The blur is separable: first along rows into across, then along columns back into grid, so
    // each cell costs 25 + 25 steps, not 625.
    std::vector<double> across(grid.size(), 0.0);
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const double count = grid[std::size_t(j) * cells + std::size_t(i)];
            // Only cells holding darts spread their weight.
            if (count == 0)
                continue;
            // The bounds keep i + k inside the row; weight that would fall off the edge is
            // dropped.
            for (int k = std::max(-reach, -i); k <= std::min(reach, cells - 1 - i); ++k)
                across[std::size_t(j) * cells + std::size_t(i + k)] += count * kernel[std::size_t(k + reach)];
        }
    }
    // grid is reused to hold the result of the second pass.
    std::fill(grid.begin(), grid.end(), 0.0);
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const double value = across[std::size_t(j) * cells + std::size_t(i)];
            if (value == 0)
                continue;
            for (int k = std::max(-reach, -j); k <= std::min(reach, cells - 1 - j); ++k)
                grid[std::size_t(j + k) * cells + std::size_t(i)] += value * kernel[std::size_t(k + reach)];
        }
    }
    std::vector<double> values(pixels.size());
    double most = 0;
    for (std::size_t p = 0; p < pixels.size(); ++p) {
        // Each pixel takes the value of the cell under its middle.
        values[p] = grid[std::size_t(index(pixels[p].y)) * cells + std::size_t(index(pixels[p].x))];
        most = std::max(most, values[p]);
    }
    for (int y = 0; y < Side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < Side; ++x) {
            // share is the pixel's value against the highest on the picture, 0 to 1.
            const double share = values[std::size_t(y) * Side + std::size_t(x)] / most;
            // Below 2% of the peak the pixel stays clear.
            if (share < 0.02)
                continue;
            // Alpha grows with the square root and is full from a share of about 0.39; green
            // falls, so yellow turns red. Example: share 0.25 gives alpha 204 and green 128.
            const int alpha = int(std::lround(255 * std::min(1.0, 1.6 * std::sqrt(share))));
            // A premultiplied image needs its colour already scaled by alpha.
            line[x] = qPremultiply(qRgba(255, int(std::lround(255 * (1 - std::sqrt(share)))), 0, alpha));
        }
    }
    return image;
}

// Dark blue through green to yellow, as the points grow.
QRgb MapColour(double share)
{
    struct Stop {
        double at;
        int r, g, b;
    };
    // Five evenly spaced stops; the colour is mixed in a straight line between the two around
    // share.
    static constexpr Stop stops[] = {
        {0.0, 68, 1, 84}, {0.25, 59, 82, 139}, {0.5, 33, 145, 140}, {0.75, 94, 201, 98}, {1.0, 253, 231, 37}};
    share = std::clamp(share, 0.0, 1.0);
    std::size_t s = 1;
    // Finds the first stop at or past share, keeping s at least 1 so a low stop exists. Example:
    // share 0.6 stops at s = 3, mixing the 0.5 and 0.75 stops at t = 0.4, red 33 + 61 × 0.4 → 57.
    while (s + 1 < std::size(stops) && share > stops[s].at)
        ++s;
    const Stop& low = stops[s - 1];
    const Stop& high = stops[s];
    const double t = (share - low.at) / (high.at - low.at);
    const auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    // Alpha 235 lets the board show faintly through.
    return qRgba(mix(low.r, high.r), mix(low.g, high.g), mix(low.b, high.b), 235);
}

void DrawExpectedMap(const engine::ExpectedScoreMap& map, const std::vector<BoardPoint>& pixels, DartFigures& figures)
{
    // Map cells are counted from the middle, clamped to the map's reach on each side.
    const auto nearest = [](double v) {
        return std::clamp(int(std::lround(v / engine::ExpectedScoreMap::CellSize)), -engine::ExpectedScoreMap::HalfCells,
                          engine::ExpectedScoreMap::HalfCells);
    };
    // -1 marks pixels beyond the double ring, which stay clear when drawing.
    std::vector<double> values(pixels.size(), -1);
    // lowest starts at the best expected and highest at zero, so the loop only lowers the one and
    // raises the other.
    figures.lowest = map.BestExpected();
    figures.highest = 0;
    for (std::size_t p = 0; p < pixels.size(); ++p) {
        if (std::hypot(pixels[p].x, pixels[p].y) > engine::regulation::DoubleTo)
            continue;
        values[p] = map.At(nearest(pixels[p].x), nearest(pixels[p].y));
        figures.lowest = std::min(figures.lowest, values[p]);
        figures.highest = std::max(figures.highest, values[p]);
    }
    figures.expected = QImage(Side, Side, QImage::Format_ARGB32_Premultiplied);
    figures.expected.fill(Qt::transparent);
    // A floor on the range keeps a flat map from dividing by zero; every pixel then takes the
    // first stop's colour.
    const double range = std::max(figures.highest - figures.lowest, 1e-9);
    for (int y = 0; y < Side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(figures.expected.scanLine(y));
        for (int x = 0; x < Side; ++x) {
            const double value = values[std::size_t(y) * Side + std::size_t(x)];
            if (value >= 0)
                line[x] = qPremultiply(MapColour((value - figures.lowest) / range));
        }
    }
}

// The pooled spread of whole groups, the newest first, until they hold enough darts.
struct AimGroup {
    QDateTime started;
    // The centre of the bed aimed at by the group's first dart, or a default BoardPoint when that
    // aim names no bed.
    BoardPoint bed;
    std::vector<BoardPoint> darts;
};

void MeasureAimSpread(const std::vector<AimGroup>& groups, DartFigures& figures)
{
    double squares = 0;  // about each group's middle, with the degrees of freedom they leave
    double freedom = 0;
    BoardPoint offsets;
    SpreadFound found;
    // Walks from the back of the list, whole groups at a time, until AimDartsForSpread darts are
    // in; the last group taken can carry the count past it.
    for (auto group = groups.rbegin(); group != groups.rend() && found.darts < AimDartsForSpread; ++group) {
        const engine::SpreadEstimate spread = engine::SpreadAbout(group->bed, group->darts);
        // One dart gives no spread about its own middle, so such a group is left out.
        if (spread.darts < 2)
            continue;
        // Each group's variance weighted by its degrees of freedom, two a dart less two. Example:
        // 5 darts at sigma 10 and 9 at sigma 20 give sqrt((800 + 6400) / (8 + 16)) ≈ 17.3.
        squares += 2.0 * (spread.darts - 1) * spread.sigma * spread.sigma;
        freedom += 2.0 * (spread.darts - 1);
        // Offsets are weighted by darts and divided by the total darts at the end.
        offsets.x += spread.offset.x * spread.darts;
        offsets.y += spread.offset.y * spread.darts;
        found.darts += spread.darts;
        ++found.games;
    }
    // With at least FewestAimDarts darts from groups of two or more, freedom is above zero for the
    // square root.
    if (found.darts < FewestAimDarts)
        return;
    found.sigma = std::sqrt(squares / freedom);
    figures.aimSpread = found;
    figures.aimOffset = {offsets.x / found.darts, offsets.y / found.darts};
}

QDateTime WeekOf(const QDateTime& time)
{
    const QDate day = time.toLocalTime().date();
    // dayOfWeek counts Monday as 1, so a Thursday moves back three days to its Monday, at local
    // midnight.
    return QDateTime(day.addDays(1 - day.dayOfWeek()), QTime(0, 0));
}

}  // namespace

DartFigures FiguresOf(const record::NameDarts& read, const std::atomic<bool>& stop)
{
    DartFigures figures;
    figures.name = read.name;
    figures.gamesRead = read.gamesRead;
    figures.games = read.games;
    // D1 to D20 sit at 0 to 19 and the bull at 20, each named before any dart is counted, so
    // doubles never thrown at still have a name.
    for (int n = 1; n <= 20; ++n)
        figures.doubles[std::size_t(n - 1)] = TallyOf({engine::AimKind::Double, engine::Integer(n)});
    figures.doubles[20] = {QStringLiteral("Bull"), QStringLiteral("the bull")};

    std::vector<BoardPoint> landed;
    std::vector<AimGroup> groups;
    std::vector<std::pair<QDateTime, BoardPoint>> gameDarts;  // of the games that are not practice
    std::map<QString, BedTally> beds;
    // The game id of the current Aim group; a dart of another game opens a new one.
    qint64 group = 0;
    for (const record::NameDart& one : read.darts) {
        const engine::ThrownDart& dart = one.dart;
        ++figures.darts;
        if (dart.click) {
            ++figures.clicked;
            figures.dots.append(QPointF(dart.click->x, dart.click->y));
            const BoardPoint at = engine::BoardPointOfClick(*dart.click);
            landed.push_back(at);
            if (one.kind == engine::GameKind::Aim && dart.aim) {
                if (groups.empty() || group != one.game) {
                    group = one.game;
                    const auto bed = engine::BedOfAim(*dart.aim);
                    // The group's bed is taken from its first dart's aim only.
                    groups.push_back({one.started, bed ? engine::BedCentre(*bed) : BoardPoint{}, {}});
                }
                groups.back().darts.push_back(at);
            } else if (engine::FamilyOf(one.kind) != engine::GameFamily::Practice) {
                gameDarts.emplace_back(one.started, at);
            }
        }
        if (dart.atDouble) {
            // A double bull at the finish is filed at index 20, any other double at its number
            // less one.
            const bool bull = dart.atDouble->ring == engine::Ring::DoubleBull;
            BedTally& tally = figures.doubles[std::size_t(bull ? 20 : dart.atDouble->number - 1)];
            const bool hit = engine::SameArea(dart.area, *dart.atDouble);
            ++tally.darts;
            tally.hits += hit;
            // The same dart is counted again in beds under its code, so a finishing dart at D16
            // and a dart aimed at D16 meet in one tally.
            const BedTally named = TallyOf(bull ? engine::Aim{engine::AimKind::InnerBull, 0}
                                                : engine::Aim{engine::AimKind::Double, dart.atDouble->number});
            BedTally& bed = beds.try_emplace(named.bed, named).first->second;
            ++bed.darts;
            bed.hits += hit;
        } else if (dart.aim) {
            const BedTally named = TallyOf(*dart.aim);
            // Aims with no single bed are skipped; nothing else of this dart is left to do.
            if (named.bed.isEmpty())
                continue;
            BedTally& bed = beds.try_emplace(named.bed, named).first->second;
            ++bed.darts;
            bed.hits += engine::Hits(*dart.aim, dart.area);
        }
    }
    // Only the last DotsShown dots stay; the oldest are dropped from the front.
    if (figures.dots.size() > DotsShown)
        figures.dots.remove(0, figures.dots.size() - DotsShown);
    for (const auto& [code, bed] : beds)
        figures.beds.append(bed);
    // beds come out of the map in code order, and the stable sort keeps that order among equal
    // counts.
    std::stable_sort(figures.beds.begin(), figures.beds.end(),
                     [](const BedTally& a, const BedTally& b) { return a.darts > b.darts; });

    MeasureAimSpread(groups, figures);
    // Every Aim game with at least FewestAimDartsAGame darts gives its own point over time.
    for (const AimGroup& aimGroup : groups) {
        const engine::SpreadEstimate spread = engine::SpreadAbout(aimGroup.bed, aimGroup.darts);
        if (spread.darts >= FewestAimDartsAGame)
            figures.aimOverTime.append({aimGroup.started, spread.sigma, spread.darts});
    }
    if (int(gameDarts.size()) >= FewestGameDarts) {
        std::vector<BoardPoint> newest;
        // The last GameDartsForSpread entries, or all when there are fewer.
        for (std::size_t d = gameDarts.size() > GameDartsForSpread ? gameDarts.size() - GameDartsForSpread : 0;
             d < gameDarts.size(); ++d)
            newest.push_back(gameDarts[d].second);
        // A spread fitted to the darts alone is counted in no games, so games stays 0.
        figures.gameSpread = SpreadFound{engine::SpreadOfGameDarts(newest), int(newest.size()), 0};
    }
    // The other games' darts week by week, in the order played.
    for (std::size_t first = 0; first < gameDarts.size() && !stop;) {
        // The inner loop stops at the first dart of another week, where the outer one takes up;
        // each run of darts of one week makes one point.
        const QDateTime week = WeekOf(gameDarts[first].first);
        std::vector<BoardPoint> darts;
        std::size_t next = first;
        for (; next < gameDarts.size() && WeekOf(gameDarts[next].first) == week; ++next)
            darts.push_back(gameDarts[next].second);
        if (int(darts.size()) >= FewestGameDartsAWeek)
            figures.gamesOverTime.append({week, engine::SpreadOfGameDarts(darts), int(darts.size())});
        first = next;
    }
    if (stop)
        return figures;

    const std::vector<BoardPoint> pixels = PixelPoints();
    figures.density = DensityImage(landed, pixels);
    // The Aim games' spread is preferred for the map, the other games' used only without it.
    if (figures.aimSpread)
        figures.mapSigma = figures.aimSpread->sigma;
    else if (figures.gameSpread)
        figures.mapSigma = figures.gameSpread->sigma;
    if (!figures.mapSigma || stop)
        return figures;
    // The map is built with no less than MinSigma, while mapSigma keeps the spread measured.
    const engine::ExpectedScoreMap map(std::max(*figures.mapSigma, engine::ExpectedScoreMap::MinSigma));
    DrawExpectedMap(map, pixels, figures);
    figures.bestAim = map.BestAim();
    figures.bestExpected = map.BestExpected();
    // T20 and T19 are judged at their aim points, the bull at the board's middle.
    figures.t20 = map.ExpectedAt(engine::AimPointOf({engine::Ring::Triple, 20}));
    figures.t19 = map.ExpectedAt(engine::AimPointOf({engine::Ring::Triple, 19}));
    figures.bull = map.ExpectedAt({0, 0});
    return figures;
}

}  // namespace windows::history
