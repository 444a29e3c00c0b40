/*
 * Builds a blue frame holding nine equal white boxes with window-text ink, each placed from
 * BoxPlaces by its index; the frame and boxes start hidden and are cleared or shown together.
 */
#include "windows/TicTacToeGrid.h"

#include "windows/Look.h"
#include "windows/PictureBox.h"

namespace windows {

namespace {
// Box positions in twips inside the frame, in square order 1 to 9.
constexpr int BoxPlaces[9][2] = {
    {120, 240}, {720, 240}, {1320, 240}, {120, 720}, {1320, 720},
    {120, 1200}, {720, 1200}, {1320, 1200}, {720, 720},
};
}  // namespace

TicTacToeGrid::TicTacToeGrid(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("TTTFrame"));
    setGeometry(TwipsRect(120, 120, 1815, 1695));
    SetBackground(*this, Blue);
    for (int i = 0; i < 9; ++i) {
        auto* box = new PictureBox(this);
        box->setObjectName(QStringLiteral("TTTDispBox(%1)").arg(i));
        // Index 8 takes {720, 720}, the middle row and column, so the centre is box 8 and not box
        // 4.
        box->setGeometry(TwipsRect(BoxPlaces[i][0], BoxPlaces[i][1], 375, 375));
        box->SetForeColor(Colour(SystemWindowText));
        box->SetBackColor(Colour(White));
        box->hide();
        boxes_[static_cast<std::size_t>(i)] = box;
    }
    hide();
}

void TicTacToeGrid::ClearBoxes()
{
    for (PictureBox* box : boxes_)
        box->Clear();
}

void TicTacToeGrid::ShowBoxes()
{
    show();
    for (PictureBox* box : boxes_)
        box->show();
}

}  // namespace windows
