#include "tests/engine/EngineFixture.h"

using engine::Game;
using engine::Integer;

namespace {

// Cricket scoring of one throw on a target, from a prepared state of team 1 (to throw) and
// team 2 in a game of the given size.
struct CricketCase {
    const char* name;
    int teams;
    int target;            // 20 or the bull (21)
    Integer marksBefore;   // team 1 on the target
    Integer othersMarks;   // teams 2.. on the target
    bool othersClosed;     // teams 2.. have thrown beyond three marks there
    Aim aim;
    Integer marksAfter;
    bool closedAfter;
    Integer points;
};

const CricketCase cricketCases[] = {
    {"marks below three score nothing", 2, 20, 0, 0, false, Aim::Double, 2, false, 0},
    {"reaching exactly three scores nothing", 2, 20, 1, 0, false, Aim::Double, 3, false, 0},
    {"triple on two marks: two beyond, 40 points", 2, 20, 2, 0, false, Aim::Triple, 3, true, 40},
    {"triple on three marks: 60 points", 2, 20, 3, 0, false, Aim::Triple, 3, true, 60},
    {"other team at exactly three still lets us score", 2, 20, 3, 3, false, Aim::InnerSingle, 3, true, 20},
    {"every other team closed: no points", 2, 20, 3, 3, true, Aim::Triple, 3, true, 0},
    {"four teams, all others closed: no points", 4, 20, 3, 3, true, Aim::Double, 3, true, 0},
    {"bull: double on two marks scores 50", 2, 21, 2, 0, false, Aim::DoubleBull, 3, true, 50},
    {"bull: double on three marks scores 50", 2, 21, 3, 0, false, Aim::DoubleBull, 3, true, 50},
    {"bull: single on three marks scores 25", 2, 21, 3, 0, false, Aim::SingleBull, 3, true, 25},
    {"bull: single on two marks scores nothing", 2, 21, 2, 0, false, Aim::SingleBull, 3, false, 0},
    {"bull: others closed, no points", 3, 21, 3, 3, true, Aim::DoubleBull, 3, true, 0},
};

}  // namespace

TEST_F(EngineTest, CricketMarksAndPoints)
{
    for (const CricketCase& c : cricketCases) {
        SCOPED_TRACE(c.name);
        NewGame("CRICKET", static_cast<Integer>(c.teams));
        const int i = c.target == 21 ? 7 : 1;
        Game.Teams[1].Marks[i] = c.marksBefore;
        for (int t = 2; t <= c.teams; ++t) {
            Game.Teams[t].Marks[i] = c.othersMarks;
            Game.Teams[t].Closed[i] = c.othersClosed;
        }
        Game.Teams[2].Score = 100;  // the leader, so that no win interferes
        Game.HighScore = 100;

        Hit(c.target, c.aim);

        EXPECT_EQ(Game.Teams[1].Marks[i], c.marksAfter);
        EXPECT_EQ(Game.Teams[1].Score, c.points);
        EXPECT_EQ(Game.Teams[1].Closed[i], c.closedAfter);
        EXPECT_EQ(Game.ThrowCount, 1);
    }
}

TEST_F(EngineTest, CricketPointsStopWhenTheLastPlayingTeamThrowsBeyondThree)
{
    NewGame("CRICKET", 2);
    Game.Teams[1].Marks[1] = 3;
    Game.Teams[1].Closed[1] = true;
    Game.Teams[2].Marks[1] = 3;  // exactly three: not yet closed
    Hit(20);
    EXPECT_EQ(Game.Teams[1].Score, 20);

    Game.CurrentTeam = 2;
    Game.ThrowCount = 0;
    Hit(20, Aim::Triple);
    EXPECT_EQ(Game.Teams[2].Score, 0) << "the last team to pass three gets nothing";
    EXPECT_TRUE(Game.Teams[2].Closed[1]);

    Game.CurrentTeam = 1;
    Game.ThrowCount = 0;
    Hit(20, Aim::Triple);
    EXPECT_EQ(Game.Teams[1].Score, 20) << "nobody scores on a target closed by all";
}

TEST_F(EngineTest, CricketThrowAtANonTargetCountsButScoresNothing)
{
    NewGame("CRICKET", 2);
    Hit(14, Aim::Triple);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"HideDartIcon(0)", "RefreshDisplay()"}));
    EXPECT_EQ(Game.ThrowCount, 1);
    EXPECT_EQ(Game.Teams[1].Marks, engine::GameState{}.Teams[1].Marks);
    EXPECT_EQ(Game.Teams[1].Score, 0);
}

