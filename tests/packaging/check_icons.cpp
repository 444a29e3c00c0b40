// Checks the installed icon files against the program's own icon.
//
// Usage: check_icons HICOLOR_DIR SIZE...
// For each SIZE, HICOLOR_DIR/NxN/apps/tarvik.png must be a PNG of exactly that many pixels, hold
// the picture that windows::PaintProgramIcon paints at that size, pixel for pixel, and equal the
// window icon wherever the window icon has a pixmap of that size. HICOLOR_DIR/scalable/apps/
// tarvik.svg must be a square SVG that, drawn at each SIZE, looks like the PNG of that size.
// Prints one line for each fault and exits 1 if there was any.

#include "windows/Pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

int faults = 0;

void Fault(const QString& what)
{
    std::fprintf(stderr, "FAIL: %s\n", qPrintable(what));
    ++faults;
}

QString Hex(QRgb pixel)
{
    return QStringLiteral("#%1").arg(pixel, 8, 16, QLatin1Char('0'));
}

// The icon as the program paints it, in the plain (not premultiplied) form that PNG stores.
QImage Painted(int size)
{
    return windows::ProgramIconImage(size).convertToFormat(QImage::Format_ARGB32);
}

QImage FromSvg(QSvgRenderer& renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The largest difference in any channel of any pixel; the images have the same size.
int LargestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
                largest = std::max(largest, std::abs(d));
        }
    }
    return largest;
}

// Pixels the drawing fixes whatever else changes in it: the bull in the middle is opaque
// maroon, the corners lie outside the round target and are clear, and, where the rings are
// wide enough to hold a whole pixel, the white ring is white a little over halfway out to the
// right.
void CheckLandmarks(const QImage& png, int size, const QString& name)
{
    struct Landmark {
        int x, y;
        QRgb expected;
    };
    const int half = size / 2;
    QList<Landmark> landmarks = {
        {half, half, qRgba(0x80, 0, 0, 255)},
        {0, 0, qRgba(0, 0, 0, 0)},
        {size - 1, 0, qRgba(0, 0, 0, 0)},
        {0, size - 1, qRgba(0, 0, 0, 0)},
        {size - 1, size - 1, qRgba(0, 0, 0, 0)},
    };
    if (size >= 32)
        landmarks.append({half + size * 53 / 200, half, qRgba(255, 255, 255, 255)});
    for (const Landmark& landmark : landmarks) {
        QRgb actual = png.pixel(landmark.x, landmark.y);
        if (qAlpha(actual) == 0)
            actual = 0;  // a clear pixel's colour does not count
        if (actual != landmark.expected)
            Fault(QStringLiteral("%1: pixel (%2, %3) is %4, the icon has %5 there")
                      .arg(name)
                      .arg(landmark.x)
                      .arg(landmark.y)
                      .arg(Hex(actual), Hex(landmark.expected)));
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "Usage: check_icons HICOLOR_DIR SIZE...\n");
        return 2;
    }
    const QString hicolor = arguments.at(1);

    const QIcon windowIcon = windows::ProgramIcon();
    int sharedWithWindowIcon = 0;

    const QString svgFile = hicolor + QStringLiteral("/scalable/apps/tarvik.svg");
    QSvgRenderer svg(svgFile);
    if (!svg.isValid())
        Fault(svgFile + QStringLiteral(": not a valid SVG"));
    else if (svg.viewBoxF().width() != svg.viewBoxF().height() || svg.viewBoxF().isEmpty())
        Fault(svgFile + QStringLiteral(": the view box is not a square"));

    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const int size = arguments.at(i).toInt();
        const QString name = QStringLiteral("%1/%2x%2/apps/tarvik.png").arg(hicolor).arg(size);
        QImageReader reader(name);
        if (reader.format() != "png") {
            Fault(name + QStringLiteral(": missing, or not a PNG"));
            continue;
        }
        if (reader.size() != QSize(size, size)) {
            Fault(QStringLiteral("%1: %2 by %3 pixels").arg(name).arg(reader.size().width()).arg(reader.size().height()));
            continue;
        }
        const QImage png = reader.read().convertToFormat(QImage::Format_ARGB32);
        if (png.isNull()) {
            Fault(name + QStringLiteral(": unreadable: ") + reader.errorString());
            continue;
        }

        CheckLandmarks(png, size, name);
        if (png != Painted(size))
            Fault(name + QStringLiteral(": differs from the icon the program paints at this size"));
        if (windowIcon.availableSizes().contains(QSize(size, size))) {
            ++sharedWithWindowIcon;
            if (png != windowIcon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32))
                Fault(name + QStringLiteral(": differs from the window icon of this size"));
        }
        // The SVG keeps its numbers to a few decimals, which may move an antialiased edge a
        // little; anything more is a different picture.
        if (svg.isValid()) {
            const int difference = LargestDifference(png, FromSvg(svg, size));
            if (difference > 16)
                Fault(QStringLiteral("%1 drawn at %2 pixels differs from the PNG by up to %3 in a channel")
                          .arg(svgFile)
                          .arg(size)
                          .arg(difference));
        }
    }
    if (sharedWithWindowIcon == 0)
        Fault(QStringLiteral("no PNG has a size of the window icon's pixmaps"));

    if (faults > 0)
        return 1;
    std::printf("icons match the program's icon\n");
    return 0;
}
