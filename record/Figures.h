#pragma once

#include "record/Rows.h"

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

struct FigureSums {
    X01Sums x01;
    CricketSums cricket;
    TicTacToeSums ticTacToe;

    // Adds one team's figures over a game of that kind; a kind this program does not know
    // (from a newer Tarvik) adds nothing.
    void Add(const QString& kind, const TeamFigures& figures);

    bool operator==(const FigureSums&) const = default;
};

// The figure that follows a player's form from game to game: the three-dart average (301,
// 501) or the marks per round (the cricket games, TicTacToe); none when no dart was thrown.
std::optional<double> SeriesFigure(const QString& kind, const TeamFigures& figures);

}  // namespace record
