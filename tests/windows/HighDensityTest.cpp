// The board window on a screen of two device pixels to a pixel: its picture drawn at that
// density, not enlarged, and clicks that score as on an ordinary screen.

#include "engine/Game.h"
#include "tests/support/RecordingWindows.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/TestProgram.h"
#include "windows/Handlers.h"
#include "windows/Pictures.h"
#include "windows/QtWindowOperations.h"
#include "windows/Tarvik.h"
#include "windows/WindowSet.h"

#include <QtTest>

#include <cmath>
#include <memory>


class HighDensityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void boardIsDrawnAtTheScreensDensity();
    void clicksInEveryRingScoreAsAtRatioOne();

private:
    ScriptedRandom random_;
    std::unique_ptr<TestProgram> program_;
};

void HighDensityTest::init()
{
    program_ = std::make_unique<TestProgram>(random_);
    program_->game.continue_Click(4, engine::GameKind::Cricket);
}

void HighDensityTest::cleanup()
{
    program_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void HighDensityTest::boardIsDrawnAtTheScreensDensity()
{
    QWidget& area = program_->windows.Board().BoardArea();
    QCOMPARE(area.devicePixelRatioF(), 2.0);
    const QImage shown = area.grab().toImage();
    QCOMPARE(shown.size(), QSize(848, 828));

    // Between the round and team boxes above and the button below, the window shows the
    // picture drawn for this density pixel for pixel; an enlarged picture would differ at
    // every edge that falls inside a pixel.
    const QRect open(0, 2 * 30, 848, 2 * 350);
    QCOMPARE(shown.copy(open).convertToFormat(QImage::Format_RGB32),
             windows::BoardPicture(2.0).copy(open).convertToFormat(QImage::Format_RGB32));
    // Within the one pixel at (212, 198) the edge between the inner and the outer bull runs
    // between its two rows of device pixels: a step of one device pixel, black below green.
    QCOMPARE(QColor(shown.pixel(424, 397)), QColor(0, 0, 0));
    QCOMPARE(QColor(shown.pixel(424, 396)), QColor(0, 0x66, 0x33));
}

// The same clicks, in the middle of every ring around the board, go to a game on an ordinary
// screen and to this one through the board window: both games end up alike.
void HighDensityTest::clicksInEveryRingScoreAsAtRatioOne()
{
    RecordingWindows recorded;
    ScriptedRandom random;
    engine::Game reference(recorded, random);
    reference.continue_Click(4, engine::GameKind::Cricket);

    windows::Tarvik& board = program_->windows.Board();
    const double pi = std::acos(-1.0);
    int clicks = 0;
    for (double radius : {5.0, 20.0, 50.0, 85.0, 120.0, 152.0}) {
        for (int degrees = 4; degrees < 360; degrees += 36) {
            const QPoint point(int(std::lround(212 + radius * std::sin(degrees * pi / 180))),
                               int(std::lround(212 - radius * std::cos(degrees * pi / 180))));
            QTest::mouseClick(board.windowHandle(), Qt::LeftButton, {}, board.BoardArea().mapTo(&board, point));
            reference.BoardClick(float(point.x()), float(point.y()));
            ++clicks;

            const engine::GameState& here = program_->game.State();
            const engine::GameState& there = reference.State();
            const QByteArray where = QStringLiteral("click %1 at (%2, %3)").arg(clicks).arg(point.x()).arg(point.y()).toUtf8();
            QVERIFY2(here.HitNumber == there.HitNumber && here.Multiplier == there.Multiplier, where.constData());
            for (int t = 1; t <= engine::MaxTeams; ++t) {
                QVERIFY2(here.Teams[t].Marks == there.Teams[t].Marks && here.Teams[t].Score == there.Teams[t].Score,
                         where.constData());
            }
            QVERIFY2(here.CurrentTeam == there.CurrentTeam && here.ThrowCount == there.ThrowCount, where.constData());
        }
    }
    QVERIFY(program_->game.State().RoundNo > 4);  // the throws went on for many turns, and no one won
    QVERIFY(!program_->game.State().GameOver);
}

int main(int argc, char* argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    HighDensityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "HighDensityTest.moc"
