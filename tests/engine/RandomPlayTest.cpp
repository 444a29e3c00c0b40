#include "tests/engine/EngineFixture.h"
#include "tests/support/GameInvariants.h"

#include "engine/TypedThrow.h"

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
    // Most games as they always were; the others under random rules of match play.
    const auto newGame = [&] {
        queueDraws();
        engine::GameOptions options;
        if (uniform(0, 2) > 0) {
            options.in = uniform(0, 3) == 0 ? engine::InRule::Double : engine::InRule::Straight;
            options.out = static_cast<engine::OutRule>(uniform(0, 2));
            options.legs = static_cast<Integer>(uniform(1, 3));
            options.sets = static_cast<Integer>(uniform(0, 3) == 0 ? 2 : 0);
        }
        Play().continue_Click(static_cast<Integer>(uniform(2, 4)), games[uniform(0, 4)], options);
        random.draws.clear();
        for (int i = 0; i < 200; ++i)
            random.Queue({uniform(1, 20)});  // the legs to come draw theirs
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
    int legsDecided = 0;
    for (int session = 0; session < 120; ++session) {
        newGame();
        for (int step = 0; step < 600 && !State().GameOver; ++step) {
            const int action = uniform(0, 99);
            if (action < 50) {
                Play().BoardClick(static_cast<float>(uniform(40, 384)), static_cast<float>(uniform(40, 384)));
            } else if (action < 80) {
                // Aimed at finishes, so that legs end under every out rule.
                const char* const codes[] = {"D20", "D16", "D10", "D8", "D4", "D2", "D1", "DB", "T20", "T19", "S1", "S2"};
                Play().ThrowAt(*engine::AreaFromCode(codes[uniform(0, 11)]));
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
        legsDecided += State().LegNo - (State().GameOver ? 0 : 1);
    }
    EXPECT_GT(steps, 10000) << "the sessions should run long enough to mean something";
    EXPECT_GT(legsDecided, 20) << "the sessions should end legs, also in matches";
}