TEST_F(EngineTest, HighScoreFollowsTheBestCricketScore)
{
    NewGame("CRICKET", 2);
    Game.Teams[1].Marks[1] = 3;
    Hit(20, Aim::Triple);
    EXPECT_EQ(Game.HighScore, 60);
    Game.Teams[1].Score = 10;  // as an undo would lower it
    Hit(14);
    EXPECT_EQ(Game.HighScore, 60);
}

TEST_F(EngineTest, CountdownScoring)
{
    NewGame("501", 2);
    Hit(0, Aim::DoubleBull);
    EXPECT_EQ(Game.Teams[1].Score, 451);
    EXPECT_EQ(Game.TurnTotal, 50);
    EXPECT_EQ(Game.TurnStartScore, 501);
    Hit(19, Aim::Triple);
    EXPECT_EQ(Game.Teams[1].Score, 394);
    EXPECT_EQ(Game.TurnTotal, 107);
    EXPECT_EQ(Game.TurnStartScore, 501) << "only the turn's first throw takes it";
}

TEST_F(EngineTest, CountdownWinOnExactlyZero)
{
    NewGame("301", 2);
    Game.Teams[1].Score = 40;
    Hit(20, Aim::Double);
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "HideDartIcon(0)", "RefreshDisplay()", "ShowMessage(\"Team #1 Wins!!\")"}));
    EXPECT_TRUE(Game.GameOver);

    Hit(20);  // the game is over: nothing happens at all
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Game.ThrowCount, 1);
}

TEST_F(EngineTest, TicTacToeClaims)
{
    random.Queue({7, 3, 19, 12, 1, 20, 5, 14});
    NewGame("TICTACTOE", 2);

    Game.TttPlayers[1].Hits[3] = 2;  // square 3 carries 19
    Hit(19);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"HideDartIcon(0)", "ClaimSquare(1, 3)", "RefreshDisplay()"}));
    EXPECT_TRUE(Game.TttPlayers[1].Owned[3]);

    Hit(19, Aim::Triple);  // the owner again: drawn again, nothing else
    EXPECT_EQ(Calls(), (std::vector<std::string>{"HideDartIcon(1)", "ClaimSquare(1, 3)", "RefreshDisplay()"}));
    EXPECT_EQ(Game.TttPlayers[1].Hits[3], 6);

    Game.TttPlayers[2].Hits[4] = 3;  // square 4 carries 12, where player 2 has three marks
    Game.TttPlayers[1].Hits[4] = 2;
    Game.ThrowCount = 0;
    Hit(12);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"HideDartIcon(0)", "RefreshDisplay()"}));
    EXPECT_EQ(Game.TttPlayers[1].Hits[4], 3);
    EXPECT_FALSE(Game.TttPlayers[1].Owned[4]);

    Hit(0, Aim::DoubleBull);  // the centre: two marks
    EXPECT_EQ(Game.TttPlayers[1].Hits[9], 2);
    Game.ThrowCount = 0;
    Hit(8);  // not on the board: counted, nothing else
    EXPECT_EQ(Calls().size(), 4u);
}

TEST_F(EngineTest, BullClickScoresTheBullThenPlacesTheSector)
{
    NewGame("301", 2);
    engine::BoardClick(220, 194);  // single bull, in the direction of sector 1
    EXPECT_EQ(Game.Teams[1].Score, 276);
    EXPECT_EQ(Game.HitNumber, 1);
    EXPECT_EQ(Game.Multiplier, 1);
}

TEST_F(EngineTest, DeadBandClickScoresNothingButPlacesTheSector)
{
    NewGame("CRICKET", 2);
    engine::BoardClick(212 + 20, 212 - 21);  // r = 29, in sector 18
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Game.ThrowCount, 0);
    EXPECT_EQ(Game.HitNumber, 18);
}

TEST_F(EngineTest, ClickOnACentreLineScoresTheLastPlacedNumber)
{
    NewGame("301", 2);
    engine::HoverText(117, 181);  // sector 14
    engine::BoardClick(212, 212 - 100);
    EXPECT_EQ(Game.Teams[1].Score, 301 - 14);
}

TEST_F(EngineTest, ThirdThrowChangesTheTurnBeforeTheCheck)
{
    NewGame("301", 2);
    Game.Teams[2].Score = 20;
    Hit(1);
    Hit(1);
    Calls();
    Hit(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "HideDartIcon(2)", "RefreshDisplay()", "HideBoard()", "ShowPlayerChange(2)", "Beep()",
                           "Pause(3)", "HidePlayerChange()", "ShowBoard()", "ShowDartIcons()", "RefreshDisplay()"}));
    EXPECT_EQ(Game.ThrowCount, 0);
    EXPECT_EQ(Game.CurrentTeam, 2);
    EXPECT_EQ(Game.Teams[1].Score, 298);
}
