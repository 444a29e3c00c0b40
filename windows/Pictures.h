#pragma once

#include <QIcon>
#include <QImage>

class QPainter;

namespace windows {

// The dartboard, 424 by 424 logical pixels, centre at pixel (212, 212), rendered at the given
// device pixel ratio (the image carries the ratio; its size is 424 times the ratio, rounded).
// Its five colours are held as one byte a pixel.
QImage BoardPicture(qreal devicePixelRatio = 1.0);

// A dart, 30 by 31 logical pixels, transparent background.
QImage DartPicture(qreal devicePixelRatio = 1.0);

// The program icon: a round target, with 32x32 and 16x16 pixmaps.
QIcon ProgramIcon();

// Paints the program icon into a square of the given size at the painter's origin: the one
// drawing behind the window icon and the icon files that are installed.
void PaintProgramIcon(QPainter& painter, qreal size);

}  // namespace windows
