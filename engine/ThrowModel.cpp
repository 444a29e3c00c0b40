#include "engine/ThrowModel.h"

#include "engine/Board.h"
#include "engine/Checkout.h"
#include "engine/RandomDraw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace engine {

namespace {

constexpr double Pi = 3.14159265358979323846;

// A ring band of the click and its band on the board, as radii.
struct Band {
    double clickFrom;
    double clickTo;
    double boardFrom;
    double boardTo;
};

// The click's ring edges, as radii, from the hit test's squares.
const double ClickDoubleBullEdge = std::sqrt(board::hit::DoubleBullEdge);
const double ClickBullEdge = std::sqrt(board::hit::SingleBullEdge);
const double ClickSingleFrom = std::sqrt(board::hit::ClickSingleFrom);  // the single again, past a band of nothing
const double ClickTrebleFrom = std::sqrt(board::hit::ClickTrebleFrom);
const double ClickTrebleTo = std::sqrt(board::hit::ClickTrebleTo);
const double ClickDoubleFrom = std::sqrt(board::hit::DoubleFrom);
const double ClickBoardEdge = std::sqrt(board::hit::BoardEdge);

const std::array<Band, 6> Bands = {{
    {0, ClickDoubleBullEdge, 0, regulation::DoubleBullRadius},
    {ClickDoubleBullEdge, ClickBullEdge, regulation::DoubleBullRadius, regulation::SingleBullRadius},
    {ClickSingleFrom, ClickTrebleFrom, regulation::SingleBullRadius, regulation::TrebleFrom},
    {ClickTrebleFrom, ClickTrebleTo, regulation::TrebleFrom, regulation::TrebleTo},
    {ClickTrebleTo, ClickDoubleFrom, regulation::TrebleTo, regulation::DoubleFrom},
    {ClickDoubleFrom, ClickBoardEdge, regulation::DoubleFrom, regulation::DoubleTo},
}};

const double SurroundScale = regulation::DoubleTo / ClickBoardEdge;  // mm per unit

// r² is linear within the band: the band's share of its area is kept.
double MapRadius(double r, double from, double to, double intoFrom, double intoTo)
{
    const double share = (r * r - from * from) / (to * to - from * from);
    return std::sqrt(intoFrom * intoFrom + share * (intoTo * intoTo - intoFrom * intoFrom));
}

double BoardRadiusOfClick(double r)
{
    if (r >= ClickBoardEdge)
        return r * SurroundScale;
    if (r > ClickBullEdge && r < ClickSingleFrom)
        return regulation::SingleBullRadius;
    for (const Band& band : Bands) {
        if (r <= band.clickTo)
            return MapRadius(r, band.clickFrom, band.clickTo, band.boardFrom, band.boardTo);
    }
    return r * SurroundScale;
}

double ClickRadiusOfBoard(double r)
{
    for (const Band& band : Bands) {
        if (r <= band.boardTo)
            return MapRadius(r, band.boardFrom, band.boardTo, band.clickFrom, band.clickTo);
    }
    return r / SurroundScale;
}

// The sector's place in the order, clockwise from the 20 at the top.
int SectorIndexAt(BoardPoint point)
{
    double degrees = std::atan2(point.x, point.y) * 180 / Pi;  // clockwise from straight up
    if (degrees < 0)
        degrees += 360;
    const int index = static_cast<int>(std::floor((degrees + board::SectorDegrees / 2) / board::SectorDegrees));
    return index % 20;
}

int SectorIndexOf(Integer number)
{
    const auto found = std::find(board::SectorOrder.begin(), board::SectorOrder.end(), number);
    return static_cast<int>(found - board::SectorOrder.begin());
}

BoardPoint OnSectorLine(Integer number, double radius)
{
    const double angle = SectorIndexOf(number) * board::SectorDegrees * Pi / 180;
    return {radius * std::sin(angle), radius * std::cos(angle)};
}

bool SameArea(const std::optional<Area>& clicked, const Area& b)
{
    if (!clicked)
        return false;
    const Area& a = *clicked;
    const bool bull = a.ring == Ring::DoubleBull || a.ring == Ring::SingleBull || a.ring == Ring::None;
    return a.ring == b.ring && (bull || a.number == b.number);
}

// What a click at the point scores, as the game's hit test finds it; none in a gap between
// the sectors or on a centre line, where the game would take the number placed last.
std::optional<Area> ClickArea(ClickPoint click)
{
    const Ring ring = ClickTarget(click.x, click.y);
    if (ring == Ring::DoubleBull || ring == Ring::SingleBull || ring == Ring::None)
        return Area{ring, 0};
    const auto sector = SectorAt(click.x, click.y);
    if (!sector)
        return std::nullopt;
    return Area{ring, *sector};
}

constexpr int Cells = ExpectedScoreMap::Cells;
constexpr int HalfCells = ExpectedScoreMap::HalfCells;
constexpr double CellSize = ExpectedScoreMap::CellSize;

// The points of the board at each grid point; rows run from the bottom, y = -170 mm, up. The
// same for every spread, so found once.
const std::vector<float>& GridPoints()
{
    static const std::vector<float> points = [] {
        std::vector<float> values(static_cast<std::size_t>(Cells) * Cells);
        for (int j = 0; j < Cells; ++j) {
            for (int i = 0; i < Cells; ++i) {
                const Area area = AreaAt(ExpectedScoreMap::GridPoint(i - HalfCells, j - HalfCells));
                values[static_cast<std::size_t>(j) * Cells + static_cast<std::size_t>(i)] =
                    static_cast<float>(PointsOf(area));
            }
        }
        return values;
    }();
    return points;
}

}  // namespace

