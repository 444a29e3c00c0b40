// Click to repaint inside Tarvik: from a mouse press on the board to the end of the score
// display's repaint, with a four-team Cricket game on screen. Two throws a turn, then Player
// Change (untimed), so that every timed click is a throw that the display shows.
//
// Usage: click_repaint [CLICKS] [Qt options such as -platform offscreen]
// Prints "inprocess_click_ms p50=... p95=... clicks=N".

#include "InProcessClicks.h"

#include "app/Program.h"
#include "engine/Game.h"
#include "windows/Display.h"
#include "windows/Tarvik.h"
#include "windows/WindowSet.h"

#include <QApplication>
#include <QPushButton>

#include <chrono>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int clicks = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;

    // The program as it runs, but for the pause between turns, which would only add its wait.
    app::Program::Options setup;
    setup.pauseLength = [](int) { return std::chrono::milliseconds(0); };
    app::Program program(std::move(setup));
    program.Game().continue_Click(4, engine::GameKind::Cricket);

    windows::Tarvik& board = program.Windows().Board();
    windows::Display& display = program.Windows().ScoreDisplay();
    auto* picture = board.findChild<QWidget*>(QStringLiteral("BoardPicture"));
    auto* playerChange = board.findChild<QPushButton*>(QStringLiteral("play_chg"));
    if (!picture || !playerChange) {
        std::fprintf(stderr, "the board window has no control named BoardPicture or play_chg\n");
        return 1;
    }
    if (!QTest::qWaitForWindowExposed(&board) || !QTest::qWaitForWindowExposed(&display))
        return 1;
    const auto times = bench::TimeClicks(
        *board.windowHandle(), [&board, picture](QPoint point) { return picture->mapTo(&board, point); }, display,
        clicks, [&board, playerChange](int made) {
            if (made % 2 == 0) {
                QTest::mouseClick(playerChange, Qt::LeftButton);
                if (!QTest::qWaitForWindowExposed(&board))
                    std::printf("the board did not come back after a turn change\n");
            }
        });
    bench::PrintPercentiles("inprocess_click_ms", times);
    return 0;
}
