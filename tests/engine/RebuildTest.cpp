// The log of a game's inputs, and the game rebuilt from it: the same state, the same steps to
// take back, and the throws that stand.

#include "tests/engine/EngineFixture.h"
#include "tests/support/StateDump.h"

#include "engine/Rebuild.h"
#include "engine/TypedThrow.h"

#include <random>
#include <vector>

using engine::GameKind;
using engine::GameState;
using engine::Input;
using engine::Integer;

namespace {

// Keeps what the game tells, game by game.
class LogOfGames : public engine::StepLog {
public:
    std::vector<engine::RecordedGame> games;
    int settled = 0;

    void GameStarted(GameKind kind, Integer teams, const engine::GameOptions& options,
                     const std::vector<Integer>& drawn) override
    {
        games.push_back({kind, teams, options, drawn, {}});
    }
    void Taken(const Input& input, const GameState&) override { games.back().inputs.push_back(input); }
    void Settled(const GameState&) override { ++settled; }
};

Input Thrown(Integer team, Integer round, Integer dart, const char* code)
{
    Input input = Input::Of(Input::Kind::Throw);
    input.area = *engine::AreaFromCode(code);
    input.team = team;
    input.round = round;
    input.dart = dart;
    input.leg = 1;
    input.step = true;
    return input;
}

Input Pressed(Input::Kind kind, Integer team = 0, Integer round = 0)
{
    Input input = Input::Of(kind);
    input.team = team;
    input.round = round;
    input.leg = 1;
    input.step = kind == Input::Kind::PlayerChange || kind == Input::Kind::TurnBack;
    return input;
}

std::vector<std::string> Codes(const std::vector<Input>& throws)
{
    std::vector<std::string> codes;
    for (const Input& thrown : throws)
        codes.push_back(engine::AreaCode(thrown.area));
    return codes;
}

}  // namespace

// Random sessions of every game and rule, with clicks, the mouse, typed throws, Player Change,
// the red window's Undo and Undo and Redo Throw: each game rebuilt from its log is the game as
// it was, down to the steps Undo Throw takes back. Each is the first game of its program, as a
// resumed game is: a game started after another keeps values of it that no window shows, and
// that are no part of its own record.
TEST_F(EngineTest, AGameRebuiltFromItsLogIsTheGameAsPlayed)
{
    const GameKind games[] = {GameKind::Cricket, GameKind::RandomCricket, GameKind::Game301, GameKind::Game501,
                              GameKind::TicTacToe};
    std::mt19937 generator(1612);
    const auto uniform = [&generator](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(generator);
    };
    engine::FixedSeedRandom draws(16);
    ScriptedRandom seeded("the rebuild test", &draws);
    LogOfGames log;

    const auto checkRebuilt = [&](engine::Game& game, int session) {
        // The mouse may have placed a number since the last input, which no input has told.
        game.HoverText(220, 100);
        const engine::RebuiltGame rebuilt(log.games.back());
        engine::Game again(windows, seeded, caller);
        again.Resume(rebuilt.Played());
        again.HoverText(220, 100);
        ASSERT_EQ(again.State(), game.State()) << "session " << session;
        // Both take back the same steps, all the way to the start, and do them again.
        while (game.CanUndoThrow()) {
            ASSERT_EQ(again.UndoName(), game.UndoName()) << "session " << session;
            game.UndoThrow();
            again.UndoThrow();
            ASSERT_EQ(again.State(), game.State()) << "session " << session;
        }
        EXPECT_FALSE(again.CanUndoThrow()) << "session " << session;
        while (game.CanRedoThrow()) {
            game.RedoThrow();
            again.RedoThrow();
            ASSERT_EQ(again.State(), game.State()) << "session " << session;
        }
    };

    // The practice games after the others, with their options and from one player up.
    const GameKind practiceGames[] = {GameKind::AroundTheClock, GameKind::Bobs27, GameKind::Shanghai, GameKind::HalveIt,
                                      GameKind::Killer,         GameKind::Game121, GameKind::CountUp};
    const char* const practiceOptions[] = {"", "mode=doubles bull=no", "mode=trebles", "rounds=20", "trebles=yes"};
    for (int session = 0; session < 300; ++session) {
        engine::Game game(windows, seeded, caller);
        game.LogStepsTo(&log);
        const auto newGame = [&] {
            engine::GameOptions options;
            if (session >= 150) {
                const GameKind kind = practiceGames[uniform(0, 6)];
                options.practice = engine::PracticeRulesFromCode(kind, practiceOptions[uniform(0, 4)]);
                game.continue_Click(static_cast<Integer>(uniform(1, 4)), kind, options);
                return;
            }
            options.in = uniform(0, 3) == 0 ? engine::InRule::Double : engine::InRule::Straight;
            options.out = static_cast<engine::OutRule>(uniform(0, 2));
            options.legs = static_cast<Integer>(uniform(1, 3));
            options.sets = static_cast<Integer>(uniform(0, 4) == 0 ? 2 : 0);
            game.continue_Click(static_cast<Integer>(uniform(2, 4)), games[uniform(0, 4)], options);
        };
        newGame();
        for (int action = 0; action < 200 && !game.State().GameOver; ++action) {
            const int choice = uniform(0, 99);
            const float x = static_cast<float>(uniform(40, 384));
            const float y = static_cast<float>(uniform(40, 384));
            if (choice < 10) {
                game.HoverText(x, y);
            } else if (choice < 45) {
                game.BoardClick(x, y);
            } else if (choice < 70) {
                const char* const codes[] = {"T20", "D20", "S20", "DB", "SB", "T19", "D16", "S5", "D1", "S1"};
                game.ThrowAt(*engine::AreaFromCode(codes[uniform(0, 9)]));
            } else if (choice < 80) {
                if (uniform(0, 1))
                    windows.onPause = [&] { game.UndoTurn(); if (uniform(0, 3) == 0) game.UndoTurn(); };
                game.ChangePlayer();
                windows.onPause = nullptr;
            } else if (choice < 90) {
                game.UndoThrow();
            } else {
                game.RedoThrow();
            }
            windows.calls.clear();
        }
        checkRebuilt(game, session);
        if (HasFatalFailure())
            return;
    }
}

