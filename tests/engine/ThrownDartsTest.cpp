// The darts of a recorded game with what the game asked of each: where it was clicked, the
// practice game's aim, and the double it could have won on, under each out rule; darts taken
// back are not among them.

#include "tests/engine/EngineFixture.h"

#include "engine/ThrownDarts.h"
#include "engine/TypedThrow.h"

#include <optional>
#include <string>
#include <vector>

using engine::GameKind;
using engine::Integer;
using engine::OutRule;

namespace {

// Keeps the game the log is told, as the record keeps it.
class GameLog : public engine::StepLog {
public:
    engine::RecordedGame game;

    void GameStarted(GameKind kind, Integer teams, const engine::GameOptions& options,
                     const std::vector<Integer>& drawn) override
    {
        game = {kind, teams, options, drawn, {}};
    }
    void Taken(const engine::Input& input, const engine::GameState&) override { game.inputs.push_back(input); }
    void Settled(const engine::GameState&) override {}
};

std::string Code(const std::optional<engine::Area>& area)
{
    return area ? engine::AreaCode(*area) : "-";
}

std::string Code(const std::optional<engine::Aim>& aim)
{
    return aim ? engine::AimCode(*aim) : "-";
}

}  // namespace

class ThrownDartsTest : public EngineTest {
protected:
    void Start(GameKind kind, Integer teams, const engine::GameOptions& options = {})
    {
        Play().LogStepsTo(&log_);
        Play().continue_Click(teams, kind, options);
    }

    void Type(const std::string& code) { Play().ThrowAt(*engine::AreaFromCode(code)); }

    // Takes the team to throw in 301 or 501 down to the score, with darts that win nothing on
    // the way.
    void ThrowDownTo(int score)
    {
        for (int left = State().Teams[State().CurrentTeam].Score - score; left > 0;
             left = State().Teams[State().CurrentTeam].Score - score) {
            if (left >= 60)
                Type("T20");
            else if (left > 20 && left % 3 == 0)
                Type("T" + std::to_string(left / 3));
            else
                Type("S" + std::to_string(std::min(left, 20)));
        }
    }

    std::vector<engine::ThrownDart> Darts() const { return engine::ThrownDarts(log_.game); }

    std::vector<std::string> AtDoubles() const
    {
        std::vector<std::string> codes;
        for (const engine::ThrownDart& dart : Darts())
            codes.push_back(Code(dart.atDouble));
        return codes;
    }

private:
    GameLog log_;
};

// 301 under double out, Ann against Bob who only passes: 40 and 20 left miss their doubles, 10
// left wins on D5. A turn taken back in the red window's pause, a bust and two darts taken back
// by Undo Throw leave nothing behind, and a dart thrown again in the same place counts as
// thrown last; the darts typed have no place, the clicked ones theirs.
TEST_F(ThrownDartsTest, EachDartAtADoubleThatWouldHaveWon)
{
    engine::GameOptions options;
    options.out = OutRule::Double;
    Start(GameKind::Game301, 2, options);
    Type("S1");
    Type("S1");
    UndoDuringPause();
    Type("S1");  // the red window's Undo: the turn is thrown again
    Type("T20");
    Type("T20");
    Type("T20");  // 121
    Play().ChangePlayer();
    Type("T20");  // 61
    Type("S1");   // 60
    Type("S20");  // 40
    Play().ChangePlayer();
    Type("T20");  // a bust, taken back
    Play().UndoThrow();
    Type("S10");
    Type("S10");  // at 30: D15 missed
    Play().UndoThrow();
    Play().UndoThrow();  // thrown again below, the second at 20
    Hit(20, Aim::InnerSingle);  // at 40: D20 missed, 20 left
    Hit(5, Aim::Double);        // at 20: D10 missed, 10 left
    Hit(5, Aim::Double);        // at 10: D5, the win
    ASSERT_TRUE(State().GameOver);

    EXPECT_EQ(AtDoubles(), (std::vector<std::string>{"-", "-", "-", "-", "-", "-", "D20", "D10", "D5"}));
    const std::vector<engine::ThrownDart> darts = Darts();
    EXPECT_EQ(engine::AreaCode(darts.back().area), "D5");
    EXPECT_TRUE(engine::SameArea(darts.back().area, *darts.back().atDouble));
    EXPECT_FALSE(engine::SameArea(darts[7].area, *darts[7].atDouble));
    EXPECT_FALSE(darts[5].click.has_value());
    ASSERT_TRUE(darts[6].click.has_value());
    const auto [x, y] = PointOn(20, Aim::InnerSingle);
    EXPECT_EQ(*darts[6].click, (engine::ClickPoint{x, y}));
    for (const engine::ThrownDart& dart : darts) {
        EXPECT_EQ(dart.team, 1);
        EXPECT_FALSE(dart.aim.has_value());
    }
}

