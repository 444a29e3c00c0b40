// The board window on a screen of two device pixels to a pixel: its picture drawn at that
// density, not enlarged, and clicks that score as on an ordinary screen.

#include "tests/support/BoardColours.h"
#include "app/Program.h"
#include "engine/Game.h"
#include "tests/support/Controls.h"
#include "tests/support/RecordingCaller.h"
#include "tests/support/RecordingWindows.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/StateDump.h"
#include "windows/Tarvik.h"
#include "windows/WindowSet.h"

#include <QtTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace {

using namespace board_colours;

}  // namespace

class HighDensityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void boardIsDrawnAtTheScreensDensity_data();
    void boardIsDrawnAtTheScreensDensity();
    void boardIsNotSmoothed();
    void clicksInEveryRingScoreAsAtRatioOne();

private:
    windows::Tarvik& Board() { return program_->Windows().Board(); }
    QWidget& BoardPicture() { return Find(Board(), QStringLiteral("BoardPicture")); }

    ScriptedRandom random_{"HighDensityTest"};
    std::unique_ptr<app::Program> program_;
    int ended_ = 0;
};

void HighDensityTest::init()
{
    app::Program::Options setup;
    setup.pauseLength = [](int) { return std::chrono::milliseconds(0); };
    setup.end = [this] { ++ended_; };
    setup.random = &random_;
    program_ = std::make_unique<app::Program>(std::move(setup));
    program_->Game().continue_Click(4, engine::GameKind::Cricket);
}

void HighDensityTest::cleanup()
{
    program_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(ended_, 0);
}

void HighDensityTest::boardIsDrawnAtTheScreensDensity_data()
{
    QTest::addColumn<QPoint>("pixel");  // a device pixel of the picture area
    QTest::addColumn<QColor>("colour");

    // Within one pixel of the picture an edge runs between its two rows of device pixels:
    // a step of one device pixel, which a picture drawn at one device pixel to a pixel and
    // enlarged cannot show.
    QTest::newRow("inner bull at d 13.75") << QPoint(424, 397) << Black;
    QTest::newRow("outer bull at d 14.25") << QPoint(424, 396) << Green;
    QTest::newRow("wire at d 146.75") << QPoint(426, 131) << Black;
    QTest::newRow("double at d 147.25") << QPoint(426, 130) << Maroon;
    // The picture stands unmoved: the bull at the centre, the rings, the surround in the corners.
    QTest::newRow("centre") << QPoint(424, 424) << Black;
    QTest::newRow("treble of 20") << QPoint(428, 254) << Maroon;
    QTest::newRow("inner single of 1") << QPoint(454, 324) << White;
    QTest::newRow("treble of 1") << QPoint(476, 262) << Green;
    QTest::newRow("bottom left corner") << QPoint(0, 827) << SurroundBlue;
    QTest::newRow("right edge below the team box") << QPoint(847, 80) << SurroundBlue;
}

void HighDensityTest::boardIsDrawnAtTheScreensDensity()
{
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);

    QWidget& area = BoardPicture();
    QCOMPARE(area.devicePixelRatioF(), 2.0);
    const QImage shown = area.grab().toImage();
    QCOMPARE(shown.size(), QSize(848, 828));
    QCOMPARE(QColor(shown.pixel(pixel)), colour);
}

// Between the round and team boxes above and the button below, the window shows only the
// board's five colours: nothing blurred by enlarging.
void HighDensityTest::boardIsNotSmoothed()
{
    const QImage shown = BoardPicture().grab().toImage();
    const QRgb boardColours[] = {Black.rgb(), White.rgb(), SurroundBlue.rgb(), Green.rgb(), Maroon.rgb()};
    for (int y = 2 * 30; y < 2 * 380; ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb seen = shown.pixel(x, y) | 0xff000000;
            if (std::find(std::begin(boardColours), std::end(boardColours), seen) == std::end(boardColours))
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(QColor(seen).name())));
        }
    }
}

// The same clicks, in the middle of every ring around the board, go to a game on an ordinary
// screen and to this one through the board window: both games end up alike.
void HighDensityTest::clicksInEveryRingScoreAsAtRatioOne()
{
    RecordingWindows recorded;
    ScriptedRandom random("HighDensityTest's game on an ordinary screen");
    RecordingCaller said;
    engine::Game reference(recorded, random, said);
    reference.continue_Click(4, engine::GameKind::Cricket);

    windows::Tarvik& board = Board();
    const double pi = std::acos(-1.0);
    int clicks = 0;
    for (double radius : {5.0, 20.0, 50.0, 85.0, 120.0, 152.0}) {
        for (int degrees = 4; degrees < 360; degrees += 36) {
            const QPoint point(int(std::lround(212 + radius * std::sin(degrees * pi / 180))),
                               int(std::lround(212 - radius * std::cos(degrees * pi / 180))));
            QTest::mouseClick(board.windowHandle(), Qt::LeftButton, {}, BoardPicture().mapTo(&board, point));
            reference.BoardClick(float(point.x()), float(point.y()));
            ++clicks;

            const engine::GameState& here = program_->Game().State();
            const engine::GameState& there = reference.State();
            const auto dump = [](const engine::GameState& game) {
                return QString::fromStdString(DumpState(game, state_dump::Detail::Whole));
            };
            QVERIFY2(here == there,
                     qPrintable(QStringLiteral("after click %1 at (%2, %3) the game is\n%4and on an ordinary screen\n%5")
                                    .arg(clicks)
                                    .arg(point.x())
                                    .arg(point.y())
                                    .arg(dump(here), dump(there))));
        }
    }
    QVERIFY(program_->Game().State().RoundNo > 4);  // the throws went on for many turns, and no one won
    QVERIFY(!program_->Game().State().GameOver);
}

int main(int argc, char* argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    HighDensityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "HighDensityTest.moc"
