// Opening View > History for a name with 10,000 games: from OpenHistory to the end of the
// window's first paint with the name chosen and its figures shown, then to the first paint of
// each other pane as it is chosen with what it shows. The window reads the record on a thread of
// its own: a paint counts once what it waits for is in the window. The record is written once, through the Writer, into a folder in memory when there
// is one (/dev/shm), so that its 30,000 commits take seconds rather than a sync each.
//
// Usage: history_open [RUNS] [Qt options such as -platform offscreen]
// Prints "history_open_ms first=... median=... runs=N", the first run loading the module and Qt
// Charts, then "history_pane_ms PANE median=..." for the panes.

#include "Percentile.h"

#include "record/Writer.h"
#include "windows/HistoryLoader.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimeZone>
#include <QTableView>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int gameCount = 10000;
const QString player = QStringLiteral("Alice");

// Alice's games against a team without a name, one a day: three of 501 to one of Cricket, with
// figures that wander from game to game.
bool WriteRecord(const QString& location)
{
    record::Writer writer;
    QString error;
    if (!writer.Open(location, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    const QDateTime first(QDate(2000, 1, 1), QTime(19, 0), QTimeZone::utc());
    for (int game = 0; game < gameCount; ++game) {
        const bool cricket = game % 4 == 3;
        record::GameStart start;
        start.kind = cricket ? QStringLiteral("cricket") : QStringLiteral("501");
        start.teams = 2;
        start.inRule = QStringLiteral("straight");
        start.outRule = cricket ? QStringLiteral("straight") : QStringLiteral("double");
        start.names = {player, QString()};
        start.started = first.addDays(game);
        const record::Writer::Handle handle = writer.StartGame(start);
        const int won = game % 3 == 0 ? 2 : 1;
        writer.EndGame(handle, {start.started.addSecs(900), QStringLiteral("finished"), won});
        record::TeamFigures figures{.team = 1, .won = won == 1, .turns = 17, .darts = 50};
        if (cricket) {
            figures.marks = 30 + game % 17;
            figures.points = 120;
            figures.best = 3 + game % 5;
        } else {
            figures.points = won == 1 ? 501 : 380 + game % 100;
            figures.best = 60 + game % 121;
            figures.t100 = game % 3;
            figures.highestFinish = won == 1 ? 20 + game % 80 : 0;
            figures.atDouble = 3;
            figures.finishes = won == 1 ? 1 : 0;
            figures.first9Points = 150 + game % 90;
            figures.first9Darts = 9;
        }
        writer.SetFigures(handle, {figures});
    }
    const bool written = writer.WaitWritten(600s);
    writer.Finish(10s);
    return written;
}

// Notes a paint of any widget of the window once ready() says it shows what is awaited.
// Widgets paint within the event that asks for it, so once the event loop's pass that handled it
// returns, the window is painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(const QWidget& window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool seen = false;
    std::function<bool()> ready = [] { return true; };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_ && ready())
            seen = true;
        return false;
    }

private:
    const QWidget& window_;
};

// Runs the event loop until the window has painted; false if it has not within ten seconds.
// It sleeps between events, leaving the cores to the window's reading thread.
bool WaitForPaint(PaintWatch& watch)
{
    QElapsedTimer limit;
    limit.start();
    QTimer wake;
    wake.start(100);  // to look at the limit while nothing happens
    while (!watch.seen && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return watch.seen;
}

double Milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return bench::Percentile(values, 50);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int runs = std::max(1, argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 7);

    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QTemporaryDir folder(memory.isDir() && memory.isWritable() ? QStringLiteral("/dev/shm/tarvik-bench-XXXXXX")
                                                                     : QDir::tempPath() + QStringLiteral("/tarvik-bench-XXXXXX"));
    const QString location = folder.filePath(QStringLiteral("record.sqlite"));
    QElapsedTimer writing;
    writing.start();
    if (!folder.isValid() || !WriteRecord(location))
        return 1;
    std::printf("record games=%d written_s=%.1f\n", gameCount, Milliseconds(writing) / 1000);

    const char* paneNames[] = {"figures", "games", "form", "head_to_head"};
    std::vector<double> opening;
    std::vector<std::vector<double>> panes(std::size(paneNames));
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        QString error;
        std::unique_ptr<QWidget> window(windows::OpenHistory(location, &error));
        if (!window) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        PaintWatch watch(*window);
        auto* names = window->findChild<QTreeWidget*>(QStringLiteral("names"));
        auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("panes"));
        auto* games = window->findChild<QTableView*>(QStringLiteral("games"));
        auto* chart = window->findChild<QWidget*>(QStringLiteral("form_chart"));
        if (!names || !tabs || !games || !chart) {
            std::fprintf(stderr, "the window has not the parts looked for\n");
            return 1;
        }
        // The only name, chosen by itself once the names are read.
        watch.ready = [names] { return names->currentItem() && names->currentItem()->text(0) == player; };
        window->show();
        if (!WaitForPaint(watch)) {
            std::fprintf(stderr, "the window did not paint %s's figures\n", qPrintable(player));
            return 1;
        }
        opening.push_back(Milliseconds(timer));

        const std::function<bool()> shown[] = {
            [] { return true; },
            [games] { return games->model()->rowCount() == gameCount; },
            [chart] { return !chart->accessibleDescription().isEmpty(); },
            [] { return true; },  // no other name: nothing to read
        };
        for (int pane = 1; pane < tabs->count(); ++pane) {
            watch.seen = false;
            watch.ready = shown[pane];
            timer.restart();
            tabs->setCurrentIndex(pane);
            if (!WaitForPaint(watch)) {
                std::fprintf(stderr, "the pane %s did not paint\n", paneNames[pane]);
                return 1;
            }
            panes[std::size_t(pane)].push_back(Milliseconds(timer));
        }
    }
    std::printf("history_open_ms first=%.1f median=%.1f runs=%d\n", opening.front(), Median(opening), runs);
    for (std::size_t pane = 1; pane < panes.size(); ++pane)
        std::printf("history_pane_ms %s median=%.1f runs=%d\n", paneNames[pane], Median(panes[pane]), runs);
    return 0;
}
