// Undo Throw and Redo Throw, and throws entered by their area.

#include "tests/engine/EngineFixture.h"
#include "tests/support/StateDump.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

using engine::Area;
using engine::GameKind;
using engine::GameState;
using engine::Integer;
using engine::Ring;

namespace {

std::vector<Area> EveryArea()
{
    std::vector<Area> areas = {{Ring::DoubleBull, 0}, {Ring::SingleBull, 0}};
    for (Integer n = 1; n <= 20; ++n) {
        for (Ring ring : {Ring::Single, Ring::Double, Ring::Triple})
            areas.push_back({ring, n});
    }
    return areas;
}

// A point of the area, for the click.
std::pair<float, float> PointIn(const Area& area)
{
    switch (area.ring) {
    case Ring::DoubleBull: return EngineTest::PointOn(0, Aim::DoubleBull);
    case Ring::SingleBull: return EngineTest::PointOn(0, Aim::SingleBull);
    case Ring::Triple: return EngineTest::PointOn(area.number, Aim::Triple);
    case Ring::Double: return EngineTest::PointOn(area.number, Aim::Double);
    case Ring::Single: return EngineTest::PointOn(area.number, area.number % 2 ? Aim::InnerSingle : Aim::OuterSingle);
    case Ring::None: break;
    }
    return {0, 0};
}

}  // namespace

// The keyboard and the mouse cannot drift apart: in every game, a throw entered by its area,
// as the first throw of a turn and as the third, shows exactly what a click there shows.
TEST_F(EngineTest, ThrowByAreaShowsWhatAClickInThatAreaShows)
{
    const GameKind games[] = {GameKind::Cricket, GameKind::RandomCricket, GameKind::Game301, GameKind::Game501,
                              GameKind::TicTacToe};
    const auto play = [this](GameKind kind, int throwsBefore, const std::function<void()>& throwIt) {
        random.draws.clear();
        random.Queue({20, 1, 18, 4, 13, 6, 10, 15});
        NewGame(kind, 2);
        for (int i = 0; i < throwsBefore; ++i)
            Play().ThrowAt({Ring::Triple, 20});
        Calls();
        throwIt();
        return std::make_pair(Calls(), State());
    };
    for (GameKind kind : games) {
        for (int throwsBefore : {0, 2}) {
            for (const Area& area : EveryArea()) {
                const auto [x, y] = PointIn(area);
                ASSERT_EQ(engine::ClickTarget(x, y), area.ring) << engine::AreaName(area);
                const auto [clickCalls, clicked] = play(kind, throwsBefore, [&] { Play().BoardClick(x, y); });
                const auto [areaCalls, entered] = play(kind, throwsBefore, [&] { Play().ThrowAt(area); });
                const std::string where = engine::GameName(kind) + ", " + engine::AreaName(area) + " after " +
                                          std::to_string(throwsBefore) + " throws";
                EXPECT_EQ(areaCalls, clickCalls) << where;
                GameState clickedButNumber = clicked;
                clickedButNumber.HitNumber = entered.HitNumber;  // a bull click then places its point's sector
                EXPECT_EQ(entered, clickedButNumber) << where;
            }
        }
    }
}

TEST_F(EngineTest, NothingToUndoOrRedoBeforeAGameOrAtItsStart)
{
    const auto nothing = [this] {
        EXPECT_FALSE(Play().CanUndoThrow());
        EXPECT_FALSE(Play().CanRedoThrow());
        const GameState before = State();
        Play().UndoThrow();
        Play().RedoThrow();
        EXPECT_EQ(State(), before);
        EXPECT_TRUE(Calls().empty());
    };
    nothing();
    NewGame(GameKind::Game301, 2);
    nothing();
    Play().ThrowAt({Ring::Triple, 20});
    EXPECT_TRUE(Play().CanUndoThrow());
    NewGame(GameKind::Cricket, 3);  // a new game, a new history
    nothing();
}

TEST_F(EngineTest, ClicksThatScoreNothingAreNoSteps)
{
    NewGame(GameKind::Game501, 2);
    Play().ThrowAt({Ring::Triple, 20});
    Play().BoardClick(212, 184);  // between the bull and the inner single ring
    Play().BoardClick(5, 5);      // off the board
    Play().UndoThrow();
    EXPECT_EQ(State().ThrowCount, 0);
    EXPECT_EQ(State().Teams[1].Score, 501);
    EXPECT_FALSE(Play().CanUndoThrow());
}

