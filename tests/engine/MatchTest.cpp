// Match play: double in, double and master out, legs and sets with the starter rotating, the
// match figures, and Undo Throw across the end of a leg.

#include "tests/engine/EngineFixture.h"
#include "tests/support/StateDump.h"

#include "engine/Statistics.h"
#include "engine/TypedThrow.h"

#include <string>
#include <vector>

using engine::GameKind;
using engine::GameOptions;
using engine::GameState;
using engine::InRule;
using engine::Integer;
using engine::OutRule;

namespace {

// Drives whole matches through the engine's Play interface and checks the game state together with
// the recorded window and caller output. Each test builds GameOptions with Rules, which means one
// leg and no sets unless told otherwise. It starts the game with NewMatch, then feeds darts by
// their codes through Throw, often after ScoreAt or Edit has set up the state the case needs.
// Calls() yields only what was recorded since it was last read, so tests call it on its own to
// drop one case's output before the next, and Messages keeps just the ShowMessage lines of it. The
// last test calls the spoken-tally functions directly.
GameOptions Rules(InRule in, OutRule out, Integer legs = 1, Integer sets = 0)
{
    GameOptions options;
    options.in = in;
    options.out = out;
    options.legs = legs;
    options.sets = sets;
    return options;
}

}  // namespace

class MatchTest : public EngineTest {
protected:
    // Clearing the window calls after the start means later checks see only what the darts caused.
    void NewMatch(GameKind kind, Integer teams, const GameOptions& options)
    {
        Play().continue_Click(teams, kind, options);
        windows.calls.clear();
    }

    // Throws typed by their codes, "T20 T20 DB".
    void Throw(const std::string& codes)
    {
        std::size_t start = 0;
        while (start < codes.size()) {
            // For the last code find returns npos, which min turns into the string's end; start
            // then steps past the end and the loop stops.
            const std::size_t end = std::min(codes.find(' ', start), codes.size());
            const auto area = engine::AreaFromCode(codes.substr(start, end - start));
            // ASSERT_TRUE in a void helper returns from it, so an unknown code fails the test and
            // throws none of the darts after it.
            ASSERT_TRUE(area) << codes;
            Play().ThrowAt(*area);
            start = end + 1;
        }
    }

    // Puts the team to throw at a score, its turn starting there.
    void ScoreAt(Integer score)
    {
        // SavedScore is set along with Score so the turn begins at this value: the bust rows of
        // InAndOutRules expect the score to fall back to exactly the start.
        Edit([score](GameState& game) {
            game.Teams[game.CurrentTeam].Score = score;
            game.Teams[game.CurrentTeam].SavedScore = score;
        });
    }

    std::vector<std::string> Messages()
    {
        std::vector<std::string> messages;
        for (const std::string& call : Calls()) {
            // rfind from position 0 can only match at the start, so this is a prefix test.
            if (call.rfind("ShowMessage", 0) == 0)
                messages.push_back(call);
        }
        return messages;
    }
};

// Each row: the out and in rules, the score the turn starts on, the darts, and what follows:
// the score after them, and whether the turn went bust or the leg was won.
struct RuleCase {
    const char* name;
    InRule in;
    OutRule out;
    Integer start;
    const char* darts;
    // This is team 1's score after the darts, since team 1 throws first in a new match.
    Integer score;
    bool bust;
    bool won;
};

