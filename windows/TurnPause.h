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
    // How long a wait of the given seconds lasts when it starts now.
    using Length = std::function<Milliseconds(int seconds)>;

    // The program keeps the whole-second rule on a steady clock; tests pass a length of their own.
    explicit TurnPause(Length lengthOf = WholeSecondsFromNow);

    // Waits until the clock, read in whole seconds, has moved on by the given count: more than
    // seconds - 1 and at most seconds. A count of 0 or less returns at once, handling nothing.
    void Wait(int seconds);
    bool Running() const { return depth_ > 0; }

    // How long a wait of the given seconds lasts when it starts at the moment now.
    static Milliseconds WholeSecondsFrom(Milliseconds now, int seconds);
    static Milliseconds WholeSecondsFromNow(int seconds);

private:
    Length lengthOf_;
    int depth_ = 0;
};

}  // namespace windows
