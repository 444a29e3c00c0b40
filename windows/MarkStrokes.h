#pragma once

namespace windows {

class PictureBox;

// Draws mark n (1 to 3) in a 25-pixel box: a diagonal from top left to bottom right, then one
// from bottom left to top right, then a circle. One mark is a diagonal, two an X, three an X
// in a circle; the pen width is set before each stroke.
void DrawStroke(PictureBox& box, int n);

}  // namespace windows
