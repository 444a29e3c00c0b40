// View > History on a real record of games, loaded from its module as the program loads it:
// Qt Charts only once the window is first opened; the names with their counts, a name's figures
// against figures worked out by hand, its games sorted by the header, its form, its games
// against another name; renaming, resetting and deleting a name with the question each asks;
// an empty record, and a module or record that is not there. The window reads on a thread of
// its own and fills in as the answers come: the tests wait for what they look at.

#include "tests/record/TestPlace.h"
#include "tests/support/Controls.h"
#include "tests/support/RecordingCaller.h"
#include "tests/support/RecordingWindows.h"

#include "engine/Game.h"
#include "engine/RandomDraw.h"
#include "engine/TypedThrow.h"
#include "record/GameLog.h"
#include "record/Writer.h"
#include "windows/HistoryLoader.h"

#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsItem>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

using namespace std::chrono_literals;
using recordtest::At;
using recordtest::Start;
using engine::GameKind;

namespace {

enum Pane { FiguresPane, GamesPane, FormPane, HeadToHeadPane };

// The libraries mapped into this process.
std::string MappedFiles()
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str();
}

// Alice and Bob's games, with figures whose sums are worked out by hand in the tests:
//   1  501        Alice beats Bob          Alice 33.40 (501 in 45 darts)   Bob 28.00
//   2  301        Bob beats Alice          Alice 25.00 (250 in 30)         Bob 31.14
//   3  Cricket    Alice beats Bob          Alice 2.50 MPR (20 in 24)       Bob 1.75
//   4  501        Alice beats Team 2       Alice 100.20 (501 in 15)        no name, the computer at level 75,
//                                                                             first to 2 sets of 3 legs
//   5  TicTacToe  Bob and Alice draw       Alice 1.67 MPR (5 in 9)         Bob 1.00
// Alice: 5 played, 3 won, 1 lost, 1 drawn. Bob: 4 played, 1 won, 2 lost, 1 drawn.
void RecordGames(record::Writer& writer)
{
    struct Game {
        const char* kind;
        QStringList names;
        int winner;
        QList<record::TeamFigures> figures;
        int legs = 1, sets = 0;
        QList<int> computers = {};
    };
    const Game games[] = {
        {"501", {"Alice", "Bob"}, 1,
         {{.team = 1, .won = true, .turns = 15, .darts = 45, .points = 501, .best = 140, .t100 = 2, .t140 = 1,
           .highestFinish = 81, .atDouble = 4, .finishes = 1, .first9Points = 300, .first9Darts = 9},
          {.team = 2, .turns = 15, .darts = 45, .points = 420, .best = 180, .t100 = 1, .t180 = 1,
           .first9Points = 240, .first9Darts = 9}}},
        {"301", {"Bob", "Alice"}, 1,
         {{.team = 1, .won = true, .turns = 10, .darts = 29, .points = 301, .best = 121, .t100 = 1,
           .highestFinish = 40, .atDouble = 2, .finishes = 1, .first9Points = 200, .first9Darts = 9},
          {.team = 2, .turns = 10, .darts = 30, .points = 250, .best = 100, .t100 = 1, .atDouble = 3,
           .first9Points = 180, .first9Darts = 9}}},
        {"cricket", {"Alice", "Bob"}, 1,
         {{.team = 1, .won = true, .turns = 8, .darts = 24, .points = 75, .best = 6, .marks = 20},
          {.team = 2, .turns = 8, .darts = 24, .points = 40, .best = 5, .marks = 14}}},
        {"501", {"Alice", ""}, 1,
         {{.team = 1, .won = true, .turns = 5, .darts = 15, .points = 501, .best = 180, .t140 = 1, .t180 = 2,
           .highestFinish = 141, .atDouble = 1, .finishes = 1, .first9Points = 501, .first9Darts = 9},
          {.team = 2, .turns = 4, .darts = 12, .points = 200, .best = 60}},
         3, 2, {0, 75}},
        {"tictactoe", {"Bob", "Alice"}, 0,
         {{.team = 1, .turns = 3, .darts = 9, .best = 2, .marks = 3, .squares = 1},
          {.team = 2, .turns = 3, .darts = 9, .best = 3, .marks = 5, .squares = 2}}},
    };
    int minutes = 0;
    for (const Game& game : games) {
        record::GameStart start = Start(QLatin1String(game.kind), game.names, minutes);
        start.legs = game.legs;
        start.sets = game.sets;
        start.computers = game.computers;
        const record::Writer::Handle handle = writer.StartGame(start);
        writer.EndGame(handle, {At(minutes + 8), QStringLiteral("finished"), game.winner});
        writer.SetFigures(handle, game.figures);
        minutes += 10;
    }
}

