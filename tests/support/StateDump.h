#pragma once

#include "engine/GameState.h"

#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>

// The game state written out, one `Name=value` line per variable in the order the game keeps
// them: flags as -1 and 0, arrays as their items separated by blanks. The replay tool prints
// it for `dump`; tests compare states through it and show it when they fail.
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

}  // namespace state_dump

inline void DumpState(const engine::GameState& game, std::ostream& out)
{
    using state_dump::Flag;
    using state_dump::Joined;
    out << "GameName=" << engine::GameName(game.Kind) << '\n'
        << "TeamCount=" << game.TeamCount << '\n'
        << "CurrentTeam=" << game.CurrentTeam << '\n'
        << "RoundNo=" << game.RoundNo << '\n'
        << "ThrowCount=" << game.ThrowCount << '\n'
        << "HitNumber=" << game.HitNumber << '\n'
        << "Multiplier=" << game.Multiplier << '\n'
        << "HighScore=" << game.HighScore << '\n'
        << "GameOver=" << Flag(game.GameOver) << '\n'
        << "TurnTotal=" << game.TurnTotal << '\n'
        << "TurnStartScore=" << game.TurnStartScore << '\n'
        << "UndoDone=" << Flag(game.UndoDone) << '\n'
        << "PrevTeam=" << game.PrevTeam << '\n'
        << "PrevRound=" << game.PrevRound << '\n'
        << "Targets=" << Joined(game.Targets) << '\n';
    for (int t = 1; t <= engine::MaxTeams; ++t) {
        const engine::TeamRecord& team = game.Teams[t];
        const std::string name = "Teams(" + std::to_string(t) + ").";
        out << name << "Marks=" << Joined(team.Marks) << '\n'
            << name << "SavedMarks=" << Joined(team.SavedMarks) << '\n'
            << name << "Closed=" << Joined(team.Closed) << '\n'
            << name << "Score=" << team.Score << '\n'
            << name << "SavedScore=" << team.SavedScore << '\n';
    }
    for (int p = 1; p <= 2; ++p) {
        const engine::TttRecord& player = game.TttPlayers[p];
        const std::string name = "TttPlayers(" + std::to_string(p) + ").";
        out << name << "Numbers=" << Joined(player.Numbers) << '\n'
            << name << "Hits=" << Joined(player.Hits) << '\n'
            << name << "Owned=" << Joined(player.Owned) << '\n';
    }
}

inline std::string DumpState(const engine::GameState& game)
{
    std::ostringstream out;
    DumpState(game, out);
    return out.str();
}
