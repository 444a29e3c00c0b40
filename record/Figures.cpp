/*
 * Sums a name's figures over its games into one set of totals per family of game, and works out
 * the rates shown from those totals. Add picks the family through FamilyOfKind, so an unknown kind
 * matches no branch and adds nothing. The rates hand their totals to the engine's PerThreeDarts
 * and CheckoutPercent, except HitRate, which works out its own percentage. SeriesFigure picks the
 * single figure per game that a form chart follows, using the same family tests.
 */
#include "record/Figures.h"

#include "engine/Statistics.h"
#include "engine/TypedThrow.h"

#include <algorithm>

namespace record {

namespace {

using engine::PerThreeDarts;

// FamilyOfKind gives none for an unknown kind, and an empty optional never equals a family, so
// each of these tests is false for such a kind.
bool IsX01(const QString& kind)
{
    return FamilyOfKind(kind) == engine::GameFamily::Countdown;
}

bool IsCricket(const QString& kind)
{
    return FamilyOfKind(kind) == engine::GameFamily::Cricket;
}

bool IsTicTacToe(const QString& kind)
{
    return FamilyOfKind(kind) == engine::GameFamily::TicTacToe;
}

}  // namespace

std::optional<double> X01Sums::Average() const
{
    return PerThreeDarts(points, darts);
}

std::optional<double> X01Sums::First9Average() const
{
    return PerThreeDarts(first9Points, first9Darts);
}

std::optional<double> X01Sums::CheckoutRate() const
{
    return engine::CheckoutPercent(finishes, atDouble);
}

std::optional<double> CricketSums::MarksPerRound() const
{
    return PerThreeDarts(marks, darts);
}

std::optional<double> TicTacToeSums::MarksPerRound() const
{
    return PerThreeDarts(marks, darts);
}

std::optional<double> PracticeSums::HitRate() const
{
    // The guard keeps a name with no practice darts from dividing by zero; otherwise 18 hits from
    // 40 darts give 100 × 18 / 40 = 45.
    if (darts <= 0)
        return std::nullopt;
    return 100.0 * double(hits) / double(darts);
}

void FigureSums::Add(const QString& kind, const TeamFigures& figures)
{
    if (IsX01(kind)) {
        ++x01.games;
        x01.turns += figures.turns;
        x01.darts += figures.darts;
        x01.points += figures.points;
        // Best turn and highest finish keep the largest value over all games rather than a sum;
        // every other field is a running total.
        x01.best = std::max(x01.best, figures.best);
        x01.t100 += figures.t100;
        x01.t140 += figures.t140;
        x01.t180 += figures.t180;
        x01.highestFinish = std::max(x01.highestFinish, figures.highestFinish);
        x01.atDouble += figures.atDouble;
        x01.finishes += figures.finishes;
        x01.first9Points += figures.first9Points;
        x01.first9Darts += figures.first9Darts;
    } else if (IsCricket(kind)) {
        ++cricket.games;
        cricket.turns += figures.turns;
        cricket.darts += figures.darts;
        cricket.marks += figures.marks;
        cricket.points += figures.points;
        cricket.best = std::max(cricket.best, figures.best);
    } else if (FamilyOfKind(kind) == engine::GameFamily::Practice) {
        // Only a game played to its end has a score to compare.
        if (figures.finishes == 0)
            return;
        PracticeSums& sums = practice[kind];
        // Around the Clock scores the darts needed to go round, so a lower score is better; every
        // other practice kind keeps its highest.
        const bool fewer = kind == QString::fromStdString(engine::KindCode(engine::GameKind::AroundTheClock));
        // The first game takes its score as it is, because best starts at 0 and min would keep
        // that 0 for Around the Clock.
        sums.best = sums.games == 0 ? figures.points
                    : fewer         ? std::min(sums.best, figures.points)
                                    : std::max(sums.best, figures.points);
        ++sums.games;
        sums.darts += figures.darts;
        // Practice hits come from marks, where FiguresOf stores the darts that landed on the
        // target.
        sums.hits += figures.marks;
    } else if (IsTicTacToe(kind)) {
        ++ticTacToe.games;
        ticTacToe.turns += figures.turns;
        ticTacToe.darts += figures.darts;
        ticTacToe.marks += figures.marks;
        ticTacToe.squares += figures.squares;
        ticTacToe.best = std::max(ticTacToe.best, figures.best);
    }
}

std::optional<engine::GameFamily> FamilyOfKind(const QString& kind)
{
    const auto known = engine::KindFromCode(kind.toStdString());
    return known ? std::optional(engine::FamilyOf(*known)) : std::nullopt;
}

std::optional<double> SeriesFigure(const QString& kind, const TeamFigures& figures)
{
    if (IsX01(kind))
        return PerThreeDarts(figures.points, figures.darts);
    if (IsCricket(kind) || IsTicTacToe(kind))
        return PerThreeDarts(figures.marks, figures.darts);
    // A practice game counts only once finishes is above 0, which FiguresOf sets when the game was
    // played to its end.
    if (FamilyOfKind(kind) == engine::GameFamily::Practice && figures.finishes > 0)
        return double(figures.points);
    return std::nullopt;
}

}  // namespace record
