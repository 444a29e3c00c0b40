#include "engine/TeamName.h"
#include "engine/TypedThrow.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using engine::GameKind;
using engine::InRule;
using engine::NameForm;
using engine::OutRule;

// The record keeps a game by these codes and rebuilds it from them: each reads back as what
// wrote it, no two are alike, and a text of a newer program reads as none.
TEST(Codes, EveryGameAndRuleReadsBackFromItsCode)
{
    std::set<std::string> codes;
    std::set<std::string> titles;
    for (int k = 0; k <= static_cast<int>(GameKind::CountUp); ++k) {
        const auto kind = static_cast<GameKind>(k);
        const std::string code = engine::KindCode(kind);
        EXPECT_EQ(engine::KindFromCode(code), kind) << code;
        EXPECT_TRUE(codes.insert(code).second) << code;
        EXPECT_TRUE(titles.insert(engine::KindTitle(kind)).second) << engine::KindTitle(kind);
    }
    for (InRule rule : {InRule::Straight, InRule::Double})
        EXPECT_EQ(engine::InRuleFromCode(engine::InRuleCode(rule)), rule) << engine::InRuleCode(rule);
    for (OutRule rule : {OutRule::Straight, OutRule::Double, OutRule::Master})
        EXPECT_EQ(engine::OutRuleFromCode(engine::OutRuleCode(rule)), rule) << engine::OutRuleCode(rule);

    for (const char* unknown : {"", "Cricket", "701", "darts"})
        EXPECT_FALSE(engine::KindFromCode(unknown)) << unknown;
    EXPECT_FALSE(engine::InRuleFromCode("master"));
    EXPECT_FALSE(engine::OutRuleFromCode("Double"));
}

// A practice game's options are kept in the record as their code: every value reads back, each
// game reads only its own options, and what a newer program wrote keeps the default.
TEST(Codes, PracticeOptionsReadBackFromTheirCode)
{
    struct Case {
        GameKind kind;
        const char* code;
    };
    const Case cases[] = {
        {GameKind::AroundTheClock, "mode=any bull=yes"},   {GameKind::AroundTheClock, "mode=doubles bull=no"},
        {GameKind::AroundTheClock, "mode=trebles bull=yes"}, {GameKind::Shanghai, "rounds=7"},
        {GameKind::Shanghai, "rounds=20"},                 {GameKind::Killer, "trebles=no"},
        {GameKind::Killer, "trebles=yes"},                 {GameKind::CountUp, ""},
    };
    for (const Case& c : cases) {
        const engine::PracticeRules rules = engine::PracticeRulesFromCode(c.kind, c.code);
        EXPECT_EQ(engine::PracticeOptionsCode(c.kind, rules), c.code) << c.code;
    }
    engine::PracticeRules rules;
    EXPECT_FALSE(engine::ReadPracticeOption(GameKind::Shanghai, "mode=doubles", rules));
    EXPECT_FALSE(engine::ReadPracticeOption(GameKind::AroundTheClock, "mode=fives", rules));
    EXPECT_FALSE(engine::ReadPracticeOption(GameKind::AroundTheClock, "mode", rules));
    EXPECT_EQ(rules, engine::PracticeRules{});
    EXPECT_EQ(engine::PracticeRulesFromCode(GameKind::AroundTheClock, "mode=doubles colour=red"),
              engine::PracticeRulesFromCode(GameKind::AroundTheClock, "mode=doubles"));
}

// Each window, message and call has written a team without a name its own way for long; the
// forms stay as they were.
TEST(DisplayName, ANameOrTheNumberInEachForm)
{
    struct Case {
        std::string name;
        NameForm form;
        std::string shown;
    };
    const Case cases[] = {
        {"", NameForm::Plain, "Team 3"},
        {"", NameForm::TeamBox, "Team # 3"},
        {"", NameForm::Hash, "Team #3"},
        {"", NameForm::TicTacToeWin, "Team# 3"},
        {"", NameForm::Short, "#3"},
        {"Ann", NameForm::Hash, "Ann"},
        {"Ann", NameForm::Short, "Ann"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::DisplayName(c.name, 3, c.form), c.shown) << c.shown;
}
