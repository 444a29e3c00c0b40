#include "windows/Pictures.h"

#include "engine/Board.h"
#include "windows/Look.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include <array>
#include <cmath>

namespace windows {

namespace {

using namespace engine::board;

const double Pi = 4.0 * std::atan(1.0);

// The colour of a point at whole-pixel distance d from the centre, in the given sector, where
// onSectorLine tells whether the point lies on the thin line between two sectors.
QRgb BoardColour(int d, int sectorIndex, bool onSectorLine)
{
    const bool white = HasWhiteSingles(sectorIndex);
    const quint32 single = white ? colour::White : colour::Black;
    const quint32 coloured = white ? colour::Green : colour::Maroon;
    quint32 paint = colour::Black;
    switch (PaintAt(d)) {
    case Paint::InnerBull:
    case Paint::Wire:
    case Paint::NumberRing: paint = colour::Black; break;
    case Paint::OuterBull: paint = colour::Green; break;
    case Paint::Single: paint = onSectorLine ? colour::Black : single; break;
    case Paint::Treble:
    case Paint::Double: paint = onSectorLine ? colour::Black : coloured; break;
    case Paint::Surround: paint = colour::Surround; break;
    }
    return PlainRgb(paint);
}

qreal ValidRatio(qreal devicePixelRatio)
{
    return devicePixelRatio > 0 ? devicePixelRatio : 1.0;
}

// Paints the rings and sectors pixel by pixel so that every ring edge falls on whole-pixel
// distances from the centre, also at ratios above one.
void PaintRings(QImage& image, qreal ratio)
{
    const double halfLine = 0.5;  // the sector lines are about one logical pixel wide
    for (int py = 0; py < image.height(); ++py) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(py));
        const double ly = (py + 0.5) / ratio - 0.5 - Centre;
        for (int px = 0; px < image.width(); ++px) {
            const double lx = (px + 0.5) / ratio - 0.5 - Centre;
            const double distance = std::sqrt(lx * lx + ly * ly);
            const int d = static_cast<int>(std::floor(distance));

            // Degrees clockwise from straight up, in [0, 360).
            double angle = std::atan2(lx, -ly) * 180.0 / Pi;
            if (angle < 0)
                angle += 360.0;
            const double shifted = angle + SectorDegrees / 2;
            const int sectorIndex = static_cast<int>(std::floor(shifted / SectorDegrees)) % 20;

            // Angle to the nearest sector bound, and the point's distance from that bound's ray.
            const double fromBound = shifted - SectorDegrees * std::round(shifted / SectorDegrees);
            const double offLine = distance * std::fabs(std::sin(fromBound * Pi / 180.0));

            line[px] = BoardColour(d, sectorIndex, offLine <= halfLine);
        }
    }
}

// Writes each sector's number upright in white, centred on the sector's middle angle.
void PaintNumbers(QImage& image)
{
    QPainter painter(&image);  // works in logical pixels: the image carries the ratio
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    font.setBold(true);
    font.setPixelSize(NumberPixelHeight);
    painter.setFont(font);
    painter.setPen(Colour(colour::White));
    const QFontMetricsF metrics(font);

    for (std::size_t i = 0; i < SectorOrder.size(); ++i) {
        const double radians = static_cast<double>(i) * SectorDegrees * Pi / 180.0;
        // Pixel (212, 212) covers 212 to 213 in painter coordinates: its middle is 212.5.
        const QPointF centre(Centre + 0.5 + NumberRadius * std::sin(radians),
                             Centre + 0.5 - NumberRadius * std::cos(radians));
        const QString text = QString::number(SectorOrder[i]);
        const QRectF ink = metrics.tightBoundingRect(text);
        painter.drawText(centre - ink.center(), text);
    }
}

QImage BlankImage(int logicalWidth, int logicalHeight, qreal ratio, QImage::Format format)
{
    QImage image(qRound(logicalWidth * ratio), qRound(logicalHeight * ratio), format);
    image.setDevicePixelRatio(ratio);
    return image;
}

}  // namespace

QImage BoardPicture(qreal devicePixelRatio)
{
    const qreal ratio = ValidRatio(devicePixelRatio);
    QImage image = BlankImage(PictureSize, PictureSize, ratio, QImage::Format_RGB32);
    PaintRings(image, ratio);
    PaintNumbers(image);
    return image;
}

QImage DartPicture(qreal devicePixelRatio)
{
    const qreal ratio = ValidRatio(devicePixelRatio);
    QImage image = BlankImage(30, 31, ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QPainter painter(&image);  // works in logical pixels: the image carries the ratio
    painter.setRenderHint(QPainter::Antialiasing);

    // The dart lies along the x axis from its point at 0 to the end of its flights at 31, then
    // is turned so that the point is at the lower left and the flights at the upper right.
    painter.translate(2.0, 29.0);
    painter.rotate(-45.0);

    const QColor outline(0x20, 0x20, 0x20);
    painter.setPen(QPen(outline, 0.6));

    // Flights first, so that the shaft lies over them.
    painter.setBrush(QColor(0xD0, 0x10, 0x10));
    painter.drawPolygon(QPolygonF({{21.0, 0.0}, {25.0, -5.0}, {31.0, -5.5}, {30.0, 0.0}}));
    painter.setBrush(QColor(0xF0, 0xC0, 0x10));
    painter.drawPolygon(QPolygonF({{21.0, 0.0}, {25.0, 5.0}, {31.0, 5.5}, {30.0, 0.0}}));

    // Shaft.
    painter.setBrush(QColor(0x30, 0x30, 0x30));
    painter.drawRect(QRectF(16.0, -1.0, 14.0, 2.0));

    // Steel point.
    painter.setBrush(QColor(0xC0, 0xC0, 0xC8));
    painter.drawPolygon(QPolygonF({{0.0, 0.0}, {8.0, -0.9}, {8.0, 0.9}}));

    // Barrel, with a few grip rings.
    painter.setBrush(QColor(0x90, 0x90, 0x98));
    painter.drawRoundedRect(QRectF(7.5, -2.4, 9.0, 4.8), 1.5, 1.5);
    painter.setPen(QPen(QColor(0x50, 0x50, 0x58), 0.7));
    for (double x : {10.0, 12.0, 14.0})
        painter.drawLine(QPointF(x, -2.2), QPointF(x, 2.2));

    painter.end();
    return image;
}

void PaintProgramIcon(QPainter& painter, qreal size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // From the outside in: black rim, maroon ring, white ring, green ring, maroon bull.
    const QPointF centre(size / 2.0, size / 2.0);
    const double outer = size / 2.0 - size / 64.0;
    const struct {
        double fraction;
        quint32 colour;
    } rings[] = {
        {1.0, colour::Black}, {0.82, colour::Maroon}, {0.64, colour::White}, {0.42, colour::Green}, {0.2, colour::Maroon},
    };
    for (const auto& ring : rings) {
        painter.setBrush(Colour(ring.colour));
        painter.drawEllipse(centre, outer * ring.fraction, outer * ring.fraction);
    }
    painter.restore();
}

QImage ProgramIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintProgramIcon(painter, size);
    painter.end();
    return image;
}

QIcon ProgramIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(ProgramIconImage(32)));
    icon.addPixmap(QPixmap::fromImage(ProgramIconImage(16)));
    return icon;
}

}  // namespace windows
