/*
 * Checks how a board point is classified: which sector lies at a point, the caption text while
 * hovering, the ring a click lands in, and the bull's number in each game. Points are given in
 * pixels around the centre (212, 212). The hover and click tables draw their ring edges at
 * different radii, so the same point can name different rings in the two.
 */
#include "engine/Board.h"
#include "tests/engine/EngineFixture.h"

using engine::ClickTarget;
using engine::Ring;
using engine::SectorAt;

namespace {

// Marks a case where SectorAt finds no sector and returns an empty optional.
constexpr int Unchanged = -1;

struct SectorCase {
    const char* name;
    float x, y;
    int expected;  // or Unchanged
};

// Points relative to the centre (212, 212); the gap points' angles were worked out apart from
// the program, in single-precision ratios and double-precision arctangents.
const SectorCase sectorCases[] = {
    {"vertical centre line", 212, 100, Unchanged},
    {"horizontal centre line", 300, 212, Unchanged},
    {"the centre itself", 212, 212, Unchanged},
    {"gap between 20 and 1", 212 + 7, 212 - 44, Unchanged},
    {"gap between 4 and 13", 212 + 53, 212 - 27, Unchanged},
    {"gap between 13 and 6", 212 + 139, 212 - 22, Unchanged},
    {"gap just below the horizontal on the right", 212 + 10000, 212 + 1, Unchanged},
    {"6 just below the gap on the right", 212 + 5000, 212 + 1, 6},
    {"6 just above the horizontal on the right", 212 + 10000, 212 - 1, 6},
    {"gap between 6 and 10", 212 + 44, 212 + 7, Unchanged},
    {"gap between 10 and 15", 212 + 51, 212 + 26, Unchanged},
    {"gap between 2 and 17", 212 + 28, 212 + 55, Unchanged},
    {"gap between 3 and 19", 212 - 17, 212 + 107, Unchanged},
    {"gap between 16 and 8", 212 - 57, 212 + 29, Unchanged},
    {"gap between 12 and 5", 212 - 55, 212 - 108, Unchanged},
    {"3 just left of the bottom", 212 - 1, 212 + 10000, 3},
    {"3 just right of the bottom", 212 + 1, 212 + 10000, 3},
    {"11 just below the horizontal on the left", 212 - 10000, 212 + 1, 11},
    {"11 just above the horizontal on the left", 212 - 10000, 212 - 1, 11},
    {"20 just left of the top", 212 - 1, 212 - 10000, 20},
    {"20 just right of the top", 212 + 1, 212 - 10000, 20},
    {"far off the board, up and left", -32768, -32768, 9},
};

}  // namespace

// Sector k is centred k * 18 degrees clockwise of the top. Each point is rounded to whole pixels;
// for k = 0, offset 7 and radius 50 that gives (218, 162).
TEST(SectorAt, PlacesEverySectorAroundTheBoard)
{
    const auto& order = engine::board::SectorOrder;
    for (int k = 0; k < 20; ++k) {
        // Both sides of each sector's middle, at two distances.
        for (int offset : {-7, 7}) {
            for (double radius : {50.0, 150.0}) {
                const double angle = (k * 18 + offset) * std::acos(-1.0) / 180;
                const float x = std::lround(212 + radius * std::sin(angle));
                const float y = std::lround(212 - radius * std::cos(angle));
                EXPECT_EQ(SectorAt(x, y), order[k]) << "at (" << x << ", " << y << ")";
            }
        }
    }
}

// The far corner shows that even extreme coordinates still place a sector.
TEST(SectorAt, CentreLinesAndGapsPlaceNoSector)
{
    for (const SectorCase& c : sectorCases) {
        SCOPED_TRACE(c.name);
        const std::optional<engine::Integer> expected =
            c.expected == Unchanged ? std::nullopt : std::optional<engine::Integer>(c.expected);
        EXPECT_EQ(SectorAt(c.x, c.y), expected);
    }
}

