#pragma once

#include <memory>
#include <random>

namespace engine {

// Where the random target numbers come from: the program seeds from the clock, tests
// inject the draws they want.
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

// The source the set-up draws from; a clock-seeded one until another is attached.
void AttachRandomSource(RandomSource& source);
RandomSource& Random();

}  // namespace engine
