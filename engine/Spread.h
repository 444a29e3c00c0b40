#pragma once

#include "engine/ThrowModel.h"

#include <string>
#include <vector>

// A player's spread measured from where the darts landed.
namespace engine {

struct SpreadEstimate {
    int darts = 0;
    double sigma = 0;   // mm, in each direction
    BoardPoint offset;  // the mean landing point less the aim
};

// Darts thrown at one aim, a miss of the board where it landed on the surround: the spread
// about the darts' own mean, which is the group's offset from the aim. Needs two darts.
SpreadEstimate SpreadAbout(BoardPoint aim, const std::vector<BoardPoint>& darts);
// The same from the sums a game keeps of its darts, a dart at a time.
SpreadEstimate SpreadOf(BoardPoint aim, const DartGroup& group);
void AddDart(DartGroup& group, BoardPoint dart);

// The offset as a player says it: "6 mm low and left", "3 mm high", "on the aim" under half a
// millimetre. A direction is named when it holds at least a third of the distance.
std::string OffsetWords(BoardPoint offset);

// Darts of ordinary games, where the aim of each is not told: the spread by EM over the beds
// players aim at (every treble and double, and the bull), each dart's aim a hidden choice
// among them with shares found alongside the spread. Darts that missed the board are not
// among them: in a game a click off the board scores nothing and is not kept.
double SpreadOfGameDarts(const std::vector<BoardPoint>& darts);

}  // namespace engine
