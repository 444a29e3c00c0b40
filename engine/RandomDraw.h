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

// The program's source: a generator seeded from the clock at each game's draw.
class ClockSeededRandom : public RandomSource {
public:
    void SeedFromClock() override;
    double Next() override;

private:
    std::mt19937_64 generator_;
};

// A session that must play the same again: the generator keeps the seed it was given and
// never takes one from the clock.
class FixedSeedRandom : public RandomSource {
public:
    explicit FixedSeedRandom(std::uint64_t seed) : generator_(seed) {}

    void SeedFromClock() override {}
    double Next() override;

private:
    std::mt19937_64 generator_;
};

}  // namespace engine
