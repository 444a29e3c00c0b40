/*
 * Tests how single throws score: cricket marks, closing and points for any number of teams, the
 * cricket score's limit and the high score, the countdown subtraction and its exact-zero win,
 * tic-tac-toe squares, and where clicks on the board land. Each test starts a game with NewGame,
 * prepares the state with Edit, throws with Hit or a click, and compares the game state and the
 * window calls recorded in between with the expected ones.
 */
#include "tests/engine/EngineFixture.h"

using engine::GameKind;
using engine::GameState;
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
    // Capped at three, however many marks the throw brings.
    Integer marksAfter;
    // Set once the team has thrown beyond three, not on reaching three.
    bool closedAfter;
    // On the 20, 20 for each mark beyond three: a triple on two marks is one mark to reach three
    // and two beyond, so 40.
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
        NewGame(GameKind::Cricket, static_cast<Integer>(c.teams));
        // Index 1 holds the 20 and index 7 the bull.
        const int i = c.target == 21 ? 7 : 1;
        Edit([&](GameState& game) {
            game.Teams[1].Marks[i] = c.marksBefore;
            for (int t = 2; t <= c.teams; ++t) {
                game.Teams[t].Marks[i] = c.othersMarks;
                game.Teams[t].Closed[i] = c.othersClosed;
            }
            game.Teams[2].Score = 100;  // the leader, so that no win interferes
            game.HighScore = 100;
        });

        Hit(c.target, c.aim);

        EXPECT_EQ(State().Teams[1].Marks[i], c.marksAfter);
        EXPECT_EQ(State().Teams[1].Score, c.points);
        EXPECT_EQ(State().Teams[1].Closed[i], c.closedAfter);
        // A single dart, so no turn change follows and the count stays at one.
        EXPECT_EQ(State().ThrowCount, 1);
    }
}

TEST_F(EngineTest, CricketPointsStopWhenTheLastPlayingTeamThrowsBeyondThree)
{
    NewGame(GameKind::Cricket, 2);
    Edit([](GameState& game) {
        game.Teams[1].Marks[1] = 3;
        game.Teams[1].Closed[1] = true;
        game.Teams[2].Marks[1] = 3;  // exactly three: not yet closed
    });
    // Team 2 is still open there, so team 1, already closed, scores the single 20.
    Hit(20);
    EXPECT_EQ(State().Teams[1].Score, 20);

    Edit([](GameState& game) {
        // Hands the turn over directly, without the pause of a turn change.
        game.CurrentTeam = 2;
        game.ThrowCount = 0;
    });
    Hit(20, Aim::Triple);
    EXPECT_EQ(State().Teams[2].Score, 0) << "the last team to pass three gets nothing";
    EXPECT_TRUE(State().Teams[2].Closed[1]);

    Edit([](GameState& game) {
        game.CurrentTeam = 1;
        game.ThrowCount = 0;
    });
    Hit(20, Aim::Triple);
    EXPECT_EQ(State().Teams[1].Score, 20) << "nobody scores on a target closed by all";
}

TEST_F(EngineTest, CricketThrowAtANonTargetCountsButScoresNothing)
{
    NewGame(GameKind::Cricket, 2);
    // 14 is no cricket target: the dart is counted and its icon hidden, and nothing else is drawn.
    Hit(14, Aim::Triple);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"HideDartIcon(0)", "RefreshDisplay()"}));
    EXPECT_EQ(State().ThrowCount, 1);
    // Compared with a fresh state's marks, so no mark was added anywhere.
    EXPECT_EQ(State().Teams[1].Marks, GameState{}.Teams[1].Marks);
    EXPECT_EQ(State().Teams[1].Score, 0);
}

TEST_F(EngineTest, HighScoreFollowsTheBestCricketScore)
{
    NewGame(GameKind::Cricket, 2);
    Edit([](GameState& game) { game.Teams[1].Marks[1] = 3; });
    Hit(20, Aim::Triple);
    // Already on three marks, so all three of the triple are beyond: 3 × 20 = 60.
    EXPECT_EQ(State().HighScore, 60);
    Edit([](GameState& game) { game.Teams[1].Score = 10; });  // as an undo would lower it
    // 14 scores nothing, and the high score keeps 60 though the team's score is now 10: it does
    // not fall with a lower score.
    Hit(14);
    EXPECT_EQ(State().HighScore, 60);
}

