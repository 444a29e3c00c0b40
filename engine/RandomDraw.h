#pragma once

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
    void SeedFromClock() override;
    double Next() override;

private:
    std::mt19937_64 generator_;
};

}  // namespace engine