// Cy's practice games, played alone through the engine and recorded as the program records
// them (`-` is Player Change):
//   1  Count-Up           3 treble 20s, 7 turns missed       180, 3 hits in 24 darts
//   2  Count-Up           an inner bull, 7 turns missed       50, 1 hit in 24 darts
//   3  Around the Clock   without the bull: 1 to 20 in 20 darts, every dart a hit
//   4  Shanghai           20 rounds, left after one dart: to be resumed, no best
void RecordPracticeGames(record::Writer& writer)
{
    struct Played {
        GameKind kind;
        const char* options;
        QStringList darts;
    };
    QStringList clock;
    for (int n = 1; n <= 20; ++n)
        clock << QStringLiteral("S%1").arg(n);
    const QStringList missed(7, QStringLiteral("-"));
    const Played games[] = {
        {GameKind::CountUp, "", QStringList{"T20", "T20", "T20"} + missed},
        {GameKind::CountUp, "", QStringList{"DB", "-"} + missed},
        {GameKind::AroundTheClock, "bull=no", clock},
        {GameKind::Shanghai, "rounds=20", {"S1"}},
    };
    RecordingWindows windows;
    RecordingCaller caller;
    engine::FixedSeedRandom random(1);
    engine::Game game(windows, random, caller);
    record::GameLog log(writer);
    game.LogStepsTo(&log);
    for (const Played& played : games) {
        engine::GameOptions options;
        options.names[0] = "Cy";
        options.practice = engine::PracticeRulesFromCode(played.kind, played.options);
        game.continue_Click(1, played.kind, options);
        for (const QString& dart : played.darts) {
            if (dart == u"-")
                game.ChangePlayer();
            else
                game.ThrowAt(*engine::AreaFromCode(dart.toStdString()));
        }
    }
    log.Close(game.State());
}

// A new record at location holding Alice and Bob's games, or none.
QString MadeRecord(const QString& location, bool withGames = true)
{
    record::Writer writer;
    QString error;
    if (!writer.Open(location, &error))
        qWarning("%s", qPrintable(error));
    if (withGames)
        RecordGames(writer);
    if (!writer.WaitWritten(10s))
        qWarning("the games were not written");
    writer.Finish(5s);
    return location;
}

// Answers the next modal window (a question, a name asked for) once it shows, in the event loop
// that shows it; gives up after five seconds, leaving the test to fail on what did not happen.
// A test's answers still waiting when it ends are dropped (QTimers named "answer" of the
// application).
void Answer(std::function<void(QWidget&)> answer)
{
    auto* poll = new QTimer(qApp);
    poll->setObjectName(QStringLiteral("answer"));
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tries, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            answer(*modal);
        } else if (++*tries > 500) {
            poll->deleteLater();
        }
    });
    poll->start(10);
}

// Presses the button of a question box, and keeps its text in `text`.
std::function<void(QWidget&)> Press(QMessageBox::StandardButton button, QString* text)
{
    return [button, text](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (!box)
            return;
        *text = box->text();
        if (QAbstractButton* pressed = box->button(button))
            pressed->click();
    };
}

// Gives the name asked for and accepts.
std::function<void(QWidget&)> Type(const QString& name)
{
    return [name](QWidget& modal) {
        if (auto* dialog = qobject_cast<QInputDialog*>(&modal)) {
            dialog->setTextValue(name);
            dialog->accept();
        }
    };
}