Area AreaAt(BoardPoint point)
{
    // Each ring holds its inner edge and not its outer one.
    const double r2 = point.x * point.x + point.y * point.y;
    const auto square = [](double r) { return r * r; };
    using namespace regulation;
    if (r2 < square(DoubleBullRadius))
        return {Ring::DoubleBull, 0};
    if (r2 < square(SingleBullRadius))
        return {Ring::SingleBull, 0};
    if (r2 >= square(DoubleTo))
        return {Ring::None, 0};
    const Integer number = board::SectorOrder[static_cast<std::size_t>(SectorIndexAt(point))];
    if (r2 >= square(DoubleFrom))
        return {Ring::Double, number};
    if (r2 >= square(TrebleFrom) && r2 < square(TrebleTo))
        return {Ring::Triple, number};
    return {Ring::Single, number};
}

namespace {

constexpr double SectorRadians = board::SectorDegrees * Pi / 180;

// A bearing from straight up, clockwise, from where the 20 begins on: its bearings in one piece.
double Bearing(double dx, double dy, double twentyFrom)
{
    double bearing = std::atan2(dx, dy);
    if (bearing < twentyFrom)
        bearing += 2 * Pi;
    return bearing;
}

// Sector by sector, the click's bearings map linearly onto the board's; a gap between the
// click's sectors is the wire between the board's.
double BoardBearingOfClick(double bearing)
{
    for (int k = 0; k < 20; ++k) {
        const SectorBounds click = ClickSectorBounds(k);
        const double boardFrom = (k - 0.5) * SectorRadians;
        if (bearing < click.from)
            return boardFrom;
        if (bearing <= click.to)
            return boardFrom + (bearing - click.from) / (click.to - click.from) * SectorRadians;
    }
    return 19.5 * SectorRadians;
}

double ClickBearingOfBoard(double bearing)
{
    const int k = std::clamp(static_cast<int>(std::floor(bearing / SectorRadians + 0.5)), 0, 19);
    const SectorBounds click = ClickSectorBounds(k);
    const double share = (bearing - (k - 0.5) * SectorRadians) / SectorRadians;
    return click.from + share * (click.to - click.from);
}

// A click exactly on a centre line finds no sector: it is moved off the line to the side of
// the board's point, by the least a float can.
ClickPoint OffTheCentreLines(ClickPoint click, BoardPoint point)
{
    const float centre = board::Centre;
    if (click.x == centre)
        click.x = std::nextafter(centre, point.x < 0 ? 0.0f : 2 * centre);
    if (click.y == centre)
        click.y = std::nextafter(centre, point.y > 0 ? 0.0f : 2 * centre);
    return click;
}

}  // namespace

