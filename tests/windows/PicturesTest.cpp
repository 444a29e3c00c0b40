/*
 * Tests the board picture, the dart picture and the program icon by reading their pixels. Boards
 * at ratios 1 and 2 are drawn once in initTestCase, and the colour, sector, colour-set and ratio
 * tests all read those two images. The board is 424 logical pixels square, centred on (212, 212),
 * and its physical size scales with the device pixel ratio. Sector positions run clockwise from
 * the top, 18 degrees apart, in the engine's sector order. The dart and icon tests draw their own
 * images and check alpha rather than colour.
 */
#include "engine/Board.h"
#include "tests/support/BoardColours.h"
#include "windows/Pictures.h"

#include <QColor>
#include <QPixmap>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using namespace board_colours;

// This is the board's centre at ratio 1: 424 / 2 = 212 logical pixels on each axis.
constexpr int Centre = 212;
// atan(1) is pi/4, so four times it gives pi.
const double Pi = 4.0 * std::atan(1.0);

QColor ColourAt(const QImage& image, int x, int y)
{
    // QColor equality compares the colour spec as well as the channels, so the pixel is put in RGB
    // form before it is compared.
    return QColor(image.pixel(x, y)).toRgb();
}

// The pixel at the given distance along the middle of the sector with the given position
// clockwise from the top.
QPoint OnSectorMiddle(int sectorIndex, double radius)
{
    // Twenty sectors fill 360 degrees at 18 degrees each, so index 5 is 90 degrees, pointing due
    // right.
    const double radians = sectorIndex * 18.0 * Pi / 180.0;
    // Screen y grows downward, so the cosine is subtracted. Index 0 at radius 50 gives (212, 162),
    // straight up; index 5 gives (262, 212).
    return QPoint(qRound(Centre + radius * std::sin(radians)), qRound(Centre - radius * std::cos(radians)));
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void boardSize_data();
    void boardSize();

    void boardColours_data();
    void boardColours();

    void sectors_data();
    void sectors();

    void onlyBoardColours_data();
    void onlyBoardColours();

    void ratioKeepsLogicalPositions_data();
    void ratioKeepsLogicalPositions();

    void dart_data();
    void dart();

    void icon();

private:
    // board1 is drawn at ratio 1 (424 square) and board2 at ratio 2 (848 square). Both are shared
    // across rows so each row does not redraw the board.
    QImage board1;
    QImage board2;
};

// QtTest calls initTestCase once before any test function, so both shared boards exist before any
// row reads them.
void PicturesTest::initTestCase()
{
    board1 = windows::BoardPicture();
    board2 = windows::BoardPicture(2.0);
}

void PicturesTest::boardSize_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");

    // The physical side is 424 times the ratio: 424 * 1.25 = 530 and 424 * 1.5 = 636.
    QTest::newRow("ratio 1") << qreal(1.0) << QSize(424, 424);
    QTest::newRow("ratio 1.25") << qreal(1.25) << QSize(530, 530);
    QTest::newRow("ratio 1.5") << qreal(1.5) << QSize(636, 636);
    QTest::newRow("ratio 2") << qreal(2.0) << QSize(848, 848);
}

void PicturesTest::boardSize()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);

    const QImage board = windows::BoardPicture(ratio);
    QCOMPARE(board.size(), pixels);
    // The ratio must be carried on the image as well as reflected in its size.
    QCOMPARE(board.devicePixelRatio(), ratio);
}

