/*
 * Builds the statistics table from the game state and team names and shows it as a grid of labels.
 * TableOf turns the game into a heading and one row per team, using its family's columns plus the
 * match columns for a 301 or 501 played as a match or under a double rule. Refresh compares the
 * new cells with the labels held in cells_. Only a change in row count, row length or heading text
 * rebuilds the grid; otherwise it sets just the texts that differ.
 */
#include "windows/Statistics.h"

#include "engine/Statistics.h"
#include "engine/TeamName.h"
#include "windows/Look.h"
#include "windows/Pictures.h"

#include <QGridLayout>
#include <QLabel>

namespace windows {

namespace {

// The cells of the table: the heading, then a row per team.
struct Table {
    QStringList heading;
    QStringList teams;  // each row's team, as its first cell and its labels' names say it
    QList<QStringList> rows;
};

// Any in or out rule other than straight counts, so a single leg of 301 under double out still
// gets the match columns.
bool PlayedAsAMatch(const engine::GameState& game)
{
    return game.IsMatch() || game.In != engine::InRule::Straight ||
           game.Out != engine::OutRule::Straight;
}

Table TableOf(const engine::GameState& game, const engine::TeamNames& names)
{
    Table table;
    // With no game kind the table is a single heading cell and no rows.
    if (!game.Kind) {
        table.heading = {QStringLiteral("No game yet")};
        return table;
    }
    const engine::GameFamily family = engine::FamilyOf(*game.Kind);
    // Only the Countdown family gets match columns; a cricket match keeps its family's columns
    // alone.
    const bool match = family == engine::GameFamily::Countdown && PlayedAsAMatch(game);
    std::vector<engine::StatsColumn> columns = engine::StatsColumns(family);
    if (match) {
        const auto more = engine::MatchColumns();
        columns.insert(columns.end(), more.begin(), more.end());
    }
    table.heading << QStringLiteral("Team");
    for (const engine::StatsColumn& column : columns)
        table.heading << QString::fromLatin1(column.heading);
    for (int t = 1; t <= game.TeamCount; ++t) {
        // Teams are numbered from 1 but names from 0: team 1 is names[0].
        const std::string& name = names[static_cast<std::size_t>(t - 1)];
        table.teams << QString::fromStdString(engine::DisplayName(name, t));
        // An unnamed team's first cell is its bare number, such as "2", while table.teams keeps
        // the full display name for screen readers.
        QStringList row = {name.empty() ? QString::number(t) : QString::fromStdString(name)};
        auto values = engine::StatsRow(game, t);
        if (match) {
            const auto more = engine::MatchRow(game, t);
            values.insert(values.end(), more.begin(), more.end());
        }
        for (const std::string& value : values)
            row << QString::fromStdString(value);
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

void Statistics::Refresh(const engine::GameState& game, const engine::TeamNames& names)
{
    const Table table = TableOf(game, names);
    QList<QStringList> cells = {table.heading};
    cells << table.rows;

    // A table of other columns or rows is laid out afresh; otherwise only the figures change.
    bool sameShape = cells.size() == cells_.size();
    for (int r = 0; sameShape && r < cells.size(); ++r)
        sameShape = cells[r].size() == cells_[r].size();
    // Comparing the heading texts catches another game with the same number of columns, whose
    // labels would otherwise keep names built from the old headings.
    for (int c = 0; sameShape && c < cells[0].size(); ++c)
        sameShape = cells_[0][c]->text() == cells[0][c];
    if (!sameShape) {
        // Taking item 0 until none is left empties the grid, and deleting each widget removes the
        // old labels.
        while (QLayoutItem* item = grid_->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        cells_.clear();
        QFont bold = font();
        bold.setBold(true);
        for (int r = 0; r < cells.size(); ++r) {
            QList<QLabel*> row;
            for (int c = 0; c < cells[r].size(); ++c) {
                auto* label = new QLabel(this);
                if (r == 0)
                    label->setFont(bold);
                else
                    label->setObjectName(QStringLiteral("Team%1.%2").arg(r).arg(table.heading[c]));
                grid_->addWidget(label, r, c, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
                row << label;
            }
            cells_ << row;
        }
    }
    for (int r = 0; r < cells.size(); ++r) {
        for (int c = 0; c < cells[r].size(); ++c) {
            QLabel* label = cells_[r][c];
            // Unchanged labels are skipped, so a screen reader hears only the figures that
            // changed.
            if (label->text() == cells[r][c])
                continue;
            label->setText(cells[r][c]);
            if (r > 0) {
                // "Team 1 Average 60.00", as a screen reader reads the cell.
                const QString& team = table.teams[r - 1];
                // The first column is spoken as the team alone; the other columns as team, heading
                // and figure.
                label->setAccessibleName(c == 0 ? team : QStringLiteral("%1 %2 %3").arg(team, table.heading[c], cells[r][c]));
            }
        }
    }
    // Only a rebuilt grid can change the window's size.
    if (!sameShape)
        adjustSize();
}

}  // namespace windows