// Whether the window has had the record's answer to its first read: names, or why there are none.
bool NamesRead(QWidget& window)
{
    return Find<QTreeWidget>(window, QStringLiteral("names")).topLevelItemCount() > 0 ||
           !Find<QLabel>(window, QStringLiteral("empty")).text().startsWith(QStringLiteral("Reading"));
}

QTreeWidgetItem* NameItem(QWidget& window, const QString& name)
{
    const QList<QTreeWidgetItem*> found = Find<QTreeWidget>(window, QStringLiteral("names")).findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

QStringList Names(QWidget& window)
{
    QStringList names;
    auto& list = Find<QTreeWidget>(window, QStringLiteral("names"));
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        names << list.topLevelItem(i)->text(0);
    return names;
}

void Choose(QWidget& window, const QString& name, Pane pane)
{
    auto& list = Find<QTreeWidget>(window, QStringLiteral("names"));
    if (QTreeWidgetItem* item = NameItem(window, name))
        list.setCurrentItem(item);
    Find<QTabWidget>(window, QStringLiteral("panes")).setCurrentIndex(pane);
}

QString Text(QWidget& window, const QString& label)
{
    return Find<QLabel>(window, label).text();
}

// A column of the games table as it is shown, top to bottom.
QStringList Column(QTableView& table, int column)
{
    QStringList cells;
    for (int row = 0; row < table.model()->rowCount(); ++row)
        cells << table.model()->index(row, column).data().toString();
    return cells;
}

void ClickHeader(QTableView& table, int column)
{
    QHeaderView& header = *table.horizontalHeader();
    const QPoint middle(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, middle);
}

}  // namespace

class HistoryTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void opensBesideTheProgramRecording();
    void listsTheNamesWithTheirCounts_data();
    void listsTheNamesWithTheirCounts();
    void showsFiguresWorkedOutByHand_data();
    void showsFiguresWorkedOutByHand();
    void listsTheGamesAndSortsThemByTheHeader();
    void chartsTheFormGameByGame_data();
    void chartsTheFormGameByGame();
    void showsEachPracticeGamesBest();
    void comparesTwoNames();
    void renamesAName_data();
    void renamesAName();
    void resetsAndDeletesOnlyWhenConfirmed_data();
    void resetsAndDeletesOnlyWhenConfirmed();
    void saysWhenNoNamedGameIsRecorded();
    void saysWhyItCannotOpen_data();
    void saysWhyItCannotOpen();

private:
    // A place for a record where none is yet.
    QString NewLocation() { return folder_.filePath(QStringLiteral("record-%1.sqlite").arg(++made_)); }
    // The window on a new record of Alice and Bob's games, shown.
    std::unique_ptr<QWidget> Opened();

    QTemporaryDir folder_;
    int made_ = 0;
};

void HistoryTest::cleanup()
{
    for (QTimer* answer : qApp->findChildren<QTimer*>(QStringLiteral("answer"), Qt::FindDirectChildrenOnly))
        delete answer;
}

std::unique_ptr<QWidget> HistoryTest::Opened()
{
    QString error;
    std::unique_ptr<QWidget> window(windows::OpenHistory(MadeRecord(NewLocation()), &error));
    if (!window) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    window->show();
    if (!QTest::qWaitFor([&] { return NamesRead(*window); }, 20000))
        qWarning("the window never read the record");
    return window;
}

