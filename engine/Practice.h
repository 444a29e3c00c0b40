#pragma once

#include "engine/GameState.h"
#include "engine/HitTest.h"
#include "engine/Spread.h"

#include <optional>
#include <string>

// The practice games as the windows, the calls and the replay tool show them: what each
// player aims at next, and the game's own score.
namespace engine {

// What a dart is thrown at: a number in any part, its single, double or treble, any double or
// treble, the bull (outer or inner), the outer or inner bull alone, or in 121 a score to check
// out.
enum class AimKind { Number, Single, Double, Treble, AnyDouble, AnyTreble, Bull, OuterBull, InnerBull, Checkout };

struct Aim {
    AimKind kind = AimKind::Number;
    Integer number = 0;  // the number, or the score to check out

    bool operator==(const Aim&) const = default;
};

// Whether a dart in the area is on the aim; a checkout is never hit by one dart alone.
bool Hits(const Aim& aim, const Area& dart);

// The aim as written: "7", "S7", "D7", "T7", "D", "T", "SB" (either bull, or the outer alone),
// "DB", "121".
std::string AimCode(const Aim& aim);

// The aim as a caller says it: "the 7", "double 7", "treble 7", "any double", "any treble",
// "the bull", "the inner bull", "121".
std::string SpokenAim(const Aim& aim);

// Each game's aims.
Aim ClockAim(Integer next, const PracticeRules& rules);  // Around the Clock, at the number next
Aim Bobs27Aim(Integer round);                            // D1 to D20, then the inner bull
Aim ShanghaiAim(Integer round);                          // the round's number
Aim HalveItAim(Integer round);                           // 12, 13, 14, D, 15, 16, 17, T, 18, 19, 20, bull
Aim KillerAim(const PracticeRecord& player);             // its own double, and once a killer any double
Aim AimOfBed(const Area& bed);                           // Aim: the bed, that part of it alone
// The one bed an aim is at, as AimOfBed makes it from the bed; none for a number in any part,
// either bull, any double or treble, or a checkout.
std::optional<Area> BedOfAim(const Aim& aim);
// The middle of a bed, from which a group's offset is measured: of a bull, the board's.
BoardPoint BedCentre(const Area& bed);

// What the player aims at next; none in Count-Up, before a Killer number is drawn, and once
// the player is done.
std::optional<Aim> NextAim(const GameState& game, int team);

// The aim as written, "-" for none.
std::string PracticeTarget(const GameState& game, int team);

// The game's own score: darts used in Around the Clock; the total in Bob's 27, Shanghai,
// Halve-It and Count-Up; the highest target checked out in 121; lives left in Killer.
int PracticeScore(const GameState& game, int team);

// What the windows show beside a player's score, and how a screen reader says it: its aim
// ("D7", "next double 7"); "Draw" while its Killer number is still to be drawn; once it throws
// no more "Out" (Killer, Bob's 27 at 0 or below) or "Done"; nothing in Count-Up. In Aim, whose
// aim stays the same, the darts thrown of those to throw ("12/30", "12 of 30 darts").
struct PracticeNote {
    std::string shown;
    std::string said;
};
PracticeNote NoteOf(const GameState& game, int team);

// Aim: the spread of the player's darts so far, as shown ("σ 14.8 mm") and said ("spread 14.8
// millimetres"); empty before the second dart, and in the other games.
PracticeNote SpreadNote(const GameState& game, int team);

// The score called after a player's turn and shown at the end of a game of one: "Bob's 27: 54",
// "Aim: 12 of 30 in T20".
std::string ScoreCall(const GameState& game, int team);

// Aim: the spread of the player's darts about their mean and the group's offset from the bed;
// and that in words, with the best aim for the spread beside T20, T19 and the bull: "Spread
// 14.8 mm, 6 mm low and left: aim at T19 for 17.8 points a dart (T20 17.3, T19 17.6, bull 15.6)".
SpreadEstimate AimSpread(const GameState& game, int team);
std::string SpreadReport(const GameState& game, int team);

}  // namespace engine
