// The picture box: printing at its print position, clearing, keeping what it shows, and the
// strokes of the marks.

#include "windows/BoxDrawing.h"
#include "windows/PictureBox.h"

#include <QtTest>

using windows::PictureBox;

namespace {

bool IsDark(QRgb pixel)
{
    return qGray(pixel) < 100;
}

int DarkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += IsDark(image.pixel(x, y));
    return count;
}

// The first and last rows that hold ink.
std::pair<int, int> InkRows(const QImage& image)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsDark(image.pixel(x, y))) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// The first column that holds ink, or -1.
int FirstInkColumn(const QImage& image)
{
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (IsDark(image.pixel(x, y)))
                return x;
        }
    }
    return -1;
}

// A white box with black print, as the score boxes are.
void MakeScoreBox(PictureBox& box, QSize size = {129, 60})
{
    box.resize(size);
    box.SetBackColor(Qt::white);
    box.SetForeColor(Qt::black);
    box.SetFontSize(14);
}

}  // namespace

class PictureBoxTest : public QObject {
    Q_OBJECT

private slots:
    void numbersPrintWithTheirSignPlaceAndABlank_data();
    void numbersPrintWithTheirSignPlaceAndABlank();
    void columnsAreEvenlySpacedFromTheLeftEdge();
    void anEndedLinePrintsTheNextOneBelow();
    void clearsAndKeepsItsDrawing();
    void markStrokes_data();
    void markStrokes();
};

void PictureBoxTest::numbersPrintWithTheirSignPlaceAndABlank_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");

    QTest::newRow("positive: a blank before") << 301 << " 301 ";
    QTest::newRow("negative: a minus, no blank before") << -39 << "-39 ";
    QTest::newRow("zero") << 0 << " 0 ";
}

void PictureBoxTest::numbersPrintWithTheirSignPlaceAndABlank()
{
    QFETCH(int, number);
    QFETCH(QString, text);

    PictureBox asNumber(nullptr);
    PictureBox asText(nullptr);
    MakeScoreBox(asNumber);
    MakeScoreBox(asText);
    asNumber.MoveToColumn(3);
    asText.MoveToColumn(3);
    asNumber.PrintNumber(number, false);
    asText.Print(text, false);
    QCOMPARE(asNumber.Drawing(), asText.Drawing());
    // Both leave the print position at the same place: what follows prints the same.
    asNumber.Print(QStringLiteral("8"), false);
    asText.Print(QStringLiteral("8"), false);
    QCOMPARE(asNumber.Drawing(), asText.Drawing());
}

void PictureBoxTest::columnsAreEvenlySpacedFromTheLeftEdge()
{
    PictureBox box(nullptr);
    MakeScoreBox(box);
    // Where a bar printed at the column starts its ink.
    const auto columnX = [](int column) {
        PictureBox box(nullptr);
        MakeScoreBox(box);
        box.MoveToColumn(column);
        box.Print(QStringLiteral("|"), false);
        return FirstInkColumn(box.Drawing());
    };
    const int first = columnX(1);
    QVERIFY2(first >= 0 && first < 4, qPrintable(QString::number(first)));
    const int width = columnX(2) - first;
    QVERIFY2(width > 3 && width < 15, qPrintable(QString::number(width)));  // about one letter of 14 points
    QVERIFY(std::abs(columnX(11) - first - 10 * width) <= 10);  // whole pixels of a fractional width

    // Ink printed at column 11 starts ten columns in: the first ten stay blank.
    box.MoveToColumn(11);
    box.Print(QStringLiteral("8"), false);
    const QImage image = box.Drawing();
    QVERIFY(DarkPixels(image.copy(0, 0, 10 * width - 10, image.height())) == 0);
    QVERIFY(DarkPixels(image) > 0);
}

