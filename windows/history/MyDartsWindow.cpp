/*
 * Builds the My Darts window: a name chooser, a status line, and four tabs (darts on the board,
 * the beds and doubles tables, where to aim, spread over time) held in a stack with a label for
 * when there is nothing to show. Read hands each question to the global thread pool with its own
 * stop flag and request number. The worker reads the record and works out the figures, then queues
 * Answered on the main thread, which drops any answer whose number is no longer request_ and
 * otherwise fills every tab through ShowFigures. A single-shot timer bounds the wait, and NoAnswer
 * makes a late answer be dropped. The exported C function at the end makes the window, with its
 * name and type checked at compile time.
 */
#include "windows/history/MyDartsWindow.h"

#include "engine/Spread.h"
#include "engine/TypedThrow.h"
#include "windows/history/HistoryModule.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeAxis>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScatterSeries>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace windows::history {

namespace {

// The side of the square picture space in which the board, the overlay, the dots and the mark are
// given; paintEvent scales it to the widget.
constexpr int PictureSide = 424;

QString OneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

// For example Counted(1, "dart", "darts") gives "1 dart", and Counted(0, "dart", "darts") gives "0
// darts".
QString Counted(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// Hits over darts as a percentage to one decimal, so 7 hits of 20 darts gives "35.0%"; with no
// darts it shows a dash rather than dividing by zero.
QString Rate(int hits, int darts)
{
    return darts > 0 ? QStringLiteral("%1%").arg(100.0 * hits / darts, 0, 'f', 1) : QStringLiteral("–");
}

// Names the board area that the point falls in, through the engine's AreaAt and AreaCode.
QString AreaCode(engine::BoardPoint point)
{
    return QString::fromStdString(engine::AreaCode(engine::AreaAt(point)));
}

// A read-only table that selects whole rows and stretches its columns; it starts with no rows, so
// each caller sets the row count before filling it.
QTableWidget* Table(const QString& name, const QString& spokenAs, const QStringList& headers)
{
    auto* table = new QTableWidget(0, int(headers.size()));
    table->setObjectName(name);
    table->setAccessibleName(spokenAs);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return table;
}

// Writes the bed, darts, hits and hit rate into the row's four cells, with the three number
// columns aligned right; the row must already exist in the table.
void FillRow(QTableWidget& table, int row, const BedTally& tally)
{
    const QString cells[] = {tally.bed, QString::number(tally.darts), QString::number(tally.hits),
                             Rate(tally.hits, tally.darts)};
    for (int column = 0; column < 4; ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        if (column > 0)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table.setItem(row, column, item);
    }
}

// A wrapping label whose text can be selected with the mouse, used for the status and for the
// lines under each pane.
QLabel* Line(const QString& name)
{
    auto* line = new QLabel;
    line->setObjectName(name);
    line->setWordWrap(true);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return line;
}

}  // namespace

// The board picture, as large as the place allows, with a picture over it, dots where darts
// landed and a mark with its label.
class BoardView : public QWidget {
public:
    // The board image is kept for every paint; the view grows to take whatever room the layout
    // gives it.
    BoardView(const QString& name, const QImage& board)
        : board_(board)
    {
        setObjectName(name);
        setMinimumSize(240, 240);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // Replaces the overlay, the dots and the mark together; a null image shows no overlay, and
    // leaving out the mark removes any mark shown before.
    void Show(const QImage& over, const QList<QPointF>& dots, std::optional<QPointF> mark = std::nullopt)
    {
        over_ = over;
        dots_ = dots;
        mark_ = mark;
        update();
    }

    // Hides or shows only the overlay; the dots and the mark stay.
    void ShowOver(bool shown)
    {
        overShown_ = shown;
        update();
    }

    const QList<QPointF>& Dots() const { return dots_; }
    const QImage& Over() const { return over_; }
    std::optional<QPointF> Mark() const { return mark_; }

    QSize sizeHint() const override { return {PictureSide, PictureSide}; }

protected:
    // Paints the largest square that fits, centred, and scales PictureSide units to it, so the pen
    // widths and dot radii below are in picture units too and grow with the window.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        // For a 600 by 500 widget the side is 500: the picture moves 50 across and scales by
        // 500/424, about 1.18.
        const qreal side = std::min(width(), height());
        painter.translate((width() - side) / 2, (height() - side) / 2);
        painter.scale(side / PictureSide, side / PictureSide);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF picture(0, 0, PictureSide, PictureSide);
        painter.drawImage(picture, board_);
        if (overShown_ && !over_.isNull())
            painter.drawImage(picture, over_);
        painter.setPen(QPen(Qt::black, 0.6));
        painter.setBrush(Qt::white);
        for (const QPointF& dot : dots_)
            painter.drawEllipse(dot, 1.8, 1.8);
        if (mark_) {
            // A ring with a cross, white over black, to stand out on any colour.
            QPainterPath path;
            path.addEllipse(*mark_, 7, 7);
            path.moveTo(*mark_ + QPointF(-11, 0));
            path.lineTo(*mark_ + QPointF(11, 0));
            path.moveTo(*mark_ + QPointF(0, -11));
            path.lineTo(*mark_ + QPointF(0, 11));
            painter.setBrush(Qt::NoBrush);
            // The black path 4 wide with the white path 2 wide over it leaves a black edge 1 unit
            // wide on each side of the white line.
            painter.setPen(QPen(Qt::black, 4));
            painter.drawPath(path);
            painter.setPen(QPen(Qt::white, 2));
            painter.drawPath(path);
        }
    }

private:
    QImage board_;
    QImage over_;
    QList<QPointF> dots_;
    std::optional<QPointF> mark_;
    // Starts true to match the density box, which is checked when the window is made.
    bool overShown_ = true;
};

// stop_ starts as an unraised flag so that the first Read has a previous flag to raise.
MyDartsWindow::MyDartsWindow(const QString& location, const QImage& board, QWidget* parent)
    : QWidget(parent), location_(location), stop_(std::make_shared<std::atomic<bool>>(false))
{
    setObjectName(QStringLiteral("MyDarts"));
    setWindowTitle(QStringLiteral("My Darts"));
    resize(900, 640);

    names_ = new QComboBox;
    names_->setObjectName(QStringLiteral("names"));
    names_->setAccessibleName(QStringLiteral("Name"));
    names_->setMinimumContentsLength(16);
    auto* namesLabel = new QLabel(QStringLiteral("&Name"));
    namesLabel->setBuddy(names_);
    // Each name the user chooses asks the record again; ShowNames blocks this signal while it
    // refills the box, so filling it in does not ask again.
    connect(names_, &QComboBox::currentIndexChanged, this, [this] { Read(names_->currentText()); });
    status_ = Line(QStringLiteral("status"));
    auto* top = new QHBoxLayout;
    top->addWidget(namesLabel);
    top->addWidget(names_);
    top->addWidget(status_, 1);

    empty_ = Line(QStringLiteral("empty"));
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setMargin(24);

    // The darts on the board.
    auto* dartsPane = new QWidget;
    dartBoard_ = new BoardView(QStringLiteral("dart_board"), board);
    density_ = new QCheckBox(QStringLiteral("D&ensity"));
    density_->setObjectName(QStringLiteral("show_density"));
    density_->setChecked(true);
    connect(density_, &QCheckBox::toggled, dartBoard_, &BoardView::ShowOver);
    dartsLine_ = Line(QStringLiteral("darts_line"));
    auto* dartsLayout = new QVBoxLayout(dartsPane);
    dartsLayout->addWidget(dartBoard_, 1);
    dartsLayout->addWidget(density_);
    dartsLayout->addWidget(dartsLine_);

    // The beds and the doubles.
    auto* bedsPane = new QWidget;
    bedsLine_ = Line(QStringLiteral("beds_line"));
    beds_ = Table(QStringLiteral("beds"), QStringLiteral("Beds aimed at"),
                  {QStringLiteral("Bed"), QStringLiteral("Darts"), QStringLiteral("Hits"), QStringLiteral("Hit rate")});
    doubles_ = Table(QStringLiteral("doubles"), QStringLiteral("Doubles to win on"),
                     {QStringLiteral("Double"), QStringLiteral("Attempts"), QStringLiteral("Hits"), QStringLiteral("Hit rate")});
    // The doubles table keeps this fixed row count; ShowBeds writes figures.doubles into it row by
    // row without changing it.
    doubles_->setRowCount(21);
    auto* doublesLine = Line(QStringLiteral("doubles_line"));
    doublesLine->setText(QStringLiteral(
        "A dart is an attempt at a double when it could have won on it: in 301, 501 and 121 when the one-dart "
        "checkout of the score left is that double, the bull for 50. Under double and master out that is any "
        "even score up to 40, and 50; under straight out 22, 26, 28, 32, 34, 38, 40 and 50, which no single or "
        "treble finishes. The practice games' darts at a double are among the beds."));
    auto* bedsLayout = new QHBoxLayout(bedsPane);
    auto* bedsColumn = new QVBoxLayout;
    bedsColumn->addWidget(beds_, 1);
    bedsColumn->addWidget(bedsLine_);
    auto* doublesColumn = new QVBoxLayout;
    doublesColumn->addWidget(doubles_, 1);
    doublesColumn->addWidget(doublesLine);
    bedsLayout->addLayout(bedsColumn);
    bedsLayout->addLayout(doublesColumn);

    // Where to aim.
    auto* aimPane = new QWidget;
    aimBoard_ = new BoardView(QStringLiteral("aim_board"), board);
    aimLine_ = Line(QStringLiteral("aim_line"));
    auto* aimLayout = new QVBoxLayout(aimPane);
    aimLayout->addWidget(aimBoard_, 1);
    aimLayout->addWidget(aimLine_);

    // The spread over time.
    auto* spreadPane = new QWidget;
    chart_ = new QChartView;
    chart_->setObjectName(QStringLiteral("spread_chart"));
    chart_->setRenderHint(QPainter::Antialiasing);
    spreadLine_ = Line(QStringLiteral("spread_line"));
    auto* spreadLayout = new QVBoxLayout(spreadPane);
    spreadLayout->addWidget(chart_, 1);
    spreadLayout->addWidget(spreadLine_);

    panes_ = new QTabWidget;
    panes_->setObjectName(QStringLiteral("panes"));
    panes_->addTab(dartsPane, QStringLiteral("&Darts"));
    panes_->addTab(bedsPane, QStringLiteral("&Beds"));
    panes_->addTab(aimPane, QStringLiteral("&Where to Aim"));
    panes_->addTab(spreadPane, QStringLiteral("&Spread"));

    stack_ = new QStackedWidget;
    stack_->addWidget(empty_);
    stack_->addWidget(panes_);
    // The panes are shown rather than the empty label because the label has no text until an
    // answer comes.
    stack_->setCurrentWidget(panes_);  // empty until the answer comes

    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(close, &QDialogButtonBox::rejected, this, &QWidget::close);
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(stack_, 1);
    layout->addWidget(close);

    // The bound is single-shot and is restarted by each Read; Answered stops it, so NoAnswer runs
    // only when the question asked last has no answer yet.
    bound_.setSingleShot(true);
    bound_.setInterval(AnswerBound);
    connect(&bound_, &QTimer::timeout, this, &MyDartsWindow::NoAnswer);
    // An empty name asks for the first name's darts, and the answer tells which name that was.
    Read(QString());
}

MyDartsWindow::~MyDartsWindow()
{
    // Raising the flag lets a worker still running stop early and post nothing; an answer already
    // posted is caught by the QPointer in the queued call.
    stop_->store(true);
}

void MyDartsWindow::Read(const QString& name)
{
    // The previous question's flag is raised before a fresh one is made, so its worker stops,
    // while the new worker holds its own shared flag.
    stop_->store(true);
    stop_ = std::make_shared<std::atomic<bool>>(false);
    // For example, the first Read takes 1; choosing a name before that answer comes takes 2, and
    // when answer 1 arrives it no longer matches and is dropped.
    const int request = ++request_;
    SetStatus(name.isEmpty() ? QStringLiteral("Reading the record\u2026")
                             : QStringLiteral("Reading %1's darts from the record\u2026").arg(name));
    bound_.start();
    QPointer<MyDartsWindow> window(this);
    // The worker gets copies of the location, the name, the flag and the request, and reaches the
    // window only through the QPointer on the main thread.
    QThreadPool::globalInstance()->start([location = location_, name, stop = stop_, request, window] {
        auto answer = std::make_shared<Answer>();
        answer->read = record::ReadDarts(location, name, MostGames, *stop);
        // The figures are worked out only when the read succeeded and the question has not been
        // stopped meanwhile.
        if (answer->read.error.isEmpty() && !*stop)
            answer->figures = FiguresOf(answer->read.darts, *stop);
        // A stopped question posts nothing at all, not even its error.
        if (*stop)
            return;
        // Queued on the application object, the call runs on the main thread; the answer sits
        // behind a shared pointer held by both the worker and the queued call.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [window, request, answer] {
                if (window)
                    window->Answered(request, *answer);
            },
            Qt::QueuedConnection);
    });
}

