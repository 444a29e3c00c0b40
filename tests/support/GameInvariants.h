/*
 * Checks a game's state against the rules it must keep and gives back the first one broken, as a
 * sentence, or an empty string. BrokenGameRule is the entry point. It returns empty while no game
 * kind is set. It checks the bounds every game shares, then hands the state to the one rule of its
 * family, then to MatchRule, and then, only outside the pause, to StatisticsRule. Each rule reads
 * the state without changing it, indexes teams, targets and squares from 1, and stops at its first
 * failure. A message about one team starts with Team(t).
 */
#pragma once

#include "engine/GameState.h"

#include <algorithm>
#include <array>
#include <string>

// The rules a game's state keeps whatever the scorer clicks, presses, undoes or starts anew,
// checked between two inputs: not while a message box is up, where a bust has not yet been
// voided. Inside the pause between turns, Undo may have been pressed and the turn may still be
// taken back; outside it neither holds.
enum class GameMoment { OutsidePause, InsidePause };

namespace game_invariants {

// Prefix for a message about one team: Team(2) gives "team 2: ", so the rule's words follow on
// directly.
inline std::string Team(int t)
{
    return "team " + std::to_string(t) + ": ";
}

// The eight lines of three on the TicTacToe grid, squares numbered row by row 1 2 3 / 4 9 5 /
// 6 7 8 (the centre is square 9).
constexpr std::array<std::array<int, 3>, 8> TicTacToeLines = {{
    {1, 2, 3}, {4, 9, 5}, {6, 7, 8}, {1, 4, 6}, {2, 9, 7}, {3, 5, 8}, {1, 9, 8}, {3, 9, 6},
}};

// Targets 1 to 6 must be board numbers that strictly fall, so no number repeats. In plain Cricket
// they must be exactly 21 - i, which gives 20 for i = 1 and 15 for i = 6. Target 7 must be the
// bull.
inline std::string CricketRule(const engine::GameState& game)
{
    using engine::Integer;
    for (int i = 1; i <= 6; ++i) {
        const Integer target = game.Targets[i];
        if (game.Kind == engine::GameKind::Cricket && target != 21 - i)
            return "cricket's targets are 20 down to 15, target " + std::to_string(i) + " is " + std::to_string(target);
        if (target < 1 || target > 20)
            return "target " + std::to_string(i) + " is " + std::to_string(target) + ", not a number of the board";
        if (i > 1 && target >= game.Targets[i - 1])
            return "the targets are not different numbers in descending order";
    }
    if (game.Targets[7] != engine::Bull)
        return "the last target is not the bull";

    bool someoneClosedAll = false;
    // Runs over all MaxTeams slots, not just the teams playing, because a slot beyond TeamCount
    // must sit with three marks and closed on every target.
    for (int t = 1; t <= engine::MaxTeams; ++t) {
        const engine::TeamRecord& team = game.Teams[t];
        if (team.Score < 0 || team.SavedScore < 0)
            return Team(t) + "a cricket score below zero";
        if (team.Score > game.HighScore || team.SavedScore > game.HighScore)
            return Team(t) + "a score above the game's high score " + std::to_string(game.HighScore);
        // Each target's marks are already held to 0..3, so a sum of 3 * TargetCount can only mean
        // three marks on every target.
        int marks = 0;
        for (int i = 1; i <= engine::TargetCount; ++i) {
            if (team.Marks[i] < 0 || team.Marks[i] > 3 || team.SavedMarks[i] < 0 || team.SavedMarks[i] > 3)
                return Team(t) + "marks outside 0 to 3 on target " + std::to_string(i);
            if (t > game.TeamCount && (team.Marks[i] != 3 || !team.Closed[i]))
                return Team(t) + "does not play, yet is not closed on target " + std::to_string(i);
            marks += team.Marks[i];
        }
        // Only a team that plays counts as having closed everything.
        if (t <= game.TeamCount && marks == 3 * engine::TargetCount)
            someoneClosedAll = true;
    }
    // Only one direction is checked here: a finished game needs such a team, but a team that has
    // closed everything does not force the game to end.
    if (game.GameOver && !someoneClosedAll)
        return "the game is over, but no team has three marks on every target";
    return {};
}

inline std::string CountdownRule(const engine::GameState& game)
{
    // The teams' scores count down from the kind's start score. Only playing teams are looked at.
    const int start = engine::StartScore(*game.Kind);
    bool someoneAtZero = false;
    for (int t = 1; t <= game.TeamCount; ++t) {
        const engine::Integer score = game.Teams[t].Score;
        // A score must stay within 0 to the start, for example 0 to 501. A bust that would take it
        // below zero is undone by its own check.
        if (score < 0 || score > start)
            return Team(t) + "a score of " + std::to_string(score) + ", outside 0 to " + std::to_string(start) +
                   " (a bust is voided by its own check)";
        someoneAtZero = someoneAtZero || score == 0;
    }
    // The game is over exactly when some team has reached zero, in both directions.
    if (game.GameOver != someoneAtZero)
        return game.GameOver ? "the game is over, but no team is at zero" : "a team is at zero, but the game goes on";
    // The bound 3 * 60 is 180, the most three darts can score.
    if (game.TurnTotal < 0 || game.TurnTotal > 3 * 60)
        return "a round total of " + std::to_string(game.TurnTotal) + ", more than three darts score";
    if (!game.GameOver) {
        if (game.ThrowCount == 0 && game.TurnTotal != 0)
            return "a round total of " + std::to_string(game.TurnTotal) + " before the turn's first throw";
        const engine::TeamRecord& team = game.Teams[game.CurrentTeam];
        // Partway through a turn, the score is the turn's starting score less the round total. For
        // example, a start of 301 with a total of 60 must leave 241.
        if (game.ThrowCount > 0 && team.Score != game.TurnStartScore - game.TurnTotal)
            return "the round total " + std::to_string(game.TurnTotal) + " is not what the turn took off the score (" +
                   std::to_string(game.TurnStartScore) + " to " + std::to_string(team.Score) + ")";
    }
    return {};
}

inline std::string TicTacToeRule(const engine::GameState& game)
{
    // The grid is checked from the first player's record once the second player's numbers are
    // known to match it.
    if (game.TeamCount != 2)
        return "TicTacToe is for two players, not " + std::to_string(game.TeamCount);
    const engine::TttRecord& first = game.TttPlayers[1];
    const engine::TttRecord& second = game.TttPlayers[2];
    if (!(first.Numbers == second.Numbers))
        return "the players' grids have different numbers";
    // Squares 1 to 8 each hold a different board number. Each square is compared with every square
    // before it, and the centre, square 9, must be the bull.
    for (int s = 1; s <= 8; ++s) {
        const engine::Integer n = first.Numbers[s];
        if (n < 1 || n > 20)
            return "square " + std::to_string(s) + " has " + std::to_string(n) + ", not a number of the board";
        for (int other = 1; other < s; ++other) {
            if (first.Numbers[other] == n)
                return "squares " + std::to_string(other) + " and " + std::to_string(s) + " have the same number";
        }
    }
    if (first.Numbers[9] != engine::Bull)
        return "the centre square is not the bull";

    int taken = 0;
    for (int s = 1; s <= engine::SquareCount; ++s) {
        // A square counts as reached once either player has three or more hits on it. owners is 0,
        // 1 or 2.
        const bool reached = first.Hits[s] >= 3 || second.Hits[s] >= 3;
        const int owners = int(first.Owned[s]) + int(second.Owned[s]);
        if (first.Hits[s] < 0 || second.Hits[s] < 0)
            return "hits below zero on square " + std::to_string(s);
        // The first player to three marks takes the square, and keeps it.
        if (reached != (owners == 1))
            return "square " + std::to_string(s) + " has " + std::to_string(owners) + " owners after " +
                   std::to_string(first.Hits[s]) + " and " + std::to_string(second.Hits[s]) + " hits";
        // taken adds up the owners of every square. When it reaches SquareCount, the grid counts
        // as full.
        taken += owners;
    }
    bool line = false;
    for (const auto& squares : TicTacToeLines) {
        for (const engine::TttRecord* player : {&first, &second})
            line = line || std::all_of(squares.begin(), squares.end(), [player](int s) { return player->Owned[s]; });
    }
    // The game must be over exactly when there is a line or the grid is full.
    const bool over = line || taken == engine::SquareCount;
    if (game.GameOver != over)
        return game.GameOver ? "the game is over with no line of three and squares left"
                             : "a line of three or a full grid, but the game goes on";
    return {};
}

// A practice game: each player's standing within what its game allows, the player to throw
// not done, and the game going on while two players (in Killer) or one are not done.
inline std::string PracticeRule(const engine::GameState& game)
{
    const engine::GameKind kind = *game.Kind;
    // playing counts the players not done. In Killer, drawing notes that some player still has
    // number 0.
    int playing = 0;
    bool drawing = false;
    for (int t = 1; t <= game.TeamCount; ++t) {
        const engine::PracticeRecord& player = game.Standing.Players[t];
        playing += player.Done ? 0 : 1;
        switch (kind) {
        case engine::GameKind::AroundTheClock:
            // The next number in Around the Clock is 0 once the player has gone round, 1 to 20
            // otherwise, or 25 only when the clock includes the bull.
            if (!(player.Next == 0 || (player.Next >= 1 && player.Next <= 20) || (player.Next == 25 && game.Practice.ClockBull)))
                return Team(t) + "aims at " + std::to_string(player.Next) + ", no number of the clock";
            if (player.Next == 0 && !player.Done)
                return Team(t) + "has gone round, yet throws on";
            // Score holds the darts used, at most three a round. In round 4 that is at most 12.
            if (player.Score < 0 || player.Score > 3 * game.RoundNo)
                return Team(t) + std::to_string(player.Score) + " darts used in " + std::to_string(game.RoundNo) + " rounds";
            break;
        case engine::GameKind::Bobs27:
            if (!player.Done && player.Score <= 0)
                return Team(t) + "on " + std::to_string(player.Score) + ", yet not out";
            break;
        case engine::GameKind::Killer:
            drawing = drawing || player.Number == 0;
            // Numbers are 0 to 20, and a player on 0 cannot be a killer. Nonzero numbers must
            // differ between players.
            if (player.Number < 0 || player.Number > 20 || (player.Number == 0 && player.Killer))
                return Team(t) + "number " + std::to_string(player.Number);
            for (int other = 1; other < t; ++other) {
                if (player.Number != 0 && game.Standing.Players[other].Number == player.Number)
                    return Team(t) + "has the number of team " + std::to_string(other);
            }
            // Lives run from 0 to 3, and a player is done exactly when its lives reach zero.
            if (player.Lives < 0 || player.Lives > 3 || player.Done != (player.Lives == 0))
                return Team(t) + std::to_string(player.Lives) + " lives, " + (player.Done ? "" : "not ") + "out";
            break;
        case engine::GameKind::Game121:
            // In 121 the target is at least 121, a try count is 0 to 2, and there are at most 10
            // attempts.
            if (player.Target < 121 || player.Tries < 0 || player.Tries > 2 || player.Attempts > 10)
                return Team(t) + "at attempt " + std::to_string(player.Attempts) + ", turn " + std::to_string(player.Tries) +
                       " at " + std::to_string(player.Target);
            // What is left stays between 2 and the target. For a target of 121 that is 2 to 121.
            if (player.Left < 2 || player.Left > player.Target)
                return Team(t) + std::to_string(player.Left) + " left of " + std::to_string(player.Target) +
                       " (a bust is voided and a checkout ends the attempt at once)";
            break;
        case engine::GameKind::Shanghai:
        case engine::GameKind::HalveIt:
        case engine::GameKind::CountUp:
            if (player.Score < 0)
                return Team(t) + "a total of " + std::to_string(player.Score);
            break;
        case engine::GameKind::Aim:
            // In Aim, the hits in the bed cannot exceed the darts thrown, the darts thrown cannot
            // exceed AimDarts, and the player is done exactly when it has thrown all of them.
            if (player.Score < 0 || player.Score > player.Group.Darts || player.Group.Darts > game.Practice.AimDarts ||
                player.Done != (player.Group.Darts == game.Practice.AimDarts))
                return Team(t) + std::to_string(player.Score) + " in the bed of " + std::to_string(player.Group.Darts) +
                       " darts, " + (player.Done ? "" : "not ") + "done";
            break;
        case engine::GameKind::Cricket:
        case engine::GameKind::RandomCricket:
        case engine::GameKind::Game301:
        case engine::GameKind::Game501:
        case engine::GameKind::TicTacToe:
            break;
        }
    }
    if (game.GameOver)
        return {};
    if (game.Standing.Players[game.CurrentTeam].Done)
        return Team(game.CurrentTeam) + "is done, yet has the turn";
    // Killer with every number drawn needs two players still in. Every other case needs one.
    if (playing < (kind == engine::GameKind::Killer && !drawing ? 2 : 1))
        return std::to_string(playing) + " players left, yet the game goes on";
    // A LastRound of 0 sets no limit on the rounds.
    if (game.Standing.LastRound > 0 && game.RoundNo > game.Standing.LastRound)
        return "round " + std::to_string(game.RoundNo) + " after the last, " + std::to_string(game.Standing.LastRound);
    return {};
}

// The statistics count every turn that has ended once: outside the pause and while the game
// goes on, each team has thrown, in the leg in play, one turn of three darts in each round
// before this one, and one more in this round if it threw before the team that has the turn
// (rounds start with the leg's starter). In the first leg its points are what its score has
// moved by, down from the start in 301 and 501, up from zero in cricket.
inline std::string StatisticsRule(const engine::GameState& game)
{
    // A finished game has nothing left to check.
    if (game.GameOver)
        return {};
    // A practice turn may end before its third dart, and a player done takes no more turns:
    // at most three darts a turn, each on the target at most once.
    if (engine::FamilyOf(*game.Kind) == engine::GameFamily::Practice) {
        for (int t = 1; t <= game.TeamCount; ++t) {
            const engine::TeamStats& stats = game.Stats[t];
            // Allows at most three darts a turn, hits no more than darts, and turns no more than
            // RoundNo. In round 3 that is at most 3 turns and 9 darts.
            if (stats.Darts > 3 * stats.Turns || stats.Marks > stats.Darts || stats.Turns >= game.RoundNo + 1)
                return Team(t) + std::to_string(stats.Turns) + " turns of " + std::to_string(stats.Darts) + " darts and " +
                       std::to_string(stats.Marks) + " hits counted by round " + std::to_string(game.RoundNo);
        }
        return {};
    }
    const engine::GameFamily family = engine::FamilyOf(*game.Kind);
    // place gives a team's position in the throwing order from the leg's starter, with 0 for the
    // starter. With 3 teams and starter 2, team 2 is 0, team 3 is 1 and team 1 is 2.
    const auto place = [&game](int t) { return (t - game.LegStarter + game.TeamCount) % game.TeamCount; };
    for (int t = 1; t <= game.TeamCount; ++t) {
        const engine::TeamStats& stats = game.Stats[t];
        // Worked example: round 4, starter 2, current team 1 (place 2). Team 3 (place 1) has 3 + 1
        // = 4 turns, while teams 2 and 1 have 4 and 3.
        const int turns = game.RoundNo - 1 + (place(t) < place(game.CurrentTeam) ? 1 : 0);
        if (stats.LegTurns != turns)
            return Team(t) + std::to_string(stats.LegTurns) + " turns counted in the leg, not " + std::to_string(turns);
        // After the first leg, only the turns counted in this leg are checked.
        if (game.LegNo > 1)
            continue;
        if (stats.Turns != turns || stats.Darts != 3 * turns)
            return Team(t) + std::to_string(stats.Turns) + " turns of " + std::to_string(stats.Darts) + " darts counted, not " +
                   std::to_string(turns) + " of three";
        // The team partway through its turn has moved its score already, but its points are not
        // yet counted.
        if (t == game.CurrentTeam && game.ThrowCount > 0)
            continue;  // its points so far count once the turn ends
        const engine::Integer score = game.Teams[t].Score;
        int moved = 0;
        switch (family) {
        case engine::GameFamily::Countdown: moved = engine::StartScore(*game.Kind) - score; break;
        case engine::GameFamily::Cricket: moved = score; break;
        case engine::GameFamily::TicTacToe:
        case engine::GameFamily::Practice: moved = stats.Points; break;
        }
        if (stats.Points != moved)
            return Team(t) + std::to_string(stats.Points) + " points counted, but its score has moved by " + std::to_string(moved);
        // A best turn is at most 180 in countdown games and at most 9 otherwise.
        if (stats.Best < 0 || stats.Best > (family == engine::GameFamily::Countdown ? 180 : 9))
            return Team(t) + "a best turn of " + std::to_string(stats.Best) + ", more than three darts make";
    }
    return {};
}

// A match: no tally beyond what wins, the starters rotating from leg to leg and set to set,
// and under double or master out no team left on 1.
inline std::string MatchRule(const engine::GameState& game)
{
    // A match is played in sets only when SetsToWin is above zero.
    const bool sets = game.SetsToWin > 0;
    int legsPlayedInSet = 0;
    int setsWon = 0;
    for (int t = 1; t <= game.TeamCount; ++t) {
        if (game.LegsWon[t] < 0 || game.LegsWon[t] > game.LegsToWin)
            return Team(t) + std::to_string(game.LegsWon[t]) + " legs won, first to " + std::to_string(game.LegsToWin);
        if (!game.GameOver && game.LegsWon[t] == game.LegsToWin)
            return Team(t) + "has won the legs it needs, yet the " + (sets ? "set" : "match") + " goes on";
        if (game.SetsWon[t] < 0 || game.SetsWon[t] > game.SetsToWin)
            return Team(t) + std::to_string(game.SetsWon[t]) + " sets won, first to " + std::to_string(game.SetsToWin);
        legsPlayedInSet += game.LegsWon[t];
        setsWon += game.SetsWon[t];
        // Under double or master out a score of 1 cannot be finished, so no team may be left on
        // it.
        if (engine::FamilyOf(*game.Kind) == engine::GameFamily::Countdown && game.Out != engine::OutRule::Straight &&
            game.Teams[t].Score == 1)
            return Team(t) + "left on 1, which no double finishes";
    }
    // nth(first, n) is the team n places after first, wrapping round. With 3 teams, nth(1, 4) = (0
    // + 4) % 3 + 1 = 2.
    const auto nth = [&game](int first, int n) { return (first - 1 + n) % game.TeamCount + 1; };
    // Set k is started by the team k - 1 places after team 1. Without sets, SetStarter stays 1.
    const int setStarter = sets ? nth(1, game.SetNo - 1) : 1;
    if (game.SetStarter != setStarter)
        return "set " + std::to_string(game.SetNo) + " started by team " + std::to_string(game.SetStarter);
    // The leg starter's rotation is checked only when the match is not played in sets.
    if (!sets && game.LegStarter != nth(1, game.LegNo - 1))
        return "leg " + std::to_string(game.LegNo) + " started by team " + std::to_string(game.LegStarter);
    // Legs won, summed over the teams, cannot exceed the legs already decided. For example, while
    // leg 3 is in play that is 2.
    const int legsDecided = game.LegNo - (game.GameOver ? 0 : 1);  // the leg in play is not yet
    if (!sets && legsPlayedInSet > legsDecided)
        return std::to_string(legsPlayedInSet) + " legs won, but only " + std::to_string(legsDecided) + " decided";
    // While the game goes on, the sets won must be fewer than the set number.
    if (setsWon >= game.SetNo && !game.GameOver)
        return std::to_string(setsWon) + " sets won in set " + std::to_string(game.SetNo);
    return {};
}

}  // namespace game_invariants

