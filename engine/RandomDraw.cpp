#include "engine/RandomDraw.h"

#include <chrono>

namespace engine {

ClockSeededRandom::ClockSeededRandom(std::uint64_t fixedSeed)
    : generator_(fixedSeed), fixed_(true)
{
}

void ClockSeededRandom::SeedFromClock()
{
    if (fixed_)
        return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count() ^
                     std::chrono::system_clock::now().time_since_epoch().count();
    generator_.seed(static_cast<std::mt19937_64::result_type>(now));
}

double ClockSeededRandom::Next()
{
    // The top 53 bits make a double that is always below 1, which the library's
    // distributions do not promise.
    return static_cast<double>(generator_() >> 11) * 0x1.0p-53;
}

}  // namespace engine
