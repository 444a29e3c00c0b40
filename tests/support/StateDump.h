#pragma once

#include "engine/GameState.h"
#include "engine/Practice.h"
#include "engine/TypedThrow.h"

#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>

// The game state written out, one `Name=value` line per variable in the order the game keeps
// them: flags as -1 and 0, arrays as their items separated by blanks. The replay tool's `dump`
// prints the variables of the rules; the whole state adds the statistics, the turn's figures
// and the match, for tests to show when states differ. Every variable is named below by a
// structured binding, so a variable added to the state does not build until it is written
// here too.
namespace state_dump {

inline std::string Flag(bool value)
{
    return value ? "-1" : "0";
}

template <typename Array>
std::string Joined(const Array& items)
{
    std::string text;
    for (const auto& item : items) {
        if (!text.empty())
            text += ' ';
        if constexpr (std::is_same_v<std::decay_t<decltype(item)>, bool>)
            text += Flag(item);
        else
            text += std::to_string(item);
    }
    return text;
}

inline std::string Figures(const engine::TeamStats& stats)
{
    const auto& [turns, darts, points, marks, best, legs, legTurns, first9Points, first9Darts, tons, tons40, max180,
                 highestFinish, atDouble, finishes] = stats;
    std::ostringstream out;
    for (auto figure : {turns, darts, points, marks, best, legs, legTurns, first9Points, first9Darts, tons, tons40,
                        max180, highestFinish, atDouble, finishes})
        out << ' ' << figure;
    return out.str();
}

// A practice game's standing: a line for the end, one for each player.
inline std::string Standing(const engine::PracticeStanding& standing, const std::string& name)
{
    std::ostringstream out;
    out << name << "LastRound=" << standing.LastRound << '\n';
    for (int t = 1; t <= engine::MaxTeams; ++t) {
        const auto& [Score, Next, Number, Lives, Killer, Target, Left, Tries, Attempts, Group, Done] = standing.Players[t];
        out << name << "Players(" << t << ")=score=" << Score << " next=" << Next << " number=" << Number
            << " lives=" << Lives << " killer=" << Flag(Killer) << " target=" << Target << " left=" << Left
            << " tries=" << Tries << " attempts=" << Attempts;
        // Aim's darts, only where there are any: the other games' lines stay as they were.
        if (Group.Darts > 0)
            out << " group=" << Group.Darts << ',' << Group.SumX << ',' << Group.SumY << ',' << Group.SumSquares;
        out << " done=" << Flag(Done) << '\n';
    }
    return out.str();
}

enum class Detail { Rules, Whole };

}  // namespace state_dump

