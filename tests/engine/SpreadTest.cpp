#include "engine/Computer.h"
#include "engine/RandomDraw.h"
#include "engine/Spread.h"
#include "engine/ThrowModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::BoardPoint;

namespace {

// Darts thrown at the aim with the spread and a steady offset, each clicked where it landed,
// on the surround too, and read back from the click as the board's point.
std::vector<BoardPoint> ClickedDarts(BoardPoint aim, double sigma, BoardPoint offset, int count, std::uint64_t seed)
{
    engine::FixedSeedRandom random(seed);
    std::vector<BoardPoint> darts;
    for (int k = 0; k < count; ++k) {
        const BoardPoint landed = engine::ThrowDart({aim.x + offset.x, aim.y + offset.y}, sigma, random);
        darts.push_back(engine::BoardPointOfClick(engine::LandingClick(landed)));
    }
    return darts;
}

struct SpreadCase {
    double sigma;
    const char* aim;
};

// 300 darts at T20, at D16 and at the bull: the spread within 10 %, the offset within the
// error of the mean, a few off the board with the wider spreads.
TEST(Spread, RecoveredFromDartsAtAKnownAim)
{
    const BoardPoint offset{-4, -4.5};
    for (double sigma : {8.0, 15.0, 25.0}) {
        for (const engine::Area& bed : {engine::Area{engine::Ring::Triple, 20}, engine::Area{engine::Ring::Double, 16},
                                        engine::Area{engine::Ring::DoubleBull, 0}}) {
            const BoardPoint aim = engine::AimPointOf(bed);
            const auto darts = ClickedDarts(aim, sigma, offset, 300, static_cast<std::uint64_t>(sigma * 100) + bed.number);
            const engine::SpreadEstimate estimate = engine::SpreadAbout(aim, darts);
            EXPECT_EQ(estimate.darts, 300);
            EXPECT_NEAR(estimate.sigma, sigma, 0.1 * sigma) << "sigma " << sigma << " at " << bed.number;
            EXPECT_NEAR(estimate.offset.x, offset.x, 4 * sigma / std::sqrt(300.0));
            EXPECT_NEAR(estimate.offset.y, offset.y, 4 * sigma / std::sqrt(300.0));
        }
    }
    // A miss counts where it landed: with a wide spread at the double many darts are off the board.
    const auto wide = ClickedDarts(engine::AimPointOf({engine::Ring::Double, 20}), 25, {0, 0}, 300, 9);
    int off = 0;
    for (const BoardPoint& dart : wide)
        off += std::hypot(dart.x, dart.y) >= engine::regulation::DoubleTo;
    EXPECT_GT(off, 100);
}

TEST(Spread, OffsetInWords)
{
    struct Row {
        BoardPoint offset;
        const char* words;
    };
    const Row rows[] = {
        {{-4, -4.5}, "6 mm low and left"}, {{0, 3}, "3 mm high"},        {{5, 1}, "5 mm right"},
        {{-2, 9}, "9 mm high"},           {{0.2, -0.3}, "on the aim"}, {{7, -3}, "8 mm low and right"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(engine::OffsetWords(row.offset), row.words) << row.offset.x << ", " << row.offset.y;
}

TEST(Spread, NeedsTwoDarts)
{
    EXPECT_EQ(engine::SpreadAbout({0, 0}, {{1, 1}}).sigma, 0);
    EXPECT_EQ(engine::SpreadAbout({0, 0}, {}).darts, 0);
}

}  // namespace
