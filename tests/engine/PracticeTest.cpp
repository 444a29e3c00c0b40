// The practice games: each rule and option as a row of turns and what they leave, the red
// window's Undo over a turn that changed other players too, and the draw of Killer's numbers.

#include "tests/engine/EngineFixture.h"
#include "tests/support/GameInvariants.h"
#include "tests/support/StateDump.h"

#include "engine/Checkout.h"
#include "engine/Practice.h"
#include "engine/TypedThrow.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

using engine::GameKind;
using engine::GameState;
using engine::Integer;

// Checks the practice games through the same Play interface as matches. Each Row in Rows starts a
// game with NewPractice, may edit the state with a Setup, throws its darts, and then compares
// every player's PracticeStanding line and the messages shown. Setups are built from Players,
// which changes each player's record and copies it to SavedStanding so the turn starts from it,
// and Round, which sets the round before running another Setup. Throw reads "-" as Player Change,
// and Messages cuts each ShowMessage call down to its text. The last test plays seeded random
// games, aiming with NextAim and DartAt, and checks GameInvariants after each step and inside
// pauses.
class PracticeTest : public EngineTest {
protected:
    void NewPractice(GameKind kind, Integer teams, const std::string& options = {})
    {
        engine::GameOptions chosen;
        // The options are a code such as "mode=trebles bull=no", read for the given game into its
        // practice rules.
        chosen.practice = engine::PracticeRulesFromCode(kind, options);
        Play().continue_Click(teams, kind, chosen);
        // Calls made while starting are cleared so the rows compare only the messages their darts
        // caused.
        windows.calls.clear();
    }

    // Darts by their codes, "-" for the Player Change button: "S1 D2 - T3".
    void Throw(const std::string& darts)
    {
        std::size_t start = 0;
        while (start < darts.size()) {
            const std::size_t end = std::min(darts.find(' ', start), darts.size());
            const std::string word = darts.substr(start, end - start);
            if (word == "-") {
                // Player Change ends the turn; as the clock rows show, darts not thrown count as
                // missed.
                Play().ChangePlayer();
            } else {
                const auto area = engine::AreaFromCode(word);
                ASSERT_TRUE(area) << word;
                Play().ThrowAt(*area);
            }
            start = end + 1;
        }
    }

    std::vector<std::string> Standing() const
    {
        std::vector<std::string> lines;
        // Teams are numbered from 1, so there is one line per team, in team order.
        for (int t = 1; t <= State().TeamCount; ++t)
            lines.push_back(PracticeStanding(State(), t));
        return lines;
    }

    std::vector<std::string> Messages()
    {
        std::vector<std::string> messages;
        for (const std::string& call : Calls()) {
            // ShowMessage(" is 13 characters and ") is 2, so substr(13, size - 15) keeps just the
            // text: ShowMessage("BUST!!!!") becomes BUST!!!!.
            if (call.rfind("ShowMessage(", 0) == 0)
                messages.push_back(call.substr(13, call.size() - 15));
        }
        return messages;
    }
};

