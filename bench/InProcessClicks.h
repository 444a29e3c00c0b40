#pragma once

// Times clicks inside the process, the same way for Tarvik and for the bare program beside
// it: from the press on the clicked window to the end of the target window's repaint.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPoint>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include "Percentile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

// The "x y" points of board_points.txt, picture pixels; # starts a comment.
inline std::vector<QPoint> BoardPoints()
{
    std::vector<QPoint> points;
    QFile file(QStringLiteral(BOARD_POINTS_FILE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return points;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).section(QLatin1Char('#'), 0, 0).simplified();
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() == 2)
            points.emplace_back(words[0].toInt(), words[1].toInt());
    }
    return points;
}

// Notes when the window's repaint is asked for; the repaint is over once the event loop has
// handled that request. Widgets ask the top-level widget or its window, by platform.
class RepaintWatch : public QObject {
public:
    explicit RepaintWatch(QWidget& window)
    {
        window.installEventFilter(this);
        window.windowHandle()->installEventFilter(this);
    }
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            seen = true;
        return false;
    }
};

// Presses at each point in turn (the points repeat), `clicks` times, and returns the time in
// milliseconds from each press to the end of the target's repaint. betweenClicks runs after
// each click, untimed, with the number of clicks made so far.
inline std::vector<double> TimeClicks(QWindow& clicked, const std::function<QPoint(QPoint)>& toWindow,
                                      QWidget& target, int clicks, const std::function<void(int)>& betweenClicks)
{
    const std::vector<QPoint> points = BoardPoints();
    std::vector<double> times;
    if (points.empty())
        return times;
    RepaintWatch watch(target);
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < clicks; ++i) {
        const QPoint at = toWindow(points[static_cast<std::size_t>(i) % points.size()]);
        QCoreApplication::processEvents();
        watch.seen = false;
        const Clock::time_point start = Clock::now();
        QTest::mousePress(&clicked, Qt::LeftButton, {}, at);
        const Clock::time_point give_up = start + std::chrono::seconds(2);
        while (!watch.seen && Clock::now() < give_up)
            QCoreApplication::processEvents();
        if (watch.seen)
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        QTest::mouseRelease(&clicked, Qt::LeftButton, {}, at);
        betweenClicks(i + 1);
    }
    return times;
}

// Prints "NAME p50=... p95=... clicks=N" in milliseconds.
inline void PrintPercentiles(const char* name, std::vector<double> times)
{
    if (times.empty()) {
        std::printf("%s no repaint seen\n", name);
        return;
    }
    std::sort(times.begin(), times.end());
    std::printf("%s p50=%.3f p95=%.3f clicks=%zu\n", name, Percentile(times, 50), Percentile(times, 95), times.size());
}

}  // namespace bench
