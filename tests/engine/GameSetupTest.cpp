/*
 * Checks what starting a game does: the window calls made for each kind and in what order, how the
 * cricket targets and tic-tac-toe numbers are drawn from the scripted random numbers, and which
 * records a new game resets. Every test goes through continue_Click, via NewGame or directly, and
 * reads the result back through State().
 */
#include "tests/engine/EngineFixture.h"

using engine::GameKind;
using engine::GameState;
using engine::Integer;

// One fixture plays several games in turn, so this also shows that one game can be started after
// another.
TEST_F(EngineTest, ContinueLaysOutEachGameInOrder)
{
    struct Case {
        GameKind game;
        Integer teams;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {GameKind::Cricket, 3,
         {"ClearMarkBoxes()", "ArrangeCricket(3)", "PrintTargets()", "ShowBoard()", "ShowDisplay()",
          "CloseSelectGame()", "SetBoardCaption(\"CRICKET\")", "ArrangeWindows()", "ShowDartIcons()",
          "SetScoreFont()", "RefreshDisplay()"}},
        {GameKind::Game301, 4,
         {"ArrangeX01(4)", "ShowBoard()", "ShowDisplay()", "CloseSelectGame()", "SetBoardCaption(\"301\")",
          "ArrangeWindows()", "ShowDartIcons()", "SetScoreFont()", "RefreshDisplay()"}},
        {GameKind::TicTacToe, 4,
         {"ShowBoard()", "ClearTicTacToe()", "ArrangeTicTacToe()", "CloseSelectGame()",
          "SetBoardCaption(\"TICTACTOE\")", "ArrangeWindows()", "ShowDartIcons()", "RefreshDisplay()"}},
    };
    // Calls() empties the record, so each case is compared only with the calls of its own start.
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::GameName(c.game));
        // Numbers are queued for every case, so a kind that draws has enough to draw from.
        random.Queue({1, 2, 3, 4, 5, 6, 7, 8});
        Play().continue_Click(c.teams, c.game);
        EXPECT_EQ(Calls(), c.calls);
    }
    // Four teams were asked for in the last case, but the count is still two.
    EXPECT_EQ(State().TeamCount, 2) << "TicTacToe always has two players";
}

// The distinct draws 9, 17, 2, 12, 5 and 8 are sorted high to low, and the bull's 21 is appended
// as the seventh target.
TEST_F(EngineTest, RandomCricketDrawsSixDifferentTargetsInDescendingOrder)
{
    random.Queue({9, 17, 9, 2, 12, 17, 5, 8});  // the repeated 9 and 17 are drawn again
    NewGame(GameKind::RandomCricket, 2);
    // The generator is seeded once per game, and every queued draw is used up.
    EXPECT_EQ(random.seeds, 1);
    EXPECT_TRUE(random.draws.empty());
    const Integer expected[] = {17, 12, 9, 8, 5, 2, 21};
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(State().Targets[i], expected[i - 1]) << "target " << i;
}

// Both players get the same numbers: the eight distinct draws in the order they came, with 21 on
// square 9.
TEST_F(EngineTest, TicTacToeDrawsEightDifferentNumbersForBothPlayers)
{
    random.Queue({7, 3, 7, 19, 12, 1, 20, 3, 5, 14});
    NewGame(GameKind::TicTacToe, 3);
    const Integer expected[] = {7, 3, 19, 12, 1, 20, 5, 14, 21};
    for (int s = 1; s <= 9; ++s) {
        EXPECT_EQ(State().TttPlayers[1].Numbers[s], expected[s - 1]) << "square " << s;
        EXPECT_EQ(State().TttPlayers[2].Numbers[s], expected[s - 1]) << "square " << s;
    }
    EXPECT_TRUE(random.draws.empty());
}

// The second 7 is rejected because it matches square 7, so square 8 takes the next draw, 8.
TEST_F(EngineTest, TheEighthSquareIsComparedWithTheSevenBeforeIt)
{
    random.Queue({1, 2, 3, 4, 5, 6, 7, 7, 8});
    NewGame(GameKind::TicTacToe, 2);
    EXPECT_EQ(State().TttPlayers[1].Numbers[8], 8);
}

// For example, 0.049999 gives floor(0.99998) + 1 = 1, the same as 0.0, so it is drawn again, while
// 0.05 gives floor(1.0) + 1 = 2; 0.9499 gives 19.
TEST_F(EngineTest, DrawIsTheIntegerPartOf20rPlus1)
{
    // 1, 1 again (drawn anew), 2, 20, 11, 7, 20 again, 19
    random.draws = {0.0, 0.049999, 0.05, 0.999999, 0.5, 0.3, 0.95, 0.9499};
    NewGame(GameKind::RandomCricket, 2);
    const Integer expected[] = {20, 19, 11, 7, 2, 1, 21};
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(State().Targets[i], expected[i - 1]) << "target " << i;
}

// Teams past the new team count end with every cricket number marked 3 times and closed, whatever
// they held before.
TEST_F(EngineTest, StartGameResetsTheTurnAndTheRecordsOfItsKind)
{
    NewGame(GameKind::Cricket, 4);
    Edit([](GameState& game) {
        game.Teams[3].Marks[2] = 3;
        game.Teams[3].Closed[2] = true;
        game.Teams[2].Score = 55;
        game.HighScore = 55;
        game.CurrentTeam = 3;
        game.RoundNo = 7;
        game.ThrowCount = 2;
        game.GameOver = true;
        game.TurnTotal = 60;
    });

    NewGame(GameKind::Cricket, 2);
    EXPECT_EQ(State().CurrentTeam, 1);
    EXPECT_EQ(State().RoundNo, 1);
    EXPECT_EQ(State().ThrowCount, 0);
    EXPECT_EQ(State().HighScore, 0);
    EXPECT_EQ(State().TurnTotal, 0);
    EXPECT_FALSE(State().GameOver);
    EXPECT_EQ(State().Teams[2].Score, 0);
    for (int t : {3, 4}) {
        for (int i = 1; i <= 7; ++i) {
            EXPECT_EQ(State().Teams[t].Marks[i], 3);
            EXPECT_TRUE(State().Teams[t].Closed[i]);
        }
    }

    NewGame(GameKind::Game501, 3);
    EXPECT_EQ(State().Teams[3].Score, 501);
    EXPECT_EQ(State().Teams[3].SavedScore, 501);
    // Starting a countdown game resets only the scores of the teams in play; team 4 keeps its
    // cricket marks and a score of 0.
    EXPECT_EQ(State().Teams[4].Marks[1], 3) << "a countdown game leaves the cricket records alone";
    EXPECT_EQ(State().Teams[4].Score, 0);
}
