#pragma once

#include "engine/HitTest.h"

#include <optional>
#include <string>
#include <string_view>

// Throws typed at the keyboard: an optional S, D or T (single, double, triple) and a number
// from 1 to 20 ("T20", "D16", "S5" or "5"); the single bull as 25, SB or S25; the double bull
// as 50, DB, D25 or BULL. Upper or lower case; no leading zero. And the written codes of the
// areas, the games and their rules.
namespace engine {

// The area the text names, or none.
std::optional<Area> ReadTypedThrow(std::string_view typed);

// Whether typing on could still make the text name an area: "T", "BU", but not "T25" or "21".
bool CouldGoOnToAThrow(std::string_view typed);

// The area's code, its one written form: "T20", "D16", "S5", "SB" or "DB"; the replay tool
// reads it, the record and its export write it, the Edit menu names a throw by it.
std::string AreaCode(const Area& area);

// The area whose code is exactly this text, upper case and all, or none.
std::optional<Area> AreaFromCode(std::string_view code);

// The codes of the games and their rules, their one written form: the record keeps them, its
// exports and the History read them, the replay tool takes them. A game: "cricket", "random",
// "301", "501", "tictactoe", "atc", "bobs27", "shanghai", "halveit", "killer", "121" or
// "countup"; in: "straight" or "double"; out: "straight", "double" or "master". Each FromCode
// gives none for a text that is no code of this program's.
std::string KindCode(GameKind kind);
std::optional<GameKind> KindFromCode(std::string_view code);
std::string InRuleCode(InRule rule);
std::optional<InRule> InRuleFromCode(std::string_view code);
std::string OutRuleCode(OutRule rule);
std::optional<OutRule> OutRuleFromCode(std::string_view code);

// The game as players call it and Select Game offers it: "Cricket", "Random Cricket", "301",
// "501", "TicTacToe", "Around the Clock", "Bob's 27", "Shanghai", "Halve-It", "Killer", "121",
// "Count-Up" or "Aim".
std::string KindTitle(GameKind kind);

// A practice game's options, each written key=value: mode=any|doubles|trebles and
// bull=yes|no in Around the Clock, rounds=7|20 in Shanghai, trebles=no|yes in Killer; the
// first value of each is its default. Aim takes target=AREA (T20) and darts=N (30).
// Every option of the game, blank-separated ("mode=doubles bull=no"); empty for a game without.
std::string PracticeOptionsCode(GameKind kind, const PracticeRules& rules);
// Sets the option one word names; false when the game has no such option or value.
bool ReadPracticeOption(GameKind kind, std::string_view word, PracticeRules& rules);
// The options written by PracticeOptionsCode, read back; what is not there keeps its default.
PracticeRules PracticeRulesFromCode(GameKind kind, std::string_view code);
// The options the game takes and their values: "mode=any/doubles/trebles, bull=yes/no".
std::string PracticeOptionForms(GameKind kind);

// Aim's bed, as its options keep it, and set; the options' darts lie between these.
Area AimBed(const PracticeRules& rules);
void SetAimBed(const Area& bed, PracticeRules& rules);
constexpr int MinAimDarts = 1;
constexpr int MaxAimDarts = 999;

}  // namespace engine