void PicturesTest::boardColours_data()
{
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");

    // Each name gives the distance d from the centre. (212, 199) is 13 above it; (224, 228) is
    // sqrt(12² + 16²) = 20 away.
    QTest::newRow("centre") << 1 << QPoint(212, 212) << Black;
    QTest::newRow("inner bull at d 13") << 1 << QPoint(212, 199) << Black;
    QTest::newRow("outer bull at d 14") << 1 << QPoint(212, 226) << Green;
    QTest::newRow("outer bull at d 20") << 1 << QPoint(224, 228) << Green;
    QTest::newRow("outer bull at d 27") << 1 << QPoint(239, 212) << Green;
    QTest::newRow("wire at d 29") << 1 << QPoint(212, 183) << Black;
    QTest::newRow("inner single of 20") << 1 << QPoint(217, 162) << Black;
    QTest::newRow("inner single of 1") << 1 << QPoint(227, 162) << White;
    QTest::newRow("treble of 20") << 1 << QPoint(214, 127) << Maroon;
    QTest::newRow("treble of 1") << 1 << QPoint(238, 131) << Green;
    QTest::newRow("double of 20") << 1 << QPoint(214, 62) << Maroon;
    QTest::newRow("wire at d 146 above") << 1 << QPoint(213, 66) << Black;
    QTest::newRow("double at d 147 above") << 1 << QPoint(213, 65) << Maroon;
    QTest::newRow("double at d 160 above") << 1 << QPoint(213, 52) << Maroon;
    QTest::newRow("number ring at d 161 above") << 1 << QPoint(213, 51) << Black;
    // On the diagonal, 151 pixels along each axis is about 213.5 out, still in the number ring.
    // 152 along each axis is about 215 out, on the surround.
    QTest::newRow("number ring at d 213 lower right") << 1 << QPoint(363, 363) << Black;
    QTest::newRow("surround at d 214 lower right") << 1 << QPoint(364, 364) << SurroundBlue;
    QTest::newRow("top left corner") << 1 << QPoint(0, 0) << SurroundBlue;
    QTest::newRow("top right corner") << 1 << QPoint(423, 0) << SurroundBlue;
    QTest::newRow("bottom left corner") << 1 << QPoint(0, 423) << SurroundBlue;
    QTest::newRow("bottom right corner") << 1 << QPoint(423, 423) << SurroundBlue;

    // The 45 degree diagonal up and right is the bound between 18 and 4.
    QTest::newRow("line between 18 and 4 in the inner single") << 1 << QPoint(242, 182) << Black;
    // Points on this diagonal have equal offsets: (272, 152) is 60 right of the centre and 60
    // above it.
    QTest::newRow("line between 18 and 4 in the treble") << 1 << QPoint(272, 152) << Black;
    QTest::newRow("line between 18 and 4 in the double") << 1 << QPoint(318, 106) << Black;
    // One pixel off the diagonal lands in 4's green treble on one side and 18's maroon treble on
    // the other.
    QTest::newRow("beside the line in the treble of 4") << 1 << QPoint(273, 153) << Green;
    QTest::newRow("beside the line in the treble of 18") << 1 << QPoint(271, 151) << Maroon;
    // (226, 198) lies on the same diagonal about 19.8 out, yet stays green, so the sector lines
    // stop at the outer bull.
    QTest::newRow("no line across the outer bull") << 1 << QPoint(226, 198) << Green;
    // Pixels 0.37 and 0.61 pixels from the bound between 20 and 1, and 0.37 from that between 6 and 10.
    QTest::newRow("line between 20 and 1 in the treble") << 1 << QPoint(226, 126) << Black;
    QTest::newRow("beside the line in the treble of 20") << 1 << QPoint(225, 126) << Maroon;
    QTest::newRow("beside the line in the treble of 1") << 1 << QPoint(227, 126) << Green;
    QTest::newRow("line between 6 and 10 in the outer single") << 1 << QPoint(328, 230) << Black;

    // At ratio 2 physical pixels 2x and 2x + 1 lie a quarter pixel either side of logical x.
    QTest::newRow("ratio 2 inner bull at d 13.75") << 2 << QPoint(424, 397) << Black;
    QTest::newRow("ratio 2 outer bull at d 14.25") << 2 << QPoint(424, 396) << Green;
    QTest::newRow("ratio 2 wire at d 146.75") << 2 << QPoint(426, 131) << Black;
    QTest::newRow("ratio 2 double at d 147.25") << 2 << QPoint(426, 130) << Maroon;
}

