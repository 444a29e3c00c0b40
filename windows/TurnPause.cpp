/*
 * Waits by running a nested event loop for as long as the length function says, and counts how
 * deeply waits are nested so Running() can report one in progress.
 */
#include "windows/TurnPause.h"

#include <QEventLoop>
#include <QTimer>

#include <utility>

namespace windows {

TurnPause::TurnPause(Length lengthOf)
    : lengthOf_(std::move(lengthOf))
{
}

TurnPause::Milliseconds TurnPause::WholeSecondsFromNow(int seconds)
{
    const auto now = std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    return WholeSecondsFrom(now, seconds);
}

TurnPause::Milliseconds TurnPause::WholeSecondsFrom(Milliseconds now, int seconds)
{
    // Adding the count to now cut down to whole seconds gives the next boundary: now 3400 ms and
    // seconds 2 give a target of 5000 ms, a wait of 1600 ms.
    const auto target = std::chrono::duration_cast<std::chrono::seconds>(now) + std::chrono::seconds(seconds);
    return target - now;
}

void TurnPause::Wait(int seconds)
{
    if (seconds <= 0)
        return;
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);  // a coarse timer could run past the last second
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    end.start(lengthOf_(seconds));
    ++depth_;
    loop.exec();
    --depth_;
}

}  // namespace windows
