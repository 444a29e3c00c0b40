/*
 * Checks what throws at prepared game states lead to: wins, busts, draws and turn changes. Each
 * ResultCase starts a game with NewGame, changes it through its before function and throws its
 * darts. The test then reads the recorded window calls back into the messages shown and the number
 * of Pause(3) calls, and compares them and the turn, round and game-over state with what the case
 * expects. A second test checks that the Player Change button does nothing once a game is won.
 */
#include "tests/engine/EngineFixture.h"

#include <algorithm>
#include <initializer_list>

using engine::GameKind;
using engine::GameState;
using engine::Integer;

namespace {

// One dart: the number hit and the ring aimed at; the bull cases pass 0 as the number.
struct Throw {
    int number;
    Aim aim;
};

// Three marks on every target but the bull, which has two.
void CloseAllButBull(engine::TeamRecord& team)
{
    // Indices 1 to 6 hold the numbers and 7 the bull, the index the scoring tests use for target
    // 21; one more bull mark then closes every target.
    for (int i = 1; i <= 6; ++i)
        team.Marks[i] = 3;
    team.Marks[7] = 2;
}

// Player 1 owns the given squares of 1 to 8 and player 2 the others.
std::function<void(GameState&)> GridOwnedBy1(std::initializer_list<int> squares)
{
    // Copied into a vector so that the returned lambda owns the squares after the initializer
    // list's array is gone.
    const std::vector<int> mine(squares);
    return [mine](GameState& game) {
        // Square 9, the centre, is left to nobody, so the tic-tac-toe cases can take it with a
        // double bull and a single bull, two marks and one.
        for (int square = 1; square <= 8; ++square) {
            const bool isMine = std::find(mine.begin(), mine.end(), square) != mine.end();
            game.TttPlayers[isMine ? 1 : 2].Owned[square] = true;
            // Three hits along with ownership, as a claimed square stands after its third mark.
            game.TttPlayers[isMine ? 1 : 2].Hits[square] = 3;
        }
    };
}

// A game put in a state, some throws, and what they lead to: the messages in order, the
// pauses between turns, and whose turn it is afterwards.
struct ResultCase {
    const char* name;
    GameKind kind;
    Integer teams;
    std::function<void(GameState&)> before;
    std::vector<Throw> throws;
    std::vector<std::string> messages;
    // Counted from the Pause(3) calls, one for each turn change.
    int pauses;
    Integer teamAfter;
    Integer roundAfter;
    bool over;
};

const ResultCase resultCases[] = {
    {"cricket: nobody scored, closing everything wins", GameKind::Cricket, 2,
     [](GameState& game) { CloseAllButBull(game.Teams[1]); }, {{0, Aim::SingleBull}}, {"Team #1 Wins!!"}, 0, 1, 1,
     true},
    {"cricket: a tie with the leader wins", GameKind::Cricket, 2,
     [](GameState& game) {
         CloseAllButBull(game.Teams[1]);
         // Equal scores at the high score: a tie with the leader counts as leading.
         game.Teams[1].Score = game.Teams[2].Score = game.HighScore = 40;
     },
     {{0, Aim::SingleBull}}, {"Team #1 Wins!!"}, 0, 1, 1, true},
    {"cricket: all marks below the high score does not win", GameKind::Cricket, 2,
     [](GameState& game) {
         CloseAllButBull(game.Teams[1]);
         // Ten below team 2's 40, so closing every target wins nothing.
         game.Teams[1].Score = 30;
         game.Teams[2].Score = game.HighScore = 40;
     },
     {{0, Aim::SingleBull}}, {}, 0, 1, 1, false},
    {"cricket: the leader without all marks does not win", GameKind::Cricket, 2,
     [](GameState& game) {
         CloseAllButBull(game.Teams[1]);
         // Team 1 leads but the bull stays open; 14 is no cricket target, so the throw changes
         // nothing.
         game.Teams[1].Score = game.HighScore = 40;
     },
     {{14, Aim::InnerSingle}}, {}, 0, 1, 1, false},
    {"301: bust on the second throw passes the turn at the turn's start score", GameKind::Game301, 2,
     [](GameState& game) { game.Teams[1].Score = 10; }, {{5, Aim::InnerSingle}, {5, Aim::Double}}, {"BUST!!!!"}, 1,
     2, 1, false},
    {"501: bust on the third throw of the round gives one pause and a new round", GameKind::Game501, 3,
     [](GameState& game) {
         // Team 3 of 3 throws last in the round, so its bust hands the turn to team 1 and starts
         // round 2; 30 - 1 - 1 = 28 leaves D20's 40 too much.
         game.CurrentTeam = 3;
         game.Teams[3].Score = 30;
     },
     {{1, Aim::InnerSingle}, {1, Aim::InnerSingle}, {20, Aim::Double}}, {"BUST!!!!"}, 1, 1, 2, false},
    {"301: a single 1 with one point left wins", GameKind::Game301, 2, [](GameState& game) { game.Teams[1].Score = 1; },
     {{1, Aim::InnerSingle}}, {"Team #1 Wins!!"}, 0, 1, 1, true},
    {"301: a win on the third throw ends without a turn change", GameKind::Game301, 2,
     [](GameState& game) { game.Teams[1].Score = 3; },
     {{1, Aim::InnerSingle}, {1, Aim::InnerSingle}, {1, Aim::InnerSingle}}, {"Team #1 Wins!!"}, 0, 1, 1, true},
    {"tictactoe: the centre completes two lines, announced once each", GameKind::TicTacToe, 2,
     [](GameState& game) {
         // In the grid 1 2 3 / 4 C 5 / 6 7 8, squares 2 and 7 make a line through the centre and 4
         // and 5 another, so taking the centre wins twice.
         for (int square : {2, 7, 4, 5})
             game.TttPlayers[1].Owned[square] = true;
     },
     {{0, Aim::DoubleBull}, {0, Aim::SingleBull}}, {"Team# 1 Wins", "Team# 1 Wins"}, 0, 1, 1, true},
    {"tictactoe: the ninth square without a line is a draw", GameKind::TicTacToe, 2, GridOwnedBy1({1, 2, 5, 6}),
     {{0, Aim::DoubleBull}, {0, Aim::SingleBull}}, {"There is a Draw !! "}, 0, 1, 1, true},
    {"tictactoe: the ninth square completing a line is a win, not a draw", GameKind::TicTacToe, 2,
     GridOwnedBy1({1, 8, 3, 4}), {{0, Aim::DoubleBull}, {0, Aim::SingleBull}}, {"Team# 1 Wins"}, 0, 1, 1, true},
};

}  // namespace

