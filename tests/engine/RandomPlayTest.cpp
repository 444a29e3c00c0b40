#include "tests/engine/EngineFixture.h"

#include <random>

using engine::GameFamily;
using engine::GameKind;
using engine::Integer;

namespace {

// The rules the engine keeps whatever is clicked, pressed or undone.
void ExpectInvariants(const engine::GameState& game)
{
    ASSERT_GE(game.CurrentTeam, 1);
    ASSERT_LE(game.CurrentTeam, game.TeamCount);
    ASSERT_GE(game.ThrowCount, 0);
    ASSERT_LT(game.ThrowCount, 3) << "a third throw always changes the turn";
    const GameFamily family = engine::FamilyOf(*game.Kind);
    if (family == GameFamily::Cricket) {
        for (int t = 1; t <= engine::MaxTeams; ++t) {
            const engine::TeamRecord& team = game.Teams[t];
            ASSERT_GE(team.Score, 0);
            ASSERT_LE(team.Score, game.HighScore);
            for (int i = 1; i <= engine::TargetCount; ++i) {
                ASSERT_GE(team.Marks[i], 0);
                ASSERT_LE(team.Marks[i], 3);
                if (t > game.TeamCount) {
                    ASSERT_EQ(team.Marks[i], 3);
                    ASSERT_TRUE(team.Closed[i]);
                }
            }
        }
    }
    if (family == GameFamily::Countdown) {
        for (int t = 1; t <= game.TeamCount; ++t) {
            ASSERT_GE(game.Teams[t].Score, 0) << "a bust is undone by its own check";
        }
    }
    if (family == GameFamily::TicTacToe) {
        ASSERT_EQ(game.TttPlayers[1].Numbers, game.TttPlayers[2].Numbers);
        for (int s = 1; s <= engine::SquareCount; ++s) {
            ASSERT_FALSE(game.TttPlayers[1].Owned[s] && game.TttPlayers[2].Owned[s]);
            for (int p = 1; p <= 2; ++p) {
                if (game.TttPlayers[p].Owned[s]) {
                    ASSERT_GE(game.TttPlayers[p].Hits[s], 3);
                }
            }
        }
    }
    ASSERT_FALSE(game.UndoDone) << "Undo belongs to the pause it was pressed in";
}

}  // namespace

// Many random sessions: clicks anywhere near the board, Player Change, Undo and new games
// pressed inside pauses. None may break the rules above.
TEST_F(EngineTest, InvariantsHoldOverRandomPlay)
{
    const GameKind games[] = {GameKind::Cricket, GameKind::RandomCricket, GameKind::Game301, GameKind::Game501,
                              GameKind::TicTacToe};
    std::mt19937 generator(20261213);
    const auto uniform = [&generator](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(generator);
    };
    const auto queueDraws = [&] {
        for (int i = 0; i < 40; ++i)
            random.Queue({uniform(1, 20)});
    };
    const auto newGame = [&] {
        queueDraws();
        Play().continue_Click(static_cast<Integer>(uniform(2, 4)), games[uniform(0, 4)]);
        random.draws.clear();
    };

    int steps = 0;
    for (int session = 0; session < 200; ++session) {
        newGame();
        for (int step = 0; step < 150 && !State().GameOver; ++step) {
            const int action = uniform(0, 99);
            if (action < 80) {
                Play().BoardClick(static_cast<float>(uniform(40, 384)), static_cast<float>(uniform(40, 384)));
            } else if (action < 88) {
                Play().ChangePlayer();
            } else if (action < 97) {
                UndoDuringPause();
            } else {
                DuringPause(newGame);
            }
            ExpectInvariants(State());
            ++steps;
            if (HasFatalFailure())
                FAIL() << "session " << session << ", step " << step;
        }
        pausePresses.clear();
    }
    EXPECT_GT(steps, 10000) << "the sessions should run long enough to mean something";
}
