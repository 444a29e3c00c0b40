#include "windows/TTTPlayerDisp.h"

#include "engine/Statistics.h"
#include "windows/BoxDrawing.h"
#include "windows/Look.h"
#include "windows/PictureBox.h"
#include "windows/Pictures.h"
#include "windows/TicTacToeGrid.h"

#include <algorithm>

namespace windows {

TTTPlayerDisp::TTTPlayerDisp()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("TTTPlayerDisp"));
    // It only shows the score: the keyboard stays with the board when it comes up.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowIcon(ProgramIcon());
    SetBackground(*this, Blue);
    setGeometry(TwipsRect(6630, 900, 2100, 1935));
    grid_ = new TicTacToeGrid(this);
}

void TTTPlayerDisp::ClearSquares()
{
    grid_->ClearBoxes();
}

void TTTPlayerDisp::ShowSquares()
{
    grid_->ShowBoxes();
}

void TTTPlayerDisp::Refresh(engine::Integer player, const QString& name, const engine::TttRecord& record)
{
    setWindowTitle(name.isEmpty() ? QStringLiteral("Player# %1").arg(player) : name);
    grid_->ClearBoxes();
    // A square with more than three marks shows three, as a cricket target does.
    for (int s = 1; s <= engine::SquareCount; ++s) {
        const int hits = std::min<int>(record.Hits[s], 3);
        PictureBox& box = grid_->TTTDispBox(s - 1);
        for (int stroke = 1; stroke <= hits; ++stroke)
            DrawStroke(box, stroke);
        const QString number = s == engine::SquareCount ? QStringLiteral("bull") : QString::number(record.Numbers[s]);
        box.SetSpokenAs(QStringLiteral("Square %1, %2, %3").arg(s).arg(number, QString::fromStdString(engine::MarksInWords(hits))));
    }
}

}  // namespace windows
