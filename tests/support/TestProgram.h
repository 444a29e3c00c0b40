#pragma once

#include "engine/Game.h"
#include "engine/RandomDraw.h"
#include "windows/Handlers.h"
#include "windows/QtWindowOperations.h"
#include "windows/WindowSet.h"

#include <chrono>

// The program put together as app/main.cpp does, for the window tests: the pause between
// turns lasts no time unless a test says otherwise, and ending the program only counts.
class TestProgram {
public:
    explicit TestProgram(engine::RandomSource& random)
        : game(screen, random), handlers(game, windows, screen)
    {
        screen.BetweenTurns().lengthOf = [](int) { return std::chrono::milliseconds(0); };
        handlers.endProcess = [this] { ++ended; };
    }

    windows::WindowSet windows;
    windows::QtWindowOperations screen{windows};
    engine::Game game;
    windows::Handlers handlers;
    int ended = 0;
};
