/*
 * Draws the TicTacToe board's squares through a TicTacToeGrid: each square's box shows its number
 * to aim at, or the cross or nought of the team that took it, and carries the words a screen
 * reader says for it.
 */
#include "windows/frmTicTacToe.h"

#include "windows/BoxDrawing.h"
#include "windows/DartIconRow.h"
#include "windows/Look.h"
#include "windows/PictureBox.h"
#include "windows/Pictures.h"
#include "windows/TicTacToeGrid.h"

namespace windows {

frmTicTacToe::frmTicTacToe()
    // A title bar but no control box: nothing here closes, minimises or maximises it.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmTicTacToe"));
    // It only shows the score: the keyboard stays with the board when it comes up.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("TicTacToe"));
    setWindowIcon(ProgramIcon());
    SetBackground(*this, Blue);
    setGeometry(TwipsRect(6630, 3300, 2130, 2520));

    grid_ = new TicTacToeGrid(this);
    darts_ = new DartIconRow(this, 360, 1920);
}

void frmTicTacToe::ClearSquares()
{
    grid_->ClearBoxes();
}

void frmTicTacToe::ShowSquares()
{
    grid_->ShowBoxes();
}

void frmTicTacToe::ShowNumbers(const engine::TttRecord& squares)
{
    for (int s = 1; s <= engine::SquareCount; ++s)
        PrintNumber(s, squares);
}

// The centre is the bull, named by a letter.
void frmTicTacToe::PrintNumber(int square, const engine::TttRecord& squares)
{
    // Squares count from 1, the grid's boxes from 0.
    PictureBox& box = grid_->TTTDispBox(square - 1);
    // The last square, SquareCount, is the centre: it shows B rather than a number from the
    // record.
    if (square == engine::SquareCount) {
        PrintBullTarget(box, QStringLiteral("B"));
        box.SetSpokenAs(QStringLiteral("Square %1, bull").arg(square));
    } else {
        PrintTarget(box, squares.Numbers[square]);
        box.SetSpokenAs(QStringLiteral("Square %1, %2").arg(square).arg(squares.Numbers[square]));
    }
}

void frmTicTacToe::RedrawSquares(const engine::TttRecord& player1, const engine::TttRecord& player2)
{
    for (int s = 1; s <= engine::SquareCount; ++s) {
        // Should both records hold the square, team 1's cross is drawn.
        if (player1.Owned[s] || player2.Owned[s]) {
            ClaimSquare(player1.Owned[s] ? 1 : 2, s);
        } else {
            grid_->TTTDispBox(s - 1).Clear();
            // An untaken square takes its number from player1's record.
            PrintNumber(s, player1);
        }
    }
}

void frmTicTacToe::ClaimSquare(int player, int square)
{
    PictureBox& box = grid_->TTTDispBox(square - 1);
    box.Clear();
    if (player == 1)
        DrawCross(box);
    else
        DrawNought(box);
    box.SetSpokenAs(QStringLiteral("Square %1, taken by team %2").arg(square).arg(player));
}

}  // namespace windows
