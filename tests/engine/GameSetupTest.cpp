#include "tests/engine/EngineFixture.h"

using engine::Game;
using engine::Integer;

TEST_F(EngineTest, ContinueLaysOutEachGameInOrder)
{
    struct Case {
        const char* game;
        Integer teams;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> start = {"CloseSelectGame()", "ArrangeWindows()", "ShowDartIcons()"};
    const Case cases[] = {
        {"CRICKET", 3,
         {"ClearMarkBoxes()", "ArrangeCricket(3)", "PrintTargets()", "ShowBoard()", "ShowDisplay()",
          "CloseSelectGame()", "SetBoardCaption(\"CRICKET\")", "ArrangeWindows()", "ShowDartIcons()",
          "SetScoreFont()", "RefreshDisplay()"}},
        {"301", 4,
         {"ArrangeX01(4)", "ShowBoard()", "ShowDisplay()", "CloseSelectGame()", "SetBoardCaption(\"301\")",
          "ArrangeWindows()", "ShowDartIcons()", "SetScoreFont()", "RefreshDisplay()"}},
        {"TICTACTOE", 4,
         {"ShowBoard()", "ClearTicTacToe()", "ArrangeTicTacToe()", "CloseSelectGame()",
          "SetBoardCaption(\"TICTACTOE\")", "ArrangeWindows()", "ShowDartIcons()", "RefreshDisplay()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        random.Queue({1, 2, 3, 4, 5, 6, 7, 8});
        engine::continue_Click(c.teams, c.game);
        EXPECT_EQ(Calls(), c.calls);
    }
    EXPECT_EQ(Game.TeamCount, 2) << "TicTacToe always has two players";
}

TEST_F(EngineTest, RandomCricketDrawsSixDifferentTargetsInDescendingOrder)
{
    random.Queue({9, 17, 9, 2, 12, 17, 5, 8});  // the repeated 9 and 17 are drawn again
    NewGame("RANDOM", 2);
    EXPECT_EQ(random.seeds, 1);
    EXPECT_TRUE(random.draws.empty());
    const Integer expected[] = {17, 12, 9, 8, 5, 2, 21};
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(Game.Targets[i], expected[i - 1]) << "target " << i;
}

TEST_F(EngineTest, TicTacToeDrawsEightDifferentNumbersForBothPlayers)
{
    random.Queue({7, 3, 7, 19, 12, 1, 20, 3, 5, 14});
    NewGame("TICTACTOE", 3);
    const Integer expected[] = {7, 3, 19, 12, 1, 20, 5, 14, 21};
    for (int s = 1; s <= 9; ++s) {
        EXPECT_EQ(Game.TttPlayers[1].Numbers[s], expected[s - 1]) << "square " << s;
        EXPECT_EQ(Game.TttPlayers[2].Numbers[s], expected[s - 1]) << "square " << s;
    }
    EXPECT_TRUE(random.draws.empty());
}

TEST_F(EngineTest, TheEighthSquareIsComparedWithTheSevenBeforeIt)
{
    random.Queue({1, 2, 3, 4, 5, 6, 7, 7, 8});
    NewGame("TICTACTOE", 2);
    EXPECT_EQ(Game.TttPlayers[1].Numbers[8], 8);
}

TEST_F(EngineTest, DrawIsTheIntegerPartOf20rPlus1)
{
    // 1, 1 again (drawn anew), 2, 20, 11, 7, 20 again, 19
    random.draws = {0.0, 0.049999, 0.05, 0.999999, 0.5, 0.3, 0.95, 0.9499};
    NewGame("RANDOM", 2);
    const Integer expected[] = {20, 19, 11, 7, 2, 1, 21};
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(Game.Targets[i], expected[i - 1]) << "target " << i;
}

TEST_F(EngineTest, StartGameResetsTheTurnAndTheRecordsOfItsKind)
{
    NewGame("CRICKET", 4);
    Game.Teams[3].Marks[2] = 3;
    Game.Teams[3].Closed[2] = true;
    Game.Teams[2].Score = 55;
    Game.HighScore = 55;
    Game.CurrentTeam = 3;
    Game.RoundNo = 7;
    Game.ThrowCount = 2;
    Game.GameOver = true;
    Game.TurnTotal = 60;

    NewGame("CRICKET", 2);
    EXPECT_EQ(Game.CurrentTeam, 1);
    EXPECT_EQ(Game.RoundNo, 1);
    EXPECT_EQ(Game.ThrowCount, 0);
    EXPECT_EQ(Game.HighScore, 0);
    EXPECT_EQ(Game.TurnTotal, 0);
    EXPECT_FALSE(Game.GameOver);
    EXPECT_EQ(Game.Teams[2].Score, 0);
    for (int t : {3, 4}) {
        for (int i = 1; i <= 7; ++i) {
            EXPECT_EQ(Game.Teams[t].Marks[i], 3);
            EXPECT_TRUE(Game.Teams[t].Closed[i]);
        }
    }

    NewGame("501", 3);
    EXPECT_EQ(Game.Teams[3].Score, 501);
    EXPECT_EQ(Game.Teams[3].SavedScore, 501);
    EXPECT_EQ(Game.Teams[4].Marks[1], 3) << "a countdown game leaves the cricket records alone";
    EXPECT_EQ(Game.Teams[4].Score, 0);
}
