#include "engine/RandomDraw.h"

#include <chrono>

namespace engine {

namespace {

// The top 53 bits make a double that is always below 1, which the library's distributions
// do not promise.
double UnitInterval(std::mt19937_64& generator)
{
    return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

}  // namespace

void ClockSeededRandom::SeedFromClock()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count() ^
                     std::chrono::system_clock::now().time_since_epoch().count();
    generator_.seed(static_cast<std::mt19937_64::result_type>(now));
}

double ClockSeededRandom::Next()
{
    return UnitInterval(generator_);
}

double FixedSeedRandom::Next()
{
    return UnitInterval(generator_);
}

}  // namespace engine
