#pragma once

#include "engine/RandomDraw.h"

#include <deque>
#include <initializer_list>

// Random numbers chosen by the test: each draw n (1 to 20) is handed out as an r in [0, 1)
// whose integer part of 20 x r + 1 is n. Draws past the queued ones count as overruns.
class ScriptedRandom : public engine::RandomSource {
public:
    std::deque<double> draws;
    int seeds = 0;
    int overruns = 0;

    void Queue(std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            draws.push_back((n - 1) / 20.0 + 0.025);
    }
    void SeedFromClock() override { ++seeds; }
    double Next() override
    {
        if (draws.empty()) {
            ++overruns;
            return 0;
        }
        const double r = draws.front();
        draws.pop_front();
        return r;
    }
};
