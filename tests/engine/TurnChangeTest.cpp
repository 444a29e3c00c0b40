#include "tests/engine/EngineFixture.h"

using engine::Game;
using engine::Integer;

namespace {

const std::vector<std::string> pauseOf(Integer next)
{
    return {"HideBoard()", "ShowPlayerChange(" + std::to_string(next) + ")", "Beep()", "Pause(3)"};
}

}  // namespace

TEST_F(EngineTest, TurnsPassInOrderAndRoundsCount)
{
    NewGame("CRICKET", 3);
    const std::pair<Integer, Integer> expected[] = {{2, 1}, {3, 1}, {1, 2}, {2, 2}};
    for (const auto& [team, round] : expected) {
        engine::ChangePlayer();
        EXPECT_EQ(Game.CurrentTeam, team);
        EXPECT_EQ(Game.RoundNo, round);
    }
    EXPECT_EQ(Game.PrevTeam, 1);
    EXPECT_EQ(Game.PrevRound, 2);
}

TEST_F(EngineTest, PlayerChangeBeforeAnyThrowPausesAndShowsTheBoardAgain)
{
    NewGame("501", 2);
    engine::ChangePlayer();
    auto expected = pauseOf(2);
    expected.insert(expected.end(), {"HidePlayerChange()", "ShowBoard()", "ShowDartIcons()", "RefreshDisplay()"});
    EXPECT_EQ(Calls(), expected);
}

TEST_F(EngineTest, UndoRestoresTheTurnButNotClosedFlagsOrHighScore)
{
    NewGame("CRICKET", 2);
    Game.Teams[1].Marks[1] = 2;
    engine::ChangePlayer();
    engine::ChangePlayer();  // team 1's turn begins with two marks on 20
    Hit(20, Aim::Triple);    // marks 3, closed, 40 points
    Hit(19);
    Calls();

    DuringPause([] { engine::UndoTurn(); });
    Hit(19);  // third throw: the turn change, undone in its pause

    auto expected = pauseOf(2);
    expected.insert(expected.begin(), {"HideDartIcon(2)", "RefreshDisplay()"});
    expected.insert(expected.end(), {"ClearMarkBoxes()", "ShowDartIcons()", "RefreshDisplay()", "HidePlayerChange()",
                                     "ShowBoard()"});
    EXPECT_EQ(Calls(), expected);

    const engine::TeamRecord& team = Game.Teams[1];
    EXPECT_EQ(Game.CurrentTeam, 1);
    EXPECT_EQ(Game.RoundNo, 2);
    EXPECT_EQ(Game.ThrowCount, 0);
    EXPECT_EQ(team.Marks[1], 2);
    EXPECT_EQ(team.Marks[2], 0);
    EXPECT_EQ(team.Score, 0);
    EXPECT_TRUE(team.Closed[1]) << "Undo leaves the closed flags";
    EXPECT_EQ(Game.HighScore, 40) << "Undo never lowers the high score";
    EXPECT_FALSE(Game.UndoDone);
    EXPECT_EQ(team.SavedMarks, team.Marks);
    EXPECT_EQ(team.SavedScore, 0);
}

TEST_F(EngineTest, UndoTwiceInOnePauseIsOneUndo)
{
    NewGame("301", 2);
    engine::ChangePlayer();  // team 2 up
    Hit(20, Aim::Triple);
    DuringPause([] { engine::UndoTurn(); });
    DuringPause([] { engine::UndoTurn(); });
    engine::ChangePlayer();  // round 2, team 1 up, then undone twice
    EXPECT_EQ(Game.CurrentTeam, 2);
    EXPECT_EQ(Game.RoundNo, 1);
    EXPECT_EQ(Game.Teams[2].Score, 301);
    EXPECT_EQ(Game.TurnTotal, 0);
}

TEST_F(EngineTest, UndoAfterABustGivesTheTurnBackAtTheTurnStartScore)
{
    NewGame("301", 2);
    Game.Teams[1].Score = Game.Teams[1].SavedScore = 10;
    DuringPause([] { engine::UndoTurn(); });
    Hit(20);  // bust on the first throw
    EXPECT_EQ(Game.CurrentTeam, 1);
    EXPECT_EQ(Game.Teams[1].Score, 10);
}

TEST_F(EngineTest, TicTacToeUndoKeepsTheHits)
{
    random.Queue({1, 2, 3, 4, 5, 6, 7, 8});
    NewGame("TICTACTOE", 2);
    Hit(1, Aim::Triple);
    DuringPause([] { engine::UndoTurn(); });
    engine::ChangePlayer();
    EXPECT_EQ(Game.CurrentTeam, 1);
    EXPECT_EQ(Game.TttPlayers[1].Hits[1], 3);
    EXPECT_TRUE(Game.TttPlayers[1].Owned[1]);
}

TEST_F(EngineTest, NewGameInsideThePauseReplacesTheGame)
{
    NewGame("301", 3);
    engine::ChangePlayer();
    engine::ChangePlayer();  // team 3 up
    Hit(20);
    Hit(20);
    DuringPause([] { engine::continue_Click(2, "CRICKET"); });
    DuringPause([] { engine::UndoTurn(); });  // too late: the turn belongs to the old game
    Calls();
    Hit(20);

    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 21u);
    EXPECT_EQ(calls[6], "ClearMarkBoxes()") << "Continue runs inside the pause";
    EXPECT_EQ(std::vector<std::string>(calls.end() - 4, calls.end()),
              (std::vector<std::string>{"HidePlayerChange()", "ShowBoard()", "ShowDartIcons()", "RefreshDisplay()"}))
        << "the Undo after it did nothing";
    EXPECT_EQ(Game.GameName, "CRICKET");
    EXPECT_EQ(Game.CurrentTeam, 1);
    EXPECT_EQ(Game.RoundNo, 1);
    EXPECT_EQ(Game.ThrowCount, 0);
    EXPECT_EQ(Game.PrevTeam, 3) << "the set-up leaves the last turn change's team";
}

TEST_F(EngineTest, UndoBeforeANewGameInTheSamePauseStillWorks)
{
    NewGame("301", 2);
    Hit(20);
    DuringPause([] { engine::UndoTurn(); });
    DuringPause([] { engine::continue_Click(4, "501"); });
    engine::ChangePlayer();
    EXPECT_EQ(Game.GameName, "501");
    EXPECT_EQ(Game.CurrentTeam, 1);
    EXPECT_EQ(Game.Teams[1].Score, 501);
    EXPECT_EQ(Game.Teams[1].SavedScore, 501);
    EXPECT_FALSE(Game.UndoDone);
}