TEST_F(MatchTest, InAndOutRules)
{
    // Traced: in "below zero", S20 takes 30 down to 10 and D10 would leave -10, so the turn is
    // bust and the score returns to 30. In "the double scores", S20 counts nothing before the
    // double in, then D10 and T20 take 20 and 60 off 501, leaving 421. In "straight out leaves 1",
    // 21 less S20 is 1, which only double out treats as a bust.
    const RuleCase cases[] = {
        {"straight out ends on a single", InRule::Straight, OutRule::Straight, 20, "S20", 0, false, true},
        {"straight out leaves 1", InRule::Straight, OutRule::Straight, 21, "S20", 1, false, false},
        {"double out ends on a double", InRule::Straight, OutRule::Double, 40, "D20", 0, false, true},
        {"double out ends on the inner bull", InRule::Straight, OutRule::Double, 50, "DB", 0, false, true},
        {"double out: zero on a single is a bust", InRule::Straight, OutRule::Double, 40, "S20 S20", 40, true, false},
        {"double out: zero on a treble is a bust", InRule::Straight, OutRule::Double, 60, "T20", 60, true, false},
        {"double out: zero on the outer bull is a bust", InRule::Straight, OutRule::Double, 25, "SB", 25, true, false},
        {"double out: 1 left is a bust", InRule::Straight, OutRule::Double, 41, "D20", 41, true, false},
        {"double out: below zero is a bust", InRule::Straight, OutRule::Double, 30, "S20 D10", 30, true, false},
        {"master out ends on a treble", InRule::Straight, OutRule::Master, 57, "T19", 0, false, true},
        {"master out ends on a double", InRule::Straight, OutRule::Master, 32, "D16", 0, false, true},
        {"master out: 1 left is a bust", InRule::Straight, OutRule::Master, 4, "S3", 4, true, false},
        {"master out: zero on a single is a bust", InRule::Straight, OutRule::Master, 3, "S3", 3, true, false},
        {"double in: nothing before the double", InRule::Double, OutRule::Straight, 501, "T20 S20 S5", 501, false, false},
        {"double in: the double scores, and what follows", InRule::Double, OutRule::Straight, 501, "S20 D10 T20", 421, false, false},
        {"double in: the inner bull is a double", InRule::Double, OutRule::Straight, 501, "DB S1", 450, false, false},
        {"double in: the outer bull is not", InRule::Double, OutRule::Straight, 501, "SB S1", 501, false, false},
    };
    for (const RuleCase& c : cases) {
        NewMatch(GameKind::Game501, 2, Rules(c.in, c.out));
        ScoreAt(c.start);
        Throw(c.darts);
        // The bust is found by its exact message in windows.calls, which this read does not drain.
        const bool bust = std::find(windows.calls.begin(), windows.calls.end(), R"(ShowMessage("BUST!!!!"))") !=
                          windows.calls.end();
        EXPECT_EQ(bust, c.bust) << c.name;
        EXPECT_EQ(State().GameOver, c.won) << c.name;
        EXPECT_EQ(State().Teams[1].Score, c.score) << c.name;
        if (bust) {
            // After a bust the turn has passed to the other team.
            EXPECT_EQ(State().CurrentTeam, 2) << c.name << ": a bust ends the turn";
        }
        Calls();
    }
}

// The starter of each leg, when each leg is won by the team that starts it: with sets, each
// set's first leg goes to the team after the one that started the last set.
TEST_F(MatchTest, TheStarterRotatesFromLegToLegAndSetToSet)
{
    struct Case {
        const char* name;
        Integer teams;
        Integer legs;
        Integer sets;
        std::vector<Integer> starters;  // of each leg until the match is over
    };
    // Traced for three teams and sets of two legs: set one goes 1, 2, 3, 1, giving team 1 its two
    // legs. Set two starts with team 2 (2, 3, 1, 2) and set three with team 3 (3, 1, 2, 3). Set
    // four goes 1, 2, 3, 1 and gives team 1 its second set, sixteen legs in all.
    const Case cases[] = {
        {"two teams, first to three legs", 2, 3, 0, {1, 2, 1, 2, 1}},
        {"three teams, first to two legs", 3, 2, 0, {1, 2, 3, 1}},
        {"four teams, first to two legs", 4, 2, 0, {1, 2, 3, 4, 1}},
        {"two teams, sets of two legs", 2, 2, 2, {1, 2, 1, 2, 1, 2, 1, 2, 1}},
        {"three teams, sets of two legs", 3, 2, 2, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1}},
    };
    for (const Case& c : cases) {
        NewMatch(GameKind::Game301, c.teams, Rules(InRule::Straight, OutRule::Straight, c.legs, c.sets));
        std::vector<Integer> starters;
        // The cap of 20 legs stops the loop if a match never ends; the longest case needs 16.
        while (!State().GameOver && starters.size() < 20) {
            starters.push_back(State().LegStarter);
            ASSERT_EQ(State().CurrentTeam, State().LegStarter) << c.name;
            ASSERT_EQ(State().RoundNo, 1) << c.name;
            // With straight out, 40 is ended by D20 with the starter's first dart.
            ScoreAt(40);
            Throw("D20");  // the starter wins the leg with its first dart
        }
        EXPECT_EQ(starters, c.starters) << c.name;
        Calls();
    }
}