namespace {

using Setup = std::function<void(GameState&)>;

// Every player's standing set as a turn of the game would leave it.
Setup Players(std::function<void(engine::PracticeRecord&, int)> change)
{
    return [change](GameState& game) {
        for (int t = 1; t <= game.TeamCount; ++t)
            change(game.Standing.Players[t], t);
        // Copying the changed standing to SavedStanding makes the turn begin from it, as if
        // earlier turns had left it there.
        game.SavedStanding = game.Standing;
    };
}

Setup Round(Integer round, Setup then = {})
{
    return [round, then](GameState& game) {
        game.RoundNo = round;
        // An empty then is skipped, so Round alone only moves the round.
        if (then)
            then(game);
    };
}

struct Row {
    const char* name;
    GameKind kind;
    Integer teams;
    const char* options;
    Setup setup;  // none: the game as it begins
    const char* darts;
    std::vector<std::string> standing;  // each player's, as `practice` prints it
    std::vector<std::string> messages;
};

// Traced: Bob's 27 starts at 27 and each dart in D1 adds 2, so D1 D1 gives 31, and a turn without
// one takes 2 off, giving 25. In round 3 a score of 5 loses D3's 6 and ends at -1. Halve-It halves
// 45 to 22, and round 12 adds 25 and 50 to 10, giving 85. Shanghai's T1 S1 D1 scores 3 + 1 + 2 =
// 6. 121's T20 S11 DB takes 60, 11 and 50 off 121.
const Row Rows[] = {
    // Around the Clock
    {"clock: any part of the number counts, a number a hit", GameKind::AroundTheClock, 1, "", {}, "S1 D2 T3",
     {"target=4 score=3 lives=- done=0"}, {}},
    {"clock: the darts not clicked missed", GameKind::AroundTheClock, 1, "", {}, "S1 -",
     {"target=2 score=3 lives=- done=0"}, {}},
    {"clock: doubles, only the double counts", GameKind::AroundTheClock, 1, "mode=doubles", {}, "S1 D1 T2",
     {"target=D2 score=3 lives=- done=0"}, {}},
    {"clock: trebles, only the treble counts", GameKind::AroundTheClock, 1, "mode=trebles", {}, "D1 T1 T2",
     {"target=T3 score=3 lives=- done=0"}, {}},
    {"clock: the bull after the 20, either part of it, goes round", GameKind::AroundTheClock, 1, "",
     Players([](auto& p, int) { p.Next = 20; }), "S20 SB",
     {"target=- score=2 lives=- done=1"}, {"Around the Clock: 2"}},
    {"clock: without the bull the 20 goes round", GameKind::AroundTheClock, 1, "bull=no",
     Players([](auto& p, int) { p.Next = 20; }), "S20", {"target=- score=1 lives=- done=1"}, {"Around the Clock: 1"}},
    {"clock: in doubles only the inner bull counts", GameKind::AroundTheClock, 1, "mode=doubles",
     Players([](auto& p, int) { p.Next = 25; }), "SB DB", {"target=- score=2 lives=- done=1"}, {"Around the Clock: 2"}},
    {"clock: in trebles either bull counts", GameKind::AroundTheClock, 1, "mode=trebles",
     Players([](auto& p, int) { p.Next = 25; }), "SB", {"target=- score=1 lives=- done=1"}, {"Around the Clock: 1"}},
    {"clock: the first round wins once the others have thrown the round", GameKind::AroundTheClock, 2, "",
     Players([](auto& p, int) { p.Next = 20; }), "S20 SB S20 S1 -",
     {"target=- score=2 lives=- done=1", "target=- score=3 lives=- done=1"}, {"Team #1 Wins!!"}},
    {"clock: the first round wins, though another goes round in fewer darts", GameKind::AroundTheClock, 2, "",
     Players([](auto& p, int) { p.Next = 20; }), "S20 S1 SB S20 SB",
     {"target=- score=3 lives=- done=1", "target=- score=2 lives=- done=1"}, {"Team #1 Wins!!"}},
    {"clock: those who threw the round before the first home are done with it", GameKind::AroundTheClock, 3, "",
     Players([](auto& p, int) { p.Next = 20; }), "S1 - S20 SB S5 -",
     {"target=- score=3 lives=- done=1", "target=- score=2 lives=- done=1", "target=- score=3 lives=- done=1"},
     {"Team #2 Wins!!"}},

    // Bob's 27
    {"bob's 27: a dart in the double adds its value", GameKind::Bobs27, 1, "", {}, "D1 D1 S1",
     {"target=D2 score=31 lives=- done=0"}, {}},
    {"bob's 27: a turn without one takes the double off", GameKind::Bobs27, 1, "", {}, "S1 S1 S1",
     {"target=D2 score=25 lives=- done=0"}, {}},
    {"bob's 27: at 0 the game ends", GameKind::Bobs27, 1, "", Round(2, Players([](auto& p, int) { p.Score = 4; })),
     "S2 -", {"target=- score=0 lives=- done=1"}, {"Bob's 27: 0"}},
    {"bob's 27: below 0 too", GameKind::Bobs27, 1, "", Round(3, Players([](auto& p, int) { p.Score = 5; })), "-",
     {"target=- score=-1 lives=- done=1"}, {"Bob's 27: -1"}},
    {"bob's 27: the last round is at the inner bull", GameKind::Bobs27, 1, "",
     Round(21, Players([](auto& p, int) { p.Score = 100; })), "DB SB -", {"target=- score=150 lives=- done=1"},
     {"Bob's 27: 150"}},
    {"bob's 27: a player out is passed by", GameKind::Bobs27, 2, "",
     Players([](auto& p, int t) { p.Score = t == 1 ? 2 : 27; }), "- D1 -",
     {"target=- score=0 lives=- done=1", "target=D2 score=29 lives=- done=0"}, {}},

    // Shanghai
    {"shanghai: only the round's number scores, at its value", GameKind::Shanghai, 1, "", {}, "S1 T1 S2",
     {"target=2 score=4 lives=- done=0"}, {}},
    {"shanghai: a single, double and treble win at once", GameKind::Shanghai, 2, "", {}, "T1 S1 D1",
     {"target=- score=6 lives=- done=0", "target=- score=0 lives=- done=0"}, {"SHANGHAI!!!!", "Team #1 Wins!!"}},
    {"shanghai: alone, a Shanghai ends the game with its score", GameKind::Shanghai, 1, "", Round(3), "S3 D3 T3",
     {"target=- score=18 lives=- done=0"}, {"SHANGHAI!!!!", "Shanghai: 18"}},
    {"shanghai: seven rounds, the highest total wins", GameKind::Shanghai, 2, "",
     Round(7, Players([](auto& p, int t) { p.Score = t == 1 ? 10 : 12; })), "S7 - -",
     {"target=- score=17 lives=- done=1", "target=- score=12 lives=- done=1"}, {"Team #1 Wins!!"}},
    {"shanghai: twenty rounds as chosen", GameKind::Shanghai, 1, "rounds=20", Round(7), "-",
     {"target=8 score=0 lives=- done=0"}, {}},
    {"shanghai: a tie is a draw", GameKind::Shanghai, 2, "", Round(7), "- -",
     {"target=- score=0 lives=- done=1", "target=- score=0 lives=- done=1"}, {"There is a Draw !! "}},

    // Halve-It
    {"halve-it: a dart on the target adds its score", GameKind::HalveIt, 1, "", {}, "S12 T12 S1",
     {"target=13 score=48 lives=- done=0"}, {}},
    {"halve-it: a turn without one halves the total, rounded down", GameKind::HalveIt, 1, "",
     Round(2, Players([](auto& p, int) { p.Score = 45; })), "S1 S2 -", {"target=14 score=22 lives=- done=0"}, {}},
    {"halve-it: any double, the inner bull too", GameKind::HalveIt, 1, "", Round(4), "D20 DB S4",
     {"target=15 score=90 lives=- done=0"}, {}},
    {"halve-it: any treble", GameKind::HalveIt, 1, "", Round(8), "T5 D5 -", {"target=18 score=15 lives=- done=0"},
     {}},
    {"halve-it: the bull, 25 or 50, ends the game", GameKind::HalveIt, 1, "",
     Round(12, Players([](auto& p, int) { p.Score = 10; })), "SB DB S20", {"target=- score=85 lives=- done=1"},
     {"Halve-It: 85"}},

    // Killer
    {"killer: the weaker hand draws; a number taken or the bull throws again", GameKind::Killer, 2, "", {},
     "S7 S7 SB D9", {"target=D7 score=3 lives=3 done=0", "target=D9 score=3 lives=3 done=0"}, {}},
    {"killer: one's own double makes a killer", GameKind::Killer, 2, "", {}, "S7 S9 D7",
     {"target=D score=3 lives=3 done=0", "target=D9 score=3 lives=3 done=0"}, {}},
    {"killer: no killer takes no life", GameKind::Killer, 2, "", {}, "S7 S9 D9 S9 T9",
     {"target=D7 score=3 lives=3 done=0", "target=D9 score=3 lives=3 done=0"}, {}},
    {"killer: a killer's dart in another's double takes a life", GameKind::Killer, 2, "", {}, "S7 S9 D7 D9 D9",
     {"target=D score=3 lives=3 done=0", "target=D9 score=1 lives=1 done=0"}, {}},
    {"killer: a killer's own double takes its own life", GameKind::Killer, 2, "", {}, "S7 S9 D7 D7 S1",
     {"target=D score=2 lives=2 done=0", "target=D9 score=3 lives=3 done=0"}, {}},
    {"killer: with trebles, a treble counts as two", GameKind::Killer, 2, "trebles=yes", {}, "S7 S9 T7 T9 S1",
     {"target=D score=3 lives=3 done=0", "target=D9 score=1 lives=1 done=0"}, {}},
    {"killer: without, a treble counts nothing", GameKind::Killer, 2, "", {}, "S7 S9 T7 S1 S1",
     {"target=D7 score=3 lives=3 done=0", "target=D9 score=3 lives=3 done=0"}, {}},
    {"killer: the last player with lives wins", GameKind::Killer, 2, "",
     Players([](auto& p, int t) {
         // Team 1 is already a killer on 7, and team 2 is on 9 with one life, so team 1's D9 takes
         // that life and leaves team 1 the only player with lives.
         p.Number = t == 1 ? 7 : 9;
         p.Killer = t == 1;
         p.Lives = t == 1 ? 3 : 1;
     }),
     "D9", {"target=- score=3 lives=3 done=0", "target=- score=0 lives=0 done=1"}, {"Team #1 Wins!!"}},
    {"killer: a killer who takes its own last life leaves the other the winner", GameKind::Killer, 2, "",
     Players([](auto& p, int t) {
         // Team 1 is a killer with one life, so its D7 on its own double puts it out, and team 2,
         // still on three lives, wins.
         p.Number = t == 1 ? 7 : 9;
         p.Killer = t == 1;
         p.Lives = t == 1 ? 1 : 3;
     }),
     "D7", {"target=- score=0 lives=0 done=1", "target=- score=3 lives=3 done=0"}, {"Team #2 Wins!!"}},
    {"killer: a player out is passed by", GameKind::Killer, 3, "",
     Players([](auto& p, int t) {
         // The numbers are 7, 9 and 11; team 1 is the killer and team 2 has one life. D9 puts team
         // 2 out, the two singles end team 1's turn, team 2 is passed by, and team 3's D11 on its
         // own double makes it a killer, shown as target D.
         p.Number = static_cast<Integer>(5 + 2 * t);
         p.Killer = t == 1;
         p.Lives = t == 2 ? 1 : 3;
     }),
     "D9 S1 S1 D11",
     {"target=D score=3 lives=3 done=0", "target=- score=0 lives=0 done=1", "target=D score=3 lives=3 done=0"}, {}},

    // 121
    {"121: a checkout moves the target up", GameKind::Game121, 1, "", {}, "T20 S11 DB",
     {"target=122 score=121 lives=- done=0"}, {}},
    {"121: over two turns too", GameKind::Game121, 1, "", {}, "T20 S1 S1 T19 D1",
     {"target=122 score=121 lives=- done=0"}, {}},
    {"121: nothing left off a single is a bust", GameKind::Game121, 1, "",
     Players([](auto& p, int) { p.Left = 20; }), "S20", {"target=121 score=0 lives=- done=0"}, {"BUST!!!!"}},
    {"121: 1 left is a bust", GameKind::Game121, 1, "", {}, "T20 T20", {"target=121 score=0 lives=- done=0"},
     {"BUST!!!!"}},
    {"121: three turns without a checkout put it back to 121", GameKind::Game121, 1, "",
     Players([](auto& p, int) {
         // The target is 125 with 125 left and two tries already used, so S1 and Player Change
         // make the third turn without a checkout. The target goes back to 121 while the score
         // stays 124.
         p.Target = 125;
         p.Left = 125;
         p.Tries = 2;
         p.Score = 124;
     }),
     "S1 -", {"target=121 score=124 lives=- done=0"}, {}},
    {"121: ten attempts", GameKind::Game121, 1, "",
     Players([](auto& p, int) {
         // Nine attempts are done and two tries are used in the tenth, so the Player Change ends
         // the game, which reports the score 123.
         p.Attempts = 9;
         p.Tries = 2;
         p.Score = 123;
     }),
     "-", {"target=- score=123 lives=- done=1"}, {"121: 123"}},

    // Count-Up
    {"count-up: every dart adds its score", GameKind::CountUp, 1, "", {}, "T20 T20 DB",
     {"target=- score=170 lives=- done=0"}, {}},
    {"count-up: eight rounds, the highest total wins", GameKind::CountUp, 2, "", Round(8), "T20 - S1 -",
     {"target=- score=60 lives=- done=1", "target=- score=1 lives=- done=1"}, {"Team #1 Wins!!"}},
};

}  // namespace

