#pragma once

// The one percentile rule of every benchmark figure: xprobe's click times, the in-process
// clicks, and run_x.sh's medians of runs (through nearest_rank). Standard library only, since
// xprobe is built without Qt.

#include <cstddef>
#include <vector>

namespace bench {

// Nearest rank: the percent-th percentile of count values is the value of rank
// ceil(percent * count / 100) in ascending order, and at least the first; the median is the
// 50th. Returns its index from 0 (count > 0). Whole numbers, since in floating point 7 % of
// 100 values is a little over 7 and would round up to rank 8.
constexpr std::size_t NearestRankIndex(std::size_t count, int percent)
{
    const std::size_t rank = (static_cast<std::size_t>(percent) * count + 99) / 100;
    return rank == 0 ? 0 : rank - 1;
}

static_assert(NearestRankIndex(5, 50) == 2, "the median of 5 runs is the third");
static_assert(NearestRankIndex(4, 50) == 1, "of an even count, the lower middle value");
static_assert(NearestRankIndex(20, 95) == 18, "95 % of 20 is rank 19 exactly");
static_assert(NearestRankIndex(100, 7) == 6, "7 % of 100 is rank 7 exactly");
static_assert(NearestRankIndex(1, 95) == 0 && NearestRankIndex(3, 0) == 0, "never before the first");

// The percent-th percentile of values sorted in ascending order (not empty).
inline double Percentile(const std::vector<double>& sorted, int percent)
{
    return sorted[NearestRankIndex(sorted.size(), percent)];
}

}  // namespace bench