// The score is a 16-bit number: at its top it stays there, and never turns negative.
TEST_F(EngineTest, CricketScoreStopsAtTheTopOfItsRange)
{
    struct Case {
        const char* name;
        Integer before;
        Aim aim;
        Integer after;
    };
    // 32767 is the largest 16-bit signed value: 32707 + 60 reaches it, 32747 + 60 = 32807 is held
    // there, and a single 20 at the top changes nothing.
    const Case cases[] = {
        {"a throw that reaches the top exactly", 32767 - 60, Aim::Triple, 32767},
        {"a throw that would pass it", 32767 - 20, Aim::Triple, 32767},
        {"a throw at the top", 32767, Aim::InnerSingle, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame(GameKind::Cricket, 2);
        Edit([&](GameState& game) {
            // Three marks on the 20, so every mark of the throw scores.
            game.Teams[1].Marks[1] = 3;
            game.Teams[1].Score = c.before;
            // Set along with the score, so the high score is expected to follow the capped value.
            game.HighScore = c.before;
        });
        Hit(20, c.aim);
        EXPECT_EQ(State().Teams[1].Score, c.after);
        EXPECT_EQ(State().HighScore, c.after);
    }
}

TEST_F(EngineTest, CountdownScoring)
{
    NewGame(GameKind::Game501, 2);
    // 501 - 50 = 451, and the turn total takes the 50.
    Hit(0, Aim::DoubleBull);
    EXPECT_EQ(State().Teams[1].Score, 451);
    EXPECT_EQ(State().TurnTotal, 50);
    EXPECT_EQ(State().TurnStartScore, 501);
    // A triple 19 is 57: 451 - 57 = 394, and the turn total is 50 + 57 = 107.
    Hit(19, Aim::Triple);
    EXPECT_EQ(State().Teams[1].Score, 394);
    EXPECT_EQ(State().TurnTotal, 107);
    EXPECT_EQ(State().TurnStartScore, 501) << "only the turn's first throw takes it";
}

TEST_F(EngineTest, CountdownWinOnExactlyZero)
{
    NewGame(GameKind::Game301, 2);
    // 40 is exactly a double 20.
    Edit([](GameState& game) { game.Teams[1].Score = 40; });
    Hit(20, Aim::Double);
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "HideDartIcon(0)", "RefreshDisplay()", "ShowMessage(\"Team #1 Wins!!\")"}));
    EXPECT_TRUE(State().GameOver);

    Hit(20);  // the game is over: nothing happens at all
    EXPECT_TRUE(Calls().empty());
    // Still 1: the dart after the game's end is not counted.
    EXPECT_EQ(State().ThrowCount, 1);
}

