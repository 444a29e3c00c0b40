#include "engine/ThrownDarts.h"

#include "engine/Checkout.h"

#include <map>
#include <tuple>

namespace engine {

namespace {

// A dart's place in its game: no two darts that stand share one.
using DartPlace = std::tuple<Integer, Integer, Integer, Integer>;  // leg, team, round, dart

DartPlace PlaceOf(const Input& input)
{
    return {input.leg, input.team, input.round, input.dart};
}

std::optional<Area> FinishingDouble(const GameState& game, Integer team)
{
    if (!game.Kind)
        return std::nullopt;
    int score = 0;
    if (FamilyOf(*game.Kind) == GameFamily::Countdown) {
        if (!DoubledIn(game, team))
            return std::nullopt;
        score = game.Teams[team].Score;
    } else if (*game.Kind == GameKind::Game121) {
        score = game.Standing.Players[team].Left;
    } else {
        return std::nullopt;
    }
    const std::vector<Area> route = CheckoutRoute(score, 1, game.Out);
    if (route.size() == 1 && (route.front().ring == Ring::Double || route.front().ring == Ring::DoubleBull))
        return route.front();
    return std::nullopt;
}

// What the game asked of each dart as it was taken, from the game as the input before it left
// it. A dart taken back and thrown again in the same place is kept as thrown last, which is the
// one that stands there.
class WhatEachDartWasFor : public StepLog {
public:
    struct Asked {
        std::optional<Aim> aim;
        std::optional<Area> atDouble;
    };
    std::map<DartPlace, Asked> asked;

    void GameStarted(GameKind, Integer, const GameOptions&, const std::vector<Integer>&) override {}

    void Taken(const Input& input, const GameState&) override
    {
        if ((input.kind == Input::Kind::Click || input.kind == Input::Kind::Throw) && input.dart > 0)
            asked[PlaceOf(input)] = {NextAim(before_, input.team), FinishingDouble(before_, input.team)};
    }

    void Settled(const GameState& game) override { before_ = game; }

private:
    GameState before_;
};

}  // namespace

bool SameArea(const Area& one, const Area& other)
{
    const bool bull = one.ring == Ring::SingleBull || one.ring == Ring::DoubleBull;
    return one.ring == other.ring && (bull || one.number == other.number);
}

std::vector<ThrownDart> ThrownDarts(const RecordedGame& game)
{
    WhatEachDartWasFor log;
    const RebuiltGame rebuilt(game, &log);
    std::vector<ThrownDart> darts;
    for (const Input& input : StandingThrows(game.inputs)) {
        ThrownDart dart;
        dart.team = input.team;
        dart.leg = input.leg;
        dart.round = input.round;
        dart.dart = input.dart;
        dart.area = input.area;
        if (input.kind == Input::Kind::Click)
            dart.click = ClickPoint{input.x, input.y};
        if (const auto asked = log.asked.find(PlaceOf(input)); asked != log.asked.end()) {
            dart.aim = asked->second.aim;
            dart.atDouble = asked->second.atDouble;
        }
        darts.push_back(dart);
    }
    return darts;
}

}  // namespace engine
