// A practice game's turn: each dart scored by the game's own rules, the end of the turn with
// what the game does then, and the end of the game once every player is done, or at once on a
// Shanghai or with the last player in Killer who has lives. Each game's rules are in a file of
// their own.

#include "engine/Practice.h"

#include "engine/Caller.h"
#include "engine/Game.h"
#include "engine/Statistics.h"
#include "engine/TypedThrow.h"

#include <vector>

namespace engine {

namespace {

// The rounds a practice game lasts by its rules: 21 in Bob's 27, 7 or 20 in Shanghai, 12 in
// Halve-It, 8 in Count-Up; 0 where the players decide (Around the Clock, Killer, 121) or
// their darts do (Aim).
Integer PlannedRounds(GameKind kind, const PracticeRules& rules)
{
    switch (kind) {
    case GameKind::Bobs27: return 21;
    case GameKind::Shanghai: return rules.ShanghaiRounds;
    case GameKind::HalveIt: return 12;
    case GameKind::CountUp: return 8;
    case GameKind::Aim:
    case GameKind::AroundTheClock:
    case GameKind::Killer:
    case GameKind::Game121:
    case GameKind::Cricket:
    case GameKind::RandomCricket:
    case GameKind::Game301:
    case GameKind::Game501:
    case GameKind::TicTacToe: return 0;
    }
    return 0;
}

// The round of the player's next turn: this one if its turn is still to come in it.
Integer NextRound(const GameState& game, int team)
{
    const auto place = [&game](int t) { return (t - game.LegStarter + game.TeamCount) % game.TeamCount; };
    return static_cast<Integer>(place(team) >= place(game.CurrentTeam) ? game.RoundNo : game.RoundNo + 1);
}

}  // namespace

bool Hits(const Aim& aim, const Area& dart)
{
    const bool bull = dart.ring == Ring::SingleBull || dart.ring == Ring::DoubleBull;
    switch (aim.kind) {
    case AimKind::Number: return !bull && dart.ring != Ring::None && dart.number == aim.number;
    case AimKind::Single: return dart.ring == Ring::Single && dart.number == aim.number;
    case AimKind::OuterBull: return dart.ring == Ring::SingleBull;
    case AimKind::Double: return dart.ring == Ring::Double && dart.number == aim.number;
    case AimKind::Treble: return dart.ring == Ring::Triple && dart.number == aim.number;
    case AimKind::AnyDouble: return dart.ring == Ring::Double || dart.ring == Ring::DoubleBull;
    case AimKind::AnyTreble: return dart.ring == Ring::Triple;
    case AimKind::Bull: return bull;
    case AimKind::InnerBull: return dart.ring == Ring::DoubleBull;
    case AimKind::Checkout: return false;
    }
    return false;
}

std::string AimCode(const Aim& aim)
{
    const std::string number = std::to_string(aim.number);
    switch (aim.kind) {
    case AimKind::Number:
    case AimKind::Checkout: return number;
    case AimKind::Single: return "S" + number;
    case AimKind::Double: return "D" + number;
    case AimKind::Treble: return "T" + number;
    case AimKind::AnyDouble: return "D";
    case AimKind::AnyTreble: return "T";
    case AimKind::Bull:
    case AimKind::OuterBull: return "SB";
    case AimKind::InnerBull: return "DB";
    }
    return {};
}

std::string SpokenAim(const Aim& aim)
{
    const std::string number = std::to_string(aim.number);
    switch (aim.kind) {
    case AimKind::Number: return "the " + number;
    case AimKind::Checkout: return number;
    case AimKind::Single: return "single " + number;
    case AimKind::Double: return "double " + number;
    case AimKind::Treble: return "treble " + number;
    case AimKind::AnyDouble: return "any double";
    case AimKind::AnyTreble: return "any treble";
    case AimKind::Bull: return "the bull";
    case AimKind::OuterBull: return "the outer bull";
    case AimKind::InnerBull: return "the inner bull";
    }
    return {};
}

std::optional<Aim> NextAim(const GameState& game, int team)
{
    const PracticeRecord& player = game.Standing.Players[team];
    if (!game.Kind || game.GameOver || player.Done)
        return std::nullopt;
    switch (*game.Kind) {
    case GameKind::AroundTheClock: return ClockAim(player.Next, game.Practice);
    case GameKind::Bobs27: return Bobs27Aim(NextRound(game, team));
    case GameKind::Shanghai: return ShanghaiAim(NextRound(game, team));
    case GameKind::HalveIt: return HalveItAim(NextRound(game, team));
    case GameKind::Killer:
        if (player.Number == 0)
            return std::nullopt;
        return KillerAim(player);
    case GameKind::Game121: return Aim{AimKind::Checkout, player.Target};
    case GameKind::Aim: return AimOfBed(AimBed(game.Practice));
    case GameKind::CountUp:
    case GameKind::Cricket:
    case GameKind::RandomCricket:
    case GameKind::Game301:
    case GameKind::Game501:
    case GameKind::TicTacToe: return std::nullopt;
    }
    return std::nullopt;
}

std::string PracticeTarget(const GameState& game, int team)
{
    const auto aim = NextAim(game, team);
    return aim ? AimCode(*aim) : "-";
}

PracticeNote NoteOf(const GameState& game, int team)
{
    if (game.Kind == GameKind::Aim) {
        const std::string thrown = std::to_string(game.Standing.Players[team].Group.Darts);
        const std::string darts = std::to_string(game.Practice.AimDarts);
        return {thrown + "/" + darts, thrown + " of " + darts + " darts"};
    }
    if (const auto aim = NextAim(game, team))
        return {AimCode(*aim), "next " + SpokenAim(*aim)};
    const PracticeRecord& player = game.Standing.Players[team];
    if (game.Kind == GameKind::Killer && player.Number == 0)
        return {"Draw", "to throw for a number"};
    if (!player.Done)
        return {};
    const bool out = game.Kind == GameKind::Killer || (game.Kind == GameKind::Bobs27 && player.Score <= 0);
    return out ? PracticeNote{"Out", "out"} : PracticeNote{"Done", "done"};
}

int PracticeScore(const GameState& game, int team)
{
    const PracticeRecord& player = game.Standing.Players[team];
    return game.Kind == GameKind::Killer ? player.Lives : player.Score;
}

std::string ScoreCall(const GameState& game, int team)
{
    if (game.Kind == GameKind::Aim)
        return "Aim: " + std::to_string(PracticeScore(game, team)) + " of " + std::to_string(game.Standing.Players[team].Group.Darts) +
               " in " + AreaCode(AimBed(game.Practice));
    return KindTitle(*game.Kind) + ": " + std::to_string(PracticeScore(game, team));
}

bool Game::IsPractice() const
{
    return Kind && FamilyOf(*Kind) == GameFamily::Practice;
}

// A player who is done throws no more: the turn passes it by.
bool Game::SitsOut(Integer team) const
{
    return IsPractice() && Standing.Players[team].Done;
}

// Every player as the game begins: at the 1 in Around the Clock, on 27 in Bob's 27, with three
// lives and no number in Killer, to check out 121 in 121, on nothing in the others.
void Game::StartPractice()
{
    Standing = {};
    Standing.LastRound = PlannedRounds(*Kind, Practice);
    for (int t = 1; t <= TeamCount; ++t) {
        PracticeRecord& player = Standing.Players[t];
        switch (*Kind) {
        case GameKind::AroundTheClock: player.Next = 1; break;
        case GameKind::Bobs27: player.Score = 27; break;
        case GameKind::Killer: player.Lives = 3; break;
        case GameKind::Game121:
            player.Target = 121;
            player.Left = 121;
            break;
        case GameKind::Shanghai:
        case GameKind::HalveIt:
        case GameKind::CountUp:
        case GameKind::Aim:
        case GameKind::Cricket:
        case GameKind::RandomCricket:
        case GameKind::Game301:
        case GameKind::Game501:
        case GameKind::TicTacToe: break;
        }
    }
    SavedStanding = Standing;
    TurnParts = 0;
}

// What the dart thrown last scores where it counts at all: its value, the bull 25 or 50.
Integer Game::DartValue() const
{
    return static_cast<Integer>(Multiplier * HitNumber);
}

void Game::ScorePractice()
{
    PracticeRecord& player = Standing.Players[CurrentTeam];
    switch (*Kind) {
    case GameKind::AroundTheClock: ScoreAroundTheClock(player); break;
    case GameKind::Bobs27: ScoreBobs27(player); break;
    case GameKind::Shanghai: ScoreShanghai(player); break;
    case GameKind::HalveIt: ScoreHalveIt(player); break;
    case GameKind::Killer: ScoreKiller(player); break;
    case GameKind::Game121: Score121(player); break;
    case GameKind::CountUp: ScoreCountUp(player); break;
    case GameKind::Aim: ScoreAim(player); break;
    case GameKind::Cricket:
    case GameKind::RandomCricket:
    case GameKind::Game301:
    case GameKind::Game501:
    case GameKind::TicTacToe: break;
    }
}

// After each dart, and first in each turn change. Returns whether the turn ends now: the
// player has gone bust or checked out (121), or is done.
bool Game::CheckPractice()
{
    switch (*Kind) {
    case GameKind::Shanghai: return CheckShanghai();
    case GameKind::Killer: return CheckKiller();
    case GameKind::Game121: return Check121();
    case GameKind::AroundTheClock:
    case GameKind::Bobs27:
    case GameKind::HalveIt:
    case GameKind::CountUp:
    case GameKind::Aim:
    case GameKind::Cricket:
    case GameKind::RandomCricket:
    case GameKind::Game301:
    case GameKind::Game501:
    case GameKind::TicTacToe: break;
    }
    return Standing.Players[CurrentTeam].Done;
}

// The end of a turn: the darts the scorer did not click missed, unless the turn ended before
// them, or in Aim, where a dart that missed is clicked where it landed and one not clicked was
// not thrown; the game's own rules for a turn; a player who has thrown the last round is done;
// once every player is, the game ends.
void Game::EndPracticeTurn()
{
    PracticeRecord& player = Standing.Players[CurrentTeam];
    const bool endedEarly = player.Done || Kind == GameKind::Aim || (Kind == GameKind::Game121 && player.Left == 0);
    const Integer missed = endedEarly ? 0 : static_cast<Integer>(3 - ThrowCount);
    ThrowCount = static_cast<Integer>(ThrowCount + missed);
    switch (*Kind) {
    case GameKind::AroundTheClock: player.Score = static_cast<Integer>(player.Score + missed); break;
    case GameKind::Bobs27: EndBobs27Turn(player); break;
    case GameKind::HalveIt: EndHalveItTurn(player); break;
    case GameKind::Game121: End121Turn(player); break;
    case GameKind::Shanghai:
    case GameKind::Killer:
    case GameKind::CountUp:
    case GameKind::Aim:
    case GameKind::Cricket:
    case GameKind::RandomCricket:
    case GameKind::Game301:
    case GameKind::Game501:
    case GameKind::TicTacToe: break;
    }
    if (Standing.LastRound > 0 && RoundNo >= Standing.LastRound)
        player.Done = true;
    bool everyoneDone = true;
    for (int t = 1; t <= TeamCount; ++t)
        everyoneDone = everyoneDone && Standing.Players[t].Done;
    if (everyoneDone)
        EndPracticeGame();
}

// The highest score wins, and a tie for it is a draw. In Around the Clock the first player round
// wins: the first in the last round's order of those who went round in it.
void Game::EndPracticeGame()
{
    if (Kind == GameKind::AroundTheClock) {
        Integer first = LegStarter;
        while (Standing.Players[first].Next != 0)
            first = static_cast<Integer>(first % TeamCount + 1);
        PracticeWon(first);
        return;
    }
    std::vector<Integer> best;
    int bestScore = 0;
    for (Integer t = 1; t <= TeamCount; ++t) {
        const int score = PracticeScore(State(), t);
        if (best.empty() || score > bestScore) {
            best = {t};
            bestScore = score;
        } else if (score == bestScore) {
            best.push_back(t);
        }
    }
    if (best.size() == 1)
        PracticeWon(best.front());
    else
        LegDrawn();
    // What Aim is played for: where each player's darts went, after who hit the bed most.
    if (Kind == GameKind::Aim && TeamCount > 1) {
        std::string groups;
        for (Integer t = 1; t <= TeamCount; ++t)
            groups += (t > 1 ? " " : "") + TeamName(t) + ": " + SpreadReport(State(), t) + ".";
        Announce(groups);
    }
}

// Of several, the winner wins. A player alone hears its score, as no one is there to beat,
// and has won the game by playing it to its end: the record counts no draw against the board.
void Game::PracticeWon(Integer team)
{
    if (TeamCount > 1) {
        LegWon(team);
        return;
    }
    Announce(ScoreCall(State(), team) + (Kind == GameKind::Aim ? ". " + SpreadReport(State(), team) + "." : ""));
    EndGame(team);
}

// "Ann, next the 7"; in 121 what is left to check out; in Count-Up, with nothing to aim at,
// "Ann to throw".
void Game::SayPracticeToThrow(Integer team)
{
    const std::string name = TeamName(team);
    if (DrawingNumbers()) {
        caller_.Say(name + ", throw for your number");
        return;
    }
    const auto aim = NextAim(State(), team);
    if (!aim || aim->kind == AimKind::Checkout) {
        caller_.Say(ToThrowCall(name));
        if (aim)
            caller_.Say(RequireCall(Standing.Players[team].Left));
        return;
    }
    caller_.Say(name + ", next " + SpokenAim(*aim));
}

}  // namespace engine
