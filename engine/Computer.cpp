#include "engine/Computer.h"

#include "engine/Board.h"
#include "engine/Caller.h"
#include "engine/Checkout.h"
#include "engine/Game.h"
#include "engine/Practice.h"
#include "engine/RandomDraw.h"
#include "engine/TicTacToeLines.h"
#include "engine/SilentWindows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace engine {

namespace {

struct CalibrationPoint {
    int level;
    double sigma;
};
using Calibration = std::array<CalibrationPoint, 11>;

// The model's calibration for scoring play puts average 20 at a spread of 48 mm, 40 at 23, 60
// at 15, 80 at 10.7, 100 at 7.9 and 120 at 5.6. A leg of 501 is more than scoring: its finish
// costs darts, more under double out than straight, and most for weak players, who need many
// darts at a double. Played through legs of 501 by this computer, the calibration's spreads
// average 33, 46, 62, 80, 95 and 112 under straight out, and 19, 38, 54, 73, 90 and 108 under
// double out. So the level is taken for what it says, the three-dart average of whole legs,
// and the spreads below are the ones at which this computer averages each tenth level over
// legs of 501 under each out rule, found by bisection over 2,000 legs a step (10,000 for
// level 20, whose legs vary most) by `bot_average --calibrate` in bench/. Cricket and
// TicTacToe take double out's, the rule most players' averages are measured under.
constexpr Calibration StraightOut = {{
    {20, 101.06}, {30, 58.42}, {40, 29.71}, {50, 20.10}, {60, 15.61}, {70, 12.77},
    {80, 10.61}, {90, 8.84}, {100, 7.30}, {110, 5.98}, {120, 4.92},
}};
constexpr Calibration DoubleOut = {{
    {20, 45.42}, {30, 29.56}, {40, 21.45}, {50, 16.76}, {60, 13.53}, {70, 11.22},
    {80, 9.27}, {90, 7.79}, {100, 6.41}, {110, 5.42}, {120, 4.53},
}};
constexpr Calibration MasterOut = {{
    {20, 46.06}, {30, 30.18}, {40, 21.71}, {50, 16.78}, {60, 13.57}, {70, 11.31},
    {80, 9.41}, {90, 7.93}, {100, 6.54}, {110, 5.47}, {120, 4.55},
}};

// The logarithm of the spread linear in the level between the calibration's points.
double InterpolatedSigma(const Calibration& calibration, int level)
{
    level = std::clamp(level, calibration.front().level, calibration.back().level);
    for (std::size_t k = 1; k < calibration.size(); ++k) {
        if (level <= calibration[k].level) {
            const CalibrationPoint& low = calibration[k - 1];
            const CalibrationPoint& high = calibration[k];
            const double share = double(level - low.level) / (high.level - low.level);
            return std::exp(std::log(low.sigma) + share * (std::log(high.sigma) - std::log(low.sigma)));
        }
    }
    return calibration.back().sigma;
}

Area TargetArea(Integer number)
{
    return number == Bull ? Area{Ring::DoubleBull, 0} : Area{Ring::Triple, number};
}

// The game's state of the turn: a dart that ends the turn changes one of these.
auto TurnOf(const GameState& game)
{
    return std::make_tuple(game.CurrentTeam, game.RoundNo, game.LegNo, game.GameOver, game.Kind);
}

}  // namespace

double SigmaOfLevel(int level, OutRule out)
{
    switch (out) {
    case OutRule::Straight: return InterpolatedSigma(StraightOut, level);
    case OutRule::Double: return InterpolatedSigma(DoubleOut, level);
    case OutRule::Master: return InterpolatedSigma(MasterOut, level);
    }
    return InterpolatedSigma(DoubleOut, level);
}

Computer::Computer(int level, OutRule out)
    : level_(std::clamp(level, MinComputerLevel, MaxComputerLevel)), sigma_(SigmaOfLevel(level_, out)),
      scoringAim_(ExpectedScoreMap(sigma_).BestAim())
{
}

Computer::Computer(double sigma)
    : level_(0), sigma_(sigma), scoringAim_(ExpectedScoreMap(sigma_).BestAim())
{
}

