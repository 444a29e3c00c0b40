/*
 * Shows the record of named players: a list of names with their games played and won, and four
 * tabs for the chosen name: its figures, its games, its form over time and its meetings with
 * another name. Every read or change of the record goes through archive_.Ask, whose first function
 * works on the archive and whose second takes the answer; answers arriving after another name or
 * opponent has been chosen are dropped. Names are read at the start and again after each rename,
 * reset or delete. A tab is filled only when shown, and filled_ forgets every tab whenever the
 * chosen name changes.
 */
#include "windows/history/HistoryWindow.h"

#include "engine/TeamName.h"
#include "engine/TypedThrow.h"
#include "record/Figures.h"
#include "windows/history/HistoryModule.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace windows::history {

namespace {

// Every name of the record, however many: a club's record holds hundreds at most.
constexpr int allNames = 1000000;

const QString emptyRecordText = QStringLiteral(
    "No named games are recorded yet. Give the teams names in Select Game, and their games appear here.");
// Shown in place of the names until the first answer comes.
const QString readingText = QStringLiteral("Reading the record of games…");

// The games table's sort keys: numbers and times as numbers, the rest as shown.
constexpr int sortRole = Qt::UserRole;

// These four sort a kind code into the families that the figures and the form chart keep apart.
bool IsX01(const QString& kind)
{
    return record::FamilyOfKind(kind) == engine::GameFamily::Countdown;
}

bool IsCricket(const QString& kind)
{
    return record::FamilyOfKind(kind) == engine::GameFamily::Cricket;
}

bool IsTicTacToe(const QString& kind)
{
    return record::FamilyOfKind(kind) == engine::GameFamily::TicTacToe;
}

bool IsPractice(const QString& kind)
{
    return record::FamilyOfKind(kind) == engine::GameFamily::Practice;
}

// The practice games, as the record names them, in the order Select Game offers them.
QStringList PracticeKinds()
{
    QStringList kinds;
    // Relies on the practice kinds lying next to each other in GameKind, from AroundTheClock to
    // CountUp.
    for (int k = static_cast<int>(engine::GameKind::AroundTheClock); k <= static_cast<int>(engine::GameKind::CountUp); ++k)
        kinds << QString::fromStdString(engine::KindCode(static_cast<engine::GameKind>(k)));
    return kinds;
}

// A practice game's options where they are not the first: "doubles", "without the bull",
// "20 rounds", "trebles count twice".
QStringList PracticeOptionWords(engine::GameKind kind, const QString& written)
{
    const engine::PracticeRules rules = engine::PracticeRulesFromCode(kind, written.toStdString());
    QStringList words;
    if (kind == engine::GameKind::AroundTheClock) {
        if (rules.Clock == engine::ClockMode::Doubles)
            words << QStringLiteral("doubles");
        if (rules.Clock == engine::ClockMode::Trebles)
            words << QStringLiteral("trebles");
        if (!rules.ClockBull)
            words << QStringLiteral("without the bull");
    }
    // Seven rounds is the plain game and goes unsaid.
    if (kind == engine::GameKind::Shanghai && rules.ShanghaiRounds != 7)
        words << QStringLiteral("%1 rounds").arg(rules.ShanghaiRounds);
    if (kind == engine::GameKind::Killer && rules.KillerTrebles)
        words << QStringLiteral("trebles count twice");
    return words;
}

QString KindName(const QString& kind)
{
    const auto known = engine::KindFromCode(kind.toStdString());
    return known ? QString::fromStdString(engine::KindTitle(*known)) : kind;  // a kind of a newer Tarvik as it is
}

// The game with its rules where they are not the plain ones: "501, double out, first to 3 legs",
// "Around the Clock, doubles".
QString GameName(const record::NameGame& game)
{
    QStringList words{KindName(game.kind)};
    // A practice game's options are stored in its rules' in field and decoded from there.
    if (IsPractice(game.kind))
        return (words + PracticeOptionWords(*engine::KindFromCode(game.kind.toStdString()), game.rules.in))
            .join(QStringLiteral(", "));
    if (engine::InRuleFromCode(game.rules.in.toStdString()) == engine::InRule::Double)
        words << QStringLiteral("double in");
    const auto out = engine::OutRuleFromCode(game.rules.out.toStdString());
    // The out rule is written as its code with out after it; straight out is the plain rule and
    // unsaid.
    if (out && *out != engine::OutRule::Straight)
        words << game.rules.out + QStringLiteral(" out");
    // Example: sets 2 and legs 3 give first to 2 sets of 3 legs; no sets and 1 leg add nothing.
    const QString legs = game.rules.legs == 1 ? QStringLiteral("1 leg") : QStringLiteral("%1 legs").arg(game.rules.legs);
    if (game.rules.sets > 0)
        words << QStringLiteral("first to %1 %2 of %3")
                     .arg(game.rules.sets)
                     .arg(game.rules.sets == 1 ? QStringLiteral("set") : QStringLiteral("sets"), legs);
    else if (game.rules.legs > 1)
        words << QStringLiteral("first to ") + legs;
    return words.join(QStringLiteral(", "));
}

QString ResultName(const QString& result)
{
    if (result.isEmpty())
        return result;
    // Only the first letter is raised: won becomes Won.
    return result.left(1).toUpper() + result.mid(1);
}

QString Decimal(double value)
{
    return QString::number(value, 'f', 2);
}

QString Decimal(const std::optional<double>& value)
{
    return value ? Decimal(*value) : QString();
}

// A figure shown in a label: its value, or a dash when there is none. Its accessible name says
// whose figure it is, what it is and its value: "Alice 3-dart average 61.20".
void ShowFigure(QLabel& label, const QString& who, const QString& caption, const QString& value)
{
    // An en dash stands for no value on screen, while the accessible name says none.
    label.setText(value.isEmpty() ? QStringLiteral("–") : value);
    label.setAccessibleName(QStringLiteral("%1 %2 %3").arg(who, caption, value.isEmpty() ? QStringLiteral("none") : value));
}

// A figure of a form, whose caption is its row's label.
void ShowFormFigure(QWidget& pane, const char* objectName, const QString& who, const QString& value)
{
    // The value label is found by object name anywhere under pane, and its caption through the
    // form it sits in, so the labels must be laid out as FigureGroup lays them.
    auto* label = pane.findChild<QLabel*>(QLatin1String(objectName));
    const auto* form = qobject_cast<QFormLayout*>(label->parentWidget()->layout());
    const auto* caption = qobject_cast<QLabel*>(form->labelForField(label));
    ShowFigure(*label, who, caption->text(), value);
}

// A group of figures of one family of games, each a row of caption and value.
QGroupBox* FigureGroup(const QString& title, const QString& objectName,
                       std::initializer_list<std::pair<const char*, const char*>> rows)
{
    // addRow parents the labels to the group, whose layout is this form; ShowFormFigure finds the
    // form through that parent.
    auto* group = new QGroupBox(title);
    group->setObjectName(objectName);
    auto* form = new QFormLayout(group);
    for (const auto& [name, caption] : rows) {
        auto* value = new QLabel;
        value->setObjectName(QLatin1String(name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(new QLabel(QString::fromUtf8(caption)), value);
    }
    return group;
}

QString TimeText(const QDateTime& time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// A number for a chart's axis between labelled ticks: 1, 2 or 5 times a power of ten, so that
// about `ticks` of them span `range`.
double TickStep(double range, int ticks)
{
    // The floor keeps log10 finite for a zero range. Example: range 45 with 8 ticks is 5.625 a
    // tick, power 1, and 1, 2 and 5 fall short, so 10; range 100 gives 12.5, power 10, so 20.
    const double rough = std::max(range / ticks, 1e-9);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double step : {1.0, 2.0, 5.0}) {
        if (step * power >= rough)
            return step * power;
    }
    return 10.0 * power;
}

}  // namespace

// A name's games, newest first as the record gives them, read in one go.
class GamesModel : public QAbstractTableModel {
public:
    // ColumnCount stays last, as the number of columns.
    enum Column { Date, Game, Opponents, Result, Figure, Best, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // The whole list is swapped inside a reset, so views drop their rows and read anew.
    void Reset(QList<record::NameGame> games)
    {
        beginResetModel();
        games_ = std::move(games);
        endResetModel();
    }

    // A flat table: only the invisible root has rows.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(games_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        switch (section) {
        case Date:
            return QStringLiteral("Date");
        case Game:
            return QStringLiteral("Game");
        case Opponents:
            return QStringLiteral("Opponents");
        case Result:
            return QStringLiteral("Result");
        case Figure:
            return QStringLiteral("Average or MPR");
        case Best:
            return QStringLiteral("Best turn");
        default:
            return {};
        }
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Rows outside the list get an empty value.
        if (!index.isValid() || index.row() >= games_.size())
            return {};
        const record::NameGame& game = games_[index.row()];
        const int column = index.column();
        if (role == Qt::TextAlignmentRole)
            return column == Figure || column == Best ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        // sortRole gives the proxy numbers for dates and figures; the text columns give the same
        // text under both roles.
        if (role != Qt::DisplayRole && role != sortRole)
            return {};
        const bool sorting = role == sortRole;
        switch (column) {
        case Date:
            // Dates sort by milliseconds since the epoch, not by the text shown.
            return sorting ? QVariant(game.started.toMSecsSinceEpoch()) : QVariant(TimeText(game.started));
        case Game:
            return GameName(game);
        case Opponents:
            return OpponentsOf(game);
        case Result:
            return ResultName(game.result);
        case Figure: {
            // Games without figures, or of a kind with no series figure, show an empty cell.
            const std::optional<double> figure =
                game.figures ? record::SeriesFigure(game.kind, *game.figures) : std::nullopt;
            if (!figure)
                return {};
            // A practice game's own score is a whole number.
            const QString shown = IsPractice(game.kind) ? QString::number(int(*figure)) : Decimal(*figure);
            return sorting ? QVariant(*figure) : QVariant(shown);
        }
        case Best:
            if (!game.figures)
                return {};
            return sorting ? QVariant(game.figures->best) : QVariant(QString::number(game.figures->best));
        default:
            return {};
        }
    }

private:
    static QString OpponentsOf(const record::NameGame& game)
    {
        QStringList others;
        // Teams count from 1 while names and computers are lists from 0; the name's own team is
        // left out.
        for (int team = 1; team <= game.names.size(); ++team) {
            if (team == game.team)
                continue;
            QString other = QString::fromStdString(engine::DisplayName(game.names[team - 1].toStdString(), team));
            // value gives 0 past the list's end, so a team with no level recorded is not called a
            // computer.
            if (const int level = game.computers.value(team - 1); level > 0)
                other += QStringLiteral(" (computer level %1)").arg(level);
            others << other;
        }
        return others.join(QStringLiteral(", "));
    }

    QList<record::NameGame> games_;
};

// The names with their summaries, as one answer.
struct HistoryWindow::NamesRead {
    QList<record::NameSummary> summaries;
    QString failure;
};

HistoryWindow::HistoryWindow(const QString& location, QWidget* parent)
    : QWidget(parent), archive_(location)
{
    setObjectName(QStringLiteral("History"));
    setWindowTitle(QStringLiteral("History"));
    resize(960, 620);

    empty_ = new QLabel(readingText);
    empty_->setObjectName(QStringLiteral("empty"));
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setMargin(24);

    names_ = new QTreeWidget;
    names_->setObjectName(QStringLiteral("names"));
    names_->setAccessibleName(QStringLiteral("Names"));
    names_->setColumnCount(3);
    names_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Played"), QStringLiteral("Won")});
    names_->setRootIsDecorated(false);
    names_->setUniformRowHeights(true);
    names_->header()->setStretchLastSection(false);
    names_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    names_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    names_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    auto* namesLabel = new QLabel(QStringLiteral("&Names"));
    namesLabel->setBuddy(names_);

    // F2 and Delete act only while focus is in the names list, through the shortcut context set
    // below.
    rename_ = new QAction(QStringLiteral("&Rename…"), this);
    rename_->setShortcut(Qt::Key_F2);
    reset_ = new QAction(QStringLiteral("Re&set Figures…"), this);
    delete_ = new QAction(QStringLiteral("&Delete…"), this);
    delete_->setShortcut(QKeySequence::Delete);
    auto* buttons = new QHBoxLayout;
    // Each action gets a button that triggers it and follows its enabled state; the button's text
    // keeps the action's & mnemonic.
    for (const auto& [action, objectName] : {std::pair{rename_, "rename"}, {reset_, "reset"}, {delete_, "delete"}}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        names_->addAction(action);
        auto* button = new QPushButton(action->text());
        button->setObjectName(QLatin1String(objectName));
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
        buttons->addWidget(button);
    }
    // The same actions make the names list's right-click menu.
    names_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(rename_, &QAction::triggered, this, &HistoryWindow::RenameChosen);
    connect(reset_, &QAction::triggered, this, &HistoryWindow::ResetChosen);
    connect(delete_, &QAction::triggered, this, &HistoryWindow::DeleteChosen);
    connect(names_, &QTreeWidget::currentItemChanged, this, &HistoryWindow::NameChosen);

    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(namesLabel);
    leftLayout->addWidget(names_);
    leftLayout->addLayout(buttons);

    panes_ = new QTabWidget;
    panes_->setObjectName(QStringLiteral("panes"));
    panes_->addTab(MakeFiguresPane(), QStringLiteral("&Figures"));
    panes_->addTab(MakeGamesPane(), QStringLiteral("&Games"));
    panes_->addTab(MakeFormPane(), QStringLiteral("F&orm"));
    panes_->addTab(MakeHeadToHeadPane(), QStringLiteral("&Head to Head"));
    // Switching tabs fills the new tab if it has not yet been filled for this name.
    connect(panes_, &QTabWidget::currentChanged, this, &HistoryWindow::FillCurrentPane);

    auto* splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(panes_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 700});

