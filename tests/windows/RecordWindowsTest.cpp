// The record of games on the real windows: a game left unfinished is offered at the next
// start and resumed as it was, pixel for pixel, with its steps to take back; declined, it is
// not offered again; a database that cannot be used is said and the game goes on unrecorded;
// View > My Darts opens on the record being written, or says why it cannot. The record answers
// beside the windows: what it tells comes a moment after the About window's OK, and the tests
// wait for it.

#include "app/Program.h"
#include "engine/Game.h"
#include "record/Archive.h"
#include "record/Board.h"
#include "record/Location.h"
#include "record/Writer.h"
#include "tests/support/Controls.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/ScriptedRandom.h"
#include "windows/AboutTarvik.h"
#include "windows/Display.h"
#include "windows/SelectGame.h"
#include "windows/Tarvik.h"
#include "windows/WindowSet.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace std::chrono_literals;

class RecordWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aGameLeftUnfinishedIsResumedAsItWas();
    void aDeclinedGameIsNotOfferedAgain();
    void aFileThatIsNoRecordIsSaidAndLeftAlone();
    void namesPlayedBeforeAreOffered();
    void gamesThatCannotGoOnAreNotOffered_data();
    void gamesThatCannotGoOnAreNotOffered();
    void aServerThatDoesNotAnswerHoldsNothingUp();
    void myDartsOpensFromTheViewMenu();

private:
    // A program recording at the location, started: the About window's OK pressed.
    void StartProgram(const QString& location);
    windows::Tarvik& Board() { return program_->Windows().Board(); }
    // Continue in Select Game with 501, double out, and the names.
    void NewGame(const QStringList& names);
    void Type(const QStringList& throws);
    // The score display and the board as the screen shows them.
    QList<QImage> Pictures();
    // Answers the next message, however long the record takes to ask it.
    void AnswerNext(QMessageBox::StandardButton button)
    {
        AnswerNextMessage(this, button, &messages_, {}, nullptr, 20000);
    }

    QTemporaryDir folder_;
    ScriptedRandom random_{"RecordWindowsTest"};
    std::unique_ptr<app::Program> program_;
    QStringList messages_;
};

// The boards the programs claim are kept in the data folder: the test's own.
void RecordWindowsTest::initTestCase()
{
    QVERIFY(folder_.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder_.filePath(QStringLiteral("data"))));
}

void RecordWindowsTest::init()
{
    messages_.clear();
    QVERIFY(folder_.isValid());
}

