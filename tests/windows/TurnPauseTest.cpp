// The pause between turns: how long it lasts, and that it handles events only while it runs.

#include "windows/TurnPause.h"

#include <QtTest>

#include <chrono>

using namespace std::chrono_literals;

class TurnPauseTest : public QObject {
    Q_OBJECT

private slots:
    void lastsToTheWholeSecond_data();
    void lastsToTheWholeSecond();
    void handlesEventsWhileItRuns();
    void ofNoSecondsHandlesNothing();
};

// Each row's pause ends on a whole second, so it lasts the seconds asked less the part of a second
// already past. For example, 1000001 ms is 1 ms into a second, so 3 s gives 3000 − 1 = 2999, and
// 1000999 gives 3000 − 999 = 2001.
void TurnPauseTest::lastsToTheWholeSecond_data()
{
    QTest::addColumn<int>("nowMilliseconds");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("lasts");

    QTest::newRow("3 s from the start of a second") << 1000000 << 3 << 3000;
    QTest::newRow("3 s from just after it") << 1000001 << 3 << 2999;
    QTest::newRow("3 s from just before the next") << 1000999 << 3 << 2001;
    QTest::newRow("1 s from half way") << 7500 << 1 << 500;
    // 2 s before midnight is itself a whole second, so the full 3000 ms is expected, with no wrap
    // at the day's end.
    QTest::newRow("3 s from 2 s before midnight") << (86400000 - 2000) << 3 << 3000;
}

void TurnPauseTest::lastsToTheWholeSecond()
{
    QFETCH(int, nowMilliseconds);
    QFETCH(int, seconds);
    QFETCH(int, lasts);
    QCOMPARE(windows::TurnPause::WholeSecondsFrom(std::chrono::milliseconds(nowMilliseconds), seconds).count(), lasts);
}

void TurnPauseTest::handlesEventsWhileItRuns()
{
    // The length function ignores the seconds, so Wait(3) lasts 50 ms; the check on 45 ms leaves
    // room for a coarse timer.
    windows::TurnPause pause([](int) { return 50ms; });
    bool ranInside = false;
    // A zero-delay timer fires only if Wait spins the event loop, and it notes whether the pause
    // reported itself running at that moment.
    QTimer::singleShot(0, this, [&] { ranInside = pause.Running(); });
    QElapsedTimer clock;
    clock.start();
    pause.Wait(3);
    QVERIFY(ranInside);
    QVERIFY(!pause.Running());
    QVERIFY(clock.elapsed() >= 45);
}

void TurnPauseTest::ofNoSecondsHandlesNothing()
{
    windows::TurnPause pause;
    bool handled = false;
    QTimer::singleShot(0, this, [&handled] { handled = true; });
    // With no seconds, Wait must return without processing events, so the zero-delay timer is
    // still pending here.
    pause.Wait(0);
    QVERIFY(!handled);
    QVERIFY(!pause.Running());
    QTRY_VERIFY(handled);  // it happens later, in the test's own loop
}

QTEST_MAIN(TurnPauseTest)
#include "TurnPauseTest.moc"
