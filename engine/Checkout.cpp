#include "engine/Checkout.h"

#include "engine/TypedThrow.h"

#include <array>
#include <optional>
#include <utility>

// The route is the one a player calls from the usual checkout chart. The chart is a habit, not
// a formula; this rule gives it, or one of its common alternatives, for every score:
//
// - Fewest darts, always.
// - The last dart, under double and master out: first one of the doubles players aim for, most
//   liked first, D16 D20 D8 D18 D12 D10 (D16 halves to D8, D4, D2, D1 when a dart falls
//   inside); then D4 D14 D6 D2 and the odd doubles from D19 down; then the inner bull; under
//   master out a treble only after all of these, so it ends a leg only where it saves a dart.
//   Under straight out a single first (the smallest, so that the bigger one is thrown before
//   it), then a treble, a double, the outer and the inner bull.
// - The dart before the last leaves an exact number: a single or a treble rather than a bull or
//   a double; then the better class of last dart; then a single rather than a treble, and the
//   biggest treble (80 is T20 D10, not T16 D16). Every single is as easy as another, so between
//   singles the last dart decides (41 is S9 D16, not S1 D20).
// - The first of three darts scores: the biggest treble first (T20, T19, ...), then singles. It
//   is judged by the two-dart route it leaves: a single or treble to set up, then the class of
//   the last dart, then, where a single and a double are left, the old habit of leaving an even
//   number (99 is T19 S10 D16, leaving 42, rather than T20 S7 D16; 119 is T19 T14 D10 rather
//   than T20 S19 D20).
namespace engine {

namespace {

constexpr int MaxDarts = 3;
constexpr int MaxDartValue = 60;

// Every area of the board under the value it scores, 0 to 60: at most three share one.
const std::array<std::vector<Area>, MaxDartValue + 1>& AreasByValue()
{
    static const auto table = [] {
        std::array<std::vector<Area>, MaxDartValue + 1> byValue;
        for (Integer number = 1; number <= 20; ++number) {
            for (Ring ring : {Ring::Single, Ring::Double, Ring::Triple}) {
                const Area area{ring, number};
                byValue[PointsOf(area)].push_back(area);
            }
        }
        byValue[25].push_back({Ring::SingleBull, 0});
        byValue[50].push_back({Ring::DoubleBull, 0});
        return byValue;
    }();
    return table;
}

constexpr std::array<int, 6> AimedDoubles = {16, 20, 8, 18, 12, 10};
constexpr std::array<int, 14> OtherDoubles = {4, 14, 6, 2, 19, 17, 15, 13, 11, 9, 7, 5, 3, 1};

int IndexIn(const auto& numbers, int number)
{
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] == number)
            return static_cast<int>(i);
    }
    return -1;
}

// How well the area ends a route: its class, then its place in the class; lower is better.
using FinishRank = std::pair<int, int>;

FinishRank RankAsLastDart(const Area& area, OutRule out)
{
    const int fromTwenty = 20 - area.number;
    if (out == OutRule::Straight) {
        switch (area.ring) {
        case Ring::Single: return {0, area.number};  // the big single first: 31 is S20 S11
        case Ring::Triple: return {1, fromTwenty};
        case Ring::Double: return {2, fromTwenty};
        case Ring::SingleBull: return {3, 0};
        case Ring::DoubleBull: return {3, 1};
        case Ring::None: break;
        }
        return {4, 0};
    }
    switch (area.ring) {
    case Ring::Double:
        if (const int aimed = IndexIn(AimedDoubles, area.number); aimed >= 0)
            return {0, aimed};
        return {1, IndexIn(OtherDoubles, area.number)};
    case Ring::DoubleBull: return {2, 0};
    case Ring::Triple: return {3, fromTwenty};
    case Ring::Single:
    case Ring::SingleBull:
    case Ring::None: break;
    }
    return {4, 0};
}

// A single or a treble is the target a dart before the last is thrown at; a bull or a
// double is not.
int SetUpGroup(const Area& area)
{
    return area.ring == Ring::Single || area.ring == Ring::Triple ? 0 : 1;
}

// The dart before the last: any single, then the biggest treble, the bulls, the biggest double.
int LeavingOrder(const Area& area)
{
    const int fromTwenty = 20 - area.number;
    switch (area.ring) {
    case Ring::Single: return 0;
    case Ring::Triple: return 1 + fromTwenty;
    case Ring::SingleBull: return 21;
    case Ring::DoubleBull: return 22;
    case Ring::Double: return 23 + fromTwenty;
    case Ring::None: break;
    }
    return 50;
}

// The first of three darts: the biggest treble, then the biggest single, the bulls, the doubles.
int ScoringOrder(const Area& area)
{
    const int fromTwenty = 20 - area.number;
    switch (area.ring) {
    case Ring::Triple: return fromTwenty;
    case Ring::Single: return 20 + fromTwenty;
    case Ring::SingleBull: return 40;
    case Ring::DoubleBull: return 41;
    case Ring::Double: return 42 + fromTwenty;
    case Ring::None: break;
    }
    return 70;
}