BoardPoint BoardPointOfClick(ClickPoint click)
{
    const double dx = click.x - board::Centre;
    const double dy = board::Centre - click.y;
    const double r = BoardRadiusOfClick(std::hypot(dx, dy));
    const double bearing = BoardBearingOfClick(Bearing(dx, dy, ClickSectorBounds(0).from));
    return {r * std::sin(bearing), r * std::cos(bearing)};
}

ClickPoint ClickOfBoardPoint(BoardPoint point)
{
    const double r = ClickRadiusOfBoard(std::hypot(point.x, point.y));
    const double bearing = ClickBearingOfBoard(Bearing(point.x, point.y, -SectorRadians / 2));
    return {static_cast<float>(board::Centre + r * std::sin(bearing)),
            static_cast<float>(board::Centre - r * std::cos(bearing))};
}

ClickPoint LandingClick(BoardPoint point)
{
    const Area area = AreaAt(point);
    ClickPoint click = OffTheCentreLines(ClickOfBoardPoint(point), point);
    if (SameArea(ClickArea(click), area))
        return click;
    // Towards the middle of the part of the area the point lies in; off the board, outwards.
    const double r = std::hypot(point.x, point.y);
    BoardPoint middle = AimPointOf(area);
    if (area.ring == Ring::None) {
        middle = {point.x * 2, point.y * 2};
    } else if (area.ring == Ring::SingleBull) {
        const double mid = (regulation::DoubleBullRadius + regulation::SingleBullRadius) / 2;
        middle = {point.x * mid / r, point.y * mid / r};
    } else if (area.ring == Ring::Single && r < regulation::TrebleFrom) {
        middle = OnSectorLine(area.number, (regulation::SingleBullRadius + regulation::TrebleFrom) / 2);
    }
    for (double share = 1e-7; share < 1; share *= 2) {
        const BoardPoint moved{point.x + (middle.x - point.x) * share, point.y + (middle.y - point.y) * share};
        click = OffTheCentreLines(ClickOfBoardPoint(moved), moved);
        if (SameArea(ClickArea(click), area))
            return click;
    }
    return OffTheCentreLines(ClickOfBoardPoint(middle), middle);
}

BoardPoint AimPointOf(const Area& area)
{
    switch (area.ring) {
    case Ring::DoubleBull:
    case Ring::None: return {0, 0};
    case Ring::SingleBull:
        return {0, (regulation::DoubleBullRadius + regulation::SingleBullRadius) / 2};
    case Ring::Triple: return OnSectorLine(area.number, (regulation::TrebleFrom + regulation::TrebleTo) / 2);
    case Ring::Double: return OnSectorLine(area.number, (regulation::DoubleFrom + regulation::DoubleTo) / 2);
    case Ring::Single: return OnSectorLine(area.number, (regulation::TrebleTo + regulation::DoubleFrom) / 2);
    }
    return {0, 0};
}

BoardPoint ThrowDart(BoardPoint aim, double sigma, RandomSource& random)
{
    // Box and Muller: 1 - u is never 0.
    const double radius = sigma * std::sqrt(-2 * std::log(1 - random.Next()));
    const double angle = 2 * Pi * random.Next();
    return {aim.x + radius * std::cos(angle), aim.y + radius * std::sin(angle)};
}

