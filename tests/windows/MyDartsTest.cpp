// View > My Darts on real records of games, each an SQLite file in a temporary folder, made by
// playing games through the engine into the record as the program does: the window shows at
// once and fills in from a thread beside the user interface; the dots where the darts were
// clicked, typed darts left out of them; the beds aimed at and each double's attempts and hits
// for a scripted game; the spread of simulated darts recovered, from Aim games and from other
// games; an empty record, a name without darts, a name chosen after another.

#include "tests/support/Controls.h"
#include "tests/support/RecordingCaller.h"
#include "tests/support/RecordingWindows.h"

#include "engine/Board.h"
#include "engine/Game.h"
#include "engine/Practice.h"
#include "engine/RandomDraw.h"
#include "engine/ThrowModel.h"
#include "engine/TypedThrow.h"
#include "record/GameLog.h"
#include "record/Writer.h"
#include "windows/HistoryLoader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

using namespace std::chrono_literals;
using engine::GameKind;

namespace {

// How long a test waits for the window to fill in: far longer than it takes.
constexpr int Filled = 20000;

// The libraries mapped into this process.
std::string MappedFiles()
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str();
}

// Plays games through the engine into a new record, as the program records them.
class Recorder {
public:
    explicit Recorder(const QString& location)
    {
        QString error;
        if (!writer_.Open(location, &error))
            qWarning("%s", qPrintable(error));
        game_.LogStepsTo(&log_);
    }

    ~Recorder()
    {
        log_.Close(game_.State());
        if (!writer_.WaitWritten(10s))
            qWarning("the games were not written");
        writer_.Finish(5s);
    }

    engine::Game& Game() { return game_; }

    void Start(GameKind kind, const QStringList& names, const engine::GameOptions& chosen = {})
    {
        engine::GameOptions options = chosen;
        for (int t = 0; t < names.size(); ++t)
            options.names[std::size_t(t)] = names[t].toStdString();
        game_.continue_Click(engine::Integer(names.size()), kind, options);
    }

    // Typed throws ("T20"), clicks ("@230,140", in the board window's units) and Player Change ("-").
    void Play(const QStringList& inputs)
    {
        for (const QString& input : inputs) {
            if (input == u"-") {
                game_.ChangePlayer();
            } else if (input.startsWith(u'@')) {
                const QStringList at = input.mid(1).split(u',');
                game_.BoardClick(at[0].toFloat(), at[1].toFloat());
            } else {
                game_.ThrowAt(*engine::AreaFromCode(input.toStdString()));
            }
        }
    }

    // A dart of the model aimed at the point, clicked where it landed.
    void Throw(engine::BoardPoint aim, double sigma)
    {
        const engine::ClickPoint click = engine::LandingClick(engine::ThrowDart(aim, sigma, random_));
        game_.BoardClick(click.x, click.y);
    }

private:
    record::Writer writer_;
    record::GameLog log_{writer_};
    RecordingWindows windows_;
    RecordingCaller caller_;
    engine::FixedSeedRandom random_{23};
    engine::Game game_{windows_, random_, caller_};
};

QString Text(QWidget& window, const char* name)
{
    return Find<QLabel>(window, QLatin1String(name)).text();
}

QStringList Row(QWidget& window, const char* table, int row)
{
    auto& cells = Find<QTableWidget>(window, QLatin1String(table));
    QStringList texts;
    for (int column = 0; column < cells.columnCount(); ++column)
        texts << (cells.item(row, column) ? cells.item(row, column)->text() : QString());
    return texts;
}

// The spread a line says, "σ 14.8 mm", after its words.
double SigmaAfter(const QString& text, const QString& words)
{
    const QRegularExpression sigma(QRegularExpression::escape(words) + QStringLiteral("\u03c3 ([0-9.]+) mm"));
    const QRegularExpressionMatch match = sigma.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

}  // namespace

class MyDartsTest : public QObject {
    Q_OBJECT

private slots:
    void showsAtOnceAndFillsIn();
    void drawsTheClickedDartsAsDots();
    void countsTheBedsAndEachDoublesAttemptsAndHits();
    void recoversTheSpreadOfSimulatedDarts_data();
    void recoversTheSpreadOfSimulatedDarts();
    void saysWhenTheRecordHoldsNoName_data();
    void saysWhenTheRecordHoldsNoName();
    void saysWhenANameHasNoDarts();

private:
    QString NewLocation() { return folder_.filePath(QStringLiteral("record-%1.sqlite").arg(++made_)); }
    // The window on the record, shown, once it has read the name's darts (the first name's when
    // none is given).
    std::unique_ptr<QWidget> Opened(const QString& location, const QString& name = {});