// As in the program, which records from its start: the window loads its module and Qt Charts
// only when first opened, and reads the record beside the writer without disturbing it. First of
// the tests, so that the window's connection is the first its module makes while the writer's,
// the first of this program, is open.
void HistoryTest::opensBesideTheProgramRecording()
{
    const QString location = NewLocation();
    record::Writer writer;
    QString error;
    QVERIFY2(writer.Open(location, &error), qPrintable(error));
    RecordGames(writer);
    QVERIFY(writer.WaitWritten(10s));

    QVERIFY(MappedFiles().find("libQt6Charts.so") == std::string::npos);
    std::unique_ptr<QWidget> window(windows::OpenHistory(location, &error));
    QVERIFY2(window, qPrintable(error));
    QCOMPARE(window->objectName(), QStringLiteral("History"));
    QVERIFY(MappedFiles().find("libtarvik_history.so") != std::string::npos);
    QVERIFY(MappedFiles().find("libQt6Charts.so") != std::string::npos);
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(NamesRead(*window), 20000);

    const record::Writer::Handle game = writer.StartGame(Start(QStringLiteral("501"), {"Alice", "Cy"}, 100));
    writer.EndGame(game, {At(110), QStringLiteral("finished"), 2});
    QVERIFY(writer.WaitWritten(10s));
    QCOMPARE(writer.Finish(5s), 0);

    // A change made in the window reads the names again, the new game's among them.
    QString asked;
    Answer(Press(QMessageBox::Yes, &asked));
    Choose(*window, QStringLiteral("Bob"), FiguresPane);
    QTest::mouseClick(&Find<QPushButton>(*window, "reset"), Qt::LeftButton);
    QVERIFY(!asked.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(NameItem(*window, QStringLiteral("Cy")), 20000);
    QCOMPARE(NameItem(*window, QStringLiteral("Alice"))->text(1), QStringLiteral("6"));
}

void HistoryTest::listsTheNamesWithTheirCounts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("played");
    QTest::addColumn<QString>("won");
    QTest::newRow("Alice") << "Alice" << "5" << "3";
    QTest::newRow("Bob") << "Bob" << "4" << "1";
}

void HistoryTest::listsTheNamesWithTheirCounts()
{
    QFETCH(QString, name);
    QFETCH(QString, played);
    QFETCH(QString, won);
    const std::unique_ptr<QWidget> window = Opened();
    QVERIFY(window);
    QCOMPARE(Names(*window).size(), 2);  // the unnamed team is no name
    QTreeWidgetItem* item = NameItem(*window, name);
    QVERIFY(item);
    QCOMPARE(item->text(1), played);
    QCOMPARE(item->text(2), won);
    QVERIFY(!Find(*window, QStringLiteral("empty")).isVisible());
}

void HistoryTest::showsFiguresWorkedOutByHand_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");

    // Alice's 301 and 501: 1252 points in 90 darts; first nine darts 981 points in 27; turns of
    // 100+ 2 + 1 + 0, 140+ 1 + 0 + 1, 180 0 + 0 + 2; 2 finishes of 8 darts at a double.
    QTest::newRow("Alice's average") << "Alice" << "x01_average" << "41.73";
    QTest::newRow("Alice's first nine") << "Alice" << "x01_first9" << "109.00";
    QTest::newRow("Alice's best turn") << "Alice" << "x01_best" << "180";
    QTest::newRow("Alice's 100+") << "Alice" << "x01_t100" << "3";
    QTest::newRow("Alice's 140+") << "Alice" << "x01_t140" << "2";
    QTest::newRow("Alice's 180s") << "Alice" << "x01_t180" << "2";
    QTest::newRow("Alice's highest finish") << "Alice" << "x01_finish" << "141";
    QTest::newRow("Alice's checkout rate") << "Alice" << "x01_checkout" << "25.00% (2 of 8)";
    QTest::newRow("Alice's cricket") << "Alice" << "cricket_mpr" << "2.50";
    QTest::newRow("Alice's cricket best") << "Alice" << "cricket_best" << "6";
    QTest::newRow("Alice's TicTacToe") << "Alice" << "ttt_mpr" << "1.67";
    QTest::newRow("Alice's squares") << "Alice" << "ttt_squares" << "2";
    QTest::newRow("Alice's games and results") << "Alice" << "record_line" << "Alice: 5 games, 3 won, 1 lost, 1 drawn.";
    // Bob's: 721 points in 74 darts; 1 finish of 2 darts at a double.
    QTest::newRow("Bob's average") << "Bob" << "x01_average" << "29.23";
    QTest::newRow("Bob's highest finish") << "Bob" << "x01_finish" << "40";
    QTest::newRow("Bob's checkout rate") << "Bob" << "x01_checkout" << "50.00% (1 of 2)";
    QTest::newRow("Bob's TicTacToe") << "Bob" << "ttt_mpr" << "1.00";
}

