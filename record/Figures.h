#pragma once

#include "engine/GameState.h"
#include "record/Rows.h"

#include <QMap>

#include <optional>

namespace record {

// A name's figures summed over its games, by family of game, and the rates shown from them, as
// the engine works them out (engine/Statistics.h): none when no dart was thrown.

// 301 and 501.
struct X01Sums {
    int games = 0;
    qint64 turns = 0, darts = 0, points = 0;
    int best = 0;  // turn
    qint64 t100 = 0, t140 = 0, t180 = 0;
    int highestFinish = 0;
    qint64 atDouble = 0, finishes = 0, first9Points = 0, first9Darts = 0;

    std::optional<double> Average() const;        // points per three darts
    std::optional<double> First9Average() const;  // the same over each leg's first nine darts
    std::optional<double> CheckoutRate() const;   // finishes per hundred darts at a finishing double

    bool operator==(const X01Sums&) const = default;
};

// Cricket and Random Cricket.
struct CricketSums {
    int games = 0;
    qint64 turns = 0, darts = 0, marks = 0, points = 0;
    int best = 0;  // turn, in marks

    std::optional<double> MarksPerRound() const;  // marks per three darts

    bool operator==(const CricketSums&) const = default;
};

struct TicTacToeSums {
    int games = 0;
    qint64 turns = 0, darts = 0, marks = 0, squares = 0;
    int best = 0;  // turn, in marks

    std::optional<double> MarksPerRound() const;

    bool operator==(const TicTacToeSums&) const = default;
};

// A practice game, over the games a name played to their end: its best score (the highest,
// in Around the Clock the fewest darts round), the darts thrown and those on the target.
struct PracticeSums {
    int games = 0;
    int best = 0;
    qint64 darts = 0, hits = 0;

    std::optional<double> HitRate() const;  // hits per hundred darts

    bool operator==(const PracticeSums&) const = default;
};

struct FigureSums {
    X01Sums x01;
    CricketSums cricket;
    TicTacToeSums ticTacToe;
    QMap<QString, PracticeSums> practice;  // by the game's kind, as the record names it

    // Adds one team's figures over a game of that kind; a kind this program does not know
    // (from a newer Tarvik) adds nothing.
    void Add(const QString& kind, const TeamFigures& figures);

    bool operator==(const FigureSums&) const = default;
};

// The family of a game kind as the record names it ("501"), or none for a kind this program
// does not know.
std::optional<engine::GameFamily> FamilyOfKind(const QString& kind);

// The figure that follows a player's form from game to game: the three-dart average (301,
// 501), the marks per round (the cricket games, TicTacToe) or a practice game's own score;
// none when no dart was thrown, or the practice game was not played to its end.
std::optional<double> SeriesFigure(const QString& kind, const TeamFigures& figures);

}  // namespace record
