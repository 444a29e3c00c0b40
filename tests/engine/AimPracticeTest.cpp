// The Aim practice: every dart clicked where it landed, a miss on the surround too; the player
// done after the darts chosen; the spread and offset of the group told from the clicks; the red
// window's Undo and Undo Throw taking darts out of the group.

#include "tests/engine/EngineFixture.h"
#include "tests/support/GameInvariants.h"
#include "tests/support/StateDump.h"

#include "engine/Practice.h"
#include "engine/RandomDraw.h"
#include "engine/ThrowModel.h"
#include "engine/TypedThrow.h"

#include <string>
#include <vector>

using engine::BoardPoint;
using engine::GameKind;

class AimPracticeTest : public EngineTest {
protected:
    void NewAim(engine::Integer players, const std::string& options = {})
    {
        engine::GameOptions chosen;
        chosen.practice = engine::PracticeRulesFromCode(GameKind::Aim, options);
        Play().continue_Click(players, GameKind::Aim, chosen);
        windows.calls.clear();
    }

    // A dart that lands at the point, in millimetres, clicked where it landed.
    void DartAt(BoardPoint at)
    {
        const engine::ClickPoint click = engine::LandingClick(at);
        Play().BoardClick(click.x, click.y);
    }

    engine::SpreadEstimate Spread(int player) const { return engine::AimSpread(State(), player); }

    std::vector<std::string> Messages()
    {
        std::vector<std::string> messages;
        for (const std::string& call : Calls()) {
            if (call.rfind("ShowMessage(", 0) == 0)
                messages.push_back(call);
        }
        return messages;
    }
};

// Every click is a dart: in the bed it scores, anywhere else, off the board too, it misses;
// after the darts chosen the player is done and a player alone hears the group.
TEST_F(AimPracticeTest, EveryClickIsADartAndTheLastEndsTheGame)
{
    NewAim(1, "target=D16 darts=4");
    const BoardPoint d16 = engine::AimPointOf({engine::Ring::Double, 16});
    DartAt(d16);
    DartAt({0, -250});  // off the board, below it
    DartAt({d16.x + 30, d16.y});
    EXPECT_EQ(PracticeStanding(State(), 1), "target=D16 score=1 lives=- done=0");
    EXPECT_EQ(State().Standing.Players[1].Group.Darts, 3);
    EXPECT_EQ(State().CurrentTeam, 1);
    EXPECT_EQ(State().RoundNo, 2);  // the third dart passed the turn

    Play().ThrowAt({engine::Ring::Double, 16});  // a typed throw tells no place: no dart
    EXPECT_EQ(State().Standing.Players[1].Group.Darts, 3);

    Messages();
    DartAt(d16);
    EXPECT_TRUE(State().GameOver);
    EXPECT_EQ(PracticeStanding(State(), 1), "target=- score=2 lives=- done=1");
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("ShowMessage(\"Aim: 2 of 4 in D16. Spread ", 0), 0u) << messages[0];
}

// In every other game a click off the scoring rings stays no throw.
TEST_F(AimPracticeTest, OnlyAimCountsAMissOffTheBoard)
{
    for (GameKind kind : {GameKind::Game501, GameKind::Cricket, GameKind::CountUp}) {
        NewGame(kind, 2);
        DartAt({0, -250});
        EXPECT_EQ(State().ThrowCount, 0) << engine::GameName(kind);
    }
}

// Darts thrown with the model at a bed give back the spread and the offset they were thrown
// with, misses on the surround among them.
TEST_F(AimPracticeTest, TheGroupTellsTheSpreadAndOffset)
{
    struct Case {
        const char* bed;
        double sigma;
        BoardPoint offset;
    };
    const Case cases[] = {{"T20", 8, {0, 0}}, {"T19", 15, {-6, -6}}, {"DB", 25, {10, 0}}, {"D3", 25, {0, 0}}};
    engine::FixedSeedRandom random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bed);
        NewAim(1, std::string("target=") + c.bed + " darts=400");
        const BoardPoint bed = engine::AimPointOf(*engine::AreaFromCode(c.bed));
        int offBoard = 0;
        while (!State().GameOver) {
            const BoardPoint at = engine::ThrowDart({bed.x + c.offset.x, bed.y + c.offset.y}, c.sigma, random);
            offBoard += engine::AreaAt(at).ring == engine::Ring::None;
            DartAt(at);
        }
        const engine::SpreadEstimate spread = Spread(1);
        EXPECT_EQ(spread.darts, 400);
        EXPECT_NEAR(spread.sigma, c.sigma, c.sigma * 0.1);
        EXPECT_NEAR(spread.offset.x, c.offset.x, 3 * c.sigma / 20);
        EXPECT_NEAR(spread.offset.y, c.offset.y, 3 * c.sigma / 20);
        if (c.bed == std::string("D3")) {
            EXPECT_GT(offBoard, 50);  // half the darts at a double miss the board
        }
    }
}

// The red window's Undo takes the turn's darts out of the group, and so does Undo Throw a
// dart's; Redo Throw puts it back.
TEST_F(AimPracticeTest, UndoTakesDartsOutOfTheGroup)
{
    NewAim(2, "darts=6");
    DartAt({1, 103});
    DartAt({-2, 100});
    const engine::PracticeRecord afterTwo = State().Standing.Players[1];
    UndoDuringPause();
    DartAt({0, -300});
    EXPECT_EQ(State().CurrentTeam, 1);
    EXPECT_EQ(State().Standing.Players[1].Group.Darts, 0);

    DartAt({1, 103});
    DartAt({-2, 100});
    DartAt({0, -300});
    Play().UndoThrow();  // the third dart, and the turn change it brought
    EXPECT_EQ(State().Standing.Players[1], afterTwo);
    EXPECT_EQ(Play().RedoName(), "Miss");
    Play().RedoThrow();
    EXPECT_EQ(State().Standing.Players[1].Group.Darts, 3);
    EXPECT_EQ(State().CurrentTeam, 2);
}

// Several players: the most darts in the bed wins, and then each group is told.
TEST_F(AimPracticeTest, TheMostInTheBedWinsAndEveryGroupIsTold)
{
    NewAim(2, "target=SB darts=3");
    for (int dart = 0; dart < 3; ++dart)
        DartAt({10, 0});
    for (int dart = 0; dart < 3; ++dart)
        DartAt({0, 100});
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "ShowMessage(\"Team #1 Wins!!\")");
    EXPECT_EQ(messages[1].rfind("ShowMessage(\"Team 1: Spread 0.0 mm, 10 mm right: aim at T20 for 60.0 points", 0), 0u)
        << messages[1];
    EXPECT_NE(messages[1].find(" Team 2: Spread 0.0 mm, 100 mm high: "), std::string::npos) << messages[1];
    EXPECT_EQ(BrokenGameRule(State()), "");
}
