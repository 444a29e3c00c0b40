#pragma once

#include "engine/RandomDraw.h"

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>

// Random numbers chosen in advance: each draw n (1 to 20) is handed out as an r in [0, 1)
// whose integer part of 20 x r + 1 is n. Past the queued draws it goes on with the source it
// was given; without one, a draw that was not queued fails the test at once, naming the
// script of draws that ran out.
class ScriptedRandom : public engine::RandomSource {
public:
    explicit ScriptedRandom(std::string name, engine::RandomSource* after = nullptr)
        : name_(std::move(name)), after_(after)
    {
    }

    std::deque<double> draws;
    int seeds = 0;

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
        throw std::runtime_error("the random draws of " + name_ + " ran out: the game drew more than were queued");
    }

private:
    std::string name_;
    engine::RandomSource* after_;
};