    // Page 0 is empty_, page 1 the names and tabs; ShowNames picks between them.
    stack_ = new QStackedWidget;
    stack_->addWidget(empty_);
    stack_->addWidget(splitter);

    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(close, &QDialogButtonBox::rejected, this, &QWidget::close);
    // Escape closes the window as the Close button does.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stack_, 1);
    layout->addWidget(close);

    // The first reading starts here; until its answer the window shows the reading text.
    ReadNames(QString());
}

HistoryWindow::~HistoryWindow() = default;

QWidget* HistoryWindow::MakeFiguresPane()
{
    auto* pane = new QWidget;
    recordLine_ = new QLabel;
    recordLine_->setObjectName(QStringLiteral("record_line"));
    recordLine_->setWordWrap(true);
    noFigures_ = new QLabel(QStringLiteral("No figures yet: they count once a game is over."));
    noFigures_->setObjectName(QStringLiteral("no_figures"));
    // The value labels' object names are what FillFigures finds them by.
    x01Box_ = FigureGroup(QStringLiteral("301 and 501"), QStringLiteral("x01_figures"),
                          {{"x01_games", "Games"},
                           {"x01_average", "3-dart average"},
                           {"x01_first9", "First-nine average"},
                           {"x01_best", "Best turn"},
                           {"x01_t100", "100+ turns"},
                           {"x01_t140", "140+ turns"},
                           {"x01_t180", "180 turns"},
                           {"x01_finish", "Highest finish"},
                           {"x01_checkout", "Checkout rate"}});
    cricketBox_ = FigureGroup(QStringLiteral("Cricket and Random Cricket"), QStringLiteral("cricket_figures"),
                              {{"cricket_games", "Games"},
                               {"cricket_mpr", "Marks per round"},
                               {"cricket_best", "Best turn in marks"}});
    ticTacToeBox_ = FigureGroup(QStringLiteral("TicTacToe"), QStringLiteral("ttt_figures"),
                                {{"ttt_games", "Games"},
                                 {"ttt_mpr", "Marks per round"},
                                 {"ttt_squares", "Squares taken"},
                                 {"ttt_best", "Best turn in marks"}});
    // A row for each practice game, shown once the name has played it to its end.
    practiceBox_ = new QGroupBox(QStringLiteral("Practice"));
    practiceBox_->setObjectName(QStringLiteral("practice_figures"));
    auto* practiceRows = new QFormLayout(practiceBox_);
    for (const QString& kind : PracticeKinds()) {
        auto* value = new QLabel;
        // Each value is named practice_ with the kind's code, for FillFigures to find.
        value->setObjectName(QStringLiteral("practice_") + kind);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        practiceRows->addRow(new QLabel(KindName(kind)), value);
    }
    auto* groups = new QHBoxLayout;
    for (QGroupBox* group : {x01Box_, cricketBox_, ticTacToeBox_, practiceBox_})
        groups->addWidget(group, 0, Qt::AlignTop);
    groups->addStretch();
    auto* layout = new QVBoxLayout(pane);
    layout->addWidget(recordLine_);
    layout->addWidget(noFigures_);
    layout->addLayout(groups);
    layout->addStretch();
    return pane;
}