// Bumping request_ without asking again makes the late answer to the timed-out question fail the
// match in Answered; choosing a name starts a new question.
void MyDartsWindow::NoAnswer()
{
    stop_->store(true);
    ++request_;
    SetStatus(QStringLiteral("The record did not answer within %1 seconds. Choose a name to ask again.")
                  .arg(AnswerBound.count()));
}

// An error is shown both in the status and in place of the panes.
void MyDartsWindow::Answered(int request, const Answer& answer)
{
    if (request != request_)
        return;
    bound_.stop();
    if (!answer.read.error.isEmpty()) {
        SetStatus(answer.read.error);
        empty_->setText(answer.read.error);
        stack_->setCurrentWidget(empty_);
        return;
    }
    // The names are shown before the empty check so that the box matches the record even when it
    // holds no names; the chosen one is the name whose darts were read.
    ShowNames(answer.read.names, answer.read.darts.name);
    if (answer.read.names.isEmpty()) {
        SetStatus({});
        empty_->setText(QStringLiteral(
            "No named games are recorded yet. Give the teams names in Select Game, and their darts appear here."));
        stack_->setCurrentWidget(empty_);
        return;
    }
    stack_->setCurrentWidget(panes_);
    ShowFigures(answer.figures);
}

void MyDartsWindow::ShowNames(const QStringList& names, const QString& chosen)
{
    // Signals are blocked so that refilling the box or setting its index does not call Read again.
    const QSignalBlocker quiet(names_);
    QStringList shown;
    for (int i = 0; i < names_->count(); ++i)
        shown << names_->itemText(i);
    // The list is rebuilt only when it differs from the one shown.
    if (shown != names) {
        names_->clear();
        names_->addItems(names);
    }
    // When the name is not in the list, findText gives -1 and the box shows no choice.
    names_->setCurrentIndex(names_->findText(chosen));
}

