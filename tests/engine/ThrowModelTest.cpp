#include "engine/Board.h"
#include "engine/HitTest.h"
#include "engine/RandomDraw.h"
#include "engine/ThrowModel.h"
#include "engine/TypedThrow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

using engine::Area;
using engine::BoardPoint;
using engine::ClickPoint;
using engine::ExpectedScoreMap;
using engine::Ring;

namespace {

const double Pi = std::acos(-1.0);

double Radius(BoardPoint p)
{
    return std::hypot(p.x, p.y);
}

// Clockwise from straight up, in degrees.
double Bearing(BoardPoint p)
{
    const double degrees = std::atan2(p.x, p.y) * 180 / Pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

// What a click scores, as the game's hit test finds it; an empty code where the game takes
// the number placed last (between the sectors, on a centre line).
std::string ClickCode(ClickPoint click)
{
    const Ring ring = engine::ClickTarget(click.x, click.y);
    if (ring == Ring::None)
        return "miss";
    if (ring == Ring::DoubleBull || ring == Ring::SingleBull)
        return engine::AreaCode({ring, 0});
    const auto sector = engine::SectorAt(click.x, click.y);
    return sector ? engine::AreaCode({ring, *sector}) : std::string();
}

bool OnARingEdge(ClickPoint click)
{
    const float dx = click.x - 212;
    const float dy = click.y - 212;
    const float d2 = dx * dx + dy * dy;
    using namespace engine::board::hit;
    for (const float edge : {DoubleBullEdge, SingleBullEdge, ClickSingleFrom, ClickTrebleFrom, ClickTrebleTo,
                             DoubleFrom, BoardEdge}) {
        if (d2 == edge)
            return true;
    }
    return false;
}

std::string BoardCode(BoardPoint point)
{
    const Area area = engine::AreaAt(point);
    return area.ring == Ring::None ? "miss" : engine::AreaCode(area);
}

struct BestAimCase {
    const char* name;
    double sigma;
    const char* bed;
    double expected;
};

// Points per dart at the best aim on the regulation board.
const BestAimCase bestAimCases[] = {
    {"sigma 5: T20", 5, "T20", 43.0},
    {"sigma 10: T20", 10, "T20", 29.5},
    {"sigma 15: T20", 15, "T20", 21.8},
    {"sigma 16: still T20", 16, "T20", 20.7},
    {"sigma 17: T19 now", 17, "T19", 19.7},
    {"sigma 20: T19", 20, "T19", 17.8},
    {"sigma 30: T19", 30, "T19", 14.7},
    {"sigma 50: the single 16", 50, "S16", 12.9},
    {"sigma 100: the bull", 100, "SB", 9.65},
};

class BestAim : public ::testing::TestWithParam<BestAimCase> {};

TEST_P(BestAim, MatchesTheReferenceFigures)
{
    const BestAimCase& row = GetParam();
    const ExpectedScoreMap map(row.sigma);
    EXPECT_EQ(BoardCode(map.BestAim()), row.bed);
    EXPECT_NEAR(map.BestExpected(), row.expected, 0.1);
}

INSTANTIATE_TEST_SUITE_P(ThrowModel, BestAim, ::testing::ValuesIn(bestAimCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

// Where in its bed the best aim lies, as players describe it.
TEST(ThrowModel, BestAimMovesAsTheSpreadGrows)
{
    const BoardPoint t20 = engine::AimPointOf({Ring::Triple, 20});
    const BoardPoint t19 = engine::AimPointOf({Ring::Triple, 19});
    EXPECT_GT(ExpectedScoreMap(15).BestAim().y, t20.y) << "T20 a little high";
    EXPECT_GT(Bearing(ExpectedScoreMap(30).BestAim()), Bearing(t19) + 1) << "T19 towards the 7";
    EXPECT_LT(Radius(ExpectedScoreMap(50).BestAim()), engine::regulation::TrebleFrom) << "low in the single 16";
    EXPECT_LT(Radius(ExpectedScoreMap(100).BestAim()), 20) << "near the bull";
}

// The map is interpolated between the columns it sums in full: everywhere within 0.001 points
// of the full sum, for narrow and wide spreads.
TEST(ThrowModel, MapAgreesWithItsFullSums)
{
    std::mt19937 generator(23);
    std::uniform_int_distribution<int> cell(-ExpectedScoreMap::HalfCells, ExpectedScoreMap::HalfCells);
    for (double sigma : {3.0, 12.5, 40.0, 100.0}) {
        const ExpectedScoreMap map(sigma);
        for (int k = 0; k < 40; ++k) {
            const int i = cell(generator);
            const int j = cell(generator);
            EXPECT_NEAR(map.At(i, j), map.ExpectedAt(ExpectedScoreMap::GridPoint(i, j)), 1e-3)
                << "sigma " << sigma << " at " << i << ", " << j;
        }
    }
}

// Every point of the board window maps to a point of the board in the area the click scores
// in, and back to itself; the band round the bull where a click scores nothing maps onto the
// bull's wire, a gap between the sectors onto the wire between them.
TEST(ClickMapping, KeepsEveryAreaOfAClick)
{
    int compared = 0;
    for (int y = 0; y < engine::board::VisibleHeight; ++y) {
        for (int x = 0; x < engine::board::PictureSize; ++x) {
            for (const float offset : {0.0f, 0.37f}) {
                const ClickPoint click{x + offset, y + offset};
                const std::string code = ClickCode(click);
                const BoardPoint point = engine::BoardPointOfClick(click);
                const double r = std::hypot(click.x - 212.0, click.y - 212.0);
                if (r > 28 && r < 31) {
                    EXPECT_NEAR(Radius(point), engine::regulation::SingleBullRadius, 1e-9);
                    continue;
                }
                if (code.empty())
                    continue;  // the game takes the number placed last here
                if (OnARingEdge(click))
                    continue;  // the click's and the board's rings hold their edges differently
                ASSERT_EQ(BoardCode(point), code) << "click " << click.x << ", " << click.y;
                if (!engine::SectorAt(click.x, click.y))
                    continue;  // between the sectors, in the bull or off the board: on a wire
                const ClickPoint back = engine::ClickOfBoardPoint(point);
                ASSERT_NEAR(back.x, click.x, 1e-3);
                ASSERT_NEAR(back.y, click.y, 1e-3);
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 300000);
}

// A dart anywhere, on the edges of areas too, is clicked where the game scores what the board
// scores there.
TEST(ClickMapping, ALandingIsClickedInItsArea)
{
    std::mt19937 generator(17);
    std::uniform_real_distribution<double> coordinate(-200, 200);
    for (int k = 0; k < 200000; ++k) {
        const BoardPoint point{coordinate(generator), coordinate(generator)};
        ASSERT_EQ(ClickCode(engine::LandingClick(point)), BoardCode(point)) << point.x << ", " << point.y;
    }
    // On the edges: the rings' radii and the sectors' bounds, and the centre lines.
    using namespace engine::regulation;
    for (double r : {DoubleBullRadius, SingleBullRadius, TrebleFrom, TrebleTo, DoubleFrom, DoubleTo, 50.0, 130.0}) {
        for (int k = 0; k < 40; ++k) {
            for (double nudge : {-1e-9, 0.0, 1e-9}) {
                const double angle = (9 + 18.0 * k / 2) * Pi / 180 + nudge;
                const BoardPoint point{r * std::sin(angle), r * std::cos(angle)};
                EXPECT_EQ(ClickCode(engine::LandingClick(point)), BoardCode(point)) << r << " mm at " << angle;
            }
        }
    }
}

// Within each ring band the share of the band's area inside a radius is the same on the
// click and on the board: the edges meet the edges, and the middle by area the middle.
TEST(ClickMapping, KeepsEachBandsShareOfItsArea)
{
    using namespace engine::regulation;
    struct Band {
        double clickFrom, clickTo, boardFrom, boardTo;
    };
    const Band bands[] = {{0, 12, 0, DoubleBullRadius},      {12, 28, DoubleBullRadius, SingleBullRadius},
                          {31, 78, SingleBullRadius, TrebleFrom}, {78, 92, TrebleFrom, TrebleTo},
                          {92, 143, TrebleTo, DoubleFrom},   {143, 160, DoubleFrom, DoubleTo}};
    const auto boardRadius = [](double clickRadius) {
        return Radius(engine::BoardPointOfClick({static_cast<float>(212 + clickRadius), 212}));
    };
    for (const Band& band : bands) {
        for (double share : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            const double click = std::sqrt(band.clickFrom * band.clickFrom +
                                           share * (band.clickTo * band.clickTo - band.clickFrom * band.clickFrom));
            const double board = std::sqrt(band.boardFrom * band.boardFrom +
                                           share * (band.boardTo * band.boardTo - band.boardFrom * band.boardFrom));
            EXPECT_NEAR(boardRadius(click), board, 2e-4) << "band from " << band.clickFrom << ", share " << share;
        }
    }
    // Beyond the double ring the board is scaled as a whole: the picture's number ring, out to
    // 213 units, is the board's, out to 225.5 mm.
    EXPECT_NEAR(boardRadius(213), 225.5, 1.0);
}

// Darts aimed at a point land around it with the spread asked for, in every direction alike.
TEST(ThrowModel, DartsLandWithTheSpreadAsked)
{
    engine::FixedSeedRandom random(5);
    const BoardPoint aim{10, -20};
    const int darts = 20000;
    double sumX = 0, sumY = 0, sumXX = 0, sumYY = 0, sumXY = 0;
    for (int k = 0; k < darts; ++k) {
        const BoardPoint p = engine::ThrowDart(aim, 12, random);
        sumX += p.x - aim.x;
        sumY += p.y - aim.y;
        sumXX += (p.x - aim.x) * (p.x - aim.x);
        sumYY += (p.y - aim.y) * (p.y - aim.y);
        sumXY += (p.x - aim.x) * (p.y - aim.y);
    }
    EXPECT_NEAR(sumX / darts, 0, 0.3);
    EXPECT_NEAR(sumY / darts, 0, 0.3);
    EXPECT_NEAR(std::sqrt(sumXX / darts), 12, 0.3);
    EXPECT_NEAR(std::sqrt(sumYY / darts), 12, 0.3);
    EXPECT_NEAR(sumXY / darts, 0, 3);
}

}  // namespace