TEST_F(PracticeTest, EachGamesRules)
{
    // Every row starts a new game, so rows share no state. SCOPED_TRACE labels any failure with
    // the row's name.
    for (const Row& row : Rows) {
        SCOPED_TRACE(row.name);
        NewPractice(row.kind, row.teams, row.options);
        if (row.setup)
            Edit(row.setup);
        Throw(row.darts);
        EXPECT_EQ(Standing(), row.standing);
        EXPECT_EQ(Messages(), row.messages);
        // A game is expected to be over exactly when a row shows a message other than a bust:
        // 121's bust leaves the game on, and rows with no messages keep playing.
        EXPECT_EQ(State().GameOver, !row.messages.empty() && row.messages.back() != "BUST!!!!");
    }
}

// The Undo of the red window puts back every player's standing as the turn began: here a
// killer made and a life taken from the other player.
TEST_F(PracticeTest, TheRedWindowsUndoPutsBackEveryPlayer)
{
    NewPractice(GameKind::Killer, 2);
    // S7 and S9 give the two players their numbers. The standing taken next is what the Undo must
    // bring back.
    Throw("S7 S9");
    const std::vector<std::string> before = Standing();
    UndoDuringPause();
    // D7 makes team 1 a killer, D9 takes a life from team 2 and S1 ends the turn. The Undo in the
    // pause puts both players back and gives team 1 the turn again.
    Throw("D7 D9 S1");
    EXPECT_EQ(Standing(), before);
    EXPECT_EQ(State().CurrentTeam, 1);
    // The Undo was pressed in that one pause only, so the same darts now stand and team 2 drops
    // from three lives to two.
    Throw("D7 D9 S1");
    EXPECT_EQ(Standing(), (std::vector<std::string>{"target=D score=3 lives=3 done=0", "target=D9 score=2 lives=2 done=0"}));
}

