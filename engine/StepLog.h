#pragma once

#include "engine/GameState.h"
#include "engine/HitTest.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

// The teams' names, as Select Game gave them (UTF-8); an empty one is "Team N". A name stands
// for a player or a pair, of MaxNameLength characters at most.
using TeamNames = std::array<std::string, MaxTeams>;
constexpr int MaxNameLength = 24;

// What Select Game chooses beside the game and the number of teams.
struct GameOptions {
    InRule in = InRule::Straight;
    OutRule out = OutRule::Straight;
    Integer legs = 1;  // first to this many legs wins (a set, with sets), 1 to 11
    Integer sets = 0;  // none, or first to this many sets wins the match
    TeamNames names;
    // Each team's computer by its level, a three-dart average from 20 to 120; 0: people throw.
    std::array<Integer, MaxTeams> computers{};
    PracticeRules practice;  // each practice game reads its own

};

// One input of the scorer that changed the game, as the record keeps it: running a game's
// inputs through the engine again, each after the number the mouse had placed (its hover, or
// a click off the rings, left it), rebuilds it exactly.
struct Input {
    enum class Kind { Click, Throw, PlayerChange, TurnBack, UndoThrow, RedoThrow };

    Kind kind = Kind::Click;
    float x = 0;  // a click's point, in the board's scale
    float y = 0;
    Area area;           // the area a click or a typed throw scored in
    Integer placed = 0;  // the number the mouse had placed before the input
    // A scoring throw's team, round and dart of its turn (1 to 3), and its leg; for the red
    // window's Undo, the turn it took back.
    Integer team = 0;
    Integer round = 0;
    Integer dart = 0;
    Integer leg = 0;
    bool step = false;           // the input is a step that Undo Throw can take back
    std::vector<Integer> drawn;  // the numbers the input drew, for the leg it started

    static Input Of(Kind kind)
    {
        Input input;
        input.kind = kind;
        return input;
    }
};

// Where the game tells each input as it is taken, so that nothing done is lost: a throw that
// ends a turn is told before its pause, the red window's Undo inside it.
class StepLog {
public:
    virtual ~StepLog() = default;
    // A game started with these choices, and the numbers it drew in the order drawn.
    virtual void GameStarted(GameKind kind, Integer teams, const GameOptions& options,
                             const std::vector<Integer>& drawn) = 0;
    virtual void Taken(const Input& input, const GameState& game) = 0;
    // The input told last is done, the game as it left it: over or not.
    virtual void Settled(const GameState& game) = 0;
};

}  // namespace engine
