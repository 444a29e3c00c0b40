#include "engine/Spread.h"

#include <cmath>
#include <algorithm>
#include <limits>

namespace engine {

SpreadEstimate SpreadAbout(BoardPoint aim, const std::vector<BoardPoint>& darts)
{
    SpreadEstimate estimate;
    estimate.darts = static_cast<int>(darts.size());
    if (darts.size() < 2)
        return estimate;
    BoardPoint mean;
    for (const BoardPoint& dart : darts) {
        mean.x += dart.x / static_cast<double>(darts.size());
        mean.y += dart.y / static_cast<double>(darts.size());
    }
    double squares = 0;
    for (const BoardPoint& dart : darts)
        squares += (dart.x - mean.x) * (dart.x - mean.x) + (dart.y - mean.y) * (dart.y - mean.y);
    // Two directions, and one degree of freedom of each spent on the mean.
    estimate.sigma = std::sqrt(squares / (2.0 * (static_cast<double>(darts.size()) - 1)));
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
    for (int number = 1; number <= 20; ++number) {
        aims.push_back(AimPointOf({Ring::Triple, static_cast<Integer>(number)}));
        aims.push_back(AimPointOf({Ring::Double, static_cast<Integer>(number)}));
    }
    std::vector<double> shares(aims.size(), 1.0 / static_cast<double>(aims.size()));
    std::vector<double> chances(aims.size());
    double sigma = 20;
    for (int round = 0; round < 500; ++round) {
        std::vector<double> newShares(aims.size(), 0.0);
        double squares = 0;
        for (const BoardPoint& dart : darts) {
            // The chance of each aim given the dart; the shares scale so that the nearest aim's
            // exponent is 0, which keeps far darts from underflowing every one.
            double nearest = std::numeric_limits<double>::infinity();
            for (std::size_t a = 0; a < aims.size(); ++a) {
                chances[a] = (dart.x - aims[a].x) * (dart.x - aims[a].x) + (dart.y - aims[a].y) * (dart.y - aims[a].y);
                nearest = std::min(nearest, chances[a]);
            }
            double total = 0;
            for (std::size_t a = 0; a < aims.size(); ++a) {
                const double d2 = chances[a];
                chances[a] = shares[a] * std::exp(-(d2 - nearest) / (2 * sigma * sigma));
                total += chances[a];
            }
            for (std::size_t a = 0; a < aims.size(); ++a) {
                const double d2 = (dart.x - aims[a].x) * (dart.x - aims[a].x) + (dart.y - aims[a].y) * (dart.y - aims[a].y);
                newShares[a] += chances[a] / total;
                squares += chances[a] / total * d2;
            }
        }
        const double n = static_cast<double>(darts.size());
        const double newSigma = std::sqrt(squares / (2 * n));
        for (std::size_t a = 0; a < aims.size(); ++a)
            shares[a] = newShares[a] / n;
        const bool settled = std::fabs(newSigma - sigma) < 1e-6 * sigma;
        sigma = newSigma;
        if (settled)
            break;
    }
    return sigma;
}

}  // namespace engine
