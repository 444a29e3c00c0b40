#include "tests/engine/EngineFixture.h"

#include <algorithm>

using engine::Game;
using engine::Integer;

namespace {

int Count(const std::vector<std::string>& calls, const std::string& call)
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void CloseAllButBull(engine::TeamRecord& team)
{
    for (int i = 1; i <= 6; ++i)
        team.Marks[i] = 3;
    team.Marks[7] = 2;
}

}  // namespace

TEST_F(EngineTest, CricketWinNeedsAllMarksAndTheHighScore)
{
    struct Case {
        const char* name;
        Integer score, highScore;
        bool allMarksAfterThrow;
        bool wins;
    };
    const Case cases[] = {
        {"nobody scored: closing everything wins", 0, 0, true, true},
        {"a tie with the leader wins", 40, 40, true, true},
        {"below the high score does not win", 30, 40, true, false},
        {"the leader without all marks does not win", 40, 40, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame("CRICKET", 2);
        CloseAllButBull(Game.Teams[1]);
        Game.Teams[1].Score = c.score;
        Game.Teams[2].Score = c.highScore;
        Game.HighScore = c.highScore;
        if (c.allMarksAfterThrow)
            Hit(0, Aim::SingleBull);
        else
            Hit(14);
        const auto calls = Calls();
        EXPECT_EQ(Count(calls, "ShowMessage(\"Team #1 Wins!!\")"), c.wins ? 1 : 0);
        EXPECT_EQ(Game.GameOver, c.wins);
    }
}

TEST_F(EngineTest, BustOnTheSecondThrowRestoresTheTurnStartAndPassesTheTurn)
{
    NewGame("301", 2);
    Game.Teams[1].Score = 10;
    Hit(5);
    Calls();
    Hit(5, Aim::Double);
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "HideDartIcon(1)", "RefreshDisplay()", "ShowMessage(\"BUST!!!!\")", "HideBoard()",
                           "ShowPlayerChange(2)", "Beep()", "Pause(3)", "HidePlayerChange()", "ShowBoard()",
                           "ShowDartIcons()", "RefreshDisplay()"}));
    EXPECT_EQ(Game.Teams[1].Score, 10);
    EXPECT_EQ(Game.CurrentTeam, 2);
    EXPECT_EQ(Game.ThrowCount, 0);
}

TEST_F(EngineTest, BustOnTheThirdThrowOfTheRoundGivesOnePauseAndANewRound)
{
    NewGame("501", 3);
    Game.CurrentTeam = 3;
    Game.Teams[3].Score = 30;
    Hit(1);
    Hit(1);
    Hit(20, Aim::Double);
    const auto calls = Calls();
    EXPECT_EQ(Count(calls, "ShowMessage(\"BUST!!!!\")"), 1);
    EXPECT_EQ(Count(calls, "Pause(3)"), 1);
    EXPECT_EQ(Count(calls, "ShowPlayerChange(1)"), 1);
    EXPECT_EQ(Game.Teams[3].Score, 30);
    EXPECT_EQ(Game.CurrentTeam, 1);
    EXPECT_EQ(Game.RoundNo, 2);
}

TEST_F(EngineTest, WinOnTheThirdThrowEndsWithoutATurnChange)
{
    NewGame("301", 2);
    Game.Teams[1].Score = 3;
    Hit(1);
    Hit(1);
    Calls();
    Hit(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"HideDartIcon(2)", "RefreshDisplay()",
                                                 "ShowMessage(\"Team #1 Wins!!\")"}));
    EXPECT_EQ(Game.ThrowCount, 0);
    EXPECT_EQ(Game.PrevTeam, 1);

    engine::ChangePlayer();  // the Player Change button now does nothing visible
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Game.CurrentTeam, 1);
}

TEST_F(EngineTest, TicTacToeLinesAreAnnouncedOncePerLine)
{
    random.Queue({1, 2, 3, 4, 5, 6, 7, 8});
    NewGame("TICTACTOE", 2);
    // Player 1 holds the middle column's and the middle row's outer squares; taking the
    // centre completes both.
    for (int square : {2, 7, 4, 5})
        Game.TttPlayers[1].Owned[square] = true;
    Hit(0, Aim::DoubleBull);
    Hit(0, Aim::SingleBull);
    const auto calls = Calls();
    EXPECT_EQ(Count(calls, "ShowMessage(\"Team# 1 Wins\")"), 2);
    EXPECT_TRUE(Game.GameOver);
}

TEST_F(EngineTest, TicTacToeDrawOnlyWithoutALine)
{
    struct Case {
        const char* name;
        std::vector<int> player1;  // squares owned before the last throw takes square 9
        const char* message;
    };
    const Case cases[] = {
        {"full grid, no line", {1, 2, 5, 6}, "ShowMessage(\"There is a Draw !! \")"},
        {"last square completes a line", {1, 8, 3, 4}, "ShowMessage(\"Team# 1 Wins\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        random.Queue({1, 2, 3, 4, 5, 6, 7, 8});
        NewGame("TICTACTOE", 2);
        for (int square = 1; square <= 8; ++square) {
            const bool mine = std::find(c.player1.begin(), c.player1.end(), square) != c.player1.end();
            Game.TttPlayers[mine ? 1 : 2].Owned[square] = true;
        }
        Hit(0, Aim::DoubleBull);
        Hit(0, Aim::SingleBull);
        const auto calls = Calls();
        EXPECT_EQ(calls.back(), c.message);
        EXPECT_EQ(Count(calls, c.message), 1);
        EXPECT_TRUE(Game.GameOver);
    }
}