void HistoryTest::showsFiguresWorkedOutByHand()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    const std::unique_ptr<QWidget> window = Opened();
    QVERIFY(window);
    Choose(*window, name, FiguresPane);
    QCOMPARE(Text(*window, label), shown);
    QVERIFY(Find(*window, label).isVisible());
    if (label == u"x01_average")
        QCOMPARE(Find(*window, label).accessibleName(), QStringLiteral("%1 3-dart average %2").arg(name, shown));
}

void HistoryTest::listsTheGamesAndSortsThemByTheHeader()
{
    const std::unique_ptr<QWidget> window = Opened();
    QVERIFY(window);
    Choose(*window, QStringLiteral("Alice"), GamesPane);
    auto& table = Find<QTableView>(*window, QStringLiteral("games"));
    enum { Date, Game, Opponents, Result, Figure, Best };

    // The newest first, as the record lists them.
    QTRY_COMPARE_WITH_TIMEOUT(Column(table, Game),
                              QStringList({"TicTacToe", "501, double out, first to 2 sets of 3 legs", "Cricket",
                                           "301, double out", "501, double out"}),
                              20000);
    QCOMPARE(Column(table, Opponents), QStringList({"Bob", "Team 2 (computer level 75)", "Bob", "Bob", "Bob"}));
    QCOMPARE(Column(table, Result), QStringList({"Drawn", "Won", "Won", "Lost", "Won"}));
    QCOMPARE(Column(table, Best), QStringList({"3", "180", "6", "100", "140"}));
    QCOMPARE(Column(table, Date).first(), At(40).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));

    // Numbers as numbers: as text "100.20" would come between "1.67" and "2.50".
    const QStringList ascending = {"1.67", "2.50", "25.00", "33.40", "100.20"};
    ClickHeader(table, Figure);
    QCOMPARE(table.horizontalHeader()->sortIndicatorSection(), int(Figure));
    const bool up = table.horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder;
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(Column(table, Figure), up ? ascending : descending);
    ClickHeader(table, Figure);
    QCOMPARE(Column(table, Figure), up ? descending : ascending);

    // Dates as times, whichever way round the header starts.
    ClickHeader(table, Date);
    const QStringList dates = Column(table, Date);
    QStringList sorted = dates;
    std::sort(sorted.begin(), sorted.end());
    if (table.horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder)
        std::reverse(sorted.begin(), sorted.end());
    QCOMPARE(dates, sorted);
    QCOMPARE(Column(table, Game).size(), 5);
}

void HistoryTest::chartsTheFormGameByGame_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("described");
    QTest::newRow("Alice, every family")
        << "Alice"
        << "3-dart average, 301 and 501 in 3 games, from 25.00 to 100.20; "
           "Marks per round, Cricket in 1 game, from 2.50 to 2.50; "
           "Marks per round, TicTacToe in 1 game, from 1.67 to 1.67";
    QTest::newRow("Bob") << "Bob"
                         << "3-dart average, 301 and 501 in 2 games, from 28.00 to 31.14; "
                            "Marks per round, Cricket in 1 game, from 1.75 to 1.75; "
                            "Marks per round, TicTacToe in 1 game, from 1.00 to 1.00";
}

