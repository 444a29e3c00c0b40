// The figures of the turns and how the game calls them aloud.

#include "engine/Statistics.h"
#include "tests/engine/EngineFixture.h"

#include <string>
#include <vector>

using engine::GameFamily;
using engine::GameKind;
using engine::Ring;

TEST(NumberInWords, AsACallerSaysIt)
{
    // "and" joins the hundreds only when something follows them: 100 has none, while 101 and 140
    // have it; tens and units join with a hyphen.
    const std::pair<int, std::string> cases[] = {
        {0, "zero"},
        {7, "seven"},
        {19, "nineteen"},
        {20, "twenty"},
        {45, "forty-five"},
        {100, "one hundred"},
        {101, "one hundred and one"},
        {140, "one hundred and forty"},
        {180, "one hundred and eighty"},
        {501, "five hundred and one"},
    };
    for (const auto& [number, words] : cases)
        EXPECT_EQ(engine::NumberInWords(number), words) << number;
}

TEST(TurnCall, PointsInTheCountdownMarksOtherwise)
{
    // The countdown calls the turn's points, with 0 said as "no score"; the other families call
    // marks, singular for one and "no marks" for none.
    EXPECT_EQ(engine::TurnCall(GameFamily::Countdown, 180), "one hundred and eighty");
    EXPECT_EQ(engine::TurnCall(GameFamily::Countdown, 0), "no score");
    EXPECT_EQ(engine::TurnCall(GameFamily::Cricket, 5), "five marks");
    EXPECT_EQ(engine::TurnCall(GameFamily::Cricket, 1), "one mark");
    EXPECT_EQ(engine::TurnCall(GameFamily::TicTacToe, 0), "no marks");
}

TEST(Averages, PerThreeDartsAndNoneBeforeAnyTurn)
{
    // The expected values work out as 240 × 3 / 12 = 60 and 301 × 3 / 10 = 90.3.
    EXPECT_DOUBLE_EQ(engine::ThreeDartAverage({4, 12, 240, 0, 100}), 60.0);
    EXPECT_DOUBLE_EQ(engine::ThreeDartAverage({4, 10, 301, 0, 180}), 90.3);
    // 11 / 4 = 2.75; with no turns the result is 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(engine::MarksPerRound({4, 12, 40, 11, 5}), 2.75);
    EXPECT_DOUBLE_EQ(engine::MarksPerRound({}), 0.0);
}

// What is said comes with the turn change, before its pause, and with every message, before
// its box; an Undo in the pause names the team that throws again.
TEST_F(EngineTest, CallsComeWithTheTurnChangeAndEveryMessage)
{
    // Speech is recorded into the windows' own call list, so the order of the Say calls against
    // the window calls is checked.
    RecordingCaller inOrder(windows.calls);
    engine::Game game(windows, random, inOrder);
    game.continue_Click(2, GameKind::Game301);
    game.ThrowAt({Ring::Triple, 20});
    game.ThrowAt({Ring::Triple, 20});
    // Drops the calls of the first two darts.
    Calls();
    DuringPause([&game] { game.UndoTurn(); });
    // Third dart: 60 + 60 + 57 = 177, said before the pause; the Undo in the pause then names team
    // 1 as the team to throw.
    game.ThrowAt({Ring::Triple, 19});
    const std::vector<std::string> expected = {
        "HideDartIcon(2)", "RefreshDisplay()", "HideBoard()", "ShowPlayerChange(2)", "Beep()",
        R"(Say("one hundred and seventy-seven"))", R"(Say("Team 2 to throw"))", "Pause(3)",
        R"(Say("Team 1 to throw"))", "ClearMarkBoxes()", "ShowDartIcons()", "RefreshDisplay()",
        "HidePlayerChange()", "ShowBoard()"};
    EXPECT_EQ(Calls(), expected);

    for (int i = 0; i < 3; ++i)
        game.ThrowAt({Ring::Triple, 20});  // the turn thrown again: 121 left
    // After the third dart the turn has passed to team 2; Player Change passes it on to team 1,
    // which has 121 left.
    game.ChangePlayer();
    game.ThrowAt({Ring::Triple, 20});
    game.ThrowAt({Ring::Triple, 20});
    Calls();
    game.ThrowAt({Ring::Single, 5});  // 1 left, then a bust
    const std::vector<std::string> said = Calls();
    // The bust is said directly before its message box, and the voided turn is called as "no
    // score".
    const auto bust = std::find(said.begin(), said.end(), R"(Say("BUST!!!!"))");
    ASSERT_NE(bust, said.end());
    EXPECT_EQ(*(bust + 1), R"(ShowMessage("BUST!!!!"))");
    EXPECT_NE(std::find(said.begin(), said.end(), R"(Say("no score"))"), said.end());
}