// Until every player has a number, the turn is the draw's: Player Change does nothing, and Undo
// Throw takes a number back.
TEST_F(PracticeTest, KillersDrawIsNoTurn)
{
    NewPractice(GameKind::Killer, 3);
    // S7 gives team 1 its number and passes the draw to team 2 at once. The "-" after it changes
    // nothing, and no dart is counted in ThrowCount or in the statistics.
    Throw("S7 -");
    EXPECT_EQ(State().CurrentTeam, 2);
    EXPECT_EQ(State().ThrowCount, 0);
    EXPECT_EQ(State().Stats[1].Darts, 0);
    // Undo Throw takes back team 1's number and gives it the draw again.
    Play().UndoThrow();
    EXPECT_EQ(State().CurrentTeam, 1);
    EXPECT_EQ(State().Standing.Players[1].Number, 0);
    // S7, S8 and S9 number the three players in turn. The first real turn is then team 1's, still
    // in round 1.
    Throw("S7 S8 S9");
    EXPECT_EQ(State().CurrentTeam, 1);
    EXPECT_EQ(State().RoundNo, 1);
    EXPECT_EQ(Standing(), (std::vector<std::string>{"target=D7 score=3 lives=3 done=0", "target=D8 score=3 lives=3 done=0",
                                                    "target=D9 score=3 lives=3 done=0"}));
}

