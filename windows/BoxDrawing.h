#pragma once

class QString;

namespace windows {

class PictureBox;

// Draws mark n (1 to 3) in a 25-pixel box: a diagonal from top left to bottom right, then one
// from bottom left to top right, then a circle. One mark is a diagonal, two an X, three an X
// in a circle; the pen width is set before each stroke.
void DrawStroke(PictureBox& box, int n);

// A taken TicTacToe square: team 1's cross is the two diagonals, team 2's nought the circle.
void DrawCross(PictureBox& box);
void DrawNought(PictureBox& box);

// A number to aim at, in a box of the score display or the TicTacToe grid: one digit stands
// larger than two, so that both fill the box alike.
void PrintTarget(PictureBox& box, int number);
// The bull's box names it in text, at the size of the two-digit numbers.
void PrintBullTarget(PictureBox& box, const QString& name);

}  // namespace windows