inline void DumpState(const engine::GameState& game, std::ostream& out,
                      state_dump::Detail detail = state_dump::Detail::Rules)
{
    using state_dump::Flag;
    using state_dump::Joined;
    const auto& [Kind, TeamCount, CurrentTeam, RoundNo, ThrowCount, HitNumber, Multiplier, HighScore, GameOver,
                 TurnTotal, TurnStartScore, UndoDone, PrevTeam, PrevRound, Targets, Teams, TttPlayers, TurnUndoable,
                 DartsThrown, Stats, TurnMarks, TurnAtDouble, StatsBeforeLastTurn, In, Out, LegsToWin, SetsToWin,
                 LegNo, SetNo, LegStarter, SetStarter, LegsWon, SetsWon, Practice, Standing, SavedStanding,
                 TurnParts] = game;
    const bool practice = Kind && engine::FamilyOf(*Kind) == engine::GameFamily::Practice;
    out << "GameName=" << engine::GameName(Kind) << '\n'
        << "TeamCount=" << TeamCount << '\n'
        << "CurrentTeam=" << CurrentTeam << '\n'
        << "RoundNo=" << RoundNo << '\n'
        << "ThrowCount=" << ThrowCount << '\n'
        << "HitNumber=" << HitNumber << '\n'
        << "Multiplier=" << Multiplier << '\n'
        << "HighScore=" << HighScore << '\n'
        << "GameOver=" << Flag(GameOver) << '\n'
        << "TurnTotal=" << TurnTotal << '\n'
        << "TurnStartScore=" << TurnStartScore << '\n'
        << "UndoDone=" << Flag(UndoDone) << '\n'
        << "PrevTeam=" << PrevTeam << '\n'
        << "PrevRound=" << PrevRound << '\n'
        << "Targets=" << Joined(Targets) << '\n';
    for (int t = 1; t <= engine::MaxTeams; ++t) {
        const auto& [Marks, SavedMarks, Closed, Score, SavedScore] = Teams[t];
        const std::string name = "Teams(" + std::to_string(t) + ").";
        out << name << "Marks=" << Joined(Marks) << '\n'
            << name << "SavedMarks=" << Joined(SavedMarks) << '\n'
            << name << "Closed=" << Joined(Closed) << '\n'
            << name << "Score=" << Score << '\n'
            << name << "SavedScore=" << SavedScore << '\n';
    }
    for (int p = 1; p <= 2; ++p) {
        const auto& [Numbers, Hits, Owned] = TttPlayers[p];
        const std::string name = "TttPlayers(" + std::to_string(p) + ").";
        out << name << "Numbers=" << Joined(Numbers) << '\n'
            << name << "Hits=" << Joined(Hits) << '\n'
            << name << "Owned=" << Joined(Owned) << '\n';
    }
    if (practice)
        out << "Options=" << engine::PracticeOptionsCode(*Kind, Practice) << '\n' << state_dump::Standing(Standing, "");
    if (detail == state_dump::Detail::Rules)
        return;
    out << "TurnUndoable=" << Flag(TurnUndoable) << '\n' << "DartsThrown=" << DartsThrown << '\n';
    for (int t = 1; t <= engine::MaxTeams; ++t)
        out << "Stats(" << t << ")=" << state_dump::Figures(Stats[t]) << '\n';
    out << "TurnMarks=" << TurnMarks << '\n'
        << "TurnAtDouble=" << TurnAtDouble << '\n'
        << "StatsBeforeLastTurn=" << state_dump::Figures(StatsBeforeLastTurn) << '\n'
        << "In=" << static_cast<int>(In) << '\n'
        << "Out=" << static_cast<int>(Out) << '\n'
        << "LegsToWin=" << LegsToWin << '\n'
        << "SetsToWin=" << SetsToWin << '\n'
        << "LegNo=" << LegNo << '\n'
        << "SetNo=" << SetNo << '\n'
        << "LegStarter=" << LegStarter << '\n'
        << "SetStarter=" << SetStarter << '\n'
        << "LegsWon=" << Joined(LegsWon) << '\n'
        << "SetsWon=" << Joined(SetsWon) << '\n';
    const auto& [Clock, ClockBull, ShanghaiRounds, KillerTrebles, AimNumber, AimMultiplier, AimDarts] = Practice;
    out << "PracticeRules=" << static_cast<int>(Clock) << ' ' << Flag(ClockBull) << ' ' << ShanghaiRounds << ' '
        << Flag(KillerTrebles) << ' ' << AimNumber << ' ' << AimMultiplier << ' ' << AimDarts << '\n';
    if (!practice)
        out << state_dump::Standing(Standing, "");
    out << state_dump::Standing(SavedStanding, "Saved") << "TurnParts=" << TurnParts << '\n';
}

// A player's standing in a practice game, as the replay tool's `practice` prints it after the
// team: "target=D7 score=12 lives=- done=0".
inline std::string PracticeStanding(const engine::GameState& game, int team)
{
    const engine::PracticeRecord& player = game.Standing.Players[team];
    return "target=" + engine::PracticeTarget(game, team) + " score=" + std::to_string(engine::PracticeScore(game, team)) +
           " lives=" + (game.Kind == engine::GameKind::Killer ? std::to_string(player.Lives) : "-") +
           " done=" + (player.Done ? "1" : "0");
}

inline std::string DumpState(const engine::GameState& game, state_dump::Detail detail = state_dump::Detail::Rules)
{
    std::ostringstream out;
    DumpState(game, out, detail);
    return out.str();
}

namespace engine {
// How GoogleTest shows a state in a failed comparison: every variable.
inline void PrintTo(const GameState& game, std::ostream* out)
{
    *out << '\n' << DumpState(game, state_dump::Detail::Whole);
}
}  // namespace engine