void MyDartsWindow::SetStatus(const QString& text)
{
    status_->setText(text);
    status_->setAccessibleName(text);
}

void MyDartsWindow::ShowFigures(const DartFigures& figures)
{
    // With more games than MostGames only the newest are read, so the status reads for instance
    // "1200 darts in 1000 games, the newest of 1500."
    QString status = QStringLiteral("%1: %2 in %3").arg(figures.name, Counted(figures.darts, "dart", "darts"),
                                                         Counted(figures.gamesRead, "game", "games"));
    if (figures.gamesRead < figures.games)
        status += QStringLiteral(", the newest of %1").arg(figures.games);
    SetStatus(status + QLatin1Char('.'));
    ShowDarts(figures);
    ShowBeds(figures);
    ShowWhereToAim(figures);
    ShowSpread(figures);
}

void MyDartsWindow::ShowDarts(const DartFigures& figures)
{
    dartBoard_->Show(figures.density, figures.dots);
    // Typed darts are those not clicked on the board: with 50 darts and 40 clicked, the line ends
    // "10 typed darts have no place on the board."
    const int typed = figures.darts - figures.clicked;
    QString line;
    if (figures.darts == 0)
        line = QStringLiteral("%1 has no darts in the record yet.").arg(figures.name);
    else if (figures.clicked == 0)
        line = QStringLiteral("None of %1's darts was clicked on the board: a typed throw has no place there.").arg(figures.name);
    else
        line = QStringLiteral("The newest %1 of %2's %3 as dots, and where all of them landed as a density.")
                   .arg(figures.dots.size())
                   .arg(figures.name, Counted(figures.clicked, "clicked dart", "clicked darts"));
    if (figures.clicked > 0 && typed > 0)
        line += QStringLiteral(" %1 no place on the board.").arg(typed == 1 ? QStringLiteral("1 typed dart has")
                                                                           : QStringLiteral("%1 typed darts have").arg(typed));
    dartsLine_->setText(line);
    dartBoard_->setAccessibleName(QStringLiteral("%1's darts on the board").arg(figures.name));
    dartBoard_->setAccessibleDescription(line);
}

