#pragma once

#include <QColor>

// The board picture's five colours, as a viewer names them: what the picture tests expect to
// see on screen.
namespace board_colours {
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor SurroundBlue(0, 0, 0xCC);
const QColor Green(0, 0x66, 0x33);
const QColor Maroon(0x80, 0, 0);
}  // namespace board_colours
