#include "windows/Statistics.h"

#include "engine/Statistics.h"
#include "windows/Look.h"
#include "windows/Pictures.h"

#include <QGridLayout>
#include <QLabel>

namespace windows {

namespace {

QString TwoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

// The cells of the table: the heading, then a row per team.
struct Table {
    QStringList heading;
    QList<QStringList> rows;
};

Table TableOf(const engine::GameState& game)
{
    Table table;
    if (!game.Kind) {
        table.heading = {QStringLiteral("No game yet")};
        return table;
    }
    const engine::GameFamily family = engine::FamilyOf(*game.Kind);
    switch (family) {
    case engine::GameFamily::Countdown:
        table.heading = {"Team", "Turns", "Darts", "Points", "Average", "Best"};
        break;
    case engine::GameFamily::Cricket:
        table.heading = {"Team", "Turns", "Darts", "Marks", "MPR", "Points", "Best"};
        break;
    case engine::GameFamily::TicTacToe:
        table.heading = {"Team", "Turns", "Darts", "Marks", "MPR", "Squares", "Best"};
        break;
    }
    for (int t = 1; t <= game.TeamCount; ++t) {
        const engine::TeamStats& stats = game.Stats[t];
        QStringList row = {QString::number(t), QString::number(stats.Turns), QString::number(stats.Darts)};
        switch (family) {
        case engine::GameFamily::Countdown:
            row << QString::number(stats.Points) << TwoDecimals(engine::ThreeDartAverage(stats));
            break;
        case engine::GameFamily::Cricket:
            row << QString::number(stats.Marks) << TwoDecimals(engine::MarksPerRound(stats))
                << QString::number(stats.Points);
            break;
        case engine::GameFamily::TicTacToe:
            row << QString::number(stats.Marks) << TwoDecimals(engine::MarksPerRound(stats))
                << QString::number(engine::SquaresTaken(game, t));
            break;
        }
        row << QString::number(stats.Best);
        table.rows << row;
    }
    return table;
}

}  // namespace

Statistics::Statistics()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("Statistics"));
    setWindowTitle(QStringLiteral("Statistics"));
    setWindowIcon(ProgramIcon());
    setAttribute(Qt::WA_ShowWithoutActivating);  // the keyboard stays with the board
    grid_ = new QGridLayout(this);
    grid_->setHorizontalSpacing(Px(180));
    // Right of the score display, which ends at 9600 twips: it covers neither that nor the board.
    move(Px(9660), Px(0));
}

void Statistics::Refresh(const engine::GameState& game)
{
    const Table table = TableOf(game);
    QStringList cells = table.heading;
    for (const QStringList& row : table.rows)
        cells << row;
    if (cells == shown_)
        return;
    shown_ = cells;

    while (QLayoutItem* item = grid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QFont bold = font();
    bold.setBold(true);
    for (int c = 0; c < table.heading.size(); ++c) {
        auto* label = new QLabel(table.heading[c], this);
        label->setFont(bold);
        grid_->addWidget(label, 0, c, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
    for (int r = 0; r < table.rows.size(); ++r) {
        for (int c = 0; c < table.rows[r].size(); ++c) {
            auto* label = new QLabel(table.rows[r][c], this);
            // "Team 1 Average 60.00", as a screen reader reads the cell.
            const QString name = c == 0 ? QStringLiteral("Team %1").arg(r + 1)
                                        : QStringLiteral("Team %1 %2 %3").arg(r + 1).arg(table.heading[c], table.rows[r][c]);
            label->setObjectName(QStringLiteral("Team%1.%2").arg(r + 1).arg(table.heading[c]));
            label->setAccessibleName(name);
            grid_->addWidget(label, r + 1, c, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        }
    }
    adjustSize();
}

}  // namespace windows
