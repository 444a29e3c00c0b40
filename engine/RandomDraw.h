#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Where the random target numbers come from: the program seeds from the clock, tests
// hand out the draws they want.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void SeedFromClock() = 0;
    virtual double Next() = 0;  // uniform in [0, 1)
};

class ClockSeededRandom : public RandomSource {
public:
    ClockSeededRandom() = default;
    // A session that must play the same again draws from this seed and never reseeds.
    explicit ClockSeededRandom(std::uint64_t fixedSeed);

    void SeedFromClock() override;
    double Next() override;

private:
    std::mt19937_64 generator_;
    bool fixed_ = false;
};

}  // namespace engine
