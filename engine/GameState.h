#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// Every counter, score and number of the game is a signed 16-bit integer.
using Integer = std::int16_t;

// An array indexed from 1, as the game's rules count targets, squares and teams.
template <typename T, std::size_t N>
class OneBased {
public:
    T& operator[](int i) { return items_.at(static_cast<std::size_t>(i - 1)); }
    const T& operator[](int i) const { return items_.at(static_cast<std::size_t>(i - 1)); }
    void fill(const T& value) { items_.fill(value); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const OneBased& other) const { return items_ == other.items_; }

private:
    std::array<T, N> items_{};
};

constexpr int TargetCount = 7;  // six numbers and the bull
constexpr int SquareCount = 9;  // square 9 is the centre, the bull
constexpr int MaxTeams = 4;
constexpr int MaxLegs = 11;     // the most legs a match, or each of its sets, is first to
constexpr Integer Bull = 21;    // the bull in the number tables of cricket and TicTacToe

// The five games of old, then the practice games.
enum class GameKind {
    Cricket, RandomCricket, Game301, Game501, TicTacToe,
    AroundTheClock, Bobs27, Shanghai, HalveIt, Killer, Game121, CountUp, Aim
};

// The sets of rules, each with its own scoring, result check and score windows: marks and
// points on targets, the countdown to zero, squares taken on a grid, and the practice games,
// where each player has a target, a score of the game's own and, in Killer, lives.
enum class GameFamily { Cricket, Countdown, TicTacToe, Practice };

// How a team starts and ends scoring in 301 and 501. Straight is any dart; double needs a
// double or the inner bull; master out also ends on a treble.
enum class InRule { Straight, Double };
enum class OutRule { Straight, Double, Master };

GameFamily FamilyOf(GameKind kind);

// Where each team starts in 301 and 501; 0 in the other games.
Integer StartScore(GameKind kind);

// The fewest and most teams the game can be played by: TicTacToe by two, Killer by two to
// four, the others by one to four. Select Game offers one player for the practice games only;
// a leg of 501 alone is how a computer's level is measured.
Integer FewestTeams(GameKind kind);
Integer MostTeams(GameKind kind);

// The name shown as the board window's caption: "CRICKET", "RANDOM", "301", "501",
// "TICTACTOE", or the practice game's in capitals ("BOB'S 27"); empty before the first game.
std::string GameName(std::optional<GameKind> kind);

struct TeamRecord {
    OneBased<Integer, TargetCount> Marks;       // 0 to 3 on Targets(i)
    OneBased<Integer, TargetCount> SavedMarks;  // Marks when the team's turn began
    OneBased<bool, TargetCount> Closed;         // a mark beyond the third was thrown on Targets(i)
    Integer Score = 0;                          // cricket points, or 301/501 points still to score
    Integer SavedScore = 0;                     // Score when the team's turn began

    bool operator==(const TeamRecord&) const = default;
};

// Which part of a number counts in Around the Clock.
enum class ClockMode { Any, Doubles, Trebles };

// The practice games' options, chosen in Select Game; each game reads its own.
struct PracticeRules {
    ClockMode Clock = ClockMode::Any;  // Around the Clock
    bool ClockBull = true;             // Around the Clock: the bull after the 20
    Integer ShanghaiRounds = 7;        // 7 or 20
    bool KillerTrebles = false;        // Killer: a treble counts as two doubles
    Integer AimNumber = 20;            // Aim: the bed every dart is thrown at, T20 by default; 25
    Integer AimMultiplier = 3;         // is the bull, single (SB) or double (DB)
    Integer AimDarts = 30;             // Aim: the darts each player throws

    bool operator==(const PracticeRules&) const = default;
};

// Where a player's darts landed in Aim, in millimetres from the middle of the bull, x to the
// right and y up, kept as the sums that the spread of the group about its mean needs.
struct DartGroup {
    Integer Darts = 0;
    double SumX = 0.0;  // written 0.0: g++ 12 crashes on a state of "= 0" doubles made as a default argument
    double SumY = 0.0;
    double SumSquares = 0.0;  // of x² + y²

    bool operator==(const DartGroup&) const = default;
};

// A player's standing in a practice game.
struct PracticeRecord {
    // The game's own score: darts used in Around the Clock; the total in Bob's 27, Shanghai,
    // Halve-It and Count-Up; the highest target checked out in 121. Killer counts lives.
    Integer Score = 0;
    Integer Next = 0;      // Around the Clock: the number to hit, 1 to 20, then 25 for the bull; 0 once round
    Integer Number = 0;    // Killer: the player's number, 0 until drawn
    Integer Lives = 0;     // Killer
    bool Killer = false;   // Killer: has hit its own double, and so may take lives
    Integer Target = 0;    // 121: the score to check out in the attempt
    Integer Left = 0;      // 121: what is left of it
    Integer Tries = 0;     // 121: turns thrown in the attempt
    Integer Attempts = 0;  // 121: attempts ended, checked out or not
    DartGroup Group;       // Aim: the darts thrown
    bool Done = false;     // out, or finished: the player throws no more

    bool operator==(const PracticeRecord&) const = default;
};