TEST(StandingThrows, UndoRedoAndTheRedWindowsUndo)
{
    using Kind = Input::Kind;
    struct Case {
        const char* name;
        std::vector<Input> inputs;
        std::vector<std::string> standing;
    };
    const Case cases[] = {
        {"throws stand", {Thrown(1, 1, 1, "T20"), Thrown(1, 1, 2, "S5")}, {"T20", "S5"}},
        {"Undo Throw takes the last back", {Thrown(1, 1, 1, "T20"), Thrown(1, 1, 2, "S5"), Pressed(Kind::UndoThrow)}, {"T20"}},
        {"Redo Throw puts it back",
         {Thrown(1, 1, 1, "T20"), Thrown(1, 1, 2, "S5"), Pressed(Kind::UndoThrow), Pressed(Kind::RedoThrow)},
         {"T20", "S5"}},
        {"a throw after Undo replaces the step taken back",
         {Thrown(1, 1, 1, "T20"), Pressed(Kind::UndoThrow), Thrown(1, 1, 1, "D20"), Pressed(Kind::RedoThrow)},
         {"D20"}},
        {"the red window's Undo takes the turn back",
         {Thrown(1, 1, 1, "S1"), Thrown(2, 1, 1, "T20"), Thrown(2, 1, 2, "T19"), Pressed(Kind::PlayerChange),
          Pressed(Kind::TurnBack, 2, 1), Thrown(2, 1, 1, "S3")},
         {"S1", "S3"}},
        {"Undo Throw of the red window's Undo gives the turn back its throws",
         {Thrown(2, 1, 1, "T20"), Pressed(Kind::PlayerChange), Pressed(Kind::TurnBack, 2, 1), Pressed(Kind::UndoThrow)},
         {"T20"}},
        {"nothing to take back", {Pressed(Kind::UndoThrow), Thrown(1, 1, 1, "S7"), Pressed(Kind::RedoThrow)}, {"S7"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Codes(engine::StandingThrows(c.inputs)), c.standing) << c.name;
}