BoardPoint Computer::AimFor(const GameState& game, int dartsLeft) const
{
    if (!game.Kind)
        return scoringAim_;
    switch (FamilyOf(*game.Kind)) {
    case GameFamily::Countdown: return CountdownAim(game, dartsLeft);
    case GameFamily::Cricket: return CricketAim(game);
    case GameFamily::TicTacToe: return TicTacToeAim(game);
    case GameFamily::Practice: return PracticeAim(game, dartsLeft);
    }
    return scoringAim_;
}

BoardPoint Computer::CountdownAim(const GameState& game, int dartsLeft) const
{
    const Integer score = game.Teams[game.CurrentTeam].Score;
    if (game.In == InRule::Double && score == StartScore(*game.Kind))
        return AimPointOf({Ring::Double, 20});
    if (const auto route = CheckoutRoute(score, dartsLeft, game.Out); !route.empty())
        return AimPointOf(route.front());
    // No finish with the darts left: the first dart of a three-dart finish leaves one that
    // two darts take out, on a double the chart likes, rather than a score that may bust.
    if (const auto route = CheckoutRoute(score, 3, game.Out); !route.empty())
        return AimPointOf(route.front());
    return scoringAim_;
}

BoardPoint Computer::CricketAim(const GameState& game) const
{
    const TeamRecord& own = game.Teams[game.CurrentTeam];
    for (int target = 1; target <= TargetCount; ++target) {
        if (own.Marks[target] < 3)
            return AimPointOf(TargetArea(game.Targets[target]));
    }
    // Every target closed: points, first where no other team has closed the target, then
    // where some other team has not yet thrown beyond its third mark, which keeps points going.
    const auto others = [&](auto test) {
        for (int team = 1; team <= game.TeamCount; ++team) {
            if (team != game.CurrentTeam && test(game.Teams[team]))
                return true;
        }
        return false;
    };
    for (int target = 1; target <= TargetCount; ++target) {
        if (!others([target](const TeamRecord& t) { return t.Marks[target] >= 3; }))
            return AimPointOf(TargetArea(game.Targets[target]));
    }
    for (int target = 1; target <= TargetCount; ++target) {
        if (others([target](const TeamRecord& t) { return !t.Closed[target]; }))
            return AimPointOf(TargetArea(game.Targets[target]));
    }
    return scoringAim_;
}

BoardPoint Computer::TicTacToeAim(const GameState& game) const
{
    const Integer me = game.CurrentTeam;
    const Integer other = me == 1 ? 2 : 1;
    const TttRecord& mine = game.TttPlayers[me];
    const TttRecord& theirs = game.TttPlayers[other];
    const auto open = [&](int square) { return !mine.Owned[square] && !theirs.Owned[square]; };
    const auto aimAt = [&](int square) { return AimPointOf(TargetArea(mine.Numbers[square])); };

    // A line two squares of which one player owns, its third open: to win it, then to stop it.
    for (const TttRecord* owner : {&mine, &theirs}) {
        for (const auto& line : TicTacToeLines) {
            const int owned = owner->Owned[line[0]] + owner->Owned[line[1]] + owner->Owned[line[2]];
            for (int square : line) {
                if (owned == 2 && open(square))
                    return aimAt(square);
            }
        }
    }
    // Otherwise the open square with the most lines still open to it, the ones it already
    // holds squares of counting more, and the marks it has on the square itself.
    int best = 0;
    int bestWorth = -1;
    for (int square = 1; square <= SquareCount; ++square) {
        if (!open(square))
            continue;
        int worth = 3 * std::min<int>(mine.Hits[square], 2);
        for (const auto& line : TicTacToeLines) {
            if (std::find(line.begin(), line.end(), square) == line.end())
                continue;
            if (theirs.Owned[line[0]] || theirs.Owned[line[1]] || theirs.Owned[line[2]])
                continue;
            worth += 2 + 2 * (mine.Owned[line[0]] + mine.Owned[line[1]] + mine.Owned[line[2]]);
        }
        if (worth > bestWorth) {
            best = square;
            bestWorth = worth;
        }
    }
    return best == 0 ? scoringAim_ : aimAt(best);
}