    QTemporaryDir folder_;
    int made_ = 0;
};

std::unique_ptr<QWidget> MyDartsTest::Opened(const QString& location, const QString& name)
{
    QString error;
    std::unique_ptr<QWidget> window(windows::OpenMyDarts(location, &error));
    if (!window) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    window->show();
    const auto read = [&window] { return Text(*window, "status").endsWith(u'.'); };
    if (!QTest::qWaitFor(read, Filled))
        qWarning("no answer: %s", qPrintable(Text(*window, "status")));
    auto& names = Find<QComboBox>(*window, QStringLiteral("names"));
    if (!name.isEmpty() && names.currentText() != name) {
        names.setCurrentIndex(names.findText(name));
        if (!QTest::qWaitFor([&] { return read() && Text(*window, "status").startsWith(name + u':'); }, Filled))
            qWarning("no answer for %s: %s", qPrintable(name), qPrintable(Text(*window, "status")));
    }
    return window;
}

// The window loads its module and Qt Charts only when first opened (first of the tests, so that
// nothing has loaded them before). It is there before the record has answered, saying that it
// reads; then it names the record's names, the most recently played first, with the first one's
// darts.
void MyDartsTest::showsAtOnceAndFillsIn()
{
    const QString location = NewLocation();
    {
        Recorder record(location);
        record.Start(GameKind::Game501, {"Ann", "Bob"});
        record.Play({"T20", "T20", "T20"});
        record.Start(GameKind::CountUp, {"Cy"});
        record.Play({"S1"});
    }
    QVERIFY(MappedFiles().find("libtarvik_history.so") == std::string::npos);
    QVERIFY(MappedFiles().find("libQt6Charts.so") == std::string::npos);
    QString error;
    const std::unique_ptr<QWidget> window(windows::OpenMyDarts(location, &error));
    QVERIFY2(window, qPrintable(error));
    QVERIFY(MappedFiles().find("libQt6Charts.so") != std::string::npos);
    QCOMPARE(window->objectName(), QStringLiteral("MyDarts"));
    QCOMPARE(Text(*window, "status"), QStringLiteral("Reading the record\u2026"));
    window->show();
    QTRY_COMPARE_WITH_TIMEOUT(Text(*window, "status"), QStringLiteral("Cy: 1 dart in 1 game."), Filled);
    auto& names = Find<QComboBox>(*window, QStringLiteral("names"));
    QCOMPARE(names.count(), 3);
    QCOMPARE(names.itemText(0), QStringLiteral("Cy"));
    QCOMPARE(names.currentText(), QStringLiteral("Cy"));

    names.setCurrentIndex(names.findText(QStringLiteral("Ann")));
    QTRY_COMPARE_WITH_TIMEOUT(Text(*window, "status"), QStringLiteral("Ann: 3 darts in 1 game."), Filled);
    QCOMPARE(Find<QTableWidget>(*window, QStringLiteral("beds")).rowCount(), 0);  // no bed was named to her
}

// The darts clicked stand on the board picture as dots where they were clicked; the typed ones
// have no place and are only counted. The dots are drawn on the 20's black single, where
// nothing else is white.
void MyDartsTest::drawsTheClickedDartsAsDots()
{
    const QString location = NewLocation();
    const QList<QPoint> clicks = {{214, 140}, {208, 150}, {216, 160}};
    {
        Recorder record(location);
        record.Start(GameKind::CountUp, {"Ann"});
        record.Play({"T20", QStringLiteral("@%1,%2").arg(clicks[0].x()).arg(clicks[0].y()), "S5",
                     QStringLiteral("@%1,%2").arg(clicks[1].x()).arg(clicks[1].y()),
                     QStringLiteral("@%1,%2").arg(clicks[2].x()).arg(clicks[2].y())});
    }
    const std::unique_ptr<QWidget> window = Opened(location);
    QVERIFY(window);
    QCOMPARE(Text(*window, "status"), QStringLiteral("Ann: 5 darts in 1 game."));
    QCOMPARE(Text(*window, "darts_line"),
             QStringLiteral("The newest 3 of Ann's 3 clicked darts as dots, and where all of them landed as a density. "
                            "2 typed darts have no place on the board."));

    Find<QCheckBox>(*window, QStringLiteral("show_density")).setChecked(false);
    QWidget& board = Find(*window, QStringLiteral("dart_board"));
    const QImage shown = board.grab().toImage();
    const qreal side = std::min(board.width(), board.height());
    const QPointF corner((board.width() - side) / 2, (board.height() - side) / 2);
    const auto pixel = [&](QPointF at) {
        const QPointF place = corner + at * side / engine::board::PictureSize;
        return QColor(shown.pixel(int(place.x() * shown.devicePixelRatio()), int(place.y() * shown.devicePixelRatio())));
    };
    for (const QPoint& click : clicks)
        QVERIFY2(pixel(click).lightness() > 220, qPrintable(pixel(click).name()));
    QVERIFY(pixel(QPointF(212, 170)).lightness() < 80);  // no dart there
}

