#pragma once

#include "engine/ThrowModel.h"
#include "record/Darts.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

#include <array>
#include <atomic>
#include <optional>

namespace windows::history {

// A bed aimed at where the game told the aim, the darts thrown at it and those that hit it.
struct BedTally {
    QString bed;     // "T20", "D16", "SB", "DB"; "7" for any part of the 7, "Bull" for either bull
    QString spoken;  // "treble 20", "the 7"
    int darts = 0;
    int hits = 0;
};

// A spread measured from a number of darts in a number of games.
struct SpreadFound {
    double sigma = 0;
    int darts = 0;
    int games = 0;
};

// A spread at a time: of one Aim game, or of the other games' darts of a week (the Monday it
// starts on).
struct SpreadAt {
    QDateTime when;
    double sigma = 0;
    int darts = 0;
};

// How many of the newest darts make each figure, and how many it needs.
constexpr int DotsShown = 300;
constexpr int AimDartsForSpread = 300;   // whole Aim games, the newest first
constexpr int GameDartsForSpread = 500;  // the newest clicked darts of the other games
constexpr int FewestAimDarts = 10;
constexpr int FewestGameDarts = 30;
constexpr int FewestAimDartsAGame = 5;   // for a point of an Aim game over time
constexpr int FewestGameDartsAWeek = 30;

// What View > My Darts shows of a name, worked out from its darts beside the user interface.
// The pictures lie over the board picture, 424 units square, one pixel a unit.
struct DartFigures {
    QString name;
    int gamesRead = 0;
    int games = 0;
    int darts = 0;    // every dart that stands in the games read
    int clicked = 0;  // those with a place on the board; the others were typed
    QList<QPointF> dots;  // the newest clicked darts, in the board picture's units, the oldest first
    QImage density;       // where all the clicked darts landed, clear where none did

    QList<BedTally> beds;              // the most darts first
    std::array<BedTally, 21> doubles;  // D1 to D20, then the bull: darts that could have won on it

    // The spread of the darts of Aim games about each game's own middle, and that middle's
    // offset from the bed, on average; and that of the other games' darts by EM, their aims not
    // told (engine::SpreadOfGameDarts). None with too few darts.
    std::optional<SpreadFound> aimSpread;
    engine::BoardPoint aimOffset;
    std::optional<SpreadFound> gameSpread;
    QList<SpreadAt> aimOverTime;
    QList<SpreadAt> gamesOverTime;

    // The expected points a dart of each aim point for the name's spread, Aim's where there is
    // one: the map over the board out to its double ring, its least and most there, the best
    // aim and its points, and those of T20, T19 and the bull.
    std::optional<double> mapSigma;
    QImage expected;
    double lowest = 0;
    double highest = 0;
    engine::BoardPoint bestAim;
    double bestExpected = 0;
    double t20 = 0;
    double t19 = 0;
    double bull = 0;
};

// Works the figures out; returns early, with what it has, once stop is set.
DartFigures FiguresOf(const record::NameDarts& darts, const std::atomic<bool>& stop);

}  // namespace windows::history
