#include "engine/Spread.h"

#include <cmath>
#include <algorithm>
#include <limits>

namespace engine {

SpreadEstimate SpreadAbout(BoardPoint aim, const std::vector<BoardPoint>& darts)
{
    DartGroup group;
    for (const BoardPoint& dart : darts)
        AddDart(group, dart);
    return SpreadOf(aim, group);
}

void AddDart(DartGroup& group, BoardPoint dart)
{
    ++group.Darts;
    group.SumX += dart.x;
    group.SumY += dart.y;
    group.SumSquares += dart.x * dart.x + dart.y * dart.y;
}

SpreadEstimate SpreadOf(BoardPoint aim, const DartGroup& group)
{
    SpreadEstimate estimate;
    estimate.darts = group.Darts;
    if (group.Darts < 2)
        return estimate;
    const double n = group.Darts;
    const BoardPoint mean{group.SumX / n, group.SumY / n};
    // The squares about the mean; never below nought, which rounding could give a tight group.
    const double squares = std::max(0.0, group.SumSquares - n * (mean.x * mean.x + mean.y * mean.y));
    // Two directions, and one degree of freedom of each spent on the mean.
    estimate.sigma = std::sqrt(squares / (2.0 * (n - 1)));
    estimate.offset = {mean.x - aim.x, mean.y - aim.y};
    return estimate;
}

std::string OffsetWords(BoardPoint offset)
{
    const double distance = std::hypot(offset.x, offset.y);
    if (distance < 0.5)
        return "on the aim";
    std::string words = std::to_string(std::lround(distance)) + " mm";
    const bool vertical = std::fabs(offset.y) >= distance / 3;
    const bool horizontal = std::fabs(offset.x) >= distance / 3;
    if (vertical)
        words += offset.y > 0 ? " high" : " low";
    if (vertical && horizontal)
        words += " and";
    if (horizontal)
        words += offset.x > 0 ? " right" : " left";
    return words;
}

double SpreadOfGameDarts(const std::vector<BoardPoint>& darts)
{
    if (darts.empty())
        return 0;
    std::vector<BoardPoint> aims{{0, 0}};
    for (Integer number = 1; number <= 20; ++number) {
        aims.push_back(AimPointOf({Ring::Triple, number}));
        aims.push_back(AimPointOf({Ring::Double, number}));
    }
    // Each dart's squared distance from each aim, less its distance from the nearest: the
    // nearest aim's chance is then never too small to count, however far the dart.
    std::vector<std::vector<double>> distances(darts.size(), std::vector<double>(aims.size()));
    std::vector<double> nearest(darts.size(), std::numeric_limits<double>::infinity());
    for (std::size_t k = 0; k < darts.size(); ++k) {
        for (std::size_t a = 0; a < aims.size(); ++a) {
            const double dx = darts[k].x - aims[a].x;
            const double dy = darts[k].y - aims[a].y;
            distances[k][a] = dx * dx + dy * dy;
            nearest[k] = std::min(nearest[k], distances[k][a]);
        }
    }

    const double n = static_cast<double>(darts.size());
    std::vector<double> shares(aims.size(), 1.0 / static_cast<double>(aims.size()));
    std::vector<double> chances(aims.size());
    double sigma = 20;
    for (int round = 0; round < 500; ++round) {
        // Expectation: how likely each aim is for each dart; maximisation: the shares of the
        // aims and the spread that make those most likely.
        std::vector<double> newShares(aims.size(), 0.0);
        double squares = 0;
        for (std::size_t k = 0; k < darts.size(); ++k) {
            double total = 0;
            for (std::size_t a = 0; a < aims.size(); ++a) {
                chances[a] = shares[a] * std::exp(-(distances[k][a] - nearest[k]) / (2 * sigma * sigma));
                total += chances[a];
            }
            for (std::size_t a = 0; a < aims.size(); ++a) {
                newShares[a] += chances[a] / total / n;
                squares += chances[a] / total * distances[k][a];
            }
        }
        const double newSigma = std::sqrt(squares / (2 * n));
        if (newSigma == 0)
            return 0;  // every dart in the middle of a bed
        shares = newShares;
        const bool settled = std::fabs(newSigma - sigma) < 1e-6 * sigma;
        sigma = newSigma;
        if (settled)
            break;
    }
    return sigma;
}

}  // namespace engine
