/*
 * Tests how the engine passes the turn and what an Undo pressed in the pause between turns does.
 * Each test starts a game with NewGame, may change its state with Edit, throws with Hit, presses
 * Player Change through Play(), and then checks State() and the window calls that Calls() returns.
 * The helpers below build the expected call lists: the pause that names the next team, the board
 * coming back, and the display after a new turn or after an undo. Joined puts these lists end to
 * end in the order the engine must make the calls. UndoDuringPause and DuringPause set up presses
 * for the next pause, so the effect of a press inside a pause can be checked.
 */
#include "tests/engine/EngineFixture.h"

#include <algorithm>

using engine::GameKind;
using engine::GameState;
using engine::Integer;

namespace {

// The four calls of the pause between turns; for example PauseNaming(2) gives HideBoard(),
// ShowPlayerChange(2), Beep(), Pause(3).
std::vector<std::string> PauseNaming(Integer next)
{
    return {"HideBoard()", "ShowPlayerChange(" + std::to_string(next) + ")", "Beep()", "Pause(3)"};
}

// Puts the lists one after another in the order given; an empty list adds nothing, so a sequence
// the engine must make can be written as its parts.
std::vector<std::string> Joined(std::vector<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// After the pause, the player-change screen is hidden before the board is shown again.
const std::vector<std::string> BoardBack = {"HidePlayerChange()", "ShowBoard()"};
const std::vector<std::string> NewTurnShown = {"ShowDartIcons()", "RefreshDisplay()"};
// Like NewTurnShown, but the mark boxes are cleared first.
const std::vector<std::string> UndoShown = {"ClearMarkBoxes()", "ShowDartIcons()", "RefreshDisplay()"};

}  // namespace

TEST_F(EngineTest, TurnsPassInOrderAndRoundsCount)
{
    NewGame(GameKind::Cricket, 3);
    // Three teams, starting with team 1 in round 1: each change moves to the next team, and the
    // change after team 3 goes back to team 1 and adds one to the round, giving 2/1, 3/1, 1/2,
    // 2/2.
    const std::pair<Integer, Integer> expected[] = {{2, 1}, {3, 1}, {1, 2}, {2, 2}};
    for (const auto& [team, round] : expected) {
        Play().ChangePlayer();
        EXPECT_EQ(State().CurrentTeam, team);
        EXPECT_EQ(State().RoundNo, round);
    }
    // The previous team and round are those before the last change: team 1 in round 2.
    EXPECT_EQ(State().PrevTeam, 1);
    EXPECT_EQ(State().PrevRound, 2);
}

TEST_F(EngineTest, PlayerChangeBeforeAnyThrowPausesAndShowsTheBoardAgain)
{
    NewGame(GameKind::Game501, 2);
    Play().ChangePlayer();
    // With no throw there is no dart icon to hide, so the calls begin with the pause that names
    // team 2 and end with a new turn's display.
    EXPECT_EQ(Calls(), Joined({PauseNaming(2), BoardBack, NewTurnShown}));
}

TEST_F(EngineTest, UndoRestoresTheTurnButNotClosedFlagsOrHighScore)
{
    NewGame(GameKind::Cricket, 2);
    Edit([](GameState& game) {
        game.Teams[1].Marks[1] = 2;
        game.Teams[1].SavedMarks[1] = 2;  // team 1's turn began with two marks on 20
    });
    Hit(20, Aim::Triple);  // marks 3, closed, 40 points
    Hit(19);
    // Takes the calls made so far, so that the comparison below sees only the calls from the third
    // throw on.
    Calls();

    // Set up before the throw that ends the turn, so that the undo is pressed inside the pause
    // that follows it.
    UndoDuringPause();
    Hit(19);  // third throw: the turn change, undone in its pause

    // The undo's display comes between the pause and the board's return, and no new-turn display
    // follows it.
    EXPECT_EQ(Calls(), Joined({{"HideDartIcon(2)", "RefreshDisplay()"}, PauseNaming(2), UndoShown, BoardBack}));
    const engine::TeamRecord& team = State().Teams[1];
    EXPECT_EQ(State().CurrentTeam, 1);
    EXPECT_EQ(State().RoundNo, 1);
    EXPECT_EQ(State().ThrowCount, 0);
    // Marks go back to the turn's start: 2 on 20 again, and 19 back to 0; the 40 points from the
    // triple are gone too.
    EXPECT_EQ(team.Marks[1], 2);
    EXPECT_EQ(team.Marks[2], 0);
    EXPECT_EQ(team.Score, 0);
    EXPECT_TRUE(team.Closed[1]) << "Undo leaves the closed flags";
    EXPECT_EQ(State().HighScore, 40) << "Undo never lowers the high score";
    EXPECT_FALSE(State().UndoDone);
    // After the undo, the saved values equal the restored ones again.
    EXPECT_EQ(team.SavedMarks, team.Marks);
    EXPECT_EQ(team.SavedScore, 0);
}

// Each row: a turn that ends in a pause, the presses made inside it, and whose turn it is
// after the pause, with what that team's score is.
TEST_F(EngineTest, UndoInThePause)
{
    // One row of the table below; the figures expected after the pause are those of teamAfter.
    struct Case {
        const char* name;
        GameKind kind;
        std::function<void(GameState&)> before;
        std::vector<std::pair<int, Aim>> throws;  // the last one ends the turn, else Player Change
        int undos;
        Integer teamAfter, roundAfter, scoreAfter;
    };
    const Case cases[] = {
        {"undo after the last team's turn puts the round back", GameKind::Game301,
         [](GameState& game) { game.CurrentTeam = 2; }, {{20, Aim::Triple}}, 1, 2, 1, 301},
        {"undo twice in one pause is one undo", GameKind::Game301, [](GameState& game) { game.CurrentTeam = 2; },
         {{20, Aim::Triple}}, 2, 2, 1, 301},
        {"undo after a bust gives the turn back at the turn's start score", GameKind::Game301,
         [](GameState& game) { game.Teams[1].Score = game.Teams[1].SavedScore = 10; }, {{20, Aim::InnerSingle}}, 1, 1,
         1, 10},
        {"no undo: the next team throws", GameKind::Game501, [](GameState&) {},
         {{20, Aim::Triple}, {20, Aim::Triple}, {20, Aim::Triple}}, 0, 2, 1, 501},
    };
    // Each case plays a fresh two-team game; SCOPED_TRACE puts the case's name on any failure
    // inside it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame(c.kind, 2);
        Edit(c.before);
        // The undos are set up before the throws, so they are pressed in the pause that the turn's
        // end brings.
        for (int i = 0; i < c.undos; ++i)
            UndoDuringPause();
        for (const auto& [number, aim] : c.throws)
            Hit(number, aim);
        // When the last throw did not end the turn, ThrowCount is still above zero and Player
        // Change ends it; in the bust case, 20 against the 10 left ends the turn by itself.
        if (State().ThrowCount > 0)
            Play().ChangePlayer();
        // Drops any presses that no pause took, so they cannot be pressed in the next case's game.
        pausePresses.clear();

        EXPECT_EQ(State().CurrentTeam, c.teamAfter);
        EXPECT_EQ(State().RoundNo, c.roundAfter);
        // In the first two cases, team 2's 60 is taken back, so it is at 301 again; because team 2
        // was the last team, the undo also puts the round back from 2 to 1.
        EXPECT_EQ(State().Teams[c.teamAfter].Score, c.scoreAfter);
        EXPECT_EQ(State().TurnTotal, 0);
        EXPECT_EQ(State().ThrowCount, 0);
        EXPECT_FALSE(State().UndoDone);
    }
}