BoardPoint Computer::PracticeAim(const GameState& game, int dartsLeft) const
{
    const auto aim = NextAim(game, game.CurrentTeam);
    if (game.Kind == GameKind::Killer && game.Standing.Players[game.CurrentTeam].Number == 0) {
        // The dart for its number: the wide single of a number no one has yet, so that it
        // is not thrown again and again at one that is taken.
        for (Integer number : board::SectorOrder) {
            const auto& players = game.Standing.Players;
            if (std::none_of(players.begin(), players.end(), [number](const PracticeRecord& p) { return p.Number == number; }))
                return AimPointOf({Ring::Single, number});
        }
    }
    if (!aim)
        return scoringAim_;  // Count-Up
    switch (aim->kind) {
    case AimKind::Number:
    case AimKind::Single: return AimPointOf({Ring::Single, aim->number});
    case AimKind::Double: return AimPointOf({Ring::Double, aim->number});
    case AimKind::Treble: return AimPointOf({Ring::Triple, aim->number});
    case AimKind::AnyTreble: return AimPointOf({Ring::Triple, 20});
    case AimKind::Bull:
    case AimKind::OuterBull: return AimPointOf({Ring::SingleBull, 0});
    case AimKind::InnerBull: return AimPointOf({Ring::DoubleBull, 0});
    case AimKind::Checkout: {
        const Integer left = game.Standing.Players[game.CurrentTeam].Left;
        const auto route = CheckoutRoute(left, dartsLeft, OutRule::Double);
        if (!route.empty())
            return AimPointOf(route.front());
        const auto setUp = CheckoutRoute(left, 3, OutRule::Double);
        return setUp.empty() ? scoringAim_ : AimPointOf(setUp.front());
    }
    case AimKind::AnyDouble:
        break;
    }
    // Any double: a killer's takes a life from the opponent with the fewest left, to put it
    // out; in Halve-It, where no double belongs to anyone, the 20's.
    int victim = 0;
    for (int team = 1; team <= game.TeamCount; ++team) {
        const PracticeRecord& other = game.Standing.Players[team];
        if (team == game.CurrentTeam || other.Done || other.Lives <= 0 || other.Number == 0)
            continue;
        if (victim == 0 || other.Lives < game.Standing.Players[victim].Lives)
            victim = team;
    }
    return AimPointOf({Ring::Double, victim == 0 ? Integer(20) : game.Standing.Players[victim].Number});
}

ClickPoint Computer::NextDart(const GameState& game, int dartsLeft, RandomSource& random) const
{
    return LandingClick(ThrowDart(AimFor(game, dartsLeft), sigma_, random));
}

int Computer::PlayTurn(Game& game, RandomSource& random) const
{
    const GameState& state = game.State();
    const auto turn = TurnOf(state);
    int darts = 0;
    for (int left = 3 - state.ThrowCount; left > 0; --left) {
        const ClickPoint click = NextDart(state, left, random);
        const Integer before = state.ThrowCount;
        const bool scores = ClickTarget(click.x, click.y) != Ring::None;
        game.BoardClick(click.x, click.y);
        ++darts;
        if (TurnOf(state) != turn)
            return darts;
        // The dart ended the turn and the red window's Undo gave it back: thrown again from
        // its start, not ended once more.
        if (scores && state.ThrowCount != before + 1)
            return darts;
    }
    game.ChangePlayer();
    return darts;
}

const Computer* Computers::ToThrow(const Game& game)
{
    const GameState& state = game.State();
    if (!state.Kind || state.GameOver)
        return nullptr;
    const int level = game.Options().computers[static_cast<std::size_t>(state.CurrentTeam - 1)];
    if (level == 0)
        return nullptr;
    const bool countdown = FamilyOf(*state.Kind) == GameFamily::Countdown;
    return &Of(level, countdown ? state.Out : OutRule::Double);
}

void Computers::Play(Game& game, RandomSource& random)
{
    while (!held_) {
        const Computer* computer = ToThrow(game);
        if (!computer)
            return;
        computer->PlayTurn(game, random);
    }
}

const Computer& Computers::Of(int level, OutRule out)
{
    auto& computer = computers_[{level, out}];
    if (!computer)
        computer = std::make_unique<Computer>(level, out);
    return *computer;
}

SoloLegs PlaySoloLegs(const Computer& computer, int legs, OutRule out, RandomSource& random)
{
    SilentWindows windows;
    SilentCaller caller;
    Game game(windows, random, caller);
    GameOptions options;
    options.out = out;
    SoloLegs played;
    for (; played.legs < legs; ++played.legs) {
        game.continue_Click(1, GameKind::Game501, options);
        while (!game.State().GameOver)
            played.darts += computer.PlayTurn(game, random);
    }
    return played;
}

}  // namespace engine