namespace {

// A dart at the aim, as a fair player would throw it: a single of a number, the double or
// treble asked for, any double or treble, a bull; in 121 the first dart of the route.
std::string DartAt(const engine::GameState& game, const engine::Aim& aim, int number)
{
    const std::string n = std::to_string(aim.number);
    switch (aim.kind) {
    case engine::AimKind::Number:
    case engine::AimKind::Single: return "S" + n;
    case engine::AimKind::Double: return "D" + n;
    case engine::AimKind::Treble: return "T" + n;
    // Any double or treble is aimed at the number passed in, a random 1 to 20 in the caller.
    case engine::AimKind::AnyDouble: return "D" + std::to_string(number);
    case engine::AimKind::AnyTreble: return "T" + std::to_string(number);
    case engine::AimKind::Bull:
    // Either part of the bull is thrown as the outer bull.
    case engine::AimKind::OuterBull: return "SB";
    case engine::AimKind::InnerBull: return "DB";
    case engine::AimKind::Checkout: {
        const engine::Integer left = game.Standing.Players[game.CurrentTeam].Left;
        // The route is for what the player has left, with the darts still to come in the turn, on
        // double out. T20 is thrown when no route is found.
        const auto route = engine::CheckoutRoute(left, 3 - game.ThrowCount, engine::OutRule::Double);
        return route.empty() ? "T20" : engine::AreaCode(route.front());
    }
    }
    // This is reached only when aim.kind is none of the values the switch names.
    return "S1";
}

}  // namespace

