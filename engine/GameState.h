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
constexpr Integer Bull = 21;    // the bull in the number tables of cricket and TicTacToe

enum class GameKind { Cricket, RandomCricket, Game301, Game501, TicTacToe };

// The three sets of rules, each with its own scoring, result check and score windows: marks
// and points on targets, the countdown to zero, and squares taken on a grid.
enum class GameFamily { Cricket, Countdown, TicTacToe };

GameFamily FamilyOf(GameKind kind);

// The name shown as the board window's caption: "CRICKET", "RANDOM", "301", "501" or
// "TICTACTOE"; empty before the first game.
std::string GameName(std::optional<GameKind> kind);

struct TeamRecord {
    OneBased<Integer, TargetCount> Marks;       // 0 to 3 on Targets(i)
    OneBased<Integer, TargetCount> SavedMarks;  // Marks when the team's turn began
    OneBased<bool, TargetCount> Closed;         // a mark beyond the third was thrown on Targets(i)
    Integer Score = 0;                          // cricket points, or 301/501 points still to score
    Integer SavedScore = 0;                     // Score when the team's turn began
};

struct TttRecord {
    OneBased<Integer, SquareCount> Numbers;  // the number on each square, the same for both players
    OneBased<Integer, SquareCount> Hits;     // marks on the square's number, not capped at 3
    OneBased<bool, SquareCount> Owned;
};

// What a team has done in its turns that have ended, or that ended the game.
struct TeamStats {
    std::int32_t Turns = 0;
    std::int32_t Darts = 0;   // three for every ended turn; the throws made in the turn that ends the game
    std::int32_t Points = 0;  // 301 and 501: taken off the score, a bust turn none; cricket: scored
    std::int32_t Marks = 0;   // cricket and TicTacToe: every mark thrown on a target or a square's number
    std::int32_t Best = 0;    // the best turn: in points in 301 and 501, in marks otherwise
};

// Everything a game is: what the rules read and write, and what the windows redraw from. It
// is a plain value, so that a step of the game is taken back by putting an earlier copy back.
struct GameState {
    std::optional<GameKind> Kind;  // none until the first game is set up
    Integer TeamCount = 0;
    Integer CurrentTeam = 0;
    Integer RoundNo = 0;
    Integer ThrowCount = 0;  // scoring clicks in the current turn; 3 only until the turn change
    Integer HitNumber = 0;   // the last point placed by the sector search, or the bull code
    Integer Multiplier = 0;
    Integer HighScore = 0;  // highest cricket score of the game; never lowered, not even by Undo
    bool GameOver = false;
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

    OneBased<TeamStats, MaxTeams> Stats;
    Integer TurnMarks = 0;          // marks thrown so far in the current turn
    TeamStats StatsBeforeLastTurn;  // PrevTeam's before its turn was counted: Undo puts them back
};

}  // namespace engine
