#pragma once

#include "engine/GameState.h"
#include "engine/HitTest.h"

#include <string>
#include <vector>

// Finishing a leg of 301 or 501: which dart may end it, and the route a player calls to get
// there from a score.
namespace engine {

// The points a dart in the area takes off in 301 and 501: S20 20, T20 60, SB 25, DB 50.
int PointsOf(const Area& area);

// Whether a dart in the area may end a leg under the out rule: any area when straight; a
// double or the inner bull when double; also a treble when master.
bool Finishes(const Area& area, OutRule out);

// The route a darts player calls to finish exactly `score` with at most `darts` darts (1 to 3)
// under the out rule: the fewest darts, the last one finishing as the rule requires, each dart
// an area of the board (S1..S20, D1..D20, T1..T20, SB = 25, DB = 50). Empty when no finish
// exists. Cheap enough to call after every dart.
std::vector<Area> CheckoutRoute(int score, int darts, OutRule out);

// Whether the team's darts score in 301 and 501: always under straight in; under double in
// once it has doubled in, as its score below the start shows.
bool DoubledIn(const GameState& game, Integer team);

// Where a route is shown: the scorer's display only when out needs a double (or master), the
// room's scoreboard under every out rule, since a finish is on all the same.
enum class RouteFor { Scorer, Room };

// The route for the team to throw in 301 and 501 with the darts left in its turn, as it is
// shown there; empty once the game is over, before the team has doubled in, or when it cannot
// finish. In 121 the route for what is left of the attempt, under double out.
std::vector<Area> RouteShown(const GameState& game, RouteFor where);

// The route as written on the score display and by the replay tool: "T20 T20 DB"; "none" when
// empty.
std::string RouteText(const std::vector<Area>& route);

}  // namespace engine