TEST_F(MatchTest, ARoundStartsWhenTheTurnComesBackToTheLegsStarter)
{
    NewMatch(GameKind::Game501, 3, Rules(InRule::Straight, OutRule::Straight, 2));
    ScoreAt(40);
    Throw("D20");
    // Team 1 won leg one, so team 2 starts leg two. The round number counts up only when the turn
    // comes back to team 2, not when it reaches team 1.
    ASSERT_EQ(State().LegStarter, 2);
    const std::pair<Integer, Integer> expected[] = {{3, 1}, {1, 1}, {2, 2}, {3, 2}};
    for (const auto& [team, round] : expected) {
        Play().ChangePlayer();
        EXPECT_EQ(State().CurrentTeam, team);
        EXPECT_EQ(State().RoundNo, round);
    }
}

TEST_F(MatchTest, LegsSetsAndTheMatchAreAnnouncedWithTheTally)
{
    // Traced: set one's legs go to starters 1, 2, 1, so team 1 takes the set on the third leg. Set
    // two starts with team 2 and goes 2, 1, 2. Set three starts with team 1 and goes 1, 2, 1,
    // giving team 1 the match two sets to one.
    NewMatch(GameKind::Game301, 2, Rules(InRule::Straight, OutRule::Double, 2, 2));
    // Messages drains Calls, so each winLeg returns only the messages of its own leg.
    const auto winLeg = [this] {
        ScoreAt(40);
        Throw("D20");
        return Messages();
    };
    EXPECT_EQ(winLeg(), std::vector<std::string>{R"(ShowMessage("Team #1 Wins the Leg!!"))"});
    EXPECT_EQ(caller.said.back(), R"(Say("Team 2 to throw"))");
    EXPECT_EQ(winLeg(), std::vector<std::string>{R"(ShowMessage("Team #2 Wins the Leg!!"))"});
    // A leg that also wins the set shows only the set's message, not the leg's as well.
    EXPECT_EQ(winLeg(), std::vector<std::string>{R"(ShowMessage("Team #1 Wins the Set!!"))"});
    EXPECT_EQ(State().SetsWon[1], 1);
    EXPECT_EQ(State().LegsWon[1], 0) << "a new set starts its legs from none";
    winLeg();  // team 2 starts the second set and wins its first leg
    winLeg();
    EXPECT_EQ(winLeg(), std::vector<std::string>{R"(ShowMessage("Team #2 Wins the Set!!"))"});
    winLeg();
    winLeg();
    EXPECT_EQ(winLeg(), std::vector<std::string>{R"(ShowMessage("Team #1 Wins the Match!!"))"});
    EXPECT_TRUE(State().GameOver);
    EXPECT_EQ(caller.said.back(), R"(Say("Team 1 wins the match, two sets to one"))");
    // Once GameOver is set, a dart records no calls at all.
    Throw("D20");
    EXPECT_TRUE(Calls().empty()) << "a match won takes no more throws";
}

TEST_F(MatchTest, NamesStandForTheTeamsInMessagesAndCalls)
{
    GameOptions options = Rules(InRule::Straight, OutRule::Straight, 2);
    // Only team 1 is given a name; team 2 is expected to be called Team 2.
    options.names = {"Alice", "", "", ""};
    NewMatch(GameKind::Game301, 2, options);
    EXPECT_EQ(Play().TeamName(1), "Alice");
    EXPECT_EQ(Play().TeamName(2), "Team 2");
    // Traced in 301 with straight out: Alice's T20 T20 T20 leaves 121, team 2 throws three
    // singles, then T20 T20 leaves 1 and S1 finishes.
    Throw("T20 T20 T20 S1 S1 S1 T20 T20 S1");
    EXPECT_EQ(Messages(), std::vector<std::string>{R"(ShowMessage("Alice Wins the Leg!!"))"});
    // Team 2 starts leg two, so Player Change passes the turn to Alice.
    Play().ChangePlayer();
    EXPECT_EQ(caller.said.back(), R"(Say("Alice to throw"))");
}

TEST_F(MatchTest, ADrawnLegOfTicTacToeIsReplayedInAMatch)
{
    // The queued values feed the game's random draws, so the numbers of both legs are fixed by the
    // test.
    random.Queue({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    NewMatch(GameKind::TicTacToe, 2, Rules(InRule::Straight, OutRule::Straight, 2));
    // A full grid without a line: X takes 1 2 4 5 8... as squares, in the order the players throw.
    Edit([](GameState& game) {
        // A true entry is a square held by team 1, a false one by team 2; three hits mark each as
        // held.
        const bool x[] = {true, false, true, true, false, false, true, false};  // squares 1 to 8
        for (int s = 1; s <= 8; ++s) {
            game.TttPlayers[x[s - 1] ? 1 : 2].Owned[s] = true;
            game.TttPlayers[x[s - 1] ? 1 : 2].Hits[s] = 3;
        }
        // Team 2 already has two hits on the ninth square, so one more dart takes it.
        game.TttPlayers[2].Hits[9] = 2;
    });
    Throw("SB");  // team 1... the bull's square
    // Team 1's single dart does not take the square, so the leg is still being played.
    ASSERT_EQ(State().LegNo, 1);
    Play().ChangePlayer();
    Throw("SB");  // team 2 takes the centre: the grid is full
    EXPECT_EQ(Messages(), std::vector<std::string>{R"(ShowMessage("There is a Draw !! "))"});
    // In a match a drawn leg does not end the game: the leg is replayed as leg 2 with no legs won.
    EXPECT_FALSE(State().GameOver);
    EXPECT_EQ(State().LegNo, 2);
    EXPECT_EQ(State().LegsWon[1] + State().LegsWon[2], 0);
    EXPECT_EQ(State().TttPlayers[1].Numbers[1], 9) << "the new leg draws its numbers again";
}

TEST_F(MatchTest, TheFiguresOfMatchPlay)
{
    // Traced: team 1 scores 180, 140 and 100, which is 420 from nine darts, or 140 per three
    // darts. The fourth turn throws from 81, 61 and 41, none of which one double ends. So only the
    // darts from 32 and 30 count as at a double, and one finish from two darts is 50 percent.
    NewMatch(GameKind::Game501, 2, Rules(InRule::Straight, OutRule::Double, 3));
    Throw("T20 T20 T20");  // 180
    Throw("S1 S1 S1");
    Throw("T20 T20 S20");  // 140
    Throw("S1 S1 S1");
    Throw("T20 S20 S20");  // 100
    Throw("S1 S1 S1");
    Throw("S20 S20 S20");  // the fourth turn, past the first nine, and never at a finish
    Throw("S1 S1 S1");
    // Team 1 is to throw its fifth turn and is put at 32.
    ScoreAt(32);
    Throw("S2 D15");       // at a finish twice
    const engine::TeamStats& stats = State().Stats[1];
    EXPECT_EQ(stats.Max180, 1);
    EXPECT_EQ(stats.Tons40, 1);
    EXPECT_EQ(stats.Tons, 1);
    EXPECT_EQ(stats.First9Darts, 9);
    EXPECT_EQ(stats.First9Points, 420);
    EXPECT_DOUBLE_EQ(engine::FirstNineAverage(stats), 140.0);
    EXPECT_EQ(stats.AtDouble, 2);
    EXPECT_EQ(stats.Finishes, 1);
    EXPECT_EQ(stats.HighestFinish, 32);
    EXPECT_DOUBLE_EQ(engine::CheckoutRate(stats), 50.0);
    // Team 1's checkout won leg one of three, so a new leg begins with team 2's turn count back at
    // none.
    EXPECT_EQ(State().Stats[2].LegTurns, 0) << "a new leg counts its turns from none";
}

// The red window's Undo takes a turn's figures back with the turn.
TEST_F(MatchTest, TheRedWindowsUndoTakesTheTurnsFiguresBack)
{
    NewMatch(GameKind::Game501, 2, Rules(InRule::Straight, OutRule::Double));
    ScoreAt(40);
    const engine::TeamStats before = State().Stats[1];
    // The Undo is set up to be pressed in the pause after the coming turn.
    UndoDuringPause();
    // The darts are thrown from 40, 20 and 10, each of which one double ends, so the turn did move
    // the figures that the Undo must take back.
    Throw("S20 S10 S1");  // three darts at a finish, then taken back
    EXPECT_EQ(State().Stats[1], before);
    EXPECT_EQ(State().TurnAtDouble, 0);
}

TEST_F(MatchTest, UndoThrowAcrossTheEndOfALegAndRedoAnnouncesItAgain)
{
    // The queued values drive the target draws of both legs.
    random.Queue({20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9});
    NewMatch(GameKind::RandomCricket, 2, Rules(InRule::Straight, OutRule::Straight, 2));
    Edit([](GameState& game) {
        // All of team 1's marks are closed except on the first target, which has two.
        game.Teams[1].Marks.fill(3);
        game.Teams[1].SavedMarks.fill(3);
        game.Teams[1].Marks[1] = 2;
        game.Teams[1].SavedMarks[1] = 2;
    });
    const GameState before = State();
    Throw("S20");  // the last mark: the leg is won, the next one draws new targets
    const GameState after = State();
    ASSERT_EQ(after.LegNo, 2);
    EXPECT_EQ(after.Targets[1], 14);
    Calls();
    Play().UndoThrow();
    // Undo Throw steps back across the leg's end to the exact earlier state, targets included, and
    // only redraws: no message is shown.
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Calls(), std::vector<std::string>{"RedrawGame()"});
    // Redo replays the dart: the leg ends again with the same new targets and the win is announced
    // again.
    Play().RedoThrow();
    EXPECT_EQ(State(), after);
    EXPECT_EQ(Messages(), std::vector<std::string>{R"(ShowMessage("Team #1 Wins the Leg!!"))"});
}

TEST_F(MatchTest, OneLegPlaysAsAGameAlways)
{
    NewMatch(GameKind::Game301, 2, Rules(InRule::Straight, OutRule::Straight));
    ScoreAt(20);
    Throw("S20");
    // With one leg the win is announced for the game, not the leg, and LegNo stays 1.
    EXPECT_EQ(Messages(), std::vector<std::string>{R"(ShowMessage("Team #1 Wins!!"))"});
    EXPECT_TRUE(State().GameOver);
    EXPECT_EQ(State().LegNo, 1);
}

TEST(MatchCalls, TheTallyIsCalledWithTheWinnersFirst)
{
    // The winner's count is called first, then the other teams' counts in team order. The last
    // argument is the winner's team number, counted from 1 into the tally, so {0, 3, 1} with 2
    // reads three, nil, one. A count of one takes "leg", not "legs", and with true the tally is
    // called in sets.
    EXPECT_EQ(engine::MatchWonCall("Team 2", "Leg", false, {1, 2}, 2), "Team 2 wins the leg, two legs to one");
    EXPECT_EQ(engine::MatchWonCall("Team 1", "Leg", false, {1, 0}, 1), "Team 1 wins the leg, one leg to nil");
    EXPECT_EQ(engine::MatchWonCall("Bo", "Match", true, {0, 3, 1}, 2), "Bo wins the match, three sets to nil to one");
    EXPECT_EQ(engine::RequireCall(120), "you require one hundred and twenty");
}
