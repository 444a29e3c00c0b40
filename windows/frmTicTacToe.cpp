#include "windows/frmTicTacToe.h"

#include "engine/GameState.h"
#include "windows/Look.h"
#include "windows/PictureBox.h"
#include "windows/Pictures.h"
#include "windows/TicTacToeGrid.h"

namespace windows {

frmTicTacToe::frmTicTacToe()
    // A title bar but no control box: nothing here closes, minimises or maximises it.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("TicTacToe"));
    setWindowIcon(ProgramIcon());
    SetBackground(*this, Blue);
    setGeometry(TwipsRect(6630, 3300, 2130, 2520));

    grid_ = new TicTacToeGrid(this);

    const QImage dartPicture = DartPicture(devicePixelRatioF());
    const int lefts[3] = {360, 840, 1320};
    for (int i = 0; i < 3; ++i) {
        auto* icon = new PictureBox(this, PictureBox::Border::Single);
        icon->setGeometry(TwipsRect(lefts[i], 1920, 510, 525));
        icon->DrawPicture(dartPicture);
        icon->setEnabled(false);
        dart_[static_cast<std::size_t>(i)] = icon;
    }
}

void frmTicTacToe::ShowNumbers()
{
    for (int s = 1; s <= 8; ++s) {
        const int number = engine::Game.TttPlayers[1].Numbers[s];
        PictureBox& box = grid_->TTTDispBox(s - 1);
        box.SetFontSize(number < 10 ? 14 : 12);
        box.PrintNumber(number, true);
    }
    PictureBox& centre = grid_->TTTDispBox(8);
    centre.SetFontSize(12);
    centre.Print(QStringLiteral("B"), true);
}

void frmTicTacToe::ClaimSquare(int player, int square)
{
    grid_->TTTDispBox(square - 1).Clear();
    if (player == 1)
        DrawCross(square - 1);
    else
        DrawNought(square - 1);
}

void frmTicTacToe::DrawCross(int box)
{
    PictureBox& target = grid_->TTTDispBox(box);
    target.SetDrawWidth(2);
    target.Line({0, 25}, {25, 0}, Colour(Black));
    target.SetDrawWidth(2);
    target.Line({0, 0}, {25, 25}, Colour(Black));
}

void frmTicTacToe::DrawNought(int box)
{
    PictureBox& target = grid_->TTTDispBox(box);
    target.SetDrawWidth(3);
    target.Circle({12.5, 12.5}, 11.5, target.ForeColor());
    target.SetDrawWidth(2);
}

void frmTicTacToe::HideDartIcon(int i)
{
    dart_.at(static_cast<std::size_t>(i))->hide();
}

void frmTicTacToe::ShowDartIcons()
{
    for (PictureBox* icon : dart_)
        icon->show();
}

}  // namespace windows