// Ann's 301 under double out against Bob, who only passes: 40 left misses D20, 20 left misses
// D10, 10 left wins on D5; a bust at 40 and a turn taken back are not counted. Then a leg of 301
// under straight out left at 32 (D16, missed, the only dart that could win) and at 16 (none: a
// single wins). Then Bob's 27: three darts at D1, one in it.
void MyDartsTest::countsTheBedsAndEachDoublesAttemptsAndHits()
{
    const QString location = NewLocation();
    {
        Recorder record(location);
        engine::GameOptions doubleOut;
        doubleOut.out = engine::OutRule::Double;
        record.Start(GameKind::Game301, {"Ann", "Bob"}, doubleOut);
        record.Play({"T20", "T20", "T20", "-", "T20", "S1", "S20", "-", "T20"});  // a bust
        record.Game().UndoThrow();
        record.Play({"S20", "D5", "D5"});
        record.Start(GameKind::Game301, {"Ann", "Bob"});
        record.Play({"T20", "T20", "T20", "-", "T20", "S13", "S16", "-", "S16", "S16"});
        record.Start(GameKind::Bobs27, {"Ann"});
        record.Play({"D1", "S1", "T1"});
    }
    const std::unique_ptr<QWidget> window = Opened(location, QStringLiteral("Ann"));
    QVERIFY(window);
    const QStringList none = {"0", "0", "\u2013"};
    const auto doubleRow = [&window](int number) { return Row(*window, "doubles", number == 25 ? 20 : number - 1); };
    QCOMPARE(doubleRow(20), (QStringList{"D20", "1", "0", "0.0%"}));
    QCOMPARE(doubleRow(10), (QStringList{"D10", "1", "0", "0.0%"}));
    QCOMPARE(doubleRow(5), (QStringList{"D5", "1", "1", "100.0%"}));
    QCOMPARE(doubleRow(16), (QStringList{"D16", "1", "0", "0.0%"}));
    QCOMPARE(doubleRow(8), QStringList{"D8"} + none);
    QCOMPARE(doubleRow(25), QStringList{"Bull"} + none);
    int attempts = 0;
    for (int row = 0; row < 21; ++row)
        attempts += Row(*window, "doubles", row)[1].toInt();
    QCOMPARE(attempts, 4);

    // The beds: D1 thrown at three times by Bob's 27, then each double a dart could win on.
    QCOMPARE(Row(*window, "beds", 0), (QStringList{"D1", "3", "1", "33.3%"}));
    QCOMPARE(Find<QTableWidget>(*window, QStringLiteral("beds")).rowCount(), 5);
}

void MyDartsTest::recoversTheSpreadOfSimulatedDarts_data()
{
    QTest::addColumn<bool>("aimGames");
    QTest::addColumn<double>("sigma");
    QTest::newRow("Aim games, 8 mm") << true << 8.0;
    QTest::newRow("Aim games, 25 mm") << true << 25.0;
    QTest::newRow("Cricket, 12 mm") << false << 12.0;
}