QWidget* HistoryWindow::MakeGamesPane()
{
    gamesModel_ = new GamesModel(this);
    // The view sorts through the proxy on sortRole, so dates and numbers sort by value, not by
    // their text.
    sortedGames_ = new QSortFilterProxyModel(this);
    sortedGames_->setSourceModel(gamesModel_);
    sortedGames_->setSortRole(sortRole);
    games_ = new QTableView;
    games_->setObjectName(QStringLiteral("games"));
    games_->setAccessibleName(QStringLiteral("Games"));
    games_->setModel(sortedGames_);
    games_->setSelectionBehavior(QAbstractItemView::SelectRows);
    games_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    games_->setAlternatingRowColors(true);
    games_->setWordWrap(false);
    // Rows of one height, set here, so that thousands of games are not measured one by one.
    games_->verticalHeader()->hide();
    games_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    games_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    QHeaderView* header = games_->horizontalHeader();
    // Each width fits sample text of the widest value expected plus 24 pixels; Opponents takes
    // what is left.
    const auto width = [this](const QString& sample) { return fontMetrics().horizontalAdvance(sample) + 24; };
    header->resizeSection(GamesModel::Date, width(QStringLiteral("0000-00-00 00:00")));
    header->resizeSection(GamesModel::Game, width(QStringLiteral("Random Cricket")));
    header->resizeSection(GamesModel::Result, width(QStringLiteral("Unfinished")));
    header->resizeSection(GamesModel::Figure, width(QStringLiteral("Average or MPR")));
    header->resizeSection(GamesModel::Best, width(QStringLiteral("Best turn")));
    header->setStretchLastSection(false);
    header->setSectionResizeMode(GamesModel::Opponents, QHeaderView::Stretch);
    games_->setSortingEnabled(true);
    // Newest games first at the start.
    games_->sortByColumn(GamesModel::Date, Qt::DescendingOrder);
    return games_;
}

