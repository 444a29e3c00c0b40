#include "tests/engine/EngineFixture.h"
#include "tests/support/GameInvariants.h"

#include "engine/Checkout.h"
#include "engine/Computer.h"
#include "engine/RandomDraw.h"
#include "engine/Spread.h"
#include "engine/ThrowModel.h"
#include "engine/TypedThrow.h"

#include <cmath>
#include <string>
#include <vector>

using engine::Area;
using engine::BoardPoint;
using engine::Computer;
using engine::GameKind;
using engine::OutRule;
using engine::Ring;

namespace {

std::string AimedBed(BoardPoint aim)
{
    return engine::AreaCode(engine::AreaAt(aim));
}

// The spreads of the levels: the calibrated points, and between them in between, steadily
// narrower as the level rises; straight out asks a wider spread for the same average.
TEST(ComputerLevel, SpreadFallsWithTheLevel)
{
    EXPECT_NEAR(engine::SigmaOfLevel(60, OutRule::Double), 13.53, 1e-9);
    EXPECT_NEAR(engine::SigmaOfLevel(55, OutRule::Double), std::sqrt(16.76 * 13.53), 1e-9);
    for (OutRule out : {OutRule::Straight, OutRule::Double, OutRule::Master}) {
        for (int level = engine::MinComputerLevel; level < engine::MaxComputerLevel; ++level)
            EXPECT_GT(engine::SigmaOfLevel(level, out), engine::SigmaOfLevel(level + 1, out));
    }
    for (int level = 20; level <= 120; level += 20)
        EXPECT_GT(engine::SigmaOfLevel(level, OutRule::Straight), engine::SigmaOfLevel(level, OutRule::Double));
    EXPECT_EQ(engine::SigmaOfLevel(5, OutRule::Double), engine::SigmaOfLevel(20, OutRule::Double));
}

class ComputerTest : public EngineTest {
protected:
    void Start(GameKind kind, engine::GameOptions options = {})
    {
        random.Queue({3, 17, 9, 12, 5, 8, 20, 1, 14, 6, 2, 11, 19, 4, 7, 13});
        Play().continue_Click(2, kind, options);
        windows.calls.clear();
    }
};

// On a finish the next bed of the route for the darts left; with no route for them, the one
// that sets up a finish; otherwise the best aim for points.
TEST_F(ComputerTest, AimsAtTheCheckoutRoute)
{
    struct Row {
        const char* name;
        OutRule out;
        int score;
        int dartsLeft;
        const char* bed;
    };
    const Row rows[] = {
        {"170 with three", OutRule::Double, 170, 3, "T20"},
        {"40 with one", OutRule::Double, 40, 1, "D20"},
        {"50 with one: the bull", OutRule::Double, 50, 1, "DB"},
        {"41 with one sets up D16", OutRule::Double, 41, 1, "S9"},
        {"100 with one sets up D20", OutRule::Double, 100, 1, "T20"},
        {"straight 20: the single", OutRule::Straight, 20, 1, "S20"},
        {"master 57", OutRule::Master, 57, 1, "T19"},
    };
    const Computer computer(100, OutRule::Double);
    for (const Row& row : rows) {
        engine::GameOptions options;
        options.out = row.out;
        Start(GameKind::Game501, options);
        Edit([&](GameState& s) { s.Teams[1].Score = static_cast<Integer>(row.score); });
        EXPECT_EQ(AimedBed(computer.AimFor(State(), row.dartsLeft)), row.bed) << row.name;
    }
    // 501 to go, and 169, which no three darts finish: points.
    Start(GameKind::Game501);
    EXPECT_EQ(computer.AimFor(State(), 3), engine::ExpectedScoreMap(computer.Sigma()).BestAim());
    Edit([](GameState& s) { s.Teams[1].Score = 169; });
    EXPECT_EQ(computer.AimFor(State(), 3), engine::ExpectedScoreMap(computer.Sigma()).BestAim());
    // Double in: a double first.
    engine::GameOptions doubleIn;
    doubleIn.in = engine::InRule::Double;
    Start(GameKind::Game501, doubleIn);
    EXPECT_EQ(AimedBed(computer.AimFor(State(), 3)), "D20");
}

TEST_F(ComputerTest, CricketClosesItsOwnNumbersThenScores)
{
    const Computer computer(80, OutRule::Double);
    Start(GameKind::Cricket);
    EXPECT_EQ(AimedBed(computer.AimFor(State(), 3)), "T20");
    Edit([](GameState& s) { s.Teams[1].Marks[1] = 3; s.Teams[1].Marks[2] = 3; });
    EXPECT_EQ(AimedBed(computer.AimFor(State(), 3)), "T18");
    Edit([](GameState& s) {
        for (int t = 1; t <= 6; ++t)
            s.Teams[1].Marks[t] = 3;
    });
    EXPECT_EQ(AimedBed(computer.AimFor(State(), 3)), "DB");
    // Everything closed and behind: points where the other team has not closed the number.
    Edit([](GameState& s) {
        s.Teams[1].Marks.fill(3);
        s.Teams[2].Marks.fill(3);
        s.Teams[2].Marks[3] = 1;
        s.Teams[2].Score = 40;
        s.HighScore = 40;
    });
    EXPECT_EQ(AimedBed(computer.AimFor(State(), 3)), "T18");
}

TEST_F(ComputerTest, TicTacToeWinsThenBlocksThenTakesTheMiddle)
{
    const Computer computer(80, OutRule::Double);
    Start(GameKind::TicTacToe);
    const auto numberOf = [this](int square) { return State().TttPlayers[1].Numbers[square]; };
    const auto bedOf = [&](int square) {
        return numberOf(square) == engine::Bull ? std::string("DB") : "T" + std::to_string(numberOf(square));
    };
    EXPECT_EQ(AimedBed(computer.AimFor(State(), 3)), bedOf(9)) << "the middle lies on four lines";
    Edit([](GameState& s) { s.TttPlayers[2].Owned[1] = s.TttPlayers[2].Owned[2] = true; });
    EXPECT_EQ(AimedBed(computer.AimFor(State(), 3)), bedOf(3)) << "stops the top row";
    Edit([](GameState& s) { s.TttPlayers[1].Owned[6] = s.TttPlayers[1].Owned[7] = true; });
    EXPECT_EQ(AimedBed(computer.AimFor(State(), 3)), bedOf(8)) << "wins the bottom row first";
}

// A computer's darts are clicks where they land: the game scores each as the board does there.
TEST_F(ComputerTest, DartsScoreWhereTheyLand)
{
    const Computer computer(40, OutRule::Straight);
    Start(GameKind::Game501);
    engine::FixedSeedRandom darts(11);
    engine::FixedSeedRandom same(11);
    for (int turn = 0; turn < 6; ++turn) {
        const Integer before = State().Teams[State().CurrentTeam].Score;
        const Integer team = State().CurrentTeam;
        int points = 0;
        GameState copy = State();
        for (int left = 3; left > 0; --left) {
            const BoardPoint landed = engine::ThrowDart(computer.AimFor(copy, left), computer.Sigma(), same);
            points += engine::PointsOf(engine::AreaAt(landed));
            copy.Teams[team].Score = static_cast<Integer>(copy.Teams[team].Score - engine::PointsOf(engine::AreaAt(landed)));
        }
        EXPECT_EQ(computer.PlayTurn(Play(), darts), 3);
        EXPECT_EQ(State().Teams[team].Score, before - points) << "turn " << turn;
        EXPECT_NE(State().CurrentTeam, team);
    }
}

// Two computers play every game to its end by themselves, within the rules.
TEST_F(ComputerTest, TwoComputersPlayAGameToItsEnd)
{
    for (GameKind kind : {GameKind::Game301, GameKind::Game501, GameKind::Cricket, GameKind::RandomCricket,
                          GameKind::TicTacToe, GameKind::AroundTheClock, GameKind::Bobs27, GameKind::Shanghai,
                          GameKind::HalveIt, GameKind::Killer, GameKind::Game121, GameKind::CountUp}) {
        for (int level : {30, 110}) {
            engine::GameOptions options;
            options.out = OutRule::Double;
            options.computers = {static_cast<Integer>(level), static_cast<Integer>(level), 0, 0};
            for (int i = 0; i < 200; ++i)
                random.Queue({i % 20 + 1});
            Play().continue_Click(2, kind, options);
            engine::Computers computers;
            engine::FixedSeedRandom darts(static_cast<std::uint64_t>(level));
            computers.Play(Play(), darts);
            EXPECT_TRUE(State().GameOver) << engine::GameName(kind) << " at " << level;
            const std::string broken = BrokenGameRule(State());
            EXPECT_TRUE(broken.empty()) << broken;
        }
    }
}

// People throw for themselves: the computers do nothing on their turns.
TEST_F(ComputerTest, PeopleThrowForThemselves)
{
    engine::GameOptions options;
    options.computers = {0, 60, 0, 0};
    Play().continue_Click(2, GameKind::Game501, options);
    engine::Computers computers;
    engine::FixedSeedRandom darts(3);
    computers.Play(Play(), darts);
    EXPECT_EQ(State().CurrentTeam, 1);
    EXPECT_EQ(State().Teams[1].Score, 501);
    Play().ChangePlayer();
    computers.Play(Play(), darts);
    EXPECT_EQ(State().CurrentTeam, 1) << "the computer threw its turn and passed it back";
    EXPECT_LT(State().Teams[2].Score, 501);
}

// The spread of a player found from the darts of ordinary games, their aims not told: darts
// at T20 mostly, some at T19, at doubles and the bull, those off the board not seen.
TEST(SpreadOfGames, WithinTenPercentUpTo25mm)
{
    const Area aims[] = {{Ring::Triple, 20}, {Ring::Triple, 20}, {Ring::Triple, 20}, {Ring::Triple, 20},
                         {Ring::Triple, 20}, {Ring::Triple, 20}, {Ring::Triple, 20}, {Ring::Triple, 19},
                         {Ring::Double, 16}, {Ring::Double, 20}, {Ring::Double, 8},  {Ring::DoubleBull, 0}};
    for (double sigma : {8.0, 15.0, 25.0}) {
        engine::FixedSeedRandom random(static_cast<std::uint64_t>(sigma));
        std::vector<BoardPoint> darts;
        for (int k = 0; k < 300; ++k) {
            const Area aim = aims[static_cast<int>(random.Next() * 12)];
            const BoardPoint landed = engine::ThrowDart(engine::AimPointOf(aim), sigma, random);
            if (engine::AreaAt(landed).ring != Ring::None)
                darts.push_back(landed);
        }
        EXPECT_NEAR(engine::SpreadOfGameDarts(darts), sigma, 0.1 * sigma) << "sigma " << sigma;
    }
}

}  // namespace