// 300 darts of the model, clicked where they landed: in three Aim games of 100 at T20, D16 and
// the bull, misses on the surround included; or at T20 in a game of Cricket, where a dart off
// the scoring rings is no throw. The window's spread is within 10 % of the model's, and the map
// is drawn for it.
void MyDartsTest::recoversTheSpreadOfSimulatedDarts()
{
    QFETCH(bool, aimGames);
    QFETCH(double, sigma);
    const QString location = NewLocation();
    {
        Recorder record(location);
        if (aimGames) {
            for (const char* bed : {"T20", "D16", "DB"}) {
                engine::GameOptions options;
                options.practice = engine::PracticeRulesFromCode(GameKind::Aim, QStringLiteral("target=%1 darts=100")
                                                                                    .arg(QLatin1String(bed))
                                                                                    .toStdString());
                record.Start(GameKind::Aim, {"Sim"}, options);
                for (int dart = 0; dart < 100; ++dart)
                    record.Throw(engine::BedCentre(*engine::AreaFromCode(bed)), sigma);
            }
        } else {
            record.Start(GameKind::Cricket, {"Sim"});
            for (int dart = 0; dart < 300; ++dart)
                record.Throw(engine::AimPointOf({engine::Ring::Triple, 20}), sigma);
        }
    }
    const std::unique_ptr<QWidget> window = Opened(location);
    QVERIFY(window);
    const QString aim = Text(*window, "aim_line");
    const double shown = SigmaAfter(aim, {});
    QVERIFY2(std::fabs(shown - sigma) < 0.1 * sigma, qPrintable(aim));
    const QString spread = Text(*window, "spread_line");
    QVERIFY2(spread.contains(aimGames ? QStringLiteral("Aim games: \u03c3 ") : QStringLiteral("Other games: \u03c3 ")),
             qPrintable(spread));
    QVERIFY2(aim.contains(aimGames ? QStringLiteral("from Sim's newest 300 darts in 3 Aim games, where the bed is known")
                                   : QStringLiteral("estimated from Sim's newest")),
             qPrintable(aim));
    QCOMPARE(Find(*window, QStringLiteral("aim_board")).accessibleName(),
             QStringLiteral("Where to aim for a spread of %1 millimetres").arg(shown, 0, 'f', 1));
}

void MyDartsTest::saysWhenTheRecordHoldsNoName_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("says");
    QTest::newRow("empty record") << "empty" << "No named games are recorded yet.";
    QTest::newRow("no name") << "unnamed" << "No named games are recorded yet.";
    QTest::newRow("no record") << "none" << "there is no record there yet";
}

// A record without a game, one whose teams have no names, and none at all: the window opens and
// says so in place of the figures, and offers no name.
void MyDartsTest::saysWhenTheRecordHoldsNoName()
{
    QFETCH(QString, record);
    QFETCH(QString, says);
    const QString location = NewLocation();
    if (record == u"empty") {
        record::Writer writer;
        QString error;
        QVERIFY2(writer.Open(location, &error), qPrintable(error));
        QCOMPARE(writer.Finish(5s), 0);
    } else if (record == u"unnamed") {
        Recorder recorder(location);
        recorder.Start(GameKind::Game501, {"", ""});
        recorder.Play({"T20"});
    }
    QString error;
    const std::unique_ptr<QWidget> window(windows::OpenMyDarts(location, &error));
    QVERIFY2(window, qPrintable(error));
    window->show();
    QLabel& empty = Find<QLabel>(*window, QStringLiteral("empty"));
    QTRY_VERIFY2_WITH_TIMEOUT(empty.isVisible() && empty.text().contains(says), qPrintable(empty.text()), Filled);
    QCOMPARE(Find<QComboBox>(*window, QStringLiteral("names")).count(), 0);
    QVERIFY(!Find(*window, QStringLiteral("panes")).isVisible());
}

// A name whose games hold no dart that stands: its figures say so, and no spread is made up.
void MyDartsTest::saysWhenANameHasNoDarts()
{
    const QString location = NewLocation();
    {
        Recorder record(location);
        record.Start(GameKind::Game501, {"Ann", "Bob"});
        record.Play({"-", "T20", "T20"});
        record.Game().UndoThrow();
        record.Game().UndoThrow();
    }
    const std::unique_ptr<QWidget> window = Opened(location, QStringLiteral("Ann"));
    QVERIFY(window);
    QCOMPARE(Text(*window, "status"), QStringLiteral("Ann: 0 darts in 1 game."));
    QCOMPARE(Text(*window, "darts_line"), QStringLiteral("Ann has no darts in the record yet."));
    QCOMPARE(Find<QTableWidget>(*window, QStringLiteral("beds")).rowCount(), 0);
    QVERIFY(Text(*window, "aim_line").startsWith(QStringLiteral("Too few darts were clicked for a spread")));
    QCOMPARE(Find(*window, QStringLiteral("spread_chart")).accessibleDescription(), QStringLiteral("No spread yet"));
}

QTEST_MAIN(MyDartsTest)
#include "MyDartsTest.moc"
