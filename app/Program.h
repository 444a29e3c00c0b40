#pragma once

#include "app/GameRecord.h"
#include "engine/Game.h"
#include "engine/RandomDraw.h"
#include "windows/ComputerThrows.h"
#include "windows/Handlers.h"
#include "windows/QtWindowOperations.h"
#include "windows/Speech.h"
#include "windows/SpokenCalls.h"
#include "windows/TurnPause.h"
#include "windows/WindowSet.h"

#include <QString>

#include <functional>

namespace app {

// Tarvik put together: its windows, what the game shows on them, its voice, the random
// numbers, the game and the handlers that join the windows to it. The program, its tests and its benchmarks are
// all this; what differs between them is passed in here.
class Program {
public:
    struct Options {
        // How long the pause between turns lasts; the program keeps the whole-second rule.
        windows::TurnPause::Length pauseLength = windows::TurnPause::WholeSecondsFromNow;
        // What ends the program once every window has gone; the program ends its event loop.
        std::function<void()> end = DefaultEnd;
        // Where the random target numbers come from; none: drawn from a generator seeded from
        // the clock.
        engine::RandomSource* random = nullptr;
        // Where the games are recorded (a file, or postgresql://USER@HOST:PORT/DBNAME); empty:
        // nowhere.
        QString record;
        // Where the computers' darts come from; none: a generator seeded from the clock.
        engine::RandomSource* computerRandom = nullptr;
        // The settings file; empty: the user's, tarvik/tarvik.ini in the configuration folder.
        QString settings;
    };

    Program();
    explicit Program(Options options);

    // Opens the About window, the only window at start.
    void Start();

    engine::Game& Game() { return game_; }
    windows::WindowSet& Windows() { return windows_; }
    windows::QtWindowOperations& Screen() { return screen_; }

private:
    static bool SetUpApplication();
    static void DefaultEnd();

    bool look_;  // set up before any window is made

    engine::ClockSeededRandom clockRandom_;
    engine::ClockSeededRandom computerClock_;
    windows::WindowSet windows_;
    windows::QtWindowOperations screen_;
    windows::Speech speech_;
    windows::SpokenCalls calls_{speech_};
    engine::Game game_;
    GameRecord record_;
    windows::ComputerThrows computer_;
    windows::Handlers handlers_;
};

}  // namespace app
