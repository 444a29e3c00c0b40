#pragma once

#include <QIcon>
#include <QImage>

class QPainter;

namespace windows {

// The dartboard, 424 by 424 logical pixels, centre at pixel (212, 212), rendered at the given
// device pixel ratio (the image carries the ratio; its size is 424 times the ratio, rounded).
// It holds 32-bit pixels, which the board window copies as they are: one byte a pixel would
// hold its five colours in a quarter of the memory, but take some twenty times as long to paint
// at every turn change.
QImage BoardPicture(qreal devicePixelRatio = 1.0);

// A dart, 30 by 31 logical pixels, transparent background.
QImage DartPicture(qreal devicePixelRatio = 1.0);

// The program icon: a round target, with 32x32 and 16x16 pixmaps.
QIcon ProgramIcon();

// The program icon painted on a clear square of the given size: the window icon's pixmaps and
// the icon files that are installed.
QImage ProgramIconImage(int size);

// Paints the program icon into a square of the given size at the painter's origin: the one
// drawing behind the window icon and the icon files that are installed.
void PaintProgramIcon(QPainter& painter, qreal size);

}  // namespace windows