QWidget* HistoryWindow::MakeFormPane()
{
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart_ = new QChartView(chart);
    chart_->setObjectName(QStringLiteral("form_chart"));
    chart_->setRenderHint(QPainter::Antialiasing);
    return chart_;
}

QWidget* HistoryWindow::MakeHeadToHeadPane()
{
    auto* pane = new QWidget;
    opponent_ = new QComboBox;
    opponent_->setObjectName(QStringLiteral("opponent"));
    opponent_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* against = new QLabel(QStringLiteral("&Against"));
    against->setBuddy(opponent_);
    // A change of opponent is drawn only once this tab has been filled for the name; before that
    // the tab's first fill draws it.
    connect(opponent_, &QComboBox::currentIndexChanged, this, [this] {
        if (filled_[HeadToHeadPane])
            ShowMeetings(ChosenName());
    });
    auto* choice = new QHBoxLayout;
    choice->addWidget(against);
    choice->addWidget(opponent_);
    choice->addStretch();

    noOpponent_ = new QLabel(QStringLiteral("No other name is in the record."));
    noOpponent_->setObjectName(QStringLiteral("no_opponent"));

    meetings_ = new QWidget;
    auto* grid = new QGridLayout(meetings_);
    const auto label = [](const QString& objectName) {
        auto* made = new QLabel;
        made->setObjectName(objectName);
        return made;
    };
    // Row 0 holds the meetings line across three columns, row 1 the two names over their columns,
    // rows 2 on one figure each; column 3 takes the spare width.
    grid->addWidget(label(QStringLiteral("h2h_games")), 0, 0, 1, 3);
    grid->addWidget(label(QStringLiteral("h2h_name_1")), 1, 1, Qt::AlignRight);
    grid->addWidget(label(QStringLiteral("h2h_name_2")), 1, 2, Qt::AlignRight);
    const std::pair<const char*, const char*> rows[] = {{"wins", "Wins"},
                                                        {"x01", "3-dart average"},
                                                        {"cricket", "Marks per round in cricket"},
                                                        {"ttt", "Marks per round in TicTacToe"}};
    int row = 2;
    for (const auto& [key, caption] : rows) {
        // Captions are named h2h_ with the key, values h2h_ with the key and side 1 or 2, which
        // DrawMeetings finds them by.
        auto* captionLabel = label(QStringLiteral("h2h_%1").arg(QLatin1String(key)));
        captionLabel->setText(QString::fromUtf8(caption));
        grid->addWidget(captionLabel, row, 0);
        for (int side = 1; side <= 2; ++side)
            grid->addWidget(label(QStringLiteral("h2h_%1_%2").arg(QLatin1String(key)).arg(side)), row, side, Qt::AlignRight);
        ++row;
    }
    grid->setColumnStretch(3, 1);
    grid->setHorizontalSpacing(24);

    auto* layout = new QVBoxLayout(pane);
    layout->addLayout(choice);
    layout->addWidget(noOpponent_);
    layout->addWidget(meetings_);
    layout->addStretch();
    return pane;
}