void HistoryTest::chartsTheFormGameByGame()
{
    QFETCH(QString, name);
    QFETCH(QString, described);
    const std::unique_ptr<QWidget> window = Opened();
    QVERIFY(window);
    Choose(*window, name, FormPane);
    auto& chart = Find<QGraphicsView>(*window, QStringLiteral("form_chart"));
    // Read from the series drawn: their names and how many games each has.
    QTRY_COMPARE_WITH_TIMEOUT(chart.accessibleDescription(), described, 20000);
    QCOMPARE(chart.accessibleName(), QStringLiteral("Form of %1").arg(name));
    // The lines and the axes themselves, found as objects of the chart, without Qt Charts.
    QStringList lines, axes;
    for (QGraphicsItem* item : chart.scene()->items()) {
        QGraphicsObject* object = item->toGraphicsObject();
        if (!object || !object->inherits("QChart"))
            continue;
        for (QObject* part : object->findChildren<QObject*>()) {
            if (part->inherits("QLineSeries"))
                lines << part->property("name").toString();
            else if (part->inherits("QAbstractAxis"))
                axes << part->property("titleText").toString();
        }
    }
    QCOMPARE(lines, QStringList({"3-dart average, 301 and 501", "Marks per round, Cricket", "Marks per round, TicTacToe"}));
    axes.sort();
    QCOMPARE(axes, QStringList({"3-dart average", "Game, in the order played", "Marks per round"}));
}

// Each practice game its row of figures, the best of the games played to their end; its
// options in the games' list; its score a line of the form.
void HistoryTest::showsEachPracticeGamesBest()
{
    const QString location = NewLocation();
    {
        record::Writer writer;
        QString error;
        QVERIFY2(writer.Open(location, &error), qPrintable(error));
        RecordPracticeGames(writer);
        QVERIFY(writer.WaitWritten(10s));
        QCOMPARE(writer.Finish(5s), 0);
    }
    QString error;
    const std::unique_ptr<QWidget> window(windows::OpenHistory(location, &error));
    QVERIFY2(window, qPrintable(error));
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(NamesRead(*window), 20000);

    Choose(*window, QStringLiteral("Cy"), FiguresPane);
    QTRY_COMPARE_WITH_TIMEOUT(Text(*window, "record_line"), QStringLiteral("Cy: 3 games, 3 won, 0 lost, 0 drawn."), 20000);
    QCOMPARE(Text(*window, "practice_countup"), QStringLiteral("best 180 in 2 games, hit rate 8.33%"));
    QCOMPARE(Find(*window, "practice_countup").accessibleName(),
             QStringLiteral("Cy Count-Up best 180 in 2 games, hit rate 8.33%"));
    QCOMPARE(Text(*window, "practice_atc"), QStringLiteral("best 20 darts in 1 game, hit rate 100.00%"));
    QVERIFY(Find(*window, "practice_atc").isVisible());
    QVERIFY(!Find(*window, "practice_shanghai").isVisible());
    QVERIFY(!Find(*window, "x01_figures").isVisible());
    QVERIFY(!Find(*window, "no_figures").isVisible());

    Choose(*window, QStringLiteral("Cy"), GamesPane);
    auto& table = Find<QTableView>(*window, QStringLiteral("games"));
    enum { Date, Game, Opponents, Result, Figure, Best };
    QTRY_COMPARE_WITH_TIMEOUT(Column(table, Game),
                              QStringList({"Shanghai, 20 rounds", "Around the Clock, without the bull", "Count-Up", "Count-Up"}),
                              20000);
    QCOMPARE(Column(table, Result), QStringList({"Playing", "Won", "Won", "Won"}));
    QCOMPARE(Column(table, Figure), QStringList({"", "20", "50", "180"}));

    Choose(*window, QStringLiteral("Cy"), FormPane);
    QTRY_COMPARE_WITH_TIMEOUT(Find<QGraphicsView>(*window, QStringLiteral("form_chart")).accessibleDescription(),
                              QStringLiteral("Score, Around the Clock in 1 game, from 20.00 to 20.00; Score, Count-Up "
                                             "in 2 games, from 50.00 to 180.00"),
                              20000);
}

