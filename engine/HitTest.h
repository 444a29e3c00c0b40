#pragma once

#include "engine/GameState.h"

#include <optional>
#include <string>

// Where a point of the board lies: its sector by its angle, its ring by its distance from the
// centre. Points are in the board window's scale of 424 by 414 units, the centre at (212, 212).
namespace engine {

enum class Ring { DoubleBull, SingleBull, Triple, Double, Single, None };

// An area a dart scores in: a ring, and outside the bull a number from 1 to 20.
struct Area {
    Ring ring = Ring::None;
    Integer number = 0;  // not used for the bulls
};

// The area's name as the board window's caption gives it: "Triple 20", "Single 5",
// "Double Bull", "Single Bull".
std::string AreaName(const Area& area);

// The sector of the point, or none on a centre line and in the narrow gaps between the
// sectors' bounds, where the last number placed stands.
std::optional<Integer> SectorAt(float x, float y);

// The bearings, in radians clockwise from straight up, over which a click finds the sector at
// that place of the order (0 for the 20 at the top, whose bearings run from below 0 through
// 0). Between one sector's last bearing and the next one's first lies a narrow gap or none.
struct SectorBounds {
    double from;
    double to;
};
SectorBounds ClickSectorBounds(int index);

// The ring a click at the point scores in. The click's triple ring lies further out than the
// hover's, and between the bull and the inner single ring lies a band that scores nothing.
Ring ClickTarget(float x, float y);

// The caption for a mouse over the point, given the number the sector search has left and the
// game in play, or none where it is to stay unchanged (exactly on a ring's edge).
std::optional<std::string> HoverCaption(float x, float y, Integer hitNumber, std::optional<GameKind> kind);

// What a bull click puts into HitNumber: 21 in the cricket games and TicTacToe, 25 otherwise
// and before any game.
Integer BullCode(std::optional<GameKind> kind);

}  // namespace engine