// The numbers on the grid are 7 3 19 / 12 B 1 / 20 5 14: square 3 carries 19, square 4 12.
TEST_F(EngineTest, TicTacToeThrows)
{
    struct Case {
        const char* name;
        std::function<void(GameState&)> before;
        int number;
        Aim aim;
        std::vector<std::string> calls;
        int square;
        Integer hitsAfter;
        bool ownedAfter;
    };
    const Case cases[] = {
        {"a third mark takes the square", [](GameState& game) { game.TttPlayers[1].Hits[3] = 2; }, 19,
         Aim::InnerSingle, {"HideDartIcon(0)", "ClaimSquare(1, 3)", "RefreshDisplay()"}, 3, 3, true},
        {"a triple takes a fresh square at once", [](GameState&) {}, 19, Aim::Triple,
         {"HideDartIcon(0)", "ClaimSquare(1, 3)", "RefreshDisplay()"}, 3, 3, true},
        {"the owner's next hit draws its sign again",
         [](GameState& game) {
             // Already owned with three hits: the triple brings them to 6, and ClaimSquare is
             // called again.
             game.TttPlayers[1].Hits[3] = 3;
             game.TttPlayers[1].Owned[3] = true;
         },
         19, Aim::Triple, {"HideDartIcon(0)", "ClaimSquare(1, 3)", "RefreshDisplay()"}, 3, 6, true},
        {"three marks of the other player keep the square from us",
         [](GameState& game) {
             // Player 2 has three hits without owning the square; that alone keeps player 1's
             // third mark from claiming it.
             game.TttPlayers[2].Hits[4] = 3;
             game.TttPlayers[1].Hits[4] = 2;
         },
         12, Aim::InnerSingle, {"HideDartIcon(0)", "RefreshDisplay()"}, 4, 3, false},
        {"a double bull puts two marks on the centre", [](GameState&) {}, 0, Aim::DoubleBull,
         {"HideDartIcon(0)", "RefreshDisplay()"}, 9, 2, false},
        {"a number not on the grid counts as a throw only", [](GameState&) {}, 8, Aim::InnerSingle,
         {"HideDartIcon(0)", "RefreshDisplay()"}, 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Squares 1 to 8 take the numbers in queue order, which gives the grid in the comment
        // above.
        random.Queue({7, 3, 19, 12, 1, 20, 5, 14});
        NewGame(GameKind::TicTacToe, 2);
        Edit(c.before);
        Hit(c.number, c.aim);
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_EQ(State().TttPlayers[1].Hits[c.square], c.hitsAfter);
        EXPECT_EQ(State().TttPlayers[1].Owned[c.square], c.ownedAfter);
        // Player 1's throw never gives player 2 the square.
        EXPECT_FALSE(State().TttPlayers[2].Owned[c.square]);
        EXPECT_EQ(State().ThrowCount, 1);
    }
}

TEST_F(EngineTest, BullClickScoresTheBullThenPlacesTheSector)
{
    NewGame(GameKind::Game301, 2);
    Play().BoardClick(220, 194);  // single bull, in the direction of sector 1
    // 301 - 25 = 276: the ring counts as the bull, while HitNumber takes sector 1, in the click's
    // direction, and Multiplier is 1.
    EXPECT_EQ(State().Teams[1].Score, 276);
    EXPECT_EQ(State().HitNumber, 1);
    EXPECT_EQ(State().Multiplier, 1);
}

TEST_F(EngineTest, DeadBandClickScoresNothingButPlacesTheSector)
{
    NewGame(GameKind::Cricket, 2);
    Play().BoardClick(212 + 20, 212 - 21);  // r = 29, in sector 18
    // No window call at all and no dart counted; only HitNumber moves to 18.
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(State().ThrowCount, 0);
    EXPECT_EQ(State().HitNumber, 18);
}

TEST_F(EngineTest, ClickOnACentreLineScoresTheLastPlacedNumber)
{
    NewGame(GameKind::Game301, 2);
    // The hover places 14 as the number.
    Play().HoverText(117, 181);  // sector 14
    // Straight above the centre (212, 212), 100 up; the number from the hover is scored, 301 - 14.
    Play().BoardClick(212, 212 - 100);
    EXPECT_EQ(State().Teams[1].Score, 301 - 14);
}

TEST_F(EngineTest, ThirdThrowChangesTheTurnBeforeTheCheck)
{
    NewGame(GameKind::Game301, 2);
    Edit([](GameState& game) { game.Teams[2].Score = 20; });
    // Each single 1 takes one point, so three leave 298.
    Hit(1);
    Hit(1);
    Calls();
    Hit(1);
    // HideDartIcon(2) hides the third icon, counting from 0; the turn change follows the throw's
    // own refresh, with the pause between showing and hiding the change.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "HideDartIcon(2)", "RefreshDisplay()", "HideBoard()", "ShowPlayerChange(2)", "Beep()",
                           "Pause(3)", "HidePlayerChange()", "ShowBoard()", "ShowDartIcons()", "RefreshDisplay()"}));
    EXPECT_EQ(State().ThrowCount, 0);
    EXPECT_EQ(State().CurrentTeam, 2);
    EXPECT_EQ(State().Teams[1].Score, 298);
}