TEST_F(EngineTest, UndoThrowOpensAFinishedGameAndRedoAnnouncesItsEndAgain)
{
    NewGame(GameKind::Game301, 2);
    Edit([](GameState& game) {
        game.Teams[1].Score = 40;
        game.Teams[1].SavedScore = 40;
    });
    Play().ThrowAt({Ring::Double, 20});
    ASSERT_TRUE(State().GameOver);
    Calls();

    Play().UndoThrow();
    EXPECT_FALSE(State().GameOver);
    EXPECT_EQ(State().Teams[1].Score, 40);
    EXPECT_EQ(Calls(), std::vector<std::string>{"RedrawGame()"});
    Play().RedoThrow();
    EXPECT_TRUE(State().GameOver);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"RedrawGame()", R"(ShowMessage("Team #1 Wins!!"))"}));

    Play().UndoThrow();
    Play().ThrowAt({Ring::Single, 20});  // the next throw scores, and nothing is left to do again
    EXPECT_EQ(State().Teams[1].Score, 20);
    EXPECT_FALSE(Play().CanRedoThrow());
}

TEST_F(EngineTest, RedoShowsNoPauseAndNoBust)
{
    NewGame(GameKind::Game301, 2);
    Edit([](GameState& game) {
        game.Teams[1].Score = 10;
        game.Teams[1].SavedScore = 10;
    });
    Play().ThrowAt({Ring::Triple, 20});  // bust: the message, then the turn change and its pause
    ASSERT_EQ(State().CurrentTeam, 2);
    Play().UndoThrow();
    Calls();
    Play().RedoThrow();
    EXPECT_EQ(Calls(), std::vector<std::string>{"RedrawGame()"});
    EXPECT_EQ(State().CurrentTeam, 2);
    EXPECT_EQ(State().Teams[1].Score, 10);
}

// What the mouse placed after a step, and a Player Change on a finished game, are no steps:
// taken back with the step before them, they come back with it.
TEST_F(EngineTest, RedoPutsBackWhatUndoTookAway)
{
    NewGame(GameKind::Game301, 2);
    Play().ThrowAt({Ring::Triple, 20});
    Play().HoverText(336, 264);  // places 10
    const GameState beforeBack = State();
    Play().UndoThrow();
    Play().RedoThrow();
    EXPECT_EQ(State(), beforeBack);
    Play().BoardClick(212, 300);  // the treble ring on the vertical centre line: the number the mouse placed
    EXPECT_EQ(State().Teams[1].Score, 301 - 60 - 30);

    Edit([](GameState& game) {
        game.Teams[1].Score = 2;
        game.Teams[1].SavedScore = 2;
        game.ThrowCount = 0;
    });
    Play().ThrowAt({Ring::Double, 1});
    ASSERT_TRUE(State().GameOver);
    Play().ChangePlayer();  // nothing happens to the game, but the team it would pass from is noted
    const GameState afterTheWin = State();
    Play().UndoThrow();
    Play().RedoThrow();
    EXPECT_EQ(State(), afterTheWin);
}

// Undo and Redo Throw in any order, with clicks and the mouse between them: each Redo puts
// back exactly what the Undo it answers took away.
TEST_F(EngineTest, EachRedoPutsBackWhatItsUndoTookAway)
{
    std::mt19937 generator(5);
    const auto uniform = [&generator](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(generator);
    };
    int redone = 0;
    for (int session = 0; session < 100; ++session) {
        NewGame(GameKind::Game501, 2);
        std::vector<GameState> takenAway;
        for (int action = 0; action < 300; ++action) {
            const GameState now = State();
            const int choice = uniform(0, 99);
            if (choice < 40) {
                if (choice < 30)
                    Play().BoardClick(static_cast<float>(uniform(40, 384)), static_cast<float>(uniform(40, 384)));
                else
                    Play().HoverText(static_cast<float>(uniform(40, 384)), static_cast<float>(uniform(40, 384)));
                takenAway.clear();
            } else if (choice < 70) {
                if (Play().CanUndoThrow()) {
                    Play().UndoThrow();
                    takenAway.push_back(now);
                }
            } else if (Play().CanRedoThrow()) {
                Play().RedoThrow();
                if (!takenAway.empty()) {
                    ASSERT_EQ(State(), takenAway.back()) << "session " << session << ", action " << action;
                    takenAway.pop_back();
                    ++redone;
                }
            }
            Calls();
        }
    }
    EXPECT_GT(redone, 1000);
}

// The red window's Undo is a step of its own after the turn change: taken back, the turn
// change stands as its pause would have left it without Undo.
TEST_F(EngineTest, TheRedWindowsUndoIsAStepAfterItsTurnChange)
{
    NewGame(GameKind::Cricket, 2);
    Play().ThrowAt({Ring::Triple, 20});
    const GameState beforeChange = State();
    engine::Game withoutUndo(windows, random, caller, State());
    withoutUndo.ChangePlayer();
    const GameState afterChange = withoutUndo.State();

    UndoDuringPause();
    UndoDuringPause();  // twice is as once: one step
    Play().ChangePlayer();
    const GameState afterUndo = State();
    ASSERT_EQ(State().CurrentTeam, 1);

    Play().UndoThrow();
    EXPECT_EQ(State(), afterChange);
    Play().UndoThrow();
    EXPECT_EQ(State(), beforeChange);
    Play().RedoThrow();
    Play().RedoThrow();
    EXPECT_EQ(State(), afterUndo);
    EXPECT_FALSE(Play().CanRedoThrow());
}

