// Click to repaint inside Tarvik: from a mouse press on the board to the end of the score
// display's repaint, with a four-team Cricket game on screen. Two throws a turn, then Player
// Change (untimed), so that every timed click is a throw that the display shows.
//
// Usage: click_repaint [CLICKS] [Qt options such as -platform offscreen]
// Prints "inprocess_click_ms p50=... p95=... clicks=N".

#include "InProcessClicks.h"

#include "engine/Game.h"
#include "engine/RandomDraw.h"
#include "windows/Display.h"
#include "windows/Handlers.h"
#include "windows/Look.h"
#include "windows/QtWindowOperations.h"
#include "windows/Tarvik.h"
#include "windows/WindowSet.h"

#include <QApplication>
#include <QPushButton>

#include <chrono>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    windows::SetUpLook();
    const int clicks = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;

    windows::WindowSet windowSet;
    windows::QtWindowOperations screen(windowSet);
    screen.BetweenTurns().lengthOf = [](int) { return std::chrono::milliseconds(0); };
    engine::ClockSeededRandom random;
    engine::Game game(screen, random);
    windows::Handlers handlers(game, windowSet, screen);
    game.continue_Click(4, engine::GameKind::Cricket);

    windows::Tarvik& board = windowSet.Board();
    if (!QTest::qWaitForWindowExposed(&board) || !QTest::qWaitForWindowExposed(&windowSet.ScoreDisplay()))
        return 1;
    const auto times = bench::TimeClicks(
        *board.windowHandle(), [&board](QPoint point) { return board.BoardArea().mapTo(&board, point); },
        windowSet.ScoreDisplay(), clicks, [&board](int made) {
            if (made % 2 == 0) {
                QTest::mouseClick(&board.play_chg(), Qt::LeftButton);
                if (!QTest::qWaitForWindowExposed(&board))
                    std::printf("the board did not come back after a turn change\n");
            }
        });
    bench::PrintPercentiles("inprocess_click_ms", times);
    return 0;
}