namespace {

// The weights of a dart's error along one axis, by whole cells of offset from the aim: the
// Gaussian at the cells' middles, cut off beyond four spreads and scaled to sum to one.
std::vector<double> Kernel(double sigma)
{
    const int reach = std::min(Cells - 1, static_cast<int>(std::floor(4 * sigma / CellSize)));
    std::vector<double> kernel(static_cast<std::size_t>(2 * reach + 1));
    double sum = 0;
    for (int t = -reach; t <= reach; ++t) {
        const double z = t * CellSize / sigma;
        sum += kernel[static_cast<std::size_t>(t + reach)] = std::exp(-z * z / 2);
    }
    for (double& weight : kernel)
        weight /= sum;
    return kernel;
}

// The weights of six-point Lagrange interpolation at `share` of the way from node 0 to
// node 1, the nodes at -2 to 3.
std::array<double, 6> LagrangeWeights(double share)
{
    std::array<double, 6> weights{};
    for (int m = 0; m < 6; ++m) {
        double w = 1;
        for (int n = 0; n < 6; ++n) {
            if (n != m)
                w *= (share - (n - 2)) / double(m - n);
        }
        weights[static_cast<std::size_t>(m)] = w;
    }
    return weights;
}

double Dot(const float* values, const double* weights, int count)
{
    // Four sums, so that the additions need not wait for one another.
    double sums[4] = {0, 0, 0, 0};
    int n = 0;
    for (; n + 4 <= count; n += 4) {
        sums[0] += values[n] * weights[n];
        sums[1] += values[n + 1] * weights[n + 1];
        sums[2] += values[n + 2] * weights[n + 2];
        sums[3] += values[n + 3] * weights[n + 3];
    }
    for (; n < count; ++n)
        sums[0] += values[n] * weights[n];
    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

// Where each row of the grid scores at all, the board being round: its first and last cell.
const std::vector<std::pair<int, int>>& RowExtents()
{
    static const std::vector<std::pair<int, int>> extents = [] {
        const std::vector<float>& points = GridPoints();
        std::vector<std::pair<int, int>> rows(Cells, {0, -1});
        for (int j = 0; j < Cells; ++j) {
            for (int i = 0; i < Cells; ++i) {
                if (points[static_cast<std::size_t>(j) * Cells + static_cast<std::size_t>(i)] != 0) {
                    if (rows[static_cast<std::size_t>(j)].second < 0)
                        rows[static_cast<std::size_t>(j)].first = i;
                    rows[static_cast<std::size_t>(j)].second = i;
                }
            }
        }
        return rows;
    }();
    return extents;
}

// Across the row j at column i (cell indices from 0): the row blurred by the kernel there.
double AcrossRow(int j, int i, const std::vector<double>& kernel)
{
    const int reach = static_cast<int>(kernel.size() / 2);
    const auto [first, last] = RowExtents()[static_cast<std::size_t>(j)];
    const int from = std::max(first, i - reach);
    const int to = std::min(last, i + reach);
    if (from > to)
        return 0;
    // The kernel is symmetric: the weight of cell s seen from i is kernel[s - i + reach].
    const float* row = &GridPoints()[static_cast<std::size_t>(j) * Cells];
    return Dot(row + from, &kernel[static_cast<std::size_t>(from - i + reach)], to - from + 1);
}

}  // namespace

ExpectedScoreMap::ExpectedScoreMap(double sigma)
    : sigma_(sigma), kernel_(Kernel(sigma)), values_(static_cast<std::size_t>(Cells) * Cells)
{
    const int reach = static_cast<int>(kernel_.size() / 2);
    // Blurred across, a row is smooth at the scale of sigma: the pass up the columns runs on
    // every stride-th column only, a quarter of sigma apart, and the columns between are
    // interpolated from six of them. The map's figures (BestExpected, ExpectedAt) are summed
    // at their grid points directly.
    const int stride = std::max(1, static_cast<int>(std::floor(sigma / (4 * CellSize))));
    const int firstColumn = stride == 1 ? -HalfCells : static_cast<int>(std::floor(double(-HalfCells) / stride)) - 2;
    const int lastColumn = stride == 1 ? HalfCells : HalfCells / stride + 3;
    const int columns = lastColumn - firstColumn + 1;

    // Across: the columns kept, each stored up from the bottom row.
    std::vector<float> across(static_cast<std::size_t>(columns) * Cells);
    for (int c = 0; c < columns; ++c) {
        const int i = (firstColumn + c) * stride + HalfCells;
        for (int j = 0; j < Cells; ++j)
            across[static_cast<std::size_t>(c) * Cells + static_cast<std::size_t>(j)] = static_cast<float>(AcrossRow(j, i, kernel_));
    }

    // Up each of those columns.
    std::vector<float> up(static_cast<std::size_t>(columns) * Cells);
    for (int c = 0; c < columns; ++c) {
        const float* column = &across[static_cast<std::size_t>(c) * Cells];
        for (int j = 0; j < Cells; ++j) {
            const int from = std::max(0, j - reach);
            const int to = std::min(Cells - 1, j + reach);
            up[static_cast<std::size_t>(c) * Cells + static_cast<std::size_t>(j)] =
                static_cast<float>(Dot(column + from, &kernel_[static_cast<std::size_t>(from - j + reach)], to - from + 1));
        }
    }

    // Every column of the grid, from the columns kept.
    std::vector<std::array<double, 6>> weights;
    for (int r = 0; r < stride; ++r)
        weights.push_back(LagrangeWeights(double(r) / stride));
    for (int i = -HalfCells; i <= HalfCells; ++i) {
        const int node = static_cast<int>(std::floor(double(i) / stride));
        const int r = i - node * stride;
        const auto& w = weights[static_cast<std::size_t>(r)];
        for (int j = 0; j < Cells; ++j) {
            const auto kept = [&](int k) {
                return double(up[static_cast<std::size_t>(k - firstColumn) * Cells + static_cast<std::size_t>(j)]);
            };
            double value = kept(node);
            if (r != 0) {
                value = 0;
                for (int m = 0; m < 6; ++m)
                    value += w[static_cast<std::size_t>(m)] * kept(node - 2 + m);
            }
            values_[Index(i, j - HalfCells)] = static_cast<float>(value);
        }
    }
    FindBestAim();
}

double ExpectedScoreMap::Exact(int i, int j) const
{
    const int reach = static_cast<int>(kernel_.size() / 2);
    const int row = j + HalfCells;
    double sum = 0;
    for (int s = std::max(0, row - reach); s <= std::min(Cells - 1, row + reach); ++s)
        sum += kernel_[static_cast<std::size_t>(s - row + reach)] * AcrossRow(s, i + HalfCells, kernel_);
    return sum;
}

double ExpectedScoreMap::ExpectedAt(BoardPoint aim) const
{
    const auto nearest = [](double v) {
        return std::clamp(static_cast<int>(std::lround(v / CellSize)), -HalfCells, HalfCells);
    };
    return Exact(nearest(aim.x), nearest(aim.y));
}

void ExpectedScoreMap::FindBestAim()
{
    // The highest few peaks of the map on the board, two beds being at times nearly as good,
    // each summed again with its neighbours.
    struct Peak {
        int i;
        int j;
        double value;
    };
    std::vector<Peak> peaks;
    const int inside = HalfCells - 1;
    for (int j = -inside; j <= inside; ++j) {
        for (int i = -inside; i <= inside; ++i) {
            const double value = At(i, j);
            bool peak = true;
            for (int dj = -1; dj <= 1 && peak; ++dj) {
                for (int di = -1; di <= 1 && peak; ++di) {
                    if ((di != 0 || dj != 0) && At(i + di, j + dj) > value)
                        peak = false;
                }
            }
            if (peak)
                peaks.push_back({i, j, value});
        }
    }
    std::sort(peaks.begin(), peaks.end(), [](const Peak& a, const Peak& b) { return a.value > b.value; });
    if (peaks.size() > 3)
        peaks.resize(3);

    bestExpected_ = -1;
    for (const Peak& peak : peaks) {
        for (int dj = -1; dj <= 1; ++dj) {
            for (int di = -1; di <= 1; ++di) {
                const int i = std::clamp(peak.i + di, -HalfCells, HalfCells);
                const int j = std::clamp(peak.j + dj, -HalfCells, HalfCells);
                const double value = Exact(i, j);
                if (value > bestExpected_) {
                    bestExpected_ = value;
                    bestAim_ = GridPoint(i, j);
                }
            }
        }
    }
}

}  // namespace engine
