#pragma once

#include "engine/GameState.h"

#include <optional>
#include <string>

namespace engine {

enum class Ring { DoubleBull, SingleBull, Triple, Double, Single, None };

// The board's centre in the board window's scale of 424 by 414 units.
constexpr float BoardCentre = 212.0f;

// Sets HitNumber to the sector of the point; leaves it unchanged on a centre line or in the
// narrow gaps between the sectors' bounds.
void FindSector(float x, float y);

// The caption for a mouse over the point, or none where it is to stay unchanged (exactly on
// a ring's edge). Always runs the sector search first, also over the bull and off the board.
std::optional<std::string> HoverText(float x, float y);

// The ring a click at the point scores in. The click's triple ring lies further out than the
// hover's, and between the bull and the inner single ring lies a band that scores nothing.
Ring ClickTarget(float x, float y);

// What a bull click puts into HitNumber: 21 in Cricket, Random Cricket and TicTacToe, 25 in
// any other game, that is 301 and 501.
Integer BullCode();

}  // namespace engine