void MyDartsWindow::ShowBeds(const DartFigures& figures)
{
    // The beds table takes the length of the list, while the doubles table keeps its fixed rows.
    beds_->setRowCount(int(figures.beds.size()));
    for (int row = 0; row < figures.beds.size(); ++row)
        FillRow(*beds_, row, figures.beds[row]);
    for (int row = 0; row < int(figures.doubles.size()); ++row)
        FillRow(*doubles_, row, figures.doubles[std::size_t(row)]);
    bedsLine_->setText(figures.beds.isEmpty()
                           ? QStringLiteral("No dart of %1's was thrown at a bed the game named.").arg(figures.name)
                           : QStringLiteral("Darts at a bed the game named: Aim's bed, each practice game's target, "
                                            "and the double that would have won. A number alone is any part of it; "
                                            "Bull is either bull."));
}

void MyDartsWindow::ShowWhereToAim(const DartFigures& figures)
{
    // Without a spread the board is cleared of overlay, dots and mark, and the line says how many
    // darts are needed.
    if (!figures.mapSigma) {
        aimBoard_->Show({}, {});
        aimLine_->setText(QStringLiteral(
            "Too few darts were clicked for a spread: it needs %1 darts of Aim games, or %2 darts of the other games. "
            "Play Aim (Select Game, Practice), or click where the darts land.")
                              .arg(FewestAimDarts)
                              .arg(FewestGameDarts));
        aimBoard_->setAccessibleName(QStringLiteral("Where to aim: no spread yet"));
        return;
    }
    // The best aim is turned into click coordinates, the picture space in which the mark is drawn.
    const engine::ClickPoint best = engine::ClickOfBoardPoint(figures.bestAim);
    aimBoard_->Show(figures.expected, {}, QPointF(best.x, best.y));
    // Without an Aim-game spread the text reads the other games' spread, so it relies on one of
    // the two being present whenever mapSigma is.
    const QString from =
        figures.aimSpread ? QStringLiteral("from %1's newest %2 in %3, where the bed is known")
                                .arg(figures.name, Counted(figures.aimSpread->darts, "dart", "darts"),
                                     Counted(figures.aimSpread->games, "Aim game", "Aim games"))
                          : QStringLiteral("estimated from %1's newest %2 of the other games, whose aims are not told")
                                .arg(figures.name, Counted(figures.gameSpread->darts, "clicked dart", "clicked darts"));
    const QString line =
        QStringLiteral("\u03c3 %1 mm, %2. For that spread aim at %3 for %4 points a dart (T20 %5, T19 %6, bull %7), "
                       "marked by the cross. The colours: the points a dart aimed there scores, from %8 (dark) to "
                       "%9 (bright).")
            .arg(OneDecimal(*figures.mapSigma), from, AreaCode(figures.bestAim), OneDecimal(figures.bestExpected),
                 OneDecimal(figures.t20), OneDecimal(figures.t19), OneDecimal(figures.bull), OneDecimal(figures.lowest),
                 OneDecimal(figures.highest));
    aimLine_->setText(line);
    aimBoard_->setAccessibleName(QStringLiteral("Where to aim for a spread of %1 millimetres").arg(OneDecimal(*figures.mapSigma)));
    aimBoard_->setAccessibleDescription(line);
}