void HistoryTest::comparesTwoNames()
{
    const std::unique_ptr<QWidget> window = Opened();
    QVERIFY(window);
    Choose(*window, QStringLiteral("Alice"), HeadToHeadPane);
    auto& opponent = Find<QComboBox>(*window, QStringLiteral("opponent"));
    QCOMPARE(opponent.count(), 1);
    QCOMPARE(opponent.currentText(), QStringLiteral("Bob"));
    // Games 1, 2, 3 and 5: the 501 against the team without a name is not one of them.
    QTRY_COMPARE_WITH_TIMEOUT(Text(*window, "h2h_games"), QStringLiteral("Alice against Bob: 4 games, 1 drawn"), 20000);
    QCOMPARE(Text(*window, "h2h_wins_1"), QStringLiteral("2"));
    QCOMPARE(Text(*window, "h2h_wins_2"), QStringLiteral("1"));
    QCOMPARE(Find(*window, "h2h_wins_2").accessibleName(), QStringLiteral("Bob wins against Alice 1"));
    QCOMPARE(Text(*window, "h2h_x01_1"), QStringLiteral("30.04"));  // 751 points in 75 darts
    QCOMPARE(Text(*window, "h2h_x01_2"), QStringLiteral("29.23"));  // 721 in 74
    QCOMPARE(Find(*window, "h2h_x01_1").accessibleName(), QStringLiteral("Alice 3-dart average against Bob 30.04"));
    QCOMPARE(Text(*window, "h2h_cricket_1"), QStringLiteral("2.50"));
    QCOMPARE(Text(*window, "h2h_ttt_2"), QStringLiteral("1.00"));

    // From Bob's side the same games.
    Choose(*window, QStringLiteral("Bob"), HeadToHeadPane);
    QCOMPARE(opponent.currentText(), QStringLiteral("Alice"));
    QTRY_COMPARE_WITH_TIMEOUT(Text(*window, "h2h_games"), QStringLiteral("Bob against Alice: 4 games, 1 drawn"), 20000);
    QCOMPARE(Text(*window, "h2h_wins_1"), QStringLiteral("1"));
    QCOMPARE(Text(*window, "h2h_wins_2"), QStringLiteral("2"));
}

void HistoryTest::renamesAName_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("refusal");  // the warning shown, empty when renamed
    QTest::newRow("a new name") << "Alicia" << "";
    QTest::newRow("a name taken") << "Bob" << "The name “Bob” is taken already: choose another.";
    QTest::newRow("too long") << "Alice Alexandra Montgomery"
                              << "A name may have 24 characters at most.";
}

void HistoryTest::renamesAName()
{
    QFETCH(QString, newName);
    QFETCH(QString, refusal);
    const std::unique_ptr<QWidget> window = Opened();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    Choose(*window, QStringLiteral("Alice"), FiguresPane);

    QString warning;
    Answer([&warning, newName, refusal](QWidget& modal) {
        Type(newName)(modal);
        if (!refusal.isEmpty())
            Answer(Press(QMessageBox::Ok, &warning));
    });
    // F2 in the list of names, as the button and the context menu do.
    auto& names = Find<QTreeWidget>(*window, QStringLiteral("names"));
    names.setFocus();
    QTest::keyClick(&names, Qt::Key_F2);

    const QString kept = refusal.isEmpty() ? newName : QStringLiteral("Alice");
    QTRY_COMPARE_WITH_TIMEOUT(warning, refusal, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(NameItem(*window, kept), 20000);
    QCOMPARE(NameItem(*window, kept)->text(1), QStringLiteral("5"));  // its games went with it
    QCOMPARE(Names(*window).size(), 2);
    QCOMPARE(names.currentItem()->text(0), kept);
    QCOMPARE(Text(*window, "x01_average"), QStringLiteral("41.73"));
    if (!refusal.isEmpty())
        QTRY_VERIFY(!QApplication::activeModalWidget());  // the warning answered
}

void HistoryTest::resetsAndDeletesOnlyWhenConfirmed_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("alicePlayed");
    QTest::addColumn<QString>("bobsOpponent");  // in Bob's newest game

    const QString reset = "Reset the figures of Alice? Their games stay in the record; only games from now on count.";
    const QString deleting = "Delete Alice? Their games stay in the other players' history, their team there without a name.";
    QTest::newRow("reset") << "reset" << true << reset << QStringList{"Alice", "Bob"} << "0" << "Alice";
    QTest::newRow("reset declined") << "reset" << false << reset << QStringList{"Alice", "Bob"} << "5" << "Alice";
    QTest::newRow("delete") << "delete" << true << deleting << QStringList{"Bob"} << "" << "Team 2";
    QTest::newRow("delete declined") << "delete" << false << deleting << QStringList{"Alice", "Bob"} << "5" << "Alice";
}