// The first rule the state breaks, in words, or empty when it keeps them all. Before the first
// game there is nothing to check.
inline std::string BrokenGameRule(const engine::GameState& game, GameMoment moment = GameMoment::OutsidePause)
{
    // Nothing is checked before the first game.
    if (!game.Kind)
        return {};
    const engine::GameFamily family = engine::FamilyOf(*game.Kind);
    // The team count must lie within what the kind allows, from FewestTeams to MostTeams.
    if (game.TeamCount < engine::FewestTeams(*game.Kind) || game.TeamCount > engine::MostTeams(*game.Kind))
        return "a game of " + std::to_string(game.TeamCount) + " teams";
    if (game.CurrentTeam < 1 || game.CurrentTeam > game.TeamCount)
        return "team " + std::to_string(game.CurrentTeam) + " has the turn in a game of " +
               std::to_string(game.TeamCount);
    if (game.RoundNo < 1)
        return "round " + std::to_string(game.RoundNo);
    if (game.ThrowCount < 0 || game.ThrowCount > 2)
        return std::to_string(game.ThrowCount) + " throws in the turn: a third throw always changes the turn";
    // The undo flags may be set only inside the pause between turns.
    if (moment == GameMoment::OutsidePause && (game.UndoDone || game.TurnUndoable))
        return "the turn can still be taken back, or was, outside the pause it belongs to";

    std::string broken;
    // Exactly one family rule applies, chosen by the kind's family.
    switch (family) {
    case engine::GameFamily::Cricket: broken = game_invariants::CricketRule(game); break;
    case engine::GameFamily::Countdown: broken = game_invariants::CountdownRule(game); break;
    case engine::GameFamily::TicTacToe: broken = game_invariants::TicTacToeRule(game); break;
    case engine::GameFamily::Practice: broken = game_invariants::PracticeRule(game); break;
    }
    // The match rules run only when the family rule holds, so the message names the first rule
    // broken.
    if (broken.empty())
        broken = game_invariants::MatchRule(game);
    // Statistics are checked only outside the pause.
    if (broken.empty() && moment == GameMoment::OutsidePause)
        broken = game_invariants::StatisticsRule(game);
    return broken;
}