void MyDartsWindow::ShowSpread(const DartFigures& figures)
{
    QStringList lines;
    if (figures.aimSpread)
        lines << QStringLiteral("Aim games: \u03c3 %1 mm from the newest %2 in %3, each game's darts about their own "
                                "middle, which lies %4 from the bed on average.")
                     .arg(OneDecimal(figures.aimSpread->sigma), Counted(figures.aimSpread->darts, "dart", "darts"),
                          Counted(figures.aimSpread->games, "game", "games"),
                          QString::fromStdString(engine::OffsetWords(figures.aimOffset)));
    if (figures.gameSpread)
        lines << QStringLiteral("Other games: \u03c3 %1 mm from the newest %2, by EM over the trebles, the doubles "
                                "and the bull as the aims, which the games do not tell.")
                     .arg(OneDecimal(figures.gameSpread->sigma), Counted(figures.gameSpread->darts, "clicked dart", "clicked darts"));
    if (lines.isEmpty())
        lines << QStringLiteral("No spread yet: it needs %1 darts of Aim games, or %2 darts of the other games.")
                     .arg(FewestAimDarts)
                     .arg(FewestGameDarts);
    lines << QStringLiteral("Over time, a point for each Aim game of %1 darts or more, and for each week's %2 darts or "
                            "more of the other games.")
                 .arg(FewestAimDartsAGame)
                 .arg(FewestGameDartsAWeek);
    spreadLine_->setText(lines.join(QLatin1Char(' ')));

    // The chart is rebuilt on each answer: the old series are removed, and the old axes are
    // removed and deleted, since removing an axis hands its ownership back to the caller.
    QChart* chart = chart_->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    chart->setTitle(QStringLiteral("Spread of %1 over time").arg(figures.name));
    chart_->setAccessibleName(QStringLiteral("Spread of %1 over time").arg(figures.name));
    QStringList described;
    QDateTime first;
    QDateTime last;
    double highest = 0;
    auto* time = new QDateTimeAxis;
    time->setFormat(QStringLiteral("yyyy-MM-dd"));
    time->setTitleText(QStringLiteral("Date"));
    auto* sigma = new QValueAxis;
    sigma->setTitleText(QStringLiteral("\u03c3 mm"));
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(sigma, Qt::AlignLeft);
    // Empty lists add no series; each point is placed at its time in milliseconds since the epoch,
    // as the date axis needs, and first, last and highest are gathered over both series.
    const auto add = [&](const QList<SpreadAt>& points, const QString& name) {
        if (points.isEmpty())
            return;
        auto* series = new QLineSeries;
        series->setName(name);
        series->setPointsVisible(true);
        for (const SpreadAt& point : points) {
            series->append(double(point.when.toMSecsSinceEpoch()), point.sigma);
            first = first.isValid() ? std::min(first, point.when) : point.when;
            last = last.isValid() ? std::max(last, point.when) : point.when;
            highest = std::max(highest, point.sigma);
        }
        chart->addSeries(series);
        series->attachAxis(time);
        series->attachAxis(sigma);
        // Here points is not empty, so both iterators point at elements.
        const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                     [](const SpreadAt& a, const SpreadAt& b) { return a.sigma < b.sigma; });
        described << QStringLiteral("%1: %2, from %3 to %4 mm")
                         .arg(name, Counted(int(points.size()), "point", "points"), OneDecimal(low->sigma),
                              OneDecimal(high->sigma));
    };
    add(figures.aimOverTime, QStringLiteral("Aim games"));
    add(figures.gamesOverTime, QStringLiteral("Other games, by the week"));
    // The range runs from a day before the first point to a day after the last: points on the 3rd
    // and 5th of a month give midnight of the 2nd to midnight of the 6th, 4 days and 5 ticks, and
    // more than 8 days give 5 ticks with the full date.
    if (first.isValid()) {
        // Whole days, a tick at each midnight while they are few, so that no two ticks share a date.
        const QDate from = first.toLocalTime().date().addDays(-1);
        const QDate to = last.toLocalTime().date().addDays(1);
        time->setRange(QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0)));
        const qint64 days = from.daysTo(to);
        time->setTickCount(days <= 8 ? int(days) + 1 : 5);
        time->setFormat(days <= 8 ? QStringLiteral("MMM d") : QStringLiteral("yyyy-MM-dd"));
        // The σ axis starts at zero with some room above: a highest of 12.3 gives ceil(12.3 × 1.1
        // + 1) = 15, which nice numbers may widen.
        sigma->setRange(0, std::ceil(highest * 1.1 + 1));
        sigma->applyNiceNumbers();
    }
    chart_->setAccessibleDescription(described.isEmpty() ? QStringLiteral("No spread yet") : described.join(QStringLiteral("; ")));
}

}  // namespace windows::history

// Both pointers are dereferenced, so neither may be null; the window has no parent, so whoever
// calls this owns it.
extern "C" Q_DECL_EXPORT QWidget* tarvik_make_my_darts_window(const QString* location, const QImage* board)
{
    return new windows::history::MyDartsWindow(*location, *board);
}

// Checks at compile time that the exported name equals makeMyDartsFunctionName, and below that the
// function has the MakeMyDartsFunction type.
static_assert(std::string_view(windows::history::makeMyDartsFunctionName) == "tarvik_make_my_darts_window");
[[maybe_unused]] static constexpr windows::history::MakeMyDartsFunction makeMyDartsHasItsType = &tarvik_make_my_darts_window;