void HistoryTest::resetsAndDeletesOnlyWhenConfirmed()
{
    QFETCH(QString, button);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QStringList, names);
    QFETCH(QString, alicePlayed);
    QFETCH(QString, bobsOpponent);
    const std::unique_ptr<QWidget> window = Opened();
    QVERIFY(window);
    Choose(*window, QStringLiteral("Alice"), FiguresPane);

    QString asked;
    Answer(Press(yes ? QMessageBox::Yes : QMessageBox::No, &asked));
    QTest::mouseClick(&Find<QPushButton>(*window, button), Qt::LeftButton);
    QCOMPARE(asked, question);

    const auto listed = [&window] {
        QStringList sorted = Names(*window);
        sorted.sort();
        return sorted;
    };
    QTRY_COMPARE_WITH_TIMEOUT(listed(), names, 20000);
    if (!alicePlayed.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(NameItem(*window, QStringLiteral("Alice"))->text(1), alicePlayed, 20000);
    if (button == u"reset" && yes) {
        Choose(*window, QStringLiteral("Alice"), FiguresPane);
        QVERIFY(Find(*window, "no_figures").isVisible());
        QVERIFY(!Find(*window, "x01_figures").isVisible());
        QVERIFY(Text(*window, "record_line").contains(QStringLiteral("Counted from")));
    }
    // Bob's history keeps every game either way.
    Choose(*window, QStringLiteral("Bob"), GamesPane);
    auto& table = Find<QTableView>(*window, QStringLiteral("games"));
    QTRY_COMPARE_WITH_TIMEOUT(table.model()->rowCount(), 4, 20000);
    table.sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(table.model()->index(0, 2).data().toString(), bobsOpponent);
    QCOMPARE(NameItem(*window, QStringLiteral("Bob"))->text(1), QStringLiteral("4"));
}

void HistoryTest::saysWhenNoNamedGameIsRecorded()
{
    QString error;
    std::unique_ptr<QWidget> window(windows::OpenHistory(MadeRecord(NewLocation(), false), &error));
    QVERIFY2(window, qPrintable(error));
    window->show();
    QVERIFY(Find(*window, "empty").isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(Text(*window, "empty").startsWith(QStringLiteral("No named games are recorded yet.")), 20000);
    QVERIFY(!Find(*window, "names").isVisible());
}

void HistoryTest::saysWhyItCannotOpen_data()
{
    QTest::addColumn<bool>("recordMade");
    QTest::addColumn<QString>("module");  // empty: the program's own; "record": the record's file
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("inWindow");  // said in the window, which reads the record beside the others
    QTest::newRow("no module") << true << "/nonexistent/libtarvik_history.so"
                               << "History is not installed with this copy of Tarvik (libtarvik_history.so is missing)"
                               << false;
    QTest::newRow("not a module") << true << "record" << "History could not be loaded: " << false;
    QTest::newRow("no record") << false << "" << "there is no record there yet" << true;
}

void HistoryTest::saysWhyItCannotOpen()
{
    QFETCH(bool, recordMade);
    QFETCH(QString, module);
    QFETCH(QString, error);
    QFETCH(bool, inWindow);
    const QString location = recordMade ? MadeRecord(NewLocation(), false) : NewLocation();
    QString why;
    const std::unique_ptr<QWidget> window(
        module.isEmpty() ? windows::OpenHistory(location, &why)
                         : windows::OpenHistory(location, module == u"record" ? location : module, &why));
    if (!inWindow) {
        QVERIFY(!window);
        QVERIFY2(why.contains(error), qPrintable(why));
        return;
    }
    QVERIFY2(window, qPrintable(why));
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(Text(*window, "empty").contains(error), 20000);
    QVERIFY(Find(*window, "empty").isVisible());
    QVERIFY(!QFile::exists(location));  // reading makes no record
}

QTEST_MAIN(HistoryTest)
#include "HistoryTest.moc"