// Every player's standing in a practice game, and the round it ends with.
struct PracticeStanding {
    OneBased<PracticeRecord, MaxTeams> Players;
    // The last round: fixed by the game, or in Around the Clock the round in which the first
    // player went round; 0 while none is known.
    Integer LastRound = 0;

    bool operator==(const PracticeStanding&) const = default;
};

struct TttRecord {
    OneBased<Integer, SquareCount> Numbers;  // the number on each square, the same for both players
    OneBased<Integer, SquareCount> Hits;     // marks on the square's number, not capped at 3
    OneBased<bool, SquareCount> Owned;

    bool operator==(const TttRecord&) const = default;
};

// What a team has done in its turns that have ended, or that ended a leg, over the whole
// match.
struct TeamStats {
    std::int32_t Turns = 0;
    std::int32_t Darts = 0;   // three for every ended turn; the throws made in the turn that ends a leg
    std::int32_t Points = 0;  // 301 and 501: taken off the score, a bust turn none; cricket: scored
    std::int32_t Marks = 0;   // cricket and TicTacToe: every mark thrown on a target or a square's number;
                              // practice games: every dart on the target
    std::int32_t Best = 0;    // the best turn: in points in 301 and 501, in marks (practice: hits) otherwise

    // Match play
    std::int32_t Legs = 0;           // legs won
    std::int32_t LegTurns = 0;       // turns ended in the leg in play
    std::int32_t First9Points = 0;   // 301 and 501: the points and darts of each leg's first three turns
    std::int32_t First9Darts = 0;
    std::int32_t Tons = 0;           // turns of 100 to 139 points
    std::int32_t Tons40 = 0;         // turns of 140 to 179
    std::int32_t Max180 = 0;         // turns of 180
    std::int32_t HighestFinish = 0;  // the most points of a turn that won a leg
    std::int32_t AtDouble = 0;       // darts thrown while one dart could finish
    std::int32_t Finishes = 0;       // legs won by a dart in 301 and 501

    bool operator==(const TeamStats&) const = default;
};

// Everything a game is: what the rules read and write, and what the windows redraw from. It
// is a plain value, so that a step of the game is taken back by putting an earlier copy back.
// A game is a match of one or more legs; with one leg, as the rules were before match play.
struct GameState {
    std::optional<GameKind> Kind;  // none until the first game is set up
    Integer TeamCount = 0;
    Integer CurrentTeam = 0;
    Integer RoundNo = 0;
    Integer ThrowCount = 0;  // scoring clicks in the current turn; 3 only until the turn change
    Integer HitNumber = 0;   // the last point placed by the sector search, or the bull code
    Integer Multiplier = 0;
    Integer HighScore = 0;  // highest cricket score of the leg; only a new leg or Undo Throw lowers it
    bool GameOver = false;  // the match is over: won, or a TicTacToe game of one leg drawn
    Integer TurnTotal = 0;
    Integer TurnStartScore = 0;
    bool UndoDone = false;  // Undo was pressed in the pause of the running turn change
    Integer PrevTeam = 0;
    Integer PrevRound = 0;
    OneBased<Integer, TargetCount> Targets;
    OneBased<TeamRecord, MaxTeams> Teams;
    OneBased<TttRecord, 2> TttPlayers;

    // True only while a turn change pauses and its turn can still be taken back: a game
    // started from inside the pause replaces that turn, and an Undo after it does nothing.
    bool TurnUndoable = false;
    // Darts thrown in the turn in play, as its dart icons show them: all three after a leg won
    // with the third, when the turn's count is already back to none.
    Integer DartsThrown = 0;

    OneBased<TeamStats, MaxTeams> Stats;
    Integer TurnMarks = 0;          // marks thrown so far in the current turn; darts on the target in practice games
    Integer TurnAtDouble = 0;       // darts thrown so far in the current turn while one could finish
    TeamStats StatsBeforeLastTurn;  // PrevTeam's before its turn was counted: Undo puts them back

    // Match play, chosen in Select Game. In and out rules hold in 301 and 501 only.
    InRule In = InRule::Straight;
    OutRule Out = OutRule::Straight;
    Integer LegsToWin = 1;  // a leg, or a set with sets, is won by the first team to win this many legs
    Integer SetsToWin = 0;  // none: no sets
    Integer LegNo = 0;      // the leg in play, counted over the whole match; the last once it is over
    Integer SetNo = 0;
    Integer LegStarter = 1;  // the team that threw first in the leg in play: a new round starts with it
    Integer SetStarter = 1;
    OneBased<Integer, MaxTeams> LegsWon;  // in the set in play, or in the match without sets
    OneBased<Integer, MaxTeams> SetsWon;

    // Practice games: their options, the standing, and the standing as the turn in play began,
    // which the red window's Undo puts back (a turn of Killer takes others' lives too).
    PracticeRules Practice;
    PracticeStanding Standing;
    PracticeStanding SavedStanding;
    Integer TurnParts = 0;  // Shanghai: the parts of the round's number hit in the turn, a bit each

    // More than one leg is played: legs, and sets if any, are won and told.
    bool IsMatch() const { return LegsToWin > 1 || SetsToWin > 0; }

    bool operator==(const GameState&) const = default;
};

}  // namespace engine