// The one-dart checkout of the score left decides, as the chart calls it: any even score to 40
// and 50 under double out; master out finishes on the double before the treble; straight out
// counts a double only where no single or treble finishes.
TEST_F(ThrownDartsTest, TheDoubleADartCouldWinOnByTheOutRule)
{
    struct Row {
        OutRule out;
        int score;
        const char* atDouble;
    };
    const Row rows[] = {
        {OutRule::Double, 40, "D20"},  {OutRule::Double, 50, "DB"},  {OutRule::Double, 2, "D1"},
        {OutRule::Double, 41, "-"},    {OutRule::Double, 60, "-"},   {OutRule::Master, 6, "D3"},
        {OutRule::Master, 9, "-"},     {OutRule::Master, 50, "DB"},  {OutRule::Straight, 32, "D16"},
        {OutRule::Straight, 24, "-"},  {OutRule::Straight, 16, "-"}, {OutRule::Straight, 50, "DB"},
        {OutRule::Straight, 22, "D11"},
    };
    for (const Row& row : rows) {
        engine::GameOptions options;
        options.out = row.out;
        Start(GameKind::Game501, 1, options);
        ThrowDownTo(row.score);
        Type("SB");  // a dart that wins from none of these
        EXPECT_EQ(AtDoubles().back(), row.atDouble)
            << engine::OutRuleCode(row.out) << " out, " << row.score << " left";
    }
}

// What a practice game asks: in Aim its bed, every dart clicked, a miss on the surround too; in
// Bob's 27 the round's double; in 121 the double that checks out what is left.
TEST_F(ThrownDartsTest, APracticeGamesAimAndCheckout)
{
    engine::GameOptions options;
    options.practice = engine::PracticeRulesFromCode(GameKind::Aim, "target=D16 darts=3");
    Start(GameKind::Aim, 1, options);
    Hit(16, Aim::Double);
    Play().BoardClick(5, 5);  // off the board
    Hit(16, Aim::Triple);
    std::vector<engine::ThrownDart> darts = Darts();
    ASSERT_EQ(darts.size(), 3u);
    for (const engine::ThrownDart& dart : darts) {
        EXPECT_EQ(Code(dart.aim), "D16");
        EXPECT_TRUE(dart.click.has_value());
        EXPECT_FALSE(dart.atDouble.has_value());
    }
    EXPECT_EQ(darts[1].area.ring, engine::Ring::None);
    EXPECT_EQ(*darts[1].click, (engine::ClickPoint{5, 5}));

    Start(GameKind::Bobs27, 1);
    Type("D1");
    Type("S1");
    Play().ChangePlayer();
    Type("D2");
    darts = Darts();
    ASSERT_EQ(darts.size(), 3u);
    EXPECT_EQ(Code(darts[0].aim), "D1");
    EXPECT_EQ(Code(darts[1].aim), "D1");
    EXPECT_EQ(Code(darts[2].aim), "D2");

    // 121: 40 left after a turn; then D20 missed, and D10 checks out the 20 left.
    Start(GameKind::Game121, 1);
    Type("T20");
    Type("S1");
    Type("S20");
    Type("S20");
    Type("D10");
    EXPECT_EQ(AtDoubles(), (std::vector<std::string>{"-", "-", "-", "D20", "D10"}));
    EXPECT_EQ(Code(Darts().back().aim), "121");
}