void RecordWindowsTest::cleanup()
{
    program_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void RecordWindowsTest::StartProgram(const QString& location)
{
    program_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app::Program::Options options;
    options.pauseLength = [](int) { return 0ms; };
    options.end = [] {};
    options.random = &random_;
    options.record = location;
    program_ = std::make_unique<app::Program>(std::move(options));
    program_->Start();
    QTest::mouseClick(&Find<QPushButton>(program_->Windows().About(), "About_OK"), Qt::LeftButton);
}

void RecordWindowsTest::NewGame(const QStringList& names)
{
    windows::SelectGame& selection = program_->Windows().GameSelection();
    Find<QRadioButton>(selection, "five_0_1").setChecked(true);
    for (QRadioButton* option : selection.findChildren<QRadioButton*>()) {
        if (option->text() == QLatin1String("Double out"))
            option->setChecked(true);
    }
    for (int t = 0; t < names.size(); ++t)
        Find<QComboBox>(selection, QStringLiteral("TeamName(%1)").arg(t)).setEditText(names[t]);
    QTest::mouseClick(&Find<QPushButton>(selection, "continue"), Qt::LeftButton);
}

void RecordWindowsTest::Type(const QStringList& throws)
{
    for (const QString& thrown : throws) {
        QTest::keyClicks(&Board(), thrown);
        QTest::keyClick(&Board(), Qt::Key_Return);
    }
}

QList<QImage> RecordWindowsTest::Pictures()
{
    QCoreApplication::processEvents();
    return {program_->Windows().ScoreDisplay().grab().toImage(), Board().grab().toImage()};
}

void RecordWindowsTest::aGameLeftUnfinishedIsResumedAsItWas()
{
    const QString location = folder_.filePath(QStringLiteral("resumed.sqlite"));
    StartProgram(location);
    NewGame({QStringLiteral("Ann"), QStringLiteral("Bo")});
    Type({"T20", "T20", "T20", "S5", "T19", "D16", "T20"});
    const engine::GameState played = program_->Game().State();
    const QList<QImage> seen = Pictures();
    int steps = 0;
    for (engine::Game& game = program_->Game(); game.CanUndoThrow(); ++steps)
        game.UndoThrow();
    for (engine::Game& game = program_->Game(); game.CanRedoThrow();)
        game.RedoThrow();

    // The program ends as a killed one would, its game still being played.
    AnswerNext(QMessageBox::Yes);
    StartProgram(location);
    QTRY_COMPARE_WITH_TIMEOUT(messages_.size(), 1, 20000);
    QVERIFY2(messages_[0].contains(QStringLiteral("501, Ann, Bo")) && messages_[0].contains(QStringLiteral("round 2")),
             qPrintable(messages_[0]));
    QTRY_VERIFY(!program_->Windows().ExistingGameSelection());
    QCOMPARE(program_->Game().State(), played);
    QCOMPARE(Pictures(), seen);
    int resumedSteps = 0;
    for (engine::Game& game = program_->Game(); game.CanUndoThrow(); ++resumedSteps)
        game.UndoThrow();
    QCOMPARE(resumedSteps, steps);
}

void RecordWindowsTest::aDeclinedGameIsNotOfferedAgain()
{
    const QString location = folder_.filePath(QStringLiteral("declined.sqlite"));
    StartProgram(location);
    NewGame({QStringLiteral("Ann")});
    Type({"T20"});
    AnswerNext(QMessageBox::No);
    StartProgram(location);
    QTRY_COMPARE_WITH_TIMEOUT(messages_.size(), 1, 20000);
    QVERIFY(program_->Windows().ExistingGameSelection());  // a new game is chosen instead
    StartProgram(location);
    // Select Game's names are read after the game to resume is looked up: once they are in,
    // the look-up has answered.
    QTRY_VERIFY_WITH_TIMEOUT(Find<QComboBox>(program_->Windows().GameSelection(), "TeamName(0)").findText("Ann") >= 0,
                             20000);
    QCOMPARE(messages_.size(), 1);  // and nothing is offered now
    program_.reset();

    // Given up as leaving it is: unfinished, with its end.
    record::Archive archive;
    QString error;
    QVERIFY2(archive.Open(location, &error), qPrintable(error));
    const QList<qint64> games = archive.GameIds();
    QCOMPARE(games.size(), 1);
    const std::optional<record::StoredGame> declined = archive.Load(games[0]);
    QVERIFY(declined);
    QCOMPARE(declined->status, QStringLiteral("unfinished"));
    QVERIFY(declined->ended && declined->ended->isValid());
    QCOMPARE(archive.Games(QStringLiteral("Ann")).first().result, QStringLiteral("unfinished"));
}

void RecordWindowsTest::aFileThatIsNoRecordIsSaidAndLeftAlone()
{
    const QString location = folder_.filePath(QStringLiteral("notes.txt"));
    QFile notes(location);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    const QByteArray text = "Not a database, but a scorer's notes.\n";
    notes.write(text);
    notes.close();

    AnswerNext(QMessageBox::Ok);
    StartProgram(location);
    QTRY_COMPARE_WITH_TIMEOUT(messages_.size(), 1, 20000);
    QVERIFY2(messages_[0].startsWith(QStringLiteral("TARVIK|")) && messages_[0].contains(QStringLiteral("notes.txt")),
             qPrintable(messages_[0]));
    NewGame({});
    Type({"T20"});
    QCOMPARE(program_->Game().State().Teams[1].Score, 441);  // the game goes on
    QAction& notRecorded = Find<QAction>(Board(), "NotRecorded");
    QVERIFY(notRecorded.isVisible());
    QVERIFY(notRecorded.toolTip().contains(QStringLiteral("notes.txt")));
    // View > My Darts says why there is nothing to show, and opens no window.
    AnswerNextMessage(this, QMessageBox::Ok, &messages_);
    Find<QAction>(Board(), "MyDarts").trigger();
    QCOMPARE(messages_.size(), 2);
    QVERIFY2(messages_[1].contains(QStringLiteral("notes.txt")), qPrintable(messages_[1]));
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(window->objectName() != u"MyDarts");
    program_.reset();
    QVERIFY(notes.open(QIODevice::ReadOnly));
    QCOMPARE(notes.readAll(), text);
}

void RecordWindowsTest::namesPlayedBeforeAreOffered()
{
    const QString location = folder_.filePath(QStringLiteral("names.sqlite"));
    StartProgram(location);
    NewGame({QStringLiteral("Ann"), QStringLiteral("Bo")});
    Type({"S1"});
    Find<QAction>(Board(), "NewGame").trigger();
    NewGame({QStringLiteral("Cy"), QStringLiteral("Ann")});
    QVERIFY(!Find<QAction>(Board(), "NotRecorded").isVisible());

    Find<QAction>(Board(), "NewGame").trigger();
    const QComboBox& names = Find<QComboBox>(program_->Windows().GameSelection(), "TeamName(0)");
    const auto offered = [&names] {
        QStringList items;
        for (int i = 0; i < names.count(); ++i)
            items << names.itemText(i);
        items.removeAll(QString());
        return items;
    };
    QTRY_COMPARE_WITH_TIMEOUT(offered(), (QStringList{"Cy", "Ann", "Bo"}), 20000);
}

void RecordWindowsTest::gamesThatCannotGoOnAreNotOffered_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("status");  // the game's afterwards
    QTest::addColumn<int>("winner");
    QTest::addColumn<QString>("said");    // empty: nothing

    // Its steps won it, but its end was never written (as a program killed between the two once
    // left it): it is ended, not offered.
    QTest::newRow("won") << "301" << "finished" << 1 << "";
    // A kind of game of a newer Tarvik: said, and left as it is.
    QTest::newRow("of a newer Tarvik") << "darts golf" << "playing" << 0
                                       << "was recorded by a newer Tarvik, and this one cannot go on with it: its game "
                                          "“darts golf” is not one this Tarvik knows. It stays in the record as it is.";
}

