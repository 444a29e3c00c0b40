/*
 * Turns typed throws and the written codes of areas, games, in and out rules and practice options
 * into values and back. ReadTypedThrow matches the bull names first, then strips one S, D or T and
 * reads the rest with Number. AreaFromCode accepts only text that AreaCode would write back
 * unchanged. One table of practice options drives writing (PracticeOptionsCode), reading
 * (ReadPracticeOption, PracticeRulesFromCode) and listing (PracticeOptionForms). Aim keeps its own
 * target and darts options outside that table.
 */
#include "engine/TypedThrow.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

namespace {

std::string Upper(std::string_view text)
{
    std::string upper(text);
    // The char goes through unsigned char first, as std::toupper is undefined for negative values
    // other than EOF.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return upper;
}

// A number from 1 to 20 written without a leading zero, or none.
std::optional<Integer> Number(std::string_view digits)
{
    // At most two characters with no leading zero, so "0", "05" and "100" all give none here.
    if (digits.empty() || digits.size() > 2 || digits[0] == '0')
        return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Only one or two checked digits reach std::stoi, so it cannot throw; "20" gives 20, "21"
    // fails below.
    const int value = std::stoi(std::string(digits));
    if (value > 20)
        return std::nullopt;
    return static_cast<Integer>(value);
}

// Every way of naming a bull.
struct BullName {
    std::string_view text;
    Ring ring;
};
// Matched against the whole upper-cased text before any ring letter is stripped. So "D25" and
// "S25" name bulls here, though the number path would reject 25 as above 20.
constexpr std::array<BullName, 7> BullNames = {{
    {"25", Ring::SingleBull},
    {"SB", Ring::SingleBull},
    {"S25", Ring::SingleBull},
    {"50", Ring::DoubleBull},
    {"DB", Ring::DoubleBull},
    {"D25", Ring::DoubleBull},
    {"BULL", Ring::DoubleBull},
}};

struct KindWords {
    GameKind kind;
    std::string_view code;
    std::string_view title;
};
constexpr std::array<KindWords, 13> Kinds = {{
    {GameKind::Cricket, "cricket", "Cricket"},
    {GameKind::RandomCricket, "random", "Random Cricket"},
    {GameKind::Game301, "301", "301"},
    {GameKind::Game501, "501", "501"},
    {GameKind::TicTacToe, "tictactoe", "TicTacToe"},
    {GameKind::AroundTheClock, "atc", "Around the Clock"},
    {GameKind::Bobs27, "bobs27", "Bob's 27"},
    {GameKind::Shanghai, "shanghai", "Shanghai"},
    {GameKind::HalveIt, "halveit", "Halve-It"},
    {GameKind::Killer, "killer", "Killer"},
    {GameKind::Game121, "121", "121"},
    {GameKind::CountUp, "countup", "Count-Up"},
    {GameKind::Aim, "aim", "Aim"},
}};

const KindWords& WordsOf(GameKind kind)
{
    // Dereferences the match unchecked, so every kind passed in must have a row in Kinds.
    return *std::find_if(Kinds.begin(), Kinds.end(), [kind](const KindWords& words) { return words.kind == kind; });
}

constexpr std::array<std::pair<InRule, std::string_view>, 2> InRules = {{
    {InRule::Straight, "straight"},
    {InRule::Double, "double"},
}};
constexpr std::array<std::pair<OutRule, std::string_view>, 3> OutRules = {{
    {OutRule::Straight, "straight"},
    {OutRule::Double, "double"},
    {OutRule::Master, "master"},
}};

// An option of a practice game: its key, its values (the default first) and the place in the
// rules it reads and writes, as the index of the value.
struct PracticeOption {
    GameKind kind;
    std::string_view key;
    // The index that get returns must fall on a filled value, as PracticeOptionsCode uses it to
    // index this array.
    std::array<std::string_view, 3> values;  // empty past the last
    int (*get)(const PracticeRules&);
    void (*set)(PracticeRules&, int);
};

// Each getter and setter pair maps the rules to a value index and back. Shanghai reads 20 rounds
// as index 1 and any other count as 0 ("7"). The mode index is cast straight to and from
// ClockMode, so its values follow that enum's order.
constexpr std::array<PracticeOption, 4> PracticeOptions = {{
    {GameKind::AroundTheClock, "mode", {"any", "doubles", "trebles"},
     [](const PracticeRules& rules) { return static_cast<int>(rules.Clock); },
     [](PracticeRules& rules, int value) { rules.Clock = static_cast<ClockMode>(value); }},
    {GameKind::AroundTheClock, "bull", {"yes", "no", {}},
     [](const PracticeRules& rules) { return rules.ClockBull ? 0 : 1; },
     [](PracticeRules& rules, int value) { rules.ClockBull = value == 0; }},
    {GameKind::Shanghai, "rounds", {"7", "20", {}},
     [](const PracticeRules& rules) { return rules.ShanghaiRounds == 20 ? 1 : 0; },
     [](PracticeRules& rules, int value) { rules.ShanghaiRounds = value == 1 ? 20 : 7; }},
    {GameKind::Killer, "trebles", {"no", "yes", {}},
     [](const PracticeRules& rules) { return rules.KillerTrebles ? 1 : 0; },
     [](PracticeRules& rules, int value) { rules.KillerTrebles = value == 1; }},
}};

template <typename Rule, std::size_t N>
std::string CodeIn(const std::array<std::pair<Rule, std::string_view>, N>& codes, Rule rule)
{
    // Gives an empty string for a rule with no row.
    for (const auto& [each, code] : codes) {
        if (each == rule)
            return std::string(code);
    }
    return {};
}

template <typename Rule, std::size_t N>
std::optional<Rule> RuleIn(const std::array<std::pair<Rule, std::string_view>, N>& codes, std::string_view code)
{
    // Exact, case-sensitive comparison: "Double" is no in rule.
    for (const auto& [rule, each] : codes) {
        if (each == code)
            return rule;
    }
    return std::nullopt;
}

// Aim's options are a bed and a number of darts rather than choices from a list.
bool ReadAimOption(std::string_view key, std::string_view value, PracticeRules& rules)
{
    // The target must be an exact area code: "T20" is read, "t20" and "25" are not.
    if (key == "target") {
        const auto area = AreaFromCode(value);
        if (!area)
            return false;
        SetAimBed(*area, rules);
        return true;
    }
    // Digits only and at most three of them, so std::stoi below cannot overflow; "0" then fails
    // the range check and "1000" fails here.
    if (key != "darts" || value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const int darts = std::stoi(std::string(value));
    if (darts < MinAimDarts || darts > MaxAimDarts)
        return false;
    rules.AimDarts = static_cast<Integer>(darts);
    return true;
}

}  // namespace

Area AimBed(const PracticeRules& rules)
{
    // Number 25 stands for the bull: a multiplier of 2 is the double bull and any other the single
    // bull.
    if (rules.AimNumber == 25)
        return {rules.AimMultiplier == 2 ? Ring::DoubleBull : Ring::SingleBull, 0};
    return {rules.AimMultiplier == 3 ? Ring::Triple : rules.AimMultiplier == 2 ? Ring::Double : Ring::Single,
            rules.AimNumber};
}

void SetAimBed(const Area& bed, PracticeRules& rules)
{
    const bool bull = bed.ring == Ring::SingleBull || bed.ring == Ring::DoubleBull;
    rules.AimNumber = bull ? Integer(25) : bed.number;
    // The double bull stores multiplier 2 alongside number 25, which AimBed above reads back as
    // the double bull.
    rules.AimMultiplier = bed.ring == Ring::Triple ? 3 : bed.ring == Ring::Double || bed.ring == Ring::DoubleBull ? 2 : 1;
}

std::optional<Area> ReadTypedThrow(std::string_view typed)
{
    const std::string text = Upper(typed);
    for (const BullName& bull : BullNames) {
        if (text == bull.text)
            return Area{bull.ring, 0};
    }
    // Reached only after no bull name matched, so empty text gives none.
    if (text.empty())
        return std::nullopt;
    Ring ring = Ring::Single;
    std::string_view digits = text;
    // Only one leading letter is stripped. Anything else stays and fails the digit check in
    // Number: "X5" gives none, and "T25" gives none as 25 is above 20.
    switch (text[0]) {
    case 'S': ring = Ring::Single; digits.remove_prefix(1); break;
    case 'D': ring = Ring::Double; digits.remove_prefix(1); break;
    case 'T': ring = Ring::Triple; digits.remove_prefix(1); break;
    default: break;
    }
    if (const auto number = Number(digits))
        return Area{ring, *number};
    return std::nullopt;
}

bool CouldGoOnToAThrow(std::string_view typed)
{
    const std::string text = Upper(typed);
    for (const BullName& bull : BullNames) {
        // Text that is a strict prefix of a bull name could still grow into one: "B", "BUL", "D2",
        // "5". A complete name such as "BULL" counts only if it is a prefix of a longer one. Empty
        // text is a prefix of every name, so it returns true.
        if (bull.text.size() > text.size() && bull.text.substr(0, text.size()) == text)
            return true;
    }
    // A letter alone, or a letter or nothing with one digit that a second can follow (1 and 2).
    const std::string_view digits = !text.empty() && (text[0] == 'S' || text[0] == 'D' || text[0] == 'T')
                                        ? std::string_view(text).substr(1)
                                        : std::string_view(text);
    // A lone S, D or T can still take a number.
    if (digits.empty())
        return text.size() == 1;
    // Only a first digit of 1 or 2 can take a second digit and stay within 20: "T1" may become T10
    // to T19, while "T3" is already done.
    return digits.size() == 1 && (digits[0] == '1' || digits[0] == '2');
}

std::string AreaCode(const Area& area)
{
    switch (area.ring) {
    case Ring::DoubleBull: return "DB";
    case Ring::SingleBull: return "SB";
    case Ring::Triple: return "T" + std::to_string(area.number);
    case Ring::Double: return "D" + std::to_string(area.number);
    case Ring::Single: return "S" + std::to_string(area.number);
    // A miss has no code and gives an empty string.
    case Ring::None: return {};
    }
    return {};
}

std::optional<Area> AreaFromCode(std::string_view code)
{
    const auto area = ReadTypedThrow(code);
    // The round trip rejects any other spelling: "t20" reads as T20 but its code is "T20", and
    // "25" and "5" read as SB and S5.
    if (area && AreaCode(*area) == code)
        return area;
    return std::nullopt;
}

std::string KindCode(GameKind kind)
{
    return std::string(WordsOf(kind).code);
}

std::optional<GameKind> KindFromCode(std::string_view code)
{
    for (const KindWords& words : Kinds) {
        if (words.code == code)
            return words.kind;
    }
    return std::nullopt;
}

std::string KindTitle(GameKind kind)
{
    return std::string(WordsOf(kind).title);
}

std::string InRuleCode(InRule rule)
{
    return CodeIn(InRules, rule);
}

std::optional<InRule> InRuleFromCode(std::string_view code)
{
    return RuleIn(InRules, code);
}

std::string OutRuleCode(OutRule rule)
{
    return CodeIn(OutRules, rule);
}

std::optional<OutRule> OutRuleFromCode(std::string_view code)
{
    return RuleIn(OutRules, code);
}

std::string PracticeOptionsCode(GameKind kind, const PracticeRules& rules)
{
    // Aim always writes both options, e.g. "target=T20 darts=30".
    if (kind == GameKind::Aim)
        return "target=" + AreaCode(AimBed(rules)) + " darts=" + std::to_string(rules.AimDarts);
    std::string code;
    for (const PracticeOption& option : PracticeOptions) {
        if (option.kind != kind)
            continue;
        if (!code.empty())
            code += ' ';
        code += std::string(option.key) + '=' + std::string(option.values[static_cast<std::size_t>(option.get(rules))]);
    }
    return code;
}

bool ReadPracticeOption(GameKind kind, std::string_view word, PracticeRules& rules)
{
    const std::size_t equals = word.find('=');
    if (equals == std::string_view::npos)
        return false;
    // Everything before the first '=' is the key and the rest the value, so "bull=yes=no" has the
    // value "yes=no" and matches nothing.
    const std::string_view key = word.substr(0, equals);
    const std::string_view value = word.substr(equals + 1);
    if (kind == GameKind::Aim)
        return ReadAimOption(key, value, rules);
    for (const PracticeOption& option : PracticeOptions) {
        if (option.kind != kind || option.key != key)
            continue;
        for (std::size_t i = 0; i < option.values.size(); ++i) {
            // Empty slots are skipped, so an empty value such as "bull=" does not match the unused
            // third slot.
            if (!option.values[i].empty() && option.values[i] == value) {
                option.set(rules, static_cast<int>(i));
                return true;
            }
        }
    }
    return false;
}

PracticeRules PracticeRulesFromCode(GameKind kind, std::string_view code)
{
    PracticeRules rules;
    while (!code.empty()) {
        const std::size_t blank = code.find(' ');
        // Each word is tried on its own and its result ignored, so an unknown or malformed word
        // leaves the defaults. Two blanks in a row yield an empty word, which has no '=' and is
        // skipped.
        ReadPracticeOption(kind, code.substr(0, blank), rules);
        code = blank == std::string_view::npos ? std::string_view() : code.substr(blank + 1);
    }
    return rules;
}

std::string PracticeOptionForms(GameKind kind)
{
    if (kind == GameKind::Aim)
        return "target=AREA, darts=" + std::to_string(MinAimDarts) + ".." + std::to_string(MaxAimDarts);
    std::string forms;
    for (const PracticeOption& option : PracticeOptions) {
        if (option.kind != kind)
            continue;
        if (!forms.empty())
            forms += ", ";
        forms += std::string(option.key) + '=';
        // Values stop at the first empty slot, giving e.g. "rounds=7/20".
        for (std::size_t i = 0; i < option.values.size() && !option.values[i].empty(); ++i)
            forms += (i > 0 ? "/" : "") + std::string(option.values[i]);
    }
    return forms;
}

}  // namespace engine