TEST_F(EngineTest, ResultsOfThrows)
{
    for (const ResultCase& c : resultCases) {
        SCOPED_TRACE(c.name);
        random.draws.clear();
        // The tic-tac-toe cases throw only at the bull, so these numbers matter only for setting
        // up the board.
        random.Queue({1, 2, 3, 4, 5, 6, 7, 8});  // TicTacToe's squares 1 to 8 carry 1 to 8
        NewGame(c.kind, c.teams);
        Edit(c.before);
        // Taken after Edit, so a bust is compared with the score the turn began at.
        const GameState before = State();
        for (const Throw& t : c.throws)
            Hit(t.number, t.aim);

        std::vector<std::string> messages;
        int pauses = 0;
        for (const std::string& call : Calls()) {
            // Only calls that start with the prefix; the 13 characters of ShowMessage(" and the 2
            // of the closing ") are cut, so ShowMessage("BUST!!!!") gives BUST!!!!.
            if (call.rfind("ShowMessage(\"", 0) == 0)
                messages.push_back(call.substr(13, call.size() - 15));
            // The comparison adds as 0 or 1.
            pauses += call == "Pause(3)";
        }
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(pauses, c.pauses);
        EXPECT_EQ(State().CurrentTeam, c.teamAfter);
        EXPECT_EQ(State().RoundNo, c.roundAfter);
        EXPECT_EQ(State().GameOver, c.over);
        if (c.pauses > 0) {
            // A pause means the turn changed, and the new turn starts with no darts thrown.
            EXPECT_EQ(State().ThrowCount, 0);
        }
        if (c.messages == std::vector<std::string>{"BUST!!!!"}) {
            const Integer team = before.CurrentTeam;
            EXPECT_EQ(State().Teams[team].Score, before.Teams[team].Score) << "a bust voids the whole turn";
        }
    }
}

TEST_F(EngineTest, AfterAWinThePlayerChangeButtonDoesNothing)
{
    NewGame(GameKind::Game301, 2);
    Edit([](GameState& game) { game.Teams[1].Score = 3; });
    for (int i = 0; i < 3; ++i)
        Hit(1);
    // Drops the win's calls, so the check below sees only what the button does.
    Calls();
    EXPECT_EQ(State().ThrowCount, 0) << "the third throw is counted off as ever";
    Play().ChangePlayer();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(State().CurrentTeam, 1);
    // PrevTeam also stays 1: neither the win nor the button made a turn change.
    EXPECT_EQ(State().PrevTeam, 1);
}