TEST_F(EngineTest, AGameStartedInsideAPauseStartsANewHistory)
{
    NewGame(GameKind::Game501, 2);
    Play().ThrowAt({Ring::Triple, 20});
    random.Queue({7, 3, 19, 12, 1, 20, 5, 14});
    DuringPause([this] { Play().continue_Click(2, GameKind::TicTacToe); });
    Play().ChangePlayer();
    const GameState started = State();
    EXPECT_FALSE(Play().CanUndoThrow());
    Play().ThrowAt({Ring::Triple, 7});
    Play().UndoThrow();
    EXPECT_EQ(State(), started);
    EXPECT_FALSE(Play().CanUndoThrow());
}

TEST_F(EngineTest, TheHistoryKeepsItsLastStepsInALongGame)
{
    NewGame(GameKind::Cricket, 2);
    const std::size_t steps = engine::History::MaxSteps + 50;
    for (std::size_t i = 0; i < steps; ++i)
        Play().ThrowAt({Ring::Single, 2});  // no target: the game never ends
    std::size_t undone = 0;
    while (Play().CanUndoThrow()) {
        Play().UndoThrow();
        ++undone;
    }
    EXPECT_EQ(undone, engine::History::MaxSteps);
    EXPECT_EQ(State().RoundNo, (steps - engine::History::MaxSteps) / 6 + 1);
}

// Random sessions of every game: whatever the steps, each one taken back gives the state
// before it, and done again the state that taking it back took away: after it, with what the
// mouse placed before the next step. All the way to the start and back.
TEST_F(EngineTest, EveryStepTakenBackAndDoneAgainRestoresItsStates)
{
    const GameKind games[] = {GameKind::Cricket, GameKind::RandomCricket, GameKind::Game301, GameKind::Game501,
                              GameKind::TicTacToe};
    std::mt19937 generator(1213);
    const auto uniform = [&generator](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(generator);
    };

    for (int session = 0; session < 60; ++session) {
        for (int i = 0; i < 16; ++i)
            random.Queue(uniform(1, 20));
        Play().continue_Click(static_cast<Integer>(uniform(2, 4)), games[uniform(0, 4)]);
        random.draws.clear();
        // The state before each step, and the state at the end.
        std::vector<GameState> before;

        for (int action = 0; action < 120 && !State().GameOver; ++action) {
            const GameState now = State();
            const int choice = uniform(0, 99);
            const float x = static_cast<float>(uniform(40, 384));
            const float y = static_cast<float>(uniform(40, 384));
            if (choice < 10) {
                Play().HoverText(x, y);  // no step: the mouse places a number in between
                continue;
            }
            if (choice < 55) {
                Play().BoardClick(x, y);
                if (engine::ClickTarget(x, y) == Ring::None) {
                    // No step: the step before is taken back, and done again as it stood.
                    const GameState clicked = State();
                    Play().UndoThrow();
                    if (!before.empty()) {
                        EXPECT_EQ(State(), before.back()) << "session " << session;
                        Play().RedoThrow();
                        EXPECT_EQ(State(), clicked) << "session " << session;
                    }
                    continue;
                }
            } else if (choice < 80) {
                const std::vector<Area> areas = EveryArea();
                Play().ThrowAt(areas[static_cast<std::size_t>(uniform(0, int(areas.size()) - 1))]);
            } else if (choice < 90) {
                Play().ChangePlayer();
            } else {
                // Player Change with Undo in its pause: the turn change as it would have ended,
                // then the Undo.
                engine::Game alone(windows, random, caller, now);
                alone.ChangePlayer();
                before.push_back(now);
                before.push_back(alone.State());
                UndoDuringPause();
                Play().ChangePlayer();
                Calls();
                continue;
            }
            before.push_back(now);
            Calls();
        }
        const GameState atTheEnd = State();

        for (std::size_t k = before.size(); k-- > 0;) {
            ASSERT_TRUE(Play().CanUndoThrow());
            Play().UndoThrow();
            ASSERT_EQ(State(), before[k]) << "session " << session << ", step " << k + 1;
        }
        EXPECT_FALSE(Play().CanUndoThrow());
        for (std::size_t k = 0; k < before.size(); ++k) {
            ASSERT_TRUE(Play().CanRedoThrow());
            Play().RedoThrow();
            const GameState& expected = k + 1 < before.size() ? before[k + 1] : atTheEnd;
            ASSERT_EQ(State(), expected) << "session " << session << ", step " << k + 1;
        }
        EXPECT_FALSE(Play().CanRedoThrow());
        Calls();
    }
}
