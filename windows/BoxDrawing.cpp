/*
 * Draws the marks and number labels that go into PictureBox squares. Crosses and noughts are built
 * from numbered strokes, and target numbers or the bull's name are printed centred, at a size
 * chosen by digit count.
 */
#include "windows/BoxDrawing.h"

#include "windows/Look.h"
#include "windows/PictureBox.h"

namespace windows {

void DrawStroke(PictureBox& box, int n)
{
    switch (n) {
    case 1:
        box.SetDrawWidth(2);
        box.Line({0, 0}, {25, 25}, Colour(Black));
        break;
    case 2:
        box.SetDrawWidth(2);
        box.Line({0, 25}, {25, 0}, Colour(Black));
        break;
    case 3:
        box.SetDrawWidth(3);
        box.Circle({12.5, 12.5}, 11.5, box.ForeColor());
        // The circle is drawn at width 3, and the width goes back to 2 so that a later diagonal
        // keeps its usual width.
        box.SetDrawWidth(2);
        break;
    default:
        break;
    }
}

void DrawCross(PictureBox& box)
{
    DrawStroke(box, 2);
    DrawStroke(box, 1);
}

void DrawNought(PictureBox& box)
{
    DrawStroke(box, 3);
}

void PrintTarget(PictureBox& box, int number)
{
    // For example, 7 prints at 14 points and 20 at 12.
    box.SetFontSize(number < 10 ? 14 : 12);
    box.PrintNumber(number, true);
}

void PrintBullTarget(PictureBox& box, const QString& name)
{
    box.SetFontSize(12);
    box.Print(name, true);
}

}  // namespace windows