std::optional<Area> OneDartRoute(int score, OutRule out)
{
    if (score < 1 || score > MaxDartValue)
        return std::nullopt;
    std::optional<Area> best;
    for (const Area& area : AreasByValue()[score]) {
        if (Finishes(area, out) && (!best || RankAsLastDart(area, out) < RankAsLastDart(*best, out)))
            best = area;
    }
    return best;
}

// Only called where no single dart finishes the score.
std::optional<std::array<Area, 2>> TwoDartRoute(int score, OutRule out)
{
    if (score < 2 || score > 2 * MaxDartValue)
        return std::nullopt;
    std::optional<std::array<Area, 2>> best;
    std::array<int, 4> bestKey{};
    for (const auto& areas : AreasByValue()) {
        for (const Area& setUp : areas) {
            const auto last = OneDartRoute(score - PointsOf(setUp), out);
            if (!last)
                continue;
            const FinishRank rank = RankAsLastDart(*last, out);
            const std::array<int, 4> key = {SetUpGroup(setUp), rank.first, LeavingOrder(setUp), rank.second};
            if (!best || key < bestKey) {
                best = {setUp, *last};
                bestKey = key;
            }
        }
    }
    return best;
}

// Only called where no one or two darts finish the score.
std::optional<std::array<Area, 3>> ThreeDartRoute(int score, OutRule out)
{
    if (score < 3 || score > MaxDarts * MaxDartValue)
        return std::nullopt;
    std::optional<std::array<Area, 3>> best;
    std::array<int, 5> bestKey{};
    for (const auto& areas : AreasByValue()) {
        for (const Area& first : areas) {
            const int leave = score - PointsOf(first);
            const auto rest = TwoDartRoute(leave, out);
            if (!rest)
                continue;
            const auto& [setUp, last] = *rest;
            const bool oddLeave = leave % 2 == 1 && setUp.ring == Ring::Single && last.ring == Ring::Double;
            const std::array<int, 5> key = {SetUpGroup(first), SetUpGroup(setUp), RankAsLastDart(last, out).first,
                                            oddLeave ? 1 : 0, ScoringOrder(first)};
            if (!best || key < bestKey) {
                best = {first, setUp, last};
                bestKey = key;
            }
        }
    }
    return best;
}

}  // namespace

int PointsOf(const Area& area)
{
    switch (area.ring) {
    case Ring::DoubleBull: return 50;
    case Ring::SingleBull: return 25;
    case Ring::Triple: return 3 * area.number;
    case Ring::Double: return 2 * area.number;
    case Ring::Single: return area.number;
    case Ring::None: return 0;
    }
    return 0;
}

bool Finishes(const Area& area, OutRule out)
{
    switch (area.ring) {
    case Ring::DoubleBull:
    case Ring::Double: return true;
    case Ring::Triple: return out != OutRule::Double;
    case Ring::Single:
    case Ring::SingleBull: return out == OutRule::Straight;
    case Ring::None: return false;
    }
    return false;
}

std::vector<Area> CheckoutRoute(int score, int darts, OutRule out)
{
    if (darts >= 1) {
        if (const auto route = OneDartRoute(score, out))
            return {*route};
    }
    if (darts >= 2) {
        if (const auto route = TwoDartRoute(score, out))
            return {route->begin(), route->end()};
    }
    if (darts >= 3) {
        if (const auto route = ThreeDartRoute(score, out))
            return {route->begin(), route->end()};
    }
    return {};
}

bool DoubledIn(const GameState& game, Integer team)
{
    return game.In == InRule::Straight || game.Teams[team].Score < StartScore(*game.Kind);
}

std::vector<Area> RouteShown(const GameState& game, RouteFor where)
{
    if (game.Kind == GameKind::Game121 && !game.GameOver)
        return CheckoutRoute(game.Standing.Players[game.CurrentTeam].Left, 3 - game.ThrowCount, OutRule::Double);
    if (!game.Kind || FamilyOf(*game.Kind) != GameFamily::Countdown || game.GameOver)
        return {};
    if (where == RouteFor::Scorer && game.Out == OutRule::Straight)
        return {};
    if (!DoubledIn(game, game.CurrentTeam))
        return {};
    return CheckoutRoute(game.Teams[game.CurrentTeam].Score, 3 - game.ThrowCount, game.Out);
}

std::string RouteText(const std::vector<Area>& route)
{
    if (route.empty())
        return "none";
    std::string text;
    for (const Area& area : route) {
        if (!text.empty())
            text += ' ';
        text += AreaCode(area);
    }
    return text;
}

}  // namespace engine
