// expected_map [RUNS]: the time to compute the expected-score map of one spread, for spreads
// from 3 to 100 mm: RUNS maps each (default 21), their median and 95th percentile in
// milliseconds of wall-clock time, and the mean processor time. The board's points on the grid
// are found once per process, before the first run; that once is timed on its own line.

#include "Percentile.h"
#include "engine/ThrowModel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double ProcessMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const auto first = std::chrono::steady_clock::now();
    const engine::ExpectedScoreMap warmUp(20);
    std::printf("first map, with the board's grid: %.1f ms\n", Milliseconds(std::chrono::steady_clock::now() - first));
    std::printf("%8s %10s %10s %12s %10s\n", "sigma", "p50 ms", "p95 ms", "cpu mean ms", "best");
    for (double sigma : {3.0, 5.0, 10.0, 15.0, 20.0, 30.0, 50.0, 100.0}) {
        std::vector<double> times;
        const double cpuBefore = ProcessMilliseconds();
        double best = 0;
        for (int run = 0; run < runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const engine::ExpectedScoreMap map(sigma);
            times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
            best = map.BestExpected();
        }
        const double cpu = (ProcessMilliseconds() - cpuBefore) / runs;
        std::sort(times.begin(), times.end());
        std::printf("%8.1f %10.1f %10.1f %12.1f %10.2f\n", sigma, bench::Percentile(times, 50),
                    bench::Percentile(times, 95), cpu, best);
    }
    return 0;
}