void PicturesTest::boardColours()
{
    QFETCH(int, ratio);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);

    // Any ratio other than 2 reads the ratio 1 board.
    const QImage& board = ratio == 2 ? board2 : board1;
    QCOMPARE(ColourAt(board, pixel.x(), pixel.y()), colour);
}

void PicturesTest::sectors_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("whiteSingles");

    // Rows follow the engine's sector order, so each position is paired with the number shown
    // there and with that position's single colour.
    const auto& numbers = engine::board::SectorOrder;
    for (int i = 0; i < 20; ++i)
        QTest::addRow("sector %d", int(numbers[i])) << i << engine::board::HasWhiteSingles(i);
}

// Each sector's rings along its middle, and its number: white, upright, centred on the middle
// about 190 pixels out, with only black between it and its neighbours.
void PicturesTest::sectors()
{
    QFETCH(int, position);
    QFETCH(bool, whiteSingles);

    // Singles are white or black by sector; trebles and doubles are green or maroon to match.
    const QColor single = whiteSingles ? White : Black;
    const QColor coloured = whiteSingles ? Green : Maroon;
    const struct {
        double radius;
        QColor colour;
    } rings[] = {{50, single}, {84, coloured}, {120, single}, {153, coloured}};
    for (const auto& ring : rings) {
        const QPoint p = OnSectorMiddle(position, ring.radius);
        QCOMPARE(ColourAt(board1, p.x(), p.y()), ring.colour);
    }

    // The ink is the bounding rectangle of every white pixel in a 29-pixel square around the point
    // 190 out. QRect's |= grows the rectangle to cover each pixel found.
    const QPoint numberCentre = OnSectorMiddle(position, 190);
    QRect ink;
    for (int y = numberCentre.y() - 14; y <= numberCentre.y() + 14; ++y)
        for (int x = numberCentre.x() - 14; x <= numberCentre.x() + 14; ++x)
            if (ColourAt(board1, x, y) == White)
                ink |= QRect(x, y, 1, 1);
    // An empty rectangle means no white pixel was found, so no number was drawn there.
    QVERIFY(!ink.isEmpty());
    QVERIFY2(std::abs(ink.center().x() - numberCentre.x()) <= 1 && std::abs(ink.center().y() - numberCentre.y()) <= 1,
             qPrintable(QStringLiteral("ink centred at (%1, %2), expected (%3, %4)")
                            .arg(ink.center().x())
                            .arg(ink.center().y())
                            .arg(numberCentre.x())
                            .arg(numberCentre.y())));
    // Upright digits of an 18 pixel font are 12 to 16 pixels high whether one or two of them.
    QVERIFY2(ink.height() >= 12 && ink.height() <= 16, qPrintable(QString::number(ink.height())));

    // This point is half a sector (9 degrees) clockwise of the middle, between two numbers. The
    // whole 11-pixel square around it must be black.
    const double boundRadians = (position * 18.0 + 9.0) * Pi / 180.0;
    const QPoint bound(qRound(Centre + 190 * std::sin(boundRadians)), qRound(Centre - 190 * std::cos(boundRadians)));
    for (int y = bound.y() - 5; y <= bound.y() + 5; ++y)
        for (int x = bound.x() - 5; x <= bound.x() + 5; ++x)
            QCOMPARE(ColourAt(board1, x, y), Black);
}

void PicturesTest::onlyBoardColours_data()
{
    QTest::addColumn<int>("ratio");

    QTest::newRow("ratio 1") << 1;
    QTest::newRow("ratio 2") << 2;
}