TEST_F(EngineTest, TicTacToeUndoKeepsTheHits)
{
    random.Queue({1, 2, 3, 4, 5, 6, 7, 8});
    NewGame(GameKind::TicTacToe, 2);
    // A triple on 1 gives team 1 three hits on square 1, enough to own it.
    Hit(1, Aim::Triple);
    UndoDuringPause();
    // Unlike the other games, the undo leaves the TicTacToe hits and ownership as they were; only
    // the turn goes back to team 1.
    Play().ChangePlayer();
    EXPECT_EQ(State().CurrentTeam, 1);
    EXPECT_EQ(State().TttPlayers[1].Hits[1], 3);
    EXPECT_TRUE(State().TttPlayers[1].Owned[1]);
}

TEST_F(EngineTest, NewGameInsideThePauseReplacesTheGame)
{
    NewGame(GameKind::Game301, 3);
    Edit([](GameState& game) { game.CurrentTeam = 3; });
    Hit(20);
    Hit(20);
    // A new Cricket game of two teams is set up inside the pause that follows team 3's third
    // throw.
    DuringPause([this] { Play().continue_Click(2, GameKind::Cricket); });
    UndoDuringPause();  // too late: the turn belongs to the old game
    Calls();
    Hit(20);

    const auto calls = Calls();
    // std::find gives calls.end() for a call that is missing, so a missing call also fails the
    // order check below.
    const auto pause = std::find(calls.begin(), calls.end(), "Pause(3)");
    const auto setUp = std::find(calls.begin(), calls.end(), "SetBoardCaption(\"CRICKET\")");
    const auto boardBack = std::find(calls.begin(), calls.end(), "HidePlayerChange()");
    EXPECT_TRUE(pause < setUp && setUp < boardBack) << "Continue runs inside the pause";
    EXPECT_EQ(std::vector<std::string>(boardBack, calls.end()), Joined({BoardBack, NewTurnShown}))
        << "the Undo after it did nothing";
    EXPECT_EQ(State().Kind, GameKind::Cricket);
    EXPECT_EQ(State().CurrentTeam, 1);
    EXPECT_EQ(State().RoundNo, 1);
    EXPECT_EQ(State().ThrowCount, 0);
    EXPECT_EQ(State().PrevTeam, 3) << "the set-up leaves the last turn change's team";
}

TEST_F(EngineTest, UndoBeforeANewGameInTheSamePauseStillWorks)
{
    NewGame(GameKind::Game301, 2);
    Hit(20);
    UndoDuringPause();
    // The undo is pressed first and acts on the old game; the new game then replaces it, so the
    // 501 starts afresh with its score and saved score at 501 and no undo left pending.
    DuringPause([this] { Play().continue_Click(4, GameKind::Game501); });
    Play().ChangePlayer();
    EXPECT_EQ(State().Kind, GameKind::Game501);
    EXPECT_EQ(State().CurrentTeam, 1);
    EXPECT_EQ(State().Teams[1].Score, 501);
    EXPECT_EQ(State().Teams[1].SavedScore, 501);
    EXPECT_FALSE(State().UndoDone);
}

TEST_F(EngineTest, UndoBeforeAnyGameDoesNothing)
{
    // No game has been started: the undo and Player Change leave team 1 in round 1, and no undo is
    // left pending.
    UndoDuringPause();
    Play().ChangePlayer();
    EXPECT_EQ(State().CurrentTeam, 1);
    EXPECT_EQ(State().RoundNo, 1);
    EXPECT_FALSE(State().UndoDone);
}