// Edit resumes the game with HitNumber set to 7 before each case. Points on the vertical line
// place no sector, so their text shows that 7, while points with dx = 1 fall in sector 20. Past a
// radius of 160 the text is the game's caption.
TEST_F(EngineTest, HoverTextNamesTheRingByTheHoverTable)
{
    struct Case {
        float dx, dy;
        const char* text;  // nullptr: no text, the caption stays
    };
    // dx, dy from the centre; the upper-right points lie in sector 20, the rest on the
    // vertical line, where the number of the last point placed stands.
    const Case cases[] = {
        {0, -11, "Double Bull"},
        {0, -12, nullptr},
        {1, -12, "Single Bull"},
        {0, -27, "Single Bull"},
        {0, -28, nullptr},
        {1, -28, "Single 20"},
        {0, -29, "Single 7"},
        {0, -71, "Single 7"},
        {0, -72, nullptr},
        {1, -72, "Triple 20"},
        {0, -75, "Triple 7"},
        {0, -86, "Triple 7"},
        {60, -63, nullptr},  // d2 = 7569
        {1, -87, "Single 20"},
        {0, -90, "Single 7"},
        {0, -142, "Single 7"},
        {55, -132, nullptr},  // d2 = 20449
        {1, -143, "Double 20"},
        {0, -159, "Double 7"},
        {96, -128, nullptr},  // d2 = 25600
        {1, -160, "CRICKET"},
        {0, -200, "CRICKET"},
    };
    NewGame(GameKind::Cricket, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << ", dy " << c.dy);
        Edit([](GameState& game) { game.HitNumber = 7; });
        const auto text = Play().HoverText(212 + c.dx, 212 + c.dy);
        if (c.text)
            EXPECT_EQ(text, std::optional<std::string>(c.text));
        else
            EXPECT_EQ(text, std::nullopt);
    }
}

// (213, 210) is one right and two up of the centre, about 27 degrees clockwise, so it falls in
// sector 1 although it lies on the bull.
TEST_F(EngineTest, HoverTextRunsTheSectorSearchEvenOverTheBullAndOffTheBoard)
{
    Play().HoverText(213, 210);  // double bull, up and to the right
    EXPECT_EQ(State().HitNumber, 1);
    Play().HoverText(212 - 10, 212 - 300);  // beyond the board, top left
    EXPECT_EQ(State().HitNumber, 20);
    // No game has been started in this test, so the caption is empty.
    EXPECT_EQ(Play().HoverText(0, 0), std::optional<std::string>("")) << "before any game, no name";
}

// ClickTarget compares the squared distance with the table; for example (20, -21) gives 400 + 441
// = 841, a radius of 29, which falls in the dead band.
TEST(ClickTarget, FindsTheRingByTheClickTable)
{
    struct Case {
        float dx, dy;
        Ring ring;
    };
    const Case cases[] = {
        {0, 0, Ring::DoubleBull},
        {0, -11, Ring::DoubleBull},
        {0, -12, Ring::None},
        {1, -12, Ring::SingleBull},
        {0, -27, Ring::SingleBull},
        {0, -28, Ring::None},  // the dead band between the bull and the inner single
        {20, -21, Ring::None},  // r = 29
        {0, -30, Ring::None},
        {0, -31, Ring::Single},
        {0, -72, Ring::Single},  // the hover already says triple from here
        {0, -77, Ring::Single},
        {30, -72, Ring::Triple},  // d2 = 6084, r = 78, included
        {0, -90, Ring::Triple},  // the hover still says single here
        {0, -92, Ring::Triple},  // r = 92, included
        {1, -92, Ring::Single},
        {0, -142, Ring::Single},
        {55, -132, Ring::None},  // d2 = 20449
        {1, -143, Ring::Double},
        {0, -159, Ring::Double},
        {96, -128, Ring::None},  // d2 = 25600
        {0, -161, Ring::None},
        {-32768 - 212, 32767 - 212, Ring::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << ", dy " << c.dy);
        EXPECT_EQ(ClickTarget(212 + c.dx, 212 + c.dy), c.ring);
    }
}

// GameName accepts the empty optional, which stands for the state before any game.
TEST(BullCode, Is25OnlyInTheCountdownGamesAndBeforeAnyGame)
{
    using engine::GameKind;
    const std::pair<std::optional<GameKind>, int> cases[] = {
        {GameKind::Cricket, 21}, {GameKind::RandomCricket, 21}, {GameKind::TicTacToe, 21},
        {GameKind::Game301, 25}, {GameKind::Game501, 25},    {std::nullopt, 25}};
    for (const auto& [kind, code] : cases)
        EXPECT_EQ(engine::BullCode(kind), code) << engine::GameName(kind);
}
