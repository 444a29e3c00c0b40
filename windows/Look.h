#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

namespace windows {

// Places and sizes are laid out in twips, fifteen to a pixel.
constexpr int Px(int twips)
{
    return twips / 15;
}

inline QRect TwipsRect(int left, int top, int width, int height)
{
    return {Px(left), Px(top), Px(width), Px(height)};
}

// Colours are written &H00BBGGRR; &H80000005, &H80000008, &H8000000F and &H80000012 stand for
// the system's window background, window text, button face and button text.
QColor Colour(quint32 bbggrr);
// The same for a plain colour, one that is no system colour.
constexpr QRgb PlainRgb(quint32 bbggrr)
{
    return qRgb(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

// The windows' own colours; the board picture's are in engine/Board.h.
constexpr quint32 Black = 0x00000000;
constexpr quint32 White = 0x00FFFFFF;
constexpr quint32 Blue = 0x00FF0000;  // the score windows' background
constexpr quint32 Red = 0x000000FF;
constexpr quint32 LightGrey = 0x00C0C0C0;
constexpr quint32 DarkGrey = 0x00404040;
constexpr quint32 DarkGreen = 0x00004000;
constexpr quint32 LighterGreen = 0x00008000;
constexpr quint32 Yellow = 0x0000E0FF;  // the computer's darts on the board, a colour the board has not
constexpr quint32 SystemWindow = 0x80000005;
constexpr quint32 SystemWindowText = 0x80000008;
constexpr quint32 SystemButtonFace = 0x8000000F;
constexpr quint32 SystemButtonText = 0x80000012;

enum class Face { SansSerif, TimesNewRoman, Arial };

// A font of the given size in points, measured as on a screen of 96 dots per inch so that
// text keeps its size against the pixel layouts; missing faces fall back to the nearest one.
QFont LayoutFont(Face face, qreal points, bool bold = false);
int PixelsForPoints(qreal points);
// The program's look, set once at start: controls without a font of their own, the menus and
// message boxes among them, use the 8.25-point sans face of the layouts; the platform's style
// draws them (see ProgramStyle); and the style keeps at most a small store of pictures of its
// controls, which would otherwise grow for the whole evening; screen readers read the picture
// boxes as text.
void SetUpLook();
// The width of a print column in the font.
qreal AverageCharWidth(const QFont& font);
constexpr qreal DefaultPoints = 8.25;

// Fills the widget's background with the colour.
void SetBackground(QWidget& widget, quint32 bbggrr);

}  // namespace windows
