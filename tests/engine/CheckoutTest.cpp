/*
 * Checks engine::CheckoutRoute two ways: against a table of chart routes, and against a
 * brute-force count made from a board written out again here. FewestDarts tries every throw of
 * one, two and three darts whose last dart ends a leg under the out rule, and records the fewest
 * darts for each score up to 180. RouteFault then checks each route the engine gives, for scores 1
 * to 501 and 1 to 3 darts, against that count and the board's values. A last table checks
 * engine::Finishes on the final dart under each rule.
 */
#include "engine/Checkout.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

using engine::Area;
using engine::OutRule;
using engine::Ring;

namespace {

struct RouteCase {
    const char* name;
    OutRule out;
    int score;
    int darts;
    const char* route;
};

// Each case gives the route as RouteText writes it, with "none" where the score cannot be finished
// in the darts given, as in 169 or 501 under double out.
const RouteCase routeCases[] = {
    {"170, the biggest finish", OutRule::Double, 170, 3, "T20 T20 DB"},
    {"167", OutRule::Double, 167, 3, "T20 T19 DB"},
    {"164: T20 first, not T19 T19", OutRule::Double, 164, 3, "T20 T18 DB"},
    {"161: T20 first, not T19 T18", OutRule::Double, 161, 3, "T20 T17 DB"},
    {"160: D20 rather than the bull", OutRule::Double, 160, 3, "T20 T20 D20"},
    {"169 has no finish", OutRule::Double, 169, 3, "none"},
    {"110", OutRule::Double, 110, 3, "T20 DB"},
    {"100: two darts, not three", OutRule::Double, 100, 3, "T20 D20"},
    {"99 leaves 42, an even number", OutRule::Double, 99, 3, "T19 S10 D16"},
    {"81", OutRule::Double, 81, 3, "T19 D12"},
    {"80: the biggest treble", OutRule::Double, 80, 3, "T20 D10"},
    {"60: a single, not a treble, sets up", OutRule::Double, 60, 3, "S20 D20"},
    {"50: the inner bull alone", OutRule::Double, 50, 3, "DB"},
    {"41: D16 rather than S1 D20", OutRule::Double, 41, 3, "S9 D16"},
    {"40", OutRule::Double, 40, 3, "D20"},
    {"32", OutRule::Double, 32, 3, "D16"},
    {"3", OutRule::Double, 3, 3, "S1 D1"},
    {"2", OutRule::Double, 2, 3, "D1"},
    {"1 has no finish", OutRule::Double, 1, 3, "none"},
    {"501 has no finish", OutRule::Double, 501, 3, "none"},
    {"one dart: 41 needs two", OutRule::Double, 41, 1, "none"},
    {"two darts: 99 needs three", OutRule::Double, 99, 2, "none"},
    {"two darts: 110", OutRule::Double, 110, 2, "T20 DB"},
    {"one dart: 50", OutRule::Double, 50, 1, "DB"},
    {"straight 180", OutRule::Straight, 180, 3, "T20 T20 T20"},
    {"straight 179 has no finish", OutRule::Straight, 179, 3, "none"},
    {"straight 20: a single, not D10", OutRule::Straight, 20, 3, "S20"},
    {"straight 25: the outer bull", OutRule::Straight, 25, 1, "SB"},
    {"straight 1", OutRule::Straight, 1, 1, "S1"},
    {"straight 80", OutRule::Straight, 80, 3, "T20 S20"},
    {"master 3 with one dart", OutRule::Master, 3, 1, "T1"},
    {"master 57", OutRule::Master, 57, 3, "T19"},
    {"master 99 saves a dart on a treble", OutRule::Master, 99, 3, "T20 T13"},
    {"master 40 stays on the double", OutRule::Master, 40, 3, "D20"},
    {"master 180", OutRule::Master, 180, 3, "T20 T20 T20"},
};

// The board written out again here, apart from the program: each area with what it scores.
struct Dart {
    Area area;
    int value;
};

// Holds 62 areas: single, double and treble of 1 to 20, then both bulls. Ring::None is left out,
// so no dart here can miss the board.
std::vector<Dart> BoardDarts()
{
    std::vector<Dart> darts;
    for (engine::Integer n = 1; n <= 20; ++n) {
        darts.push_back({{Ring::Single, n}, n});
        darts.push_back({{Ring::Double, n}, 2 * n});
        darts.push_back({{Ring::Triple, n}, 3 * n});
    }
    darts.push_back({{Ring::SingleBull, 0}, 25});
    darts.push_back({{Ring::DoubleBull, 0}, 50});
    return darts;
}

// Under straight out any dart ends a leg, even one off the board. Callers here pass only board
// areas, so that case never comes up. An unlisted rule falls to false.
bool EndsALeg(const Area& area, OutRule out)
{
    switch (out) {
    case OutRule::Straight: return true;
    case OutRule::Double: return area.ring == Ring::Double || area.ring == Ring::DoubleBull;
    case OutRule::Master: return area.ring == Ring::Double || area.ring == Ring::DoubleBull || area.ring == Ring::Triple;
    }
    return false;
}

// Three trebles of 20 make 180, the most any three darts score. A score above it can never finish
// and falls outside the table.
constexpr int MostPoints = 180;

// The fewest darts that finish each score from 0 to 180 under the rule, 0 where none does:
// every throw of one, two and three darts.
std::array<int, MostPoints + 1> FewestDarts(const std::vector<Dart>& board, OutRule out)
{
    // Zero-filled, so 0 means no throw has reached the score yet. note keeps the smallest count,
    // so a score first reached with three darts drops to one if a single dart reaches it later.
    std::array<int, MostPoints + 1> fewest{};
    const auto note = [&](int score, int darts) {
        if (fewest[score] == 0 || darts < fewest[score])
            fewest[score] = darts;
    };
    // Only the last dart is held to the out rule, and the first two may be any area. Under double
    // out, 170 is reached only as T20 T20 DB and is marked 3, while 169 is never reached and stays
    // 0.
    for (const Dart& last : board) {
        if (!EndsALeg(last.area, out))
            continue;
        note(last.value, 1);
        for (const Dart& second : board) {
            note(second.value + last.value, 2);
            for (const Dart& first : board)
                note(first.value + second.value + last.value, 3);
        }
    }
    return fewest;
}

std::string OutName(OutRule out)
{
    switch (out) {
    case OutRule::Straight: return "straight";
    case OutRule::Double: return "double";
    case OutRule::Master: return "master";
    }
    return "?";
}

// What is wrong with the route given for the score, or nothing.
std::string RouteFault(const std::vector<Area>& route, int score, int darts, OutRule out, const std::vector<Dart>& board,
                       const std::array<int, MostPoints + 1>& fewest)
{
    // A score above 180 counts as 0 without reading past the table, so for 501 the engine must
    // give an empty route.
    const int needed = score <= MostPoints ? fewest[score] : 0;
    // A score that needs more darts than allowed counts as no finish. For example, 99 needs 3
    // darts, so with 2 darts the route must be empty.
    const bool finishes = needed != 0 && needed <= darts;
    if (!finishes)
        return route.empty() ? "" : "a route where no finish exists";
    if (route.empty())
        return "no route, though " + std::to_string(needed) + " darts finish";
    // The route must use exactly the fewest darts. 100 as T20 D20 passes, but any three-dart route
    // for 100 is reported.
    if (static_cast<int>(route.size()) != needed)
        return std::to_string(route.size()) + " darts where " + std::to_string(needed) + " finish";
    int total = 0;
    for (const Area& area : route) {
        // Found by ring and number. An area not on the board, such as Ring::None or a treble 25,
        // is reported as off the board.
        const Dart* dart = nullptr;
        for (const Dart& d : board) {
            if (d.area.ring == area.ring && d.area.number == area.number)
                dart = &d;
        }
        if (!dart)
            return "a dart off the board";
        total += dart->value;
    }
    if (total != score)
        return "adds up to " + std::to_string(total);
    // The route is known to be non-empty here, so back() is valid.
    if (!EndsALeg(route.back(), out))
        return "the last dart does not finish";
    return "";
}

}  // namespace

