#include "tests/engine/EngineFixture.h"

#include <random>

using engine::Game;
using engine::Integer;

namespace {

// The rules the engine keeps whatever is clicked, pressed or undone.
void ExpectInvariants()
{
    ASSERT_GE(Game.CurrentTeam, 1);
    ASSERT_LE(Game.CurrentTeam, Game.TeamCount);
    ASSERT_GE(Game.ThrowCount, 0);
    ASSERT_LT(Game.ThrowCount, 3) << "a third throw always changes the turn";
    if (engine::IsCricketGame()) {
        for (int t = 1; t <= engine::MaxTeams; ++t) {
            const engine::TeamRecord& team = Game.Teams[t];
            ASSERT_GE(team.Score, 0);
            ASSERT_LE(team.Score, Game.HighScore);
            for (int i = 1; i <= engine::TargetCount; ++i) {
                ASSERT_GE(team.Marks[i], 0);
                ASSERT_LE(team.Marks[i], 3);
                if (t > Game.TeamCount) {
                    ASSERT_EQ(team.Marks[i], 3);
                    ASSERT_TRUE(team.Closed[i]);
                }
            }
        }
    }
    if (engine::IsCountdownGame()) {
        for (int t = 1; t <= Game.TeamCount; ++t) {
            ASSERT_GE(Game.Teams[t].Score, 0) << "a bust is undone by its own check";
        }
    }
    if (Game.GameName == engine::TicTacToe) {
        ASSERT_EQ(Game.TttPlayers[1].Numbers, Game.TttPlayers[2].Numbers);
        for (int s = 1; s <= engine::SquareCount; ++s) {
            ASSERT_FALSE(Game.TttPlayers[1].Owned[s] && Game.TttPlayers[2].Owned[s]);
            for (int p = 1; p <= 2; ++p) {
                if (Game.TttPlayers[p].Owned[s]) {
                    ASSERT_GE(Game.TttPlayers[p].Hits[s], 3);
                }
            }
        }
    }
    ASSERT_FALSE(Game.UndoDone) << "Undo belongs to the pause it was pressed in";
}

}  // namespace

// Many random sessions: clicks anywhere near the board, Player Change, Undo and new games
// pressed inside pauses. None may break the rules above.
TEST_F(EngineTest, InvariantsHoldOverRandomPlay)
{
    const std::string games[] = {"CRICKET", "RANDOM", "301", "501", "TICTACTOE"};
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
        engine::continue_Click(static_cast<Integer>(uniform(2, 4)), games[uniform(0, 4)]);
        random.draws.clear();
    };

    int steps = 0;
    for (int session = 0; session < 200; ++session) {
        newGame();
        for (int step = 0; step < 150 && !Game.GameOver; ++step) {
            const int action = uniform(0, 99);
            if (action < 80) {
                engine::BoardClick(static_cast<float>(uniform(40, 384)), static_cast<float>(uniform(40, 384)));
            } else if (action < 88) {
                engine::ChangePlayer();
            } else if (action < 97) {
                DuringPause([] { engine::UndoTurn(); });
            } else {
                DuringPause(newGame);
            }
            ExpectInvariants();
            ++steps;
            if (HasFatalFailure())
                FAIL() << "session " << session << ", step " << step;
        }
        pausePresses.clear();
    }
    EXPECT_GT(steps, 10000) << "the sessions should run long enough to mean something";
}