void RecordWindowsTest::gamesThatCannotGoOnAreNotOffered()
{
    QFETCH(QString, kind);
    QFETCH(QString, status);
    QFETCH(int, winner);
    QFETCH(QString, said);

    const QString location = folder_.filePath(QStringLiteral("not-offered-%1.sqlite").arg(QTest::currentDataTag()));
    {
        // Recorded on the board the program takes next, then let go.
        const record::Board board = record::Board::Claim(record::DataFolder());
        record::Writer writer;
        QString error;
        QVERIFY2(writer.Open(location, &error), qPrintable(error));
        record::GameStart start;
        start.board = board.Id();
        start.kind = kind;
        start.teams = 2;
        start.inRule = start.outRule = QStringLiteral("straight");
        start.names = {QStringLiteral("Ann"), QStringLiteral("Bo")};
        const record::Writer::Handle game = writer.StartGame(start);
        // 180, 3, then 121 out: team 1 wins 301.
        for (const char* area : {"T20", "T20", "T20", "S1", "S1", "S1", "T20", "T20", "S1"}) {
            record::Step step;
            step.input = QStringLiteral("throw");
            step.area = QLatin1String(area);
            step.step = true;
            writer.AddStep(game, step);
        }
        QCOMPARE(writer.Finish(10s), 0);
    }

    if (!said.isEmpty())
        AnswerNext(QMessageBox::Ok);
    StartProgram(location);
    // Select Game's names are read after the look-up: once they are in, it has answered.
    QTRY_VERIFY_WITH_TIMEOUT(Find<QComboBox>(program_->Windows().GameSelection(), "TeamName(0)").findText("Ann") >= 0,
                             20000);
    QTRY_COMPARE_WITH_TIMEOUT(messages_.size(), said.isEmpty() ? 0 : 1, 20000);
    if (!said.isEmpty())
        QVERIFY2(messages_[0].contains(said), qPrintable(messages_[0]));
    program_.reset();

    record::Archive archive;
    QString error;
    QVERIFY2(archive.Open(location, &error), qPrintable(error));
    const std::optional<record::StoredGame> game = archive.Load(archive.GameIds().value(0));
    QVERIFY(game);
    QCOMPARE(game->status, status);
    QCOMPARE(game->winner, winner);
    QCOMPARE(game->ended.has_value(), winner != 0);
    QCOMPARE(game->steps.size(), 9);
}