TEST(CheckoutRoute, CallsTheChartRoute)
{
    for (const RouteCase& c : routeCases) {
        SCOPED_TRACE(c.name);
        // Compares the text, so both the areas chosen and their order must match the chart.
        EXPECT_EQ(engine::RouteText(engine::CheckoutRoute(c.score, c.darts, c.out)), c.route);
    }
}

TEST(CheckoutRoute, EveryScoreFinishesInTheFewestDartsOrHasNoRoute)
{
    const std::vector<Dart> board = BoardDarts();
    std::vector<std::string> faults;
    for (OutRule out : {OutRule::Straight, OutRule::Double, OutRule::Master}) {
        const auto fewest = FewestDarts(board, out);
        for (int darts = 1; darts <= 3; ++darts) {
            // Goes up to 501 so that scores no three darts can reach are also checked for having
            // no route.
            for (int score = 1; score <= 501; ++score) {
                const std::vector<Area> route = engine::CheckoutRoute(score, darts, out);
                const std::string fault = RouteFault(route, score, darts, out, board, fewest);
                if (!fault.empty()) {
                    faults.push_back(OutName(out) + " out, " + std::to_string(score) + " with " + std::to_string(darts) +
                                     " darts: " + engine::RouteText(route) + ": " + fault);
                }
            }
        }
    }
    std::ostringstream firstFaults;
    // Prints only the first ten faults. A broken rule can fail hundreds of scores, but the total
    // count is still reported.
    for (std::size_t i = 0; i < faults.size() && i < 10; ++i)
        firstFaults << faults[i] << '\n';
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first:\n" << firstFaults.str();
}

TEST(Finishes, TheLastDartAsTheOutRuleRequires)
{
    struct Case {
        const char* name;
        Area area;
        OutRule out;
        bool finishes;
    };
    // The outer bull counts as a single bull: it finishes neither double nor master out, but it
    // does finish straight out.
    const Case cases[] = {
        {"double out: a double", {Ring::Double, 1}, OutRule::Double, true},
        {"double out: the inner bull", {Ring::DoubleBull, 0}, OutRule::Double, true},
        {"double out: the outer bull is no double", {Ring::SingleBull, 0}, OutRule::Double, false},
        {"double out: a treble", {Ring::Triple, 20}, OutRule::Double, false},
        {"double out: a single", {Ring::Single, 20}, OutRule::Double, false},
        {"master out: a treble", {Ring::Triple, 1}, OutRule::Master, true},
        {"master out: a double", {Ring::Double, 20}, OutRule::Master, true},
        {"master out: the outer bull", {Ring::SingleBull, 0}, OutRule::Master, false},
        {"master out: a single", {Ring::Single, 5}, OutRule::Master, false},
        {"straight out: a single", {Ring::Single, 5}, OutRule::Straight, true},
        {"straight out: the outer bull", {Ring::SingleBull, 0}, OutRule::Straight, true},
        {"off the board", {Ring::None, 0}, OutRule::Straight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::Finishes(c.area, c.out), c.finishes);
    }
}