void PictureBoxTest::anEndedLinePrintsTheNextOneBelow()
{
    PictureBox first(nullptr);
    MakeScoreBox(first);
    first.Print(QStringLiteral("BULL"), true);

    // The next line starts at the left edge, as the first did.
    PictureBox below(nullptr);
    MakeScoreBox(below);
    below.Print(QStringLiteral("    "), true);
    below.Print(QStringLiteral("BULL"), false);
    QCOMPARE(FirstInkColumn(below.Drawing()), FirstInkColumn(first.Drawing()));

    PictureBox both(nullptr);
    MakeScoreBox(both);
    both.Print(QStringLiteral("BULL"), true);
    both.Print(QStringLiteral("BULL"), true);
    const auto [top, bottom] = InkRows(first.Drawing());
    const auto [bothTop, bothBottom] = InkRows(both.Drawing());
    QCOMPARE(bothTop, top);
    QVERIFY(bothBottom > bottom + (bottom - top));  // a whole line lower
}

void PictureBoxTest::clearsAndKeepsItsDrawing()
{
    PictureBox box(nullptr);
    box.resize(25, 25);
    box.SetBackColor(Qt::white);
    box.SetForeColor(Qt::black);
    box.Print(QStringLiteral("B"), true);
    QVERIFY(DarkPixels(box.Drawing()) > 5);

    box.hide();
    box.show();
    box.resize(26, 26);  // hiding, showing and resizing keep what was printed
    QVERIFY(DarkPixels(box.Drawing()) > 5);

    // What prints after clearing prints at the top-left corner, as in a new box.
    const auto printedInANewBox = [&box](QColor background) {
        PictureBox fresh(nullptr);
        fresh.resize(box.size());
        fresh.SetBackColor(background);
        fresh.SetForeColor(Qt::black);
        fresh.Print(QStringLiteral("B"), false);
        return fresh.Drawing();
    };
    box.Clear();
    QCOMPARE(DarkPixels(box.Drawing()), 0);
    box.Print(QStringLiteral("B"), false);
    QCOMPARE(box.Drawing(), printedInANewBox(Qt::white));

    box.SetBackColor(Qt::red);  // a new background erases as clearing does
    QCOMPARE(box.Drawing().pixel(12, 12), QColor(Qt::red).rgb());
    box.Print(QStringLiteral("B"), false);
    QCOMPARE(box.Drawing(), printedInANewBox(Qt::red));
}

void PictureBoxTest::markStrokes_data()
{
    QTest::addColumn<int>("marks");
    QTest::addColumn<bool>("topLeftDiagonal");     // (4, 4)
    QTest::addColumn<bool>("bottomLeftDiagonal");  // (4, 21)
    QTest::addColumn<bool>("circleTop");           // (12, 1)

    QTest::newRow("one mark: a diagonal") << 1 << true << false << false;
    QTest::newRow("two marks: an X") << 2 << true << true << false;
    QTest::newRow("three marks: an X in a circle") << 3 << true << true << true;
}

void PictureBoxTest::markStrokes()
{
    QFETCH(int, marks);
    QFETCH(bool, topLeftDiagonal);
    QFETCH(bool, bottomLeftDiagonal);
    QFETCH(bool, circleTop);

    PictureBox box(nullptr);
    box.resize(25, 25);
    box.SetForeColor(Qt::black);
    box.SetBackColor(Qt::white);
    box.SetDrawWidth(7);  // the strokes set their own widths
    for (int stroke = 1; stroke <= marks; ++stroke)
        windows::DrawStroke(box, stroke);

    const QImage image = box.Drawing();
    QCOMPARE(IsDark(image.pixel(4, 4)), topLeftDiagonal);
    QCOMPARE(IsDark(image.pixel(4, 21)), bottomLeftDiagonal);
    QCOMPARE(IsDark(image.pixel(12, 1)), circleTop);
    QVERIFY(!IsDark(image.pixel(12, 6)));  // inside the circle, off the diagonals

    // The strokes leave the pen as they set it last, two pixels wide.
    box.Clear();
    box.Line({0, 12}, {24, 12}, Qt::black);
    const auto [top, bottom] = InkRows(box.Drawing());
    QCOMPARE(bottom - top + 1, 2);
}

QTEST_MAIN(PictureBoxTest)
#include "PictureBoxTest.moc"