// A PostgreSQL server that takes the connection and never answers (a socket listening that
// nothing reads): the program starts, a game is chosen and played, and a new one chosen, none of
// it waiting for the server; its failure is said when the connection gives up.
void RecordWindowsTest::aServerThatDoesNotAnswerHoldsNothingUp()
{
    const int listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(listening >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    QCOMPARE(::bind(listening, reinterpret_cast<sockaddr*>(&address), length), 0);
    QCOMPARE(::listen(listening, 16), 0);
    QCOMPARE(::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const QString location = QStringLiteral("postgresql://tarvik@127.0.0.1:%1/darts").arg(ntohs(address.sin_port));

    AnswerNext(QMessageBox::Ok);
    QElapsedTimer clock;
    const auto quick = [&clock](const char* what) {
        const qint64 took = clock.restart();
        return took <= 200 ? QString() : QStringLiteral("%1 took %2 ms").arg(QLatin1String(what)).arg(took);
    };
    clock.start();
    StartProgram(location);
    QCOMPARE(quick("the start and the About window's OK"), QString());
    NewGame({QStringLiteral("Ann"), QStringLiteral("Bo")});
    QCOMPARE(quick("Select Game's Continue"), QString());
    Type({"T20", "T20", "S5"});
    QCOMPARE(quick("three throws"), QString());
    Find<QAction>(Board(), "NewGame").trigger();
    QCOMPARE(quick("File > New"), QString());
    QTRY_COMPARE_WITH_TIMEOUT(messages_.size(), 1, 20000);
    QVERIFY2(messages_[0].contains(QStringLiteral("cannot open its record")), qPrintable(messages_[0]));
    QVERIFY(Find<QAction>(Board(), "NotRecorded").isVisible());

    // The end waits for the server a few seconds at most, and says what is lost.
    AnswerNext(QMessageBox::Ok);
    clock.restart();
    program_.reset();
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QStringLiteral("the end took %1 ms").arg(clock.elapsed())));
    QCOMPARE(messages_.size(), 2);
    QVERIFY2(messages_[1].contains(QStringLiteral("could not be written")), qPrintable(messages_[1]));
    ::close(listening);
}

// View > My Darts opens on the record being written, with the game in play's darts, and a second
// choice of it brings the same window forward.
void RecordWindowsTest::myDartsOpensFromTheViewMenu()
{
    StartProgram(folder_.filePath(QStringLiteral("darts.sqlite")));
    NewGame({QStringLiteral("Ann"), QStringLiteral("Bo")});
    Type({"T20", "S5"});
    QAction& myDarts = Find<QAction>(Board(), "MyDarts");
    QCOMPARE(myDarts.text(), QStringLiteral("&My Darts"));
    myDarts.trigger();
    const auto opened = [] {
        QList<QWidget*> found;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"MyDarts" && window->isVisible())
                found << window;
        }
        return found;
    };
    QCOMPARE(opened().size(), 1);
    QWidget& window = *opened().first();
    QComboBox& names = Find<QComboBox>(window, "names");
    QTRY_COMPARE_WITH_TIMEOUT(names.count(), 2, 20000);
    names.setCurrentIndex(names.findText(QStringLiteral("Ann")));
    QTRY_COMPARE_WITH_TIMEOUT(Find<QLabel>(window, "status").text(), QStringLiteral("Ann: 2 darts in 1 game."), 20000);
    myDarts.trigger();
    QCOMPARE(opened(), QList<QWidget*>{&window});
}

QTEST_MAIN(RecordWindowsTest)
#include "RecordWindowsTest.moc"
