#pragma once

#include "engine/GameState.h"
#include "engine/ThrowModel.h"

#include <cstdint>
#include <map>
#include <memory>

// A computer opponent: a player of the throw model whose spread comes from its level, that
// aims as a sound player aims, and whose darts are clicks where they land.
namespace engine {

class Game;
class RandomSource;

constexpr int MinComputerLevel = 20;
constexpr int MaxComputerLevel = 120;

// The spread of a computer whose three-dart average over legs of 501 under the out rule is the
// level, 20 to 120: the model calibrated by legs played (see Computer.cpp), the logarithm of
// the spread linear in the level between its points.
double SigmaOfLevel(int level, OutRule out);

class Computer {
public:
    // A computer of the level in a game under the out rule; in cricket and TicTacToe, a level
    // as under double out.
    Computer(int level, OutRule out);
    // A computer of that spread, its level unknown (0): to find the spreads of the levels.
    explicit Computer(double sigma);

    int Level() const { return level_; }
    double Sigma() const { return sigma_; }

    // Where it aims its next dart with `dartsLeft` darts of its turn still to throw: the best
    // aim for points; on a finish, the next bed of the checkout route for those darts under
    // the out rule, or a bed that sets up a finish for the next turn; in cricket the highest
    // target it has still to close, then points on a target the others have not closed; in
    // TicTacToe the square that wins, then the one that stops a line, then the most promising;
    // in a practice game what the game asks of it next, a killer an opponent's double.
    BoardPoint AimFor(const GameState& game, int dartsLeft) const;

    // Where its next dart lands, as the click there: for a window that shows its darts one by
    // one, at a pace, counting the darts it has thrown in the turn itself (a miss of the board
    // is no throw of the game's).
    ClickPoint NextDart(const GameState& game, int dartsLeft, RandomSource& random) const;

    // Throws the rest of its turn, each dart a click where it lands, and ends the turn with
    // Player Change when its darts have not: a dart off the scoring rings scores nothing.
    // Stops where the red window's Undo gave the turn back. Returns the darts thrown.
    int PlayTurn(Game& game, RandomSource& random) const;

private:
    BoardPoint CountdownAim(const GameState& game, int dartsLeft) const;
    BoardPoint CricketAim(const GameState& game) const;
    BoardPoint TicTacToeAim(const GameState& game) const;
    BoardPoint PracticeAim(const GameState& game, int dartsLeft) const;

    int level_;
    double sigma_;
    BoardPoint scoringAim_;
};

// The computers of the game in play, one for each level and out rule, made when first needed.
class Computers {
public:
    // The computer that throws for the team to throw, or none: people throw it, the game is
    // over, or none has started.
    const Computer* ToThrow(const Game& game);

    // While a computer is to throw and the computers are not held, it throws its turn.
    void Play(Game& game, RandomSource& random);

    // Undo Throw, Redo Throw and the red window's Undo hold the computers, so that a scorer
    // going back through the game is not followed by a computer throwing again at once; they
    // throw again once let go: by Player Change on a computer's turn, or by any other input
    // that goes on with the game.
    void Hold() { held_ = true; }
    void LetGo() { held_ = false; }
    bool Held() const { return held_; }

private:
    const Computer& Of(int level, OutRule out);

    std::map<std::pair<int, OutRule>, std::unique_ptr<Computer>> computers_;
    bool held_ = false;
};

// What a computer scored over legs of 501 played alone.
struct SoloLegs {
    int legs = 0;
    long darts = 0;  // every dart thrown, a miss of the board too

    double Average() const { return darts == 0 ? 0 : 501.0 * legs * 3 / darts; }
    double DartsPerLeg() const { return legs == 0 ? 0 : double(darts) / legs; }
};

// The computer plays `legs` legs of 501, straight in, alone, its darts drawn from the random
// source.
SoloLegs PlaySoloLegs(const Computer& computer, int legs, OutRule out, RandomSource& random);

}  // namespace engine
