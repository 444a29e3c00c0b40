#pragma once

#include <chrono>
#include <functional>

namespace windows {

// The wait between turns. Window events go on being handled while it runs, so the Undo
// button, and a Select Game window left open, work inside it; the waiting itself takes no
// processor time.
class TurnPause {
public:
    using Milliseconds = std::chrono::milliseconds;

    // Waits until the clock, read in whole seconds, has moved on by the given count: more than
    // seconds - 1 and at most seconds. A count of 0 or less returns at once, handling nothing.
    void Wait(int seconds);
    bool Running() const { return depth_ > 0; }

    // How long a wait of the given seconds lasts when it starts at the moment now.
    static Milliseconds WholeSecondsFrom(Milliseconds now, int seconds);

    // How long a wait started now lasts. Tests shorten the pause here; the program keeps the
    // whole-second rule on a steady clock.
    std::function<Milliseconds(int seconds)> lengthOf = [](int seconds) {
        const auto now = std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
        return WholeSecondsFrom(now, seconds);
    };

private:
    int depth_ = 0;
};

}  // namespace windows