// The rings are classified per pixel and the numbers drawn without smoothing, so no pixel has
// a mixed colour.
void PicturesTest::onlyBoardColours()
{
    QFETCH(int, ratio);

    const QImage& board = ratio == 2 ? board2 : board1;
    // Every pixel must match one of these five colours exactly, and each colour must appear at
    // least once.
    const QRgb allowed[] = {Black.rgb(), White.rgb(), SurroundBlue.rgb(), Green.rgb(), Maroon.rgb()};
    std::array<int, 5> counts{};
    for (int y = 0; y < board.height(); ++y) {
        for (int x = 0; x < board.width(); ++x) {
            const QRgb pixel = board.pixel(x, y);
            const auto found = std::find(std::begin(allowed), std::end(allowed), pixel);
            QVERIFY2(found != std::end(allowed),
                     qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(QColor(pixel).name())));
            // The matched colour's index in allowed selects which counter to increase.
            ++counts[std::distance(std::begin(allowed), found)];
        }
    }
    for (int count : counts)
        QVERIFY(count > 0);
}

void PicturesTest::ratioKeepsLogicalPositions_data()
{
    QTest::addColumn<QPoint>("logical");

    QTest::newRow("centre") << QPoint(212, 212);
    QTest::newRow("outer bull") << QPoint(224, 228);
    QTest::newRow("inner single of 1") << QPoint(227, 162);
    QTest::newRow("treble of 20") << QPoint(214, 127);
    QTest::newRow("treble of 1") << QPoint(238, 131);
    QTest::newRow("double of 20") << QPoint(214, 62);
    QTest::newRow("corner") << QPoint(3, 420);
}

void PicturesTest::ratioKeepsLogicalPositions()
{
    QFETCH(QPoint, logical);

    // Logical (x, y) at ratio 1 covers the same spot as physical (2x, 2y) and (2x + 1, 2y + 1) at
    // ratio 2. For the corner row, (3, 420) maps to (6, 840) and (7, 841).
    const QColor expected = ColourAt(board1, logical.x(), logical.y());
    QCOMPARE(ColourAt(board2, 2 * logical.x(), 2 * logical.y()), expected);
    QCOMPARE(ColourAt(board2, 2 * logical.x() + 1, 2 * logical.y() + 1), expected);
}

void PicturesTest::dart_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");

    // The dart is 30 by 31 logical pixels, so 60 by 62 at ratio 2.
    QTest::newRow("ratio 1") << qreal(1.0) << QSize(30, 31);
    QTest::newRow("ratio 2") << qreal(2.0) << QSize(60, 62);
}

// The dart lies on a clear background from its point at the lower left to its flights at the
// upper right.
void PicturesTest::dart()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);

    const QImage dart = windows::DartPicture(ratio);
    QCOMPARE(dart.size(), pixels);
    QCOMPARE(dart.devicePixelRatio(), ratio);

    // Largest alpha in a square of logical pixels.
    const auto maxAlpha = [&](int left, int top, int size) {
        int alpha = 0;
        const int from = qRound(left * ratio);
        const int to = qRound((left + size) * ratio);
        const int fromY = qRound(top * ratio);
        const int toY = qRound((top + size) * ratio);
        for (int y = fromY; y < toY; ++y)
            for (int x = from; x < to; ++x)
                alpha = std::max(alpha, qAlpha(dart.pixel(x, y)));
        return alpha;
    };
    // The top-left and bottom-right corners are fully clear. The point's area at the lower left
    // has some ink, while the upper right and the middle are fully opaque.
    QCOMPARE(maxAlpha(0, 0, 8), 0);
    QCOMPARE(maxAlpha(22, 23, 8), 0);
    QVERIFY(maxAlpha(0, 21, 10) > 0);
    QCOMPARE(maxAlpha(20, 0, 10), 255);
    QCOMPARE(maxAlpha(10, 11, 10), 255);
}

void PicturesTest::icon()
{
    const QIcon icon = windows::ProgramIcon();
    const QList<QSize> sizes = icon.availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(32, 32)));

    // At both icon sizes, the corner pixel must be transparent and the centre pixel opaque.
    for (int size : {16, 32}) {
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }
}

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
