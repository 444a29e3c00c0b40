#pragma once

#include "engine/RandomDraw.h"

#include <deque>
#include <initializer_list>

// Random numbers chosen in advance: each draw n (1 to 20) is handed out as an r in [0, 1)
// whose integer part of 20 x r + 1 is n. Past the queued draws it goes on with the source it
// was given, or counts an overrun and hands out 0, which draws a 1.
class ScriptedRandom : public engine::RandomSource {
public:
    explicit ScriptedRandom(engine::RandomSource* after = nullptr) : after_(after) {}

    std::deque<double> draws;
    int seeds = 0;
    int overruns = 0;

    void Queue(int number) { draws.push_back((number - 1) / 20.0 + 0.025); }
    void Queue(std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            Queue(n);
    }

    void SeedFromClock() override
    {
        ++seeds;
        if (after_)
            after_->SeedFromClock();
    }

    double Next() override
    {
        if (!draws.empty()) {
            const double r = draws.front();
            draws.pop_front();
            return r;
        }
        if (after_)
            return after_->Next();
        ++overruns;
        return 0;
    }

private:
    engine::RandomSource* after_;
};
