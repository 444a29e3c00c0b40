/*
 * Draws one stroke of a mark into a picture box by its number, so that a box's marks build up one
 * stroke at a time.
 */
#include "windows/MarkStrokes.h"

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
        // The circle takes the box's fore colour, and the pen goes back to width 2 for the
        // diagonals.
        box.Circle({12.5, 12.5}, 11.5, box.ForeColor());
        box.SetDrawWidth(2);
        break;
    default:
        break;
    }
}

}  // namespace windows
