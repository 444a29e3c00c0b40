#pragma once

#include <array>

namespace engine {

// The lines of three on the TicTacToe grid, its squares numbered row by row 1 2 3 / 4 9 5 /
// 6 7 8, the bull in the middle.
constexpr std::array<std::array<int, 3>, 8> TicTacToeLines = {{
    {1, 2, 3},  // top row
    {1, 9, 8},  // diagonal from top left
    {1, 4, 6},  // left column
    {2, 9, 7},  // middle column
    {3, 9, 6},  // diagonal from top right
    {3, 5, 8},  // right column
    {4, 9, 5},  // middle row
    {6, 7, 8},  // bottom row
}};

}  // namespace engine
