#include "tests/engine/EngineFixture.h"
#include "tests/support/GameInvariants.h"

#include <functional>
#include <random>
#include <string>

using engine::GameKind;
using engine::Integer;

// Many random sessions: clicks anywhere near the board, Player Change, Undo and new games
// pressed inside pauses. None may break the rules of GameInvariants.h.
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

    // Inside the pause the rules are checked after each press; the first broken one is kept.
    std::string brokenInPause;
    const auto inPause = [&](const std::function<void()>& press) {
        DuringPause([&, press] {
            press();
            if (brokenInPause.empty())
                brokenInPause = BrokenGameRule(State(), GameMoment::InsidePause);
        });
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
                inPause([&] { Play().UndoTurn(); });
            } else {
                inPause(newGame);
            }
            ASSERT_TRUE(brokenInPause.empty()) << brokenInPause << " inside the pause (session " << session
                                               << ", step " << step << ")";
            const std::string broken = BrokenGameRule(State());
            ASSERT_TRUE(broken.empty()) << broken << " (session " << session << ", step " << step << ")";
            ++steps;
        }
        pausePresses.clear();
    }
    EXPECT_GT(steps, 10000) << "the sessions should run long enough to mean something";
}
