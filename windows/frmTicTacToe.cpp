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
    for (int s = 1; s <= 8; ++s)
        PrintTarget(grid_->TTTDispBox(s - 1), squares.Numbers[s]);
    PrintBullTarget(grid_->TTTDispBox(8), QStringLiteral("B"));
}

void frmTicTacToe::ClaimSquare(int player, int square)
{
    PictureBox& box = grid_->TTTDispBox(square - 1);
    box.Clear();
    if (player == 1)
        DrawCross(box);
    else
        DrawNought(box);
}

}  // namespace windows