// Many random practice games, the darts mostly at the target, with Player Change, the red
// window's Undo, Undo and Redo Throw and new games in the pause: none may break the rules of
// GameInvariants.h, and the games come to their ends.
TEST_F(PracticeTest, InvariantsHoldOverRandomPlay)
{
    const GameKind games[] = {GameKind::AroundTheClock, GameKind::Bobs27, GameKind::Shanghai, GameKind::HalveIt,
                              GameKind::Killer,         GameKind::Game121, GameKind::CountUp};
    // The option code is drawn independently of the game and is read for whichever game was drawn.
    const char* const options[] = {"", "mode=doubles", "mode=trebles bull=no", "rounds=20", "trebles=yes"};
    // A fixed seed plays the same games on every run, so a failing session and step can be reached
    // again.
    std::mt19937 generator(24);
    const auto uniform = [&generator](int low, int high) {
        // Both bounds are inclusive: uniform(0, 6) picks any of the seven games.
        return std::uniform_int_distribution<int>(low, high)(generator);
    };
    const auto newGame = [&] {
        const GameKind kind = games[uniform(0, 6)];
        engine::GameOptions chosen;
        chosen.practice = engine::PracticeRulesFromCode(kind, options[uniform(0, 4)]);
        // Each game has 1 to 4 players.
        Play().continue_Click(static_cast<Integer>(uniform(1, 4)), kind, chosen);
    };

    // This keeps the first rule broken inside a pause; it is checked in the step that follows.
    std::string brokenInPause;
    const auto inPause = [&](const std::function<void()>& press) {
        // DuringPause keeps the lambda to run in a later pause, so press is captured by copy
        // rather than through the reference parameter.
        DuringPause([&, press] {
            press();
            if (brokenInPause.empty())
                brokenInPause = BrokenGameRule(State(), GameMoment::InsidePause);
        });
    };

    int ended = 0;
    for (int session = 0; session < 300; ++session) {
        newGame();
        // The 800-step cap stops a game that does not end.
        for (int step = 0; step < 800 && !State().GameOver; ++step) {
            // Of the 100 values, 0–54 aim at NextAim's target, 55–79 throw a random single, double
            // or treble, 80–85 press Player Change, 86–91 undo the turn in the pause, 92–94 press
            // Undo Throw, 95–97 press Redo Throw, and 98–99 start a new game in the pause. A value
            // below 55 with no aim falls through to the random dart.
            const int action = uniform(0, 99);
            const auto aim = engine::NextAim(State(), State().CurrentTeam);
            if (action < 55 && aim) {
                Play().ThrowAt(*engine::AreaFromCode(DartAt(State(), *aim, uniform(1, 20))));
            } else if (action < 80) {
                // The letter of "SDT" chosen sets the ring: single, double or treble.
                const std::string ring = std::string(1, "SDT"[uniform(0, 2)]);
                Play().ThrowAt(*engine::AreaFromCode(ring + std::to_string(uniform(1, 20))));
            } else if (action < 86) {
                Play().ChangePlayer();
            } else if (action < 92) {
                inPause([&] { Play().UndoTurn(); });
            } else if (action < 95) {
                Play().UndoThrow();
            } else if (action < 98) {
                Play().RedoThrow();
            } else {
                inPause(newGame);
            }
            ASSERT_TRUE(brokenInPause.empty()) << brokenInPause << " inside the pause (session " << session << ", step "
                                               << step << ")";
            const std::string broken = BrokenGameRule(State());
            // The full state is dumped so the broken rule can be traced back from the failure.
            ASSERT_TRUE(broken.empty()) << broken << " (session " << session << ", step " << step << ")\n"
                                        << DumpState(State());
        }
        // Presses no pause has used yet are dropped, so they cannot run in the next session's
        // game.
        pausePresses.clear();
        ended += State().GameOver ? 1 : 0;
    }
    // More than half of the 300 sessions must reach GameOver within the 800-step cap.
    EXPECT_GT(ended, 150) << "most games should come to their end";
}