void HistoryWindow::ReadNames(const QString& choose)
{
    // choose rides with the answer, so the name asked for can be made current once the names are
    // read.
    archive_.Ask<NamesRead>(
        [](record::Archive& archive) {
            NamesRead read;
            // Names are listed first, then each one's summary in turn; the answer carries every
            // summary that could be read.
            const QStringList names = archive.RecentNames(allNames);
            // failure is the error after listing the names, or else the first summary error.
            read.failure = archive.LastError();
            for (const QString& name : names) {
                const std::optional<record::NameSummary> summary = archive.Summary(name);
                if (summary)
                    read.summaries.append(*summary);
                else if (read.failure.isEmpty())
                    read.failure = archive.LastError();
            }
            return read;
        },
        [this, choose](const NamesRead& read) { ShowNames(read, choose); });
}

void HistoryWindow::ShowNames(const NamesRead& read, const QString& choose)
{
    // Signals are held while the list is rebuilt, so the chosen row is handled once, by the
    // explicit call at the end.
    const QSignalBlocker quiet(names_);
    names_->clear();
    summaries_.clear();
    QTreeWidgetItem* chosen = nullptr;
    for (const record::NameSummary& summary : read.summaries) {
        auto* item = new QTreeWidgetItem(names_, {summary.name, QString::number(summary.played), QString::number(summary.won)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        summaries_.insert(summary.name, summary);
        // The first row is chosen, unless a row bears the name asked for.
        if (!chosen || summary.name == choose)
            chosen = item;
    }
    // An error is shown only when no name could be read; with some names, those read are shown.
    if (!read.failure.isEmpty() && summaries_.isEmpty()) {
        empty_->setText(read.failure);
        stack_->setCurrentWidget(empty_);
    } else if (summaries_.isEmpty()) {
        empty_->setText(emptyRecordText);
        stack_->setCurrentWidget(empty_);
    } else {
        // Index 1 is the splitter of names and tabs.
        stack_->setCurrentIndex(1);
        names_->setCurrentItem(chosen);
    }
    // Enables the actions and fills the shown tab for whatever row is now current.
    NameChosen();
}

QString HistoryWindow::ChosenName() const
{
    const QTreeWidgetItem* item = names_->currentItem();
    return item ? item->text(0) : QString();
}

void HistoryWindow::NameChosen()
{
    const bool chosen = !ChosenName().isEmpty();
    for (QAction* action : {rename_, reset_, delete_})
        action->setEnabled(chosen);
    // A new name makes every tab stale.
    std::fill(std::begin(filled_), std::end(filled_), false);
    FillCurrentPane();
}

void HistoryWindow::FillCurrentPane()
{
    const QString name = ChosenName();
    const int pane = panes_->currentIndex();
    // Nothing happens without a name, outside the known tabs, or on a tab already filled for this
    // name.
    if (name.isEmpty() || pane < 0 || pane >= PaneCount || filled_[pane])
        return;
    // Marked before the fill starts, so the tab is not asked again while its answer is on the way.
    filled_[pane] = true;
    switch (pane) {
    case FiguresPane:
        FillFigures(name);
        break;
    case GamesPane:
        FillGames(name);
        break;
    case FormPane:
        FillForm(name);
        break;
    case HeadToHeadPane:
        FillHeadToHead(name);
        break;
    default:
        break;
    }
}

void HistoryWindow::FillFigures(const QString& name)
{
    // The name comes from the current row, whose summary ShowNames stored under that same name.
    const record::NameSummary& summary = summaries_[name];
    QString line = QStringLiteral("%1: %2 games, %3 won, %4 lost, %5 drawn")
                       .arg(name)
                       .arg(summary.played)
                       .arg(summary.won)
                       .arg(summary.lost)
                       .arg(summary.drawn);
    if (summary.unfinished > 0)
        line += QStringLiteral("; %1 not finished").arg(summary.unfinished);
    line += QLatin1Char('.');
    if (summary.figuresFrom)
        line += QStringLiteral(" Counted from %1 on.").arg(TimeText(*summary.figuresFrom));
    recordLine_->setText(line);
    recordLine_->setAccessibleName(line);

    const record::FigureSums& figures = summary.figures;
    // The figures pane is recordLine_'s parent, and the labels are found by name anywhere under
    // it.
    QWidget& pane = *recordLine_->parentWidget();
    const record::X01Sums& x01 = figures.x01;
    // A family's group shows only when the name has finished a game of it.
    x01Box_->setVisible(x01.games > 0);
    if (x01.games > 0) {
        const std::optional<double> rate = x01.CheckoutRate();
        ShowFormFigure(pane, "x01_games", name, QString::number(x01.games));
        ShowFormFigure(pane, "x01_average", name, Decimal(x01.Average()));
        ShowFormFigure(pane, "x01_first9", name, Decimal(x01.First9Average()));
        ShowFormFigure(pane, "x01_best", name, QString::number(x01.best));
        ShowFormFigure(pane, "x01_t100", name, QString::number(x01.t100));
        ShowFormFigure(pane, "x01_t140", name, QString::number(x01.t140));
        ShowFormFigure(pane, "x01_t180", name, QString::number(x01.t180));
        ShowFormFigure(pane, "x01_finish", name, x01.highestFinish > 0 ? QString::number(x01.highestFinish) : QString());
        // The rate comes with finishes out of atDouble, as 25.00% (3 of 12).
        ShowFormFigure(pane, "x01_checkout", name,
                       rate ? QStringLiteral("%1% (%2 of %3)").arg(Decimal(*rate)).arg(x01.finishes).arg(x01.atDouble)
                            : QString());
    }
    const record::CricketSums& cricket = figures.cricket;
    cricketBox_->setVisible(cricket.games > 0);
    if (cricket.games > 0) {
        ShowFormFigure(pane, "cricket_games", name, QString::number(cricket.games));
        ShowFormFigure(pane, "cricket_mpr", name, Decimal(cricket.MarksPerRound()));
        ShowFormFigure(pane, "cricket_best", name, QString::number(cricket.best));
    }
    const record::TicTacToeSums& ticTacToe = figures.ticTacToe;
    ticTacToeBox_->setVisible(ticTacToe.games > 0);
    if (ticTacToe.games > 0) {
        ShowFormFigure(pane, "ttt_games", name, QString::number(ticTacToe.games));
        ShowFormFigure(pane, "ttt_mpr", name, Decimal(ticTacToe.MarksPerRound()));
        ShowFormFigure(pane, "ttt_squares", name, QString::number(ticTacToe.squares));
        ShowFormFigure(pane, "ttt_best", name, QString::number(ticTacToe.best));
    }
    // Each practice game's best: the highest score, in Around the Clock the fewest darts.
    auto* practiceRows = qobject_cast<QFormLayout*>(practiceBox_->layout());
    for (const QString& kind : PracticeKinds()) {
        auto* label = pane.findChild<QLabel*>(QStringLiteral("practice_") + kind);
        const auto sums = figures.practice.constFind(kind);
        // A practice kind's row shows only when the name has sums for it; setRowVisible hides the
        // caption with it.
        practiceRows->setRowVisible(label, sums != figures.practice.cend());
        if (sums == figures.practice.cend())
            continue;
        // Around the Clock's best is a count of darts; the others' is a score.
        const bool darts = kind == QString::fromStdString(engine::KindCode(engine::GameKind::AroundTheClock));
        const QString best = darts ? QStringLiteral("best %1 darts").arg(sums->best) : QStringLiteral("best %1").arg(sums->best);
        const QString games = sums->games == 1 ? QStringLiteral("1 game") : QStringLiteral("%1 games").arg(sums->games);
        ShowFigure(*label, name, KindName(kind),
                   QStringLiteral("%1 in %2, hit rate %3%").arg(best, games, Decimal(sums->HitRate())));
    }
    practiceBox_->setVisible(!figures.practice.isEmpty());
    // The no-figures line shows only when every family and every practice game is empty.
    noFigures_->setVisible(x01.games + cricket.games + ticTacToe.games == 0 && figures.practice.isEmpty());
}

void HistoryWindow::FillGames(const QString& name)
{
    // Only an answer for the name still chosen reaches the model; an older one is dropped.
    archive_.Ask<QList<record::NameGame>>([name](record::Archive& archive) { return archive.Games(name); },
                                          [this, name](const QList<record::NameGame>& games) {
                                              if (ChosenName() == name)
                                                  gamesModel_->Reset(games);
                                          });
}

void HistoryWindow::FillForm(const QString& name)
{
    archive_.Ask<QList<record::SeriesPoint>>([name](record::Archive& archive) { return archive.Series(name); },
                                             [this, name](const QList<record::SeriesPoint>& form) {
                                                 if (ChosenName() == name)
                                                     DrawForm(name, form);
                                             });
}

void HistoryWindow::DrawForm(const QString& name, const QList<record::SeriesPoint>& form)
{
    QChart& chart = *chart_->chart();
    // removeAllSeries deletes the series, while removeAxis only detaches, so each axis is deleted
    // here.
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
    chart.setTitle(QStringLiteral("Form of %1, game by game").arg(name));
    chart_->setAccessibleName(QStringLiteral("Form of %1").arg(name));

    // One line a family, and one a practice game, over the games in the order played, so that
    // the lines keep their places in time beside each other.
    struct Line {
        QString name;
        int axis;  // the average's, marks per round's, or the practice games' scores
        QList<QPointF> points;
    };
    // A line's axis is an index into axisTitles: 0 the average, 1 marks per round, 2 practice
    // scores.
    std::vector<Line> lines = {{QStringLiteral("3-dart average, 301 and 501"), 0, {}},
                               {QStringLiteral("Marks per round, Cricket"), 1, {}},
                               {QStringLiteral("Marks per round, TicTacToe"), 1, {}}};
    const QStringList practiceKinds = PracticeKinds();
    for (const QString& kind : practiceKinds)
        lines.push_back({QStringLiteral("Score, ") + KindName(kind), 2, {}});
    // x is the game's place among all the name's games from 1; games of kinds with no line are
    // skipped but keep their place.
    for (qsizetype game = 0; game < form.size(); ++game) {
        const QString& kind = form[game].kind;
        const qsizetype practice = practiceKinds.indexOf(kind);
        const qsizetype line = IsX01(kind) ? 0 : IsCricket(kind) ? 1 : IsTicTacToe(kind) ? 2 : practice >= 0 ? 3 + practice : -1;
        if (line >= 0)
            lines[std::size_t(line)].points.append(QPointF(double(game + 1), form[game].value));
    }

    auto* gameAxis = new QValueAxis;
    gameAxis->setTitleText(QStringLiteral("Game, in the order played"));
    gameAxis->setLabelFormat(QStringLiteral("%d"));
    // At least 2, so the axis never spans nothing when there is one game or none.
    const double lastGame = std::max<double>(2, double(form.size()));
    gameAxis->setRange(1, lastGame);
    gameAxis->setTickType(QValueAxis::TicksDynamic);
    gameAxis->setTickAnchor(0);
    // Whole games only: at least 1 between ticks, about 8 ticks across.
    gameAxis->setTickInterval(std::max(1.0, TickStep(lastGame, 8)));
    chart.addAxis(gameAxis, Qt::AlignBottom);

    // The first axis made stands on the left, any other on the right: the average's, marks per
    // round's, the practice scores'.
    constexpr int axisCount = 3;
    const QString axisTitles[axisCount] = {QStringLiteral("3-dart average"), QStringLiteral("Marks per round"),
                                           QStringLiteral("Score")};
    QValueAxis* figureAxes[axisCount] = {};
    double lowest[axisCount];
    double highest[axisCount];
    // Bounds start at the far ends, so the first line on an axis sets both.
    std::fill(std::begin(lowest), std::end(lowest), std::numeric_limits<double>::max());
    std::fill(std::begin(highest), std::end(highest), std::numeric_limits<double>::lowest());
    int axesMade = 0;
    QStringList described;
    for (Line& line : lines) {
        if (line.points.isEmpty())
            continue;
        auto* series = new QLineSeries;
        series->setName(line.name);
        series->append(line.points);
        // Dots mark the points only while a line has at most 60.
        series->setPointsVisible(line.points.size() <= 60);
        chart.addSeries(series);
        const int axisIndex = line.axis;
        // Lines with the same axis index share one axis: both marks-per-round lines, and all the
        // practice scores.
        QValueAxis*& axis = figureAxes[axisIndex];
        if (!axis) {
            axis = new QValueAxis;
            axis->setTitleText(axisTitles[axisIndex]);
            // Axes are placed in the order their first lines come: the first on the left, later
            // ones on the right.
            chart.addAxis(axis, axesMade++ > 0 ? Qt::AlignRight : Qt::AlignLeft);
        }
        series->attachAxis(gameAxis);
        series->attachAxis(axis);

        // Empty lines were skipped, so both bounds are always found.
        const auto [low, high] = std::minmax_element(line.points.begin(), line.points.end(),
                                                     [](QPointF a, QPointF b) { return a.y() < b.y(); });
        lowest[axisIndex] = std::min(lowest[axisIndex], low->y());
        highest[axisIndex] = std::max(highest[axisIndex], high->y());
        // What a screen reader says of the chart, read from the series drawn.
        described << QStringLiteral("%1 in %2 %3, from %4 to %5")
                         .arg(series->name())
                         .arg(series->count())
                         .arg(series->count() == 1 ? QStringLiteral("game") : QStringLiteral("games"),
                              Decimal(low->y()), Decimal(high->y()));
    }
    for (int axisIndex = 0; axisIndex < axisCount; ++axisIndex) {
        QValueAxis* axis = figureAxes[axisIndex];
        if (!axis)
            continue;
        // A line that never changes gets a margin of 1 on each side so its range is not empty; the
        // low end never goes below 0.
        const double margin = highest[axisIndex] - lowest[axisIndex] < 1e-9 ? 1 : 0;
        axis->setRange(std::max(0.0, lowest[axisIndex] - margin), highest[axisIndex] + margin);
        // applyNiceNumbers may widen the range to round ticks.
        axis->applyNiceNumbers();
    }
    chart_->setAccessibleDescription(described.isEmpty() ? QStringLiteral("No figures yet")
                                                         : described.join(QStringLiteral("; ")));
}

void HistoryWindow::FillOpponentChoice(const QString& name)
{
    // Held signals keep the rebuilding from drawing meetings for each opponent passed through.
    const QSignalBlocker quiet(opponent_);
    const QString before = opponent_->currentText();
    opponent_->clear();
    for (int i = 0; i < names_->topLevelItemCount(); ++i) {
        const QString other = names_->topLevelItem(i)->text(0);
        if (other != name)
            opponent_->addItem(other);
    }
    const int kept = opponent_->findText(before);
    // The opponent chosen before stays if still listed, else the first; an empty list leaves no
    // text, which ShowMeetings shows as no opponent.
    opponent_->setCurrentIndex(kept >= 0 ? kept : 0);
}

void HistoryWindow::FillHeadToHead(const QString& name)
{
    FillOpponentChoice(name);
    ShowMeetings(name);
}

void HistoryWindow::ShowMeetings(const QString& name)
{
    const QString other = opponent_->currentText();
    noOpponent_->setVisible(other.isEmpty());
    meetings_->setVisible(!other.isEmpty());
    if (other.isEmpty())
        return;

    struct Meetings {
        record::HeadToHead meetings;
        QString failure;
    };
    archive_.Ask<Meetings>(
        [name, other](record::Archive& archive) { return Meetings{archive.Compare(name, other), archive.LastError()}; },
        [this, name, other](const Meetings& read) {
            // Drawn only if both the name and the opponent are still the ones asked about.
            if (ChosenName() == name && opponent_->currentText() == other)
                DrawMeetings(name, other, read.meetings, read.failure);
        });
}

void HistoryWindow::DrawMeetings(const QString& name, const QString& other, const record::HeadToHead& meetings,
                                 const QString& failure)
{
    const auto find = [this](const QString& objectName) { return meetings_->findChild<QLabel*>(objectName); };
    QString line = QStringLiteral("%1 against %2: %3 games").arg(name, other).arg(meetings.played);
    if (meetings.drawn > 0)
        line += QStringLiteral(", %1 drawn").arg(meetings.drawn);
    // An error replaces the games line; the figure rows are still filled from what came back.
    if (!failure.isEmpty())
        line = failure;
    find(QStringLiteral("h2h_games"))->setText(line);
    find(QStringLiteral("h2h_games"))->setAccessibleName(line);
    find(QStringLiteral("h2h_name_1"))->setText(name);
    find(QStringLiteral("h2h_name_2"))->setText(other);

    const QString sides[] = {name, other};
    const record::FigureSums* figures[] = {&meetings.first, &meetings.second};
    const int wins[] = {meetings.winsFirst, meetings.winsSecond};
    for (int side = 0; side < 2; ++side) {
        // Each value's accessible name says whose it is, what it is, against whom, and the value.
        const QString against = QStringLiteral("against %1").arg(sides[1 - side]);
        const auto show = [&](const char* key, const QString& caption, const QString& value) {
            ShowFigure(*find(QStringLiteral("h2h_%1_%2").arg(QLatin1String(key)).arg(side + 1)), sides[side],
                       caption + QLatin1Char(' ') + against, value);
        };
        show("wins", QStringLiteral("wins"), QString::number(wins[side]));
        show("x01", QStringLiteral("3-dart average"), Decimal(figures[side]->x01.Average()));
        show("cricket", QStringLiteral("marks per round in cricket"), Decimal(figures[side]->cricket.MarksPerRound()));
        show("ttt", QStringLiteral("marks per round in TicTacToe"), Decimal(figures[side]->ticTacToe.MarksPerRound()));
    }
    // Only the families the two have played against each other.
    const bool played[] = {meetings.first.x01.games + meetings.second.x01.games > 0,
                           meetings.first.cricket.games + meetings.second.cricket.games > 0,
                           meetings.first.ticTacToe.games + meetings.second.ticTacToe.games > 0};
    const char* keys[] = {"x01", "cricket", "ttt"};
    for (int family = 0; family < 3; ++family) {
        // For each family its caption and both values show or hide together; the wins row always
        // shows.
        for (const QString& suffix : {QString(), QStringLiteral("_1"), QStringLiteral("_2")})
            find(QStringLiteral("h2h_%1%2").arg(QLatin1String(keys[family]), suffix))->setVisible(played[family]);
    }
}

void HistoryWindow::RenameChosen()
{
    const QString name = ChosenName();
    if (name.isEmpty())
        return;
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("rename_dialog"));
    dialog.setWindowTitle(QStringLiteral("Rename"));
    dialog.setLabelText(QStringLiteral("A new name for %1, which their games keep:").arg(name));
    dialog.setTextValue(name);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Blanks around the new name are trimmed; an unchanged name asks nothing of the record.
    const QString newName = dialog.textValue().trimmed();
    if (newName == name)
        return;
    // The new name is chosen once the names are read again.
    Change(
        [name, newName](record::Archive& archive) {
            QString why;
            archive.Rename(name, newName, &why);
            return why;
        },
        newName);
}

void HistoryWindow::ResetChosen()
{
    const QString name = ChosenName();
    if (name.isEmpty())
        return;
    const QString question =
        QStringLiteral("Reset the figures of %1? Their games stay in the record; only games from now on count.").arg(name);
    if (QMessageBox::question(this, QStringLiteral("Reset Figures"), question, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
        return;
    // The time is taken when the user agrees; games from then on count.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The same name stays chosen after the reading.
    Change(
        [name, now](record::Archive& archive) {
            QString why;
            archive.ResetFigures(name, now, &why);
            return why;
        },
        name);
}

void HistoryWindow::DeleteChosen()
{
    const QString name = ChosenName();
    if (name.isEmpty())
        return;
    const QString question =
        QStringLiteral("Delete %1? Their games stay in the other players' history, their team there without a name.")
            .arg(name);
    if (QMessageBox::question(this, QStringLiteral("Delete"), question, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
        return;
    // No name to keep chosen: the first row becomes current.
    Change(
        [name](record::Archive& archive) {
            QString why;
            archive.Delete(name, &why);
            return why;
        },
        QString());
}

void HistoryWindow::Change(std::function<QString(record::Archive&)> change, const QString& choose)
{
    // An empty answer means the change went through and the names are read again; any other text
    // is the reason, shown in a warning.
    archive_.Ask<QString>(std::move(change), [this, choose](const QString& why) {
        if (why.isEmpty())
            ReadNames(choose);
        else
            Refused(why);
    });
}

void HistoryWindow::Refused(const QString& why)
{
    QMessageBox::warning(this, QStringLiteral("History"), why);
}

}  // namespace windows::history

// Exported with C linkage, so its symbol is the plain string in makeWindowFunctionName that
// callers look it up by.
extern "C" Q_DECL_EXPORT QWidget* tarvik_make_history_window(const QString* location)
{
    return new windows::history::HistoryWindow(*location);
}

// Fails the build if the exported name and the name callers look up ever differ.
static_assert(std::string_view(windows::history::makeWindowFunctionName) == "tarvik_make_history_window");
// Fails the build if the function's type no longer matches MakeWindowFunction.
[[maybe_unused]] static constexpr windows::history::MakeWindowFunction makeWindowHasItsType = &tarvik_make_history_window;
