// The computer opponent on the windows, on Qt's offscreen platform: Select Game's choice of a
// computer for any team, and games against it: its darts marked on the board and scored as
// clicks there, its turns with the red window between them, Undo and Redo Throw holding it,
// new games and the end of the program in the middle of its turn, message boxes and menus it
// waits for, and games of two computers played to their end. The pace comes from a settings
// file of the test's own.

#include "app/Program.h"
#include "engine/Game.h"
#include "engine/HitTest.h"
#include "engine/StepLog.h"
#include "record/Archive.h"
#include "tests/support/Controls.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/ScriptedRandom.h"
#include "windows/AboutTarvik.h"
#include "windows/Look.h"
#include "windows/PChange.h"
#include "windows/SelectGame.h"
#include "windows/Tarvik.h"
#include "windows/WindowSet.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

using engine::GameKind;
using namespace std::chrono_literals;

namespace {

QString InRow(const char* row, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(row)).arg(i);
}

// Each input the game takes, as the record would be told it, with what the board showed
// when a computer's dart was scored: whether its mark stood where the dart landed, and the
// board's caption.
class InputLog : public engine::StepLog {
public:
    struct Entry {
        engine::Input input;
        bool marked = false;
        QString caption;
        qint64 at = 0;  // milliseconds since the log began
    };

    std::vector<Entry> taken;
    int gamesStarted = 0;
    qint64 lastGameStartedAt = 0;
    QWidget* board = nullptr;  // the board picture, to look at while a click is taken
    QWidget* boardWindow = nullptr;
    std::function<void(const Entry&)> onTaken;

    InputLog() { clock_.start(); }

    void GameStarted(GameKind, engine::Integer, const engine::GameOptions&, const std::vector<engine::Integer>&) override
    {
        ++gamesStarted;
        lastGameStartedAt = clock_.elapsed();
        taken.clear();
    }

    void Taken(const engine::Input& input, const engine::GameState&) override
    {
        Entry entry{input, false, boardWindow ? boardWindow->windowTitle() : QString(), clock_.elapsed()};
        if (board && input.kind == engine::Input::Kind::Click) {
            const QImage picture = board->grab().toImage();
            const QPoint at(int(input.x), int(input.y));
            entry.marked = picture.pixel(at) == windows::Colour(windows::Yellow).rgb();
        }
        taken.push_back(entry);
        if (onTaken)
            onTaken(taken.back());
    }

    void Settled(const engine::GameState&) override {}

    // The clicks of the team's darts since the game began.
    std::vector<Entry> ClicksOf(int team) const
    {
        std::vector<Entry> clicks;
        for (const Entry& entry : taken) {
            if (entry.input.kind == engine::Input::Kind::Click && entry.input.team == team)
                clicks.push_back(entry);
        }
        return clicks;
    }

private:
    QElapsedTimer clock_;
};

int YellowPixels(const QImage& image)
{
    const QRgb yellow = windows::Colour(windows::Yellow).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == yellow;
    }
    return count;
}

}  // namespace

class ComputerWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void selectGameOffersAComputerForEachTeam();
    void choicesReachTheGame_data();
    void choicesReachTheGame();
    void paceComesFromTheSettings_data();
    void paceComesFromTheSettings();

    void computerTurnIsClickedWhereItsDartsLand();
    void undoAndRedoHoldTheComputer_data();
    void undoAndRedoHoldTheComputer();
    void computerWaitsForWhatHasTheScorersAttention_data();
    void computerWaitsForWhatHasTheScorersAttention();
    void newGameInTheComputersTurnThrowsNoStrayDart_data();
    void newGameInTheComputersTurnThrowsNoStrayDart();
    void exitInTheComputersTurn();
    void twoComputersPlayAGameToItsEnd_data();
    void twoComputersPlayAGameToItsEnd();
    void resumedGameKeepsItsComputers_data();
    void resumedGameKeepsItsComputers();

private:
    // A program whose computers throw at the pace, as its settings file says.
    void MakeProgram(std::chrono::milliseconds pace);
    // The settings file holds the text as its whole.
    void MakeProgramWithSettings(const QByteArray& settings);
    windows::Tarvik& Board() { return program_->Windows().Board(); }
    windows::SelectGame& OpenSelectGame();
    // Chooses the game in Select Game, the computers by their teams and levels (0: people),
    // an out rule by its option's name, none: as it stands, and the legs to win, 0: as they
    // stand; and presses Continue.
    void StartGame(const char* game, int teamsButton, const std::vector<int>& computers, const char* outRule = nullptr,
                   int legs = 0);
    void ClickBoard(QPoint point);
    void Type(const QString& step);
    void Choose(const char* menuItem) { Find<QAction>(Board(), QLatin1String(menuItem)).trigger(); }
    // Answers every message box with OK as soon as it is up, after the delay, noting its text.
    void AnswerMessages(std::chrono::milliseconds after = 0ms);
    // The action runs once the computer's first dart of the game is taken, before its next.
    void AfterComputersFirstDart(int team, std::function<void()> action);
    QImage BoardPicture() { return Find(Board(), QStringLiteral("BoardPicture")).grab().toImage(); }

    std::unique_ptr<QTemporaryDir> settingsFolder_;
    QString record_;  // where the program records its games, none by default
    ScriptedRandom random_{"ComputerWindowsTest"};
    engine::FixedSeedRandom darts_{7};
    std::unique_ptr<app::Program> program_;
    InputLog log_;
    int ended_ = 0;
    QStringList pauses_;    // the red window's next team, at each pause
    std::function<void()> inNextPause_;
    QStringList messages_;
    QTimer answerer_;
};

void ComputerWindowsTest::init()
{
    ended_ = 0;
    pauses_.clear();
    messages_.clear();
    random_.draws.clear();
    darts_ = engine::FixedSeedRandom(7);
    log_ = {};
    record_.clear();
    settingsFolder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(settingsFolder_->isValid());
    // The board a recording program claims is kept in the data folder: the test's own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(settingsFolder_->filePath(QStringLiteral("data"))));
}

void ComputerWindowsTest::cleanup()
{
    answerer_.stop();
    answerer_.disconnect();
    QVERIFY2(!inNextPause_, "a pause the test waited for never came");
    program_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ComputerWindowsTest::MakeProgram(std::chrono::milliseconds pace)
{
    MakeProgramWithSettings(QByteArray("[Computer]\nSecondsPerDart=") + QByteArray::number(pace.count() / 1000.0) + '\n');
}

void ComputerWindowsTest::MakeProgramWithSettings(const QByteArray& settings)
{
    const QString file = settingsFolder_->filePath(QStringLiteral("tarvik.ini"));
    if (!settings.isNull()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(settings);
    }
    app::Program::Options setup;
    // Each pause notes the team the red window names, runs what the test does inside it,
    // and is over as soon as that is done.
    setup.pauseLength = [this](int) {
        pauses_ << Find<QLabel>(program_->Windows().PlayerChange(), QStringLiteral("lblplay_no")).text();
        if (auto action = std::exchange(inNextPause_, {})) {
            QTimer::singleShot(0, this, action);
            return 20ms;
        }
        return 0ms;
    };
    setup.end = [this] { ++ended_; };
    setup.random = &random_;
    setup.computerRandom = &darts_;
    setup.settings = file;
    setup.record = record_;
    program_ = std::make_unique<app::Program>(std::move(setup));
    program_->Game().LogStepsTo(&log_);
}

windows::SelectGame& ComputerWindowsTest::OpenSelectGame()
{
    if (program_->Windows().ExistingBoard()) {
        Choose("NewGame");
    } else {
        program_->Start();
        QTest::mouseClick(&Find<QPushButton>(program_->Windows().About(), QStringLiteral("About_OK")), Qt::LeftButton);
    }
    return program_->Windows().GameSelection();
}

void ComputerWindowsTest::StartGame(const char* game, int teamsButton, const std::vector<int>& computers,
                                    const char* outRule, int legs)
{
    windows::SelectGame& selection = OpenSelectGame();
    selection.show();
    QTest::mouseClick(&Find<QRadioButton>(selection, InRow("Num_play", teamsButton)), Qt::LeftButton);
    QTest::mouseClick(&Find<QRadioButton>(selection, QLatin1String(game)), Qt::LeftButton);
    if (outRule)
        QTest::mouseClick(&Find<QRadioButton>(selection, QLatin1String(outRule)), Qt::LeftButton);
    if (legs > 0)
        Find<QSpinBox>(selection, QStringLiteral("LegsToWin")).setValue(legs);
    for (int t = 0; t < int(computers.size()); ++t) {
        auto& plays = Find<QCheckBox>(selection, InRow("Computer", t));
        if (plays.isChecked() != (computers[std::size_t(t)] > 0))
            QTest::mouseClick(&plays, Qt::LeftButton);
        if (computers[std::size_t(t)] > 0)
            Find<QSpinBox>(selection, InRow("ComputerLevel", t)).setValue(computers[std::size_t(t)]);
    }
    QTest::mouseClick(&Find<QPushButton>(selection, QStringLiteral("continue")), Qt::LeftButton);
    log_.board = &Find(Board(), QStringLiteral("BoardPicture"));
    log_.boardWindow = &Board();
}

void ComputerWindowsTest::ClickBoard(QPoint point)
{
    const QPoint inWindow = Find(Board(), QStringLiteral("BoardPicture")).mapTo(&Board(), point);
    QTest::mouseClick(Board().windowHandle(), Qt::LeftButton, {}, inWindow);
}

void ComputerWindowsTest::Type(const QString& step)
{
    if (step == QLatin1String("-")) {
        QTest::keyClick(&Board(), Qt::Key_Space);
        return;
    }
    QTest::keyClicks(&Board(), step);
    QTest::keyClick(&Board(), Qt::Key_Return);
}

void ComputerWindowsTest::AnswerMessages(std::chrono::milliseconds after)
{
    answerer_.setInterval(10);
    connect(&answerer_, &QTimer::timeout, this, [this, after] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->property("answering").toBool())
            return;
        box->setProperty("answering", true);
        messages_ << box->text();
        QTimer::singleShot(after, box, [box] { box->button(QMessageBox::Ok)->click(); });
    });
    answerer_.start();
}

void ComputerWindowsTest::AfterComputersFirstDart(int team, std::function<void()> action)
{
    auto done = std::make_shared<bool>(false);
    log_.onTaken = [this, team, action, done](const InputLog::Entry& taken) {
        if (*done || taken.input.kind != engine::Input::Kind::Click || taken.input.team != team)
            return;
        *done = true;
        QTimer::singleShot(0, this, action);
    };
}

// Beside each team's name a computer can be chosen, at a level from 20 to 120, reached by keys;
// the designed part and the names and match keep their places, and by default no team is a
// computer.
void ComputerWindowsTest::selectGameOffersAComputerForEachTeam()
{
    MakeProgram(1000ms);
    windows::SelectGame& selection = OpenSelectGame();
    selection.show();
    selection.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&selection));

    QCOMPARE(selection.height(), windows::Px(3675));
    const std::pair<const char*, QRect> places[] = {
        {"Players", windows::TwipsRect(0, 0, 3135, 1095)},      {"input_val", windows::TwipsRect(0, 1080, 3135, 2655)},
        {"Names", windows::TwipsRect(3105, 0, 4050, 1860)},     {"Match", windows::TwipsRect(3105, 1845, 4050, 1830)},
        {"continue", windows::TwipsRect(840, 1920, 1335, 495)}, {"TeamName(0)", windows::TwipsRect(210, 435, 3630, 315)},
    };
    for (const auto& [name, place] : places)
        QCOMPARE(Find(selection, QLatin1String(name)).geometry(), place);
    QCOMPARE(Find<QPushButton>(selection, QStringLiteral("continue")).text(), QStringLiteral("Continue"));
    // The new column stands right of the names, as tall as the window, and the practice games'
    // right of it.
    const QRect column = Find(selection, QStringLiteral("Computers")).geometry();
    QCOMPARE(column.left(), windows::Px(3105 + 4050));
    QCOMPARE(column.height(), selection.height());
    QCOMPARE(column.right() + 1, windows::Px(3105 + 4050 + 1950));
    QCOMPARE(Find(selection, QStringLiteral("Practice")).geometry().left(), column.right() + 1);

    for (int t = 0; t < 4; ++t) {
        auto& plays = Find<QCheckBox>(selection, InRow("Computer", t));
        auto& level = Find<QSpinBox>(selection, InRow("ComputerLevel", t));
        QVERIFY(!plays.isChecked());
        QCOMPARE(plays.isEnabled(), t < 2);
        QVERIFY(!level.isEnabled());
        QCOMPARE(level.value(), 60);
        QCOMPARE(level.minimum(), 20);
        QCOMPARE(level.maximum(), 120);
        QCOMPARE(level.singleStep(), 1);
        QCOMPARE(plays.accessibleName(), QStringLiteral("Team %1 is the computer").arg(t + 1));
        QCOMPARE(level.accessibleName(), QStringLiteral("Team %1 computer's level").arg(t + 1));
        // In the row of the team's name.
        const QComboBox& name = Find<QComboBox>(selection, InRow("TeamName", t));
        QCOMPARE(plays.mapTo(&selection, QPoint(0, 0)).y(), name.mapTo(&selection, QPoint(0, 0)).y());
    }

    // Alt+C goes to the first team's box, Space ticks it, and Tab goes on to its level and
    // then to the next team's name.
    QTest::keyClick(&selection, Qt::Key_C, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), &Find(selection, QStringLiteral("Computer(0)")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(Find<QCheckBox>(selection, QStringLiteral("Computer(0)")).isChecked());
    QVERIFY(Find(selection, QStringLiteral("ComputerLevel(0)")).isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &Find(selection, QStringLiteral("ComputerLevel(0)")));

    Find<QRadioButton>(selection, QStringLiteral("five_0_1")).setChecked(true);
    Find<QRadioButton>(selection, QStringLiteral("Num_play(2)")).setChecked(true);
    const QStringList expected = {"TeamName(0)", "Computer(0)", "ComputerLevel(0)", "TeamName(1)", "Computer(1)",
                                  "TeamName(2)", "Computer(2)", "TeamName(3)",      "Computer(3)", "LegsToWin"};
    QStringList chain;
    QWidget* widget = &Find(selection, QStringLiteral("TeamName(0)"));
    while (chain.size() < expected.size()) {
        const QString name = widget->objectName();
        if (widget->isEnabled() && widget->focusPolicy() & Qt::TabFocus && !name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            chain << name;
        widget = widget->nextInFocusChain();
    }
    QCOMPARE(chain, expected);
    QVERIFY(Find(selection, QStringLiteral("Computer(3)")).isEnabled());

    // TicTacToe has two players, and so two computers at most.
    Find<QRadioButton>(selection, QStringLiteral("opTicTacToe")).setChecked(true);
    QVERIFY(!Find(selection, QStringLiteral("Computer(2)")).isEnabled());
}

void ComputerWindowsTest::choicesReachTheGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("teamsButton");
    QTest::addColumn<std::vector<int>>("ticked");  // in Select Game, 0: not ticked
    QTest::addColumn<std::vector<int>>("computers");  // in the game

    QTest::newRow("none: people throw") << "five_0_1" << 0 << std::vector<int>{} << std::vector<int>{0, 0, 0, 0};
    QTest::newRow("team 2 at 85") << "five_0_1" << 0 << std::vector<int>{0, 85} << std::vector<int>{0, 85, 0, 0};
    QTest::newRow("teams 1 and 3 of three")
        << "cricket_choice" << 1 << std::vector<int>{20, 0, 120} << std::vector<int>{20, 0, 120, 0};
    QTest::newRow("team 3's left behind for TicTacToe")
        << "opTicTacToe" << 1 << std::vector<int>{0, 40, 99} << std::vector<int>{0, 40, 0, 0};
}

// What Select Game shows is what the game plays; with no computer chosen the game is played
// by people alone, as before.
void ComputerWindowsTest::choicesReachTheGame()
{
    QFETCH(QString, game);
    QFETCH(int, teamsButton);
    QFETCH(std::vector<int>, ticked);
    QFETCH(std::vector<int>, computers);

    MakeProgram(10000ms);  // no computer throws before the test is over
    random_.Queue({7, 3, 19, 12, 1, 20, 5, 14});
    windows::SelectGame& selection = OpenSelectGame();
    QTest::mouseClick(&Find<QRadioButton>(selection, InRow("Num_play", teamsButton)), Qt::LeftButton);
    for (int t = 0; t < int(ticked.size()); ++t) {
        if (ticked[std::size_t(t)] == 0)
            continue;
        QTest::mouseClick(&Find<QCheckBox>(selection, InRow("Computer", t)), Qt::LeftButton);
        Find<QSpinBox>(selection, InRow("ComputerLevel", t)).setValue(ticked[std::size_t(t)]);
    }
    QTest::mouseClick(&Find<QRadioButton>(selection, game), Qt::LeftButton);
    QTest::mouseClick(&Find<QPushButton>(selection, QStringLiteral("continue")), Qt::LeftButton);

    const auto chosen = program_->Game().Options().computers;
    QCOMPARE(std::vector<int>(chosen.begin(), chosen.end()), computers);
    if (computers[0] == 0) {
        Type(QStringLiteral("T20"));
        QCOMPARE(program_->Game().State().ThrowCount, 1);
    }
}

void ComputerWindowsTest::paceComesFromTheSettings_data()
{
    QTest::addColumn<QByteArray>("settings");  // null: no file
    QTest::addColumn<QString>("checked");       // the item of View > Computer Pace, none for another pace

    QTest::newRow("no settings file: a second") << QByteArray() << "ComputerPaceNormal";
    QTest::newRow("2 seconds") << QByteArray("[Computer]\nSecondsPerDart=2\n") << "ComputerPaceSlow";
    QTest::newRow("half a second") << QByteArray("[Computer]\nSecondsPerDart=0.5\n") << "ComputerPaceFast";
    QTest::newRow("another pace") << QByteArray("[Computer]\nSecondsPerDart=0.25\n") << "";
    QTest::newRow("not a number: a second") << QByteArray("[Computer]\nSecondsPerDart=quick\n") << "ComputerPaceNormal";
    QTest::newRow("below 0: a second") << QByteArray("[Computer]\nSecondsPerDart=-1\n") << "ComputerPaceNormal";
    QTest::newRow("beyond 10: a second") << QByteArray("[Computer]\nSecondsPerDart=11\n") << "ComputerPaceNormal";
}

// View > Computer Pace shows the settings' pace, and another chosen there holds for the rest
// of the session; the settings file is left as it was.
void ComputerWindowsTest::paceComesFromTheSettings()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, checked);

    MakeProgramWithSettings(settings);
    StartGame("five_0_1", 0, {});
    auto& menu = Find<QMenu>(Board(), QStringLiteral("ViewMenu"));
    QCOMPARE(Find<QMenu>(Board(), QStringLiteral("ComputerPace")).title(), QStringLiteral("&Computer Pace"));
    const auto checkedItem = [&] {
        emit menu.aboutToShow();
        QString name;
        for (const char* item : {"ComputerPaceSlow", "ComputerPaceNormal", "ComputerPaceFast"}) {
            if (Find<QAction>(Board(), QLatin1String(item)).isChecked())
                name += QLatin1String(item);
        }
        return name;
    };
    QCOMPARE(checkedItem(), checked);
    Find<QAction>(Board(), QStringLiteral("ComputerPaceSlow")).trigger();
    QCOMPARE(checkedItem(), QStringLiteral("ComputerPaceSlow"));

    const QString file = settingsFolder_->filePath(QStringLiteral("tarvik.ini"));
    if (settings.isNull()) {
        QVERIFY(!QFile::exists(file));
    } else {
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), settings);
    }
}

// The computer's darts land one by one, each marked on the board where it landed and named in
// the caption as it is scored, exactly as a click there; its turn ends with the red window,
// its marks go with it, and its turn counts in the statistics as a player's.
void ComputerWindowsTest::computerTurnIsClickedWhereItsDartsLand()
{
    MakeProgram(5ms);
    StartGame("five_0_1", 0, {0, 60});
    for (const char* step : {"T20", "T20", "T20"})
        Type(QLatin1String(step));
    QTRY_COMPARE_WITH_TIMEOUT(program_->Game().State().RoundNo, 2, 10000);

    const engine::GameState& game = program_->Game().State();
    QCOMPARE(game.CurrentTeam, 1);
    QCOMPARE(pauses_, (QStringList{"Team #2 is next", "Team #1 is next"}));
    const std::vector<InputLog::Entry> darts = log_.ClicksOf(2);
    QVERIFY(!darts.empty() && darts.size() <= 3);
    int points = 0;
    for (std::size_t k = 0; k < darts.size(); ++k) {
        const engine::Input& dart = darts[k].input;
        // What the board's hit test makes of the point is what was scored.
        const engine::Ring ring = engine::ClickTarget(dart.x, dart.y);
        QVERIFY(ring != engine::Ring::None);
        QCOMPARE(int(dart.area.ring), int(ring));
        const engine::Area area{ring, engine::SectorAt(dart.x, dart.y).value_or(dart.area.number)};
        if (ring != engine::Ring::DoubleBull && ring != engine::Ring::SingleBull)
            QCOMPARE(dart.area.number, area.number);
        QCOMPARE(darts[k].caption, QString::fromStdString(engine::AreaName(area)));
        QCOMPARE(dart.dart, engine::Integer(k + 1));
        QVERIFY2(darts[k].marked, qPrintable(QStringLiteral("dart %1 unmarked").arg(k + 1)));
        const int multiplier = ring == engine::Ring::Triple ? 3 : ring == engine::Ring::Double || ring == engine::Ring::DoubleBull ? 2 : 1;
        points += multiplier * (ring == engine::Ring::DoubleBull || ring == engine::Ring::SingleBull ? 25 : dart.area.number);
    }
    // Darts off the scoring rings are no clicks the game takes; Player Change ends the turn.
    const bool changed = log_.taken.back().input.kind == engine::Input::Kind::PlayerChange;
    QCOMPARE(changed, darts.size() < 3);
    QCOMPARE(int(game.Teams[2].Score), 501 - points);
    QCOMPARE(game.Stats[2].Turns, 1);
    QCOMPARE(game.Stats[2].Darts, 3);
    QCOMPARE(game.Stats[2].Points, points);
    QCOMPARE(YellowPixels(BoardPicture()), 0);
    QVERIFY(Find<QAction>(Board(), QStringLiteral("UndoThrow")).isEnabled());
}

void ComputerWindowsTest::undoAndRedoHoldTheComputer_data()
{
    QTest::addColumn<QString>("how");  // how the computer is held, and let go
    QTest::newRow("Undo Throw, then Space") << "undo, space";
    QTest::newRow("Undo Throw, then the Player Change button") << "undo, button";
    QTest::newRow("Undo Throw twice, then the scorer's own turn") << "undo twice, own turn";
    QTest::newRow("Undo and Redo Throw, then Space") << "undo redo, space";
    QTest::newRow("the red window's Undo, then Space") << "red undo, space";
}

// A scorer going back through the game is not fought by the computer: after Undo or Redo
// Throw, or the red window's Undo, it waits, saying so in the caption, with no dart however
// long, and the board takes no throw of the scorer's on its turn; Player Change lets it throw
// on, and so does the scorer's own turn when the steps went back to it.
void ComputerWindowsTest::undoAndRedoHoldTheComputer()
{
    QFETCH(QString, how);

    const auto pace = 200ms;
    MakeProgram(pace);
    StartGame("five_0_1", 0, {0, 60});
    const engine::GameState& game = program_->Game().State();
    bool held = false;
    const auto expectHeld = [&](int throwCount) {
        QCOMPARE(game.CurrentTeam, 2);
        QCOMPARE(int(game.ThrowCount), throwCount);
        QCOMPARE(Board().windowTitle(), QStringLiteral("Team 2 waits: press Player Change"));
        const std::size_t takenSoFar = log_.taken.size();
        ClickBoard(QPoint(216, 127));
        Type(QStringLiteral("T20"));
        QTest::qWait(int(3 * pace.count()));
        QCOMPARE(log_.taken.size(), takenSoFar);
        held = true;
    };
    const auto undo = [this] { QTest::keyClick(Board().windowHandle(), Qt::Key_Z, Qt::ControlModifier); };

    if (how.startsWith(QLatin1String("red undo"))) {
        // The red window after the computer's turn: its Undo gives it the turn again.
        AfterComputersFirstDart(2, [this] {
            inNextPause_ = [this] {
                QTest::mouseClick(&Find<QPushButton>(program_->Windows().PlayerChange(), QStringLiteral("Undo")), Qt::LeftButton);
            };
        });
    } else {
        AfterComputersFirstDart(2, [&] {
            undo();
            if (how.startsWith(QLatin1String("undo twice"))) {
                undo();
                QCOMPARE(game.CurrentTeam, 1);
                QCOMPARE(int(game.ThrowCount), 2);
                held = true;
                return;
            }
            if (how.startsWith(QLatin1String("undo redo"))) {
                QTest::keyClick(Board().windowHandle(), Qt::Key_Y, Qt::ControlModifier);
                expectHeld(1);
                return;
            }
            expectHeld(0);
        });
    }
    for (const char* step : {"T20", "T20", "T20"})
        Type(QLatin1String(step));
    if (how.startsWith(QLatin1String("red undo"))) {
        QTRY_VERIFY_WITH_TIMEOUT(pauses_.size() == 2 && !inNextPause_ && !program_->Screen().Pausing(), 10000);
        expectHeld(0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(held, 10000);

    if (how.endsWith(QLatin1String("own turn"))) {
        Type(QStringLiteral("T20"));  // the scorer's third dart passes the turn on
    } else if (how.endsWith(QLatin1String("button"))) {
        QTest::mouseClick(&Find<QPushButton>(Board(), QStringLiteral("play_chg")), Qt::LeftButton);
    } else {
        QTest::keyClick(&Board(), Qt::Key_Space);
    }
    QTRY_VERIFY_WITH_TIMEOUT(game.CurrentTeam == 1 && game.RoundNo == 2, 10000);
    QCOMPARE(game.Stats[2].Turns, 1);
    QCOMPARE(game.Teams[1].Score, 321);
}

void ComputerWindowsTest::computerWaitsForWhatHasTheScorersAttention_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("Help > Keys, a message box") << "keys";
    QTest::newRow("an open menu") << "menu";
}

// No dart lands while a message box or a menu is up, however many paces it stays; once it
// has gone, the computer throws on.
void ComputerWindowsTest::computerWaitsForWhatHasTheScorersAttention()
{
    QFETCH(QString, what);

    const auto pace = 20ms;
    MakeProgram(pace);
    StartGame("five_0_1", 0, {60, 0});
    std::size_t dartsWhileUp = 0;
    bool gone = false;
    AfterComputersFirstDart(1, [&] {
        const std::size_t darts = log_.ClicksOf(1).size();
        if (what == QLatin1String("keys")) {
            AnswerMessages(std::chrono::milliseconds(20 * pace));
            QTimer::singleShot(10 * pace, this, [&] { dartsWhileUp = log_.ClicksOf(1).size() - darts; });
            Choose("Keys");
            QCOMPARE(messages_.size(), 1);
        } else {
            QMenu& menu = Find<QMenu>(Board(), QStringLiteral("EditMenu"));
            menu.popup(Board().mapToGlobal(QPoint(10, 10)));
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::qWait(int(20 * pace.count()));
            dartsWhileUp = log_.ClicksOf(1).size() - darts;
            menu.close();
        }
        gone = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(gone, 10000);
    QCOMPARE(dartsWhileUp, std::size_t(0));
    QTRY_COMPARE_WITH_TIMEOUT(program_->Game().State().CurrentTeam, 2, 10000);
}

void ComputerWindowsTest::newGameInTheComputersTurnThrowsNoStrayDart_data()
{
    QTest::addColumn<bool>("inThePause");  // Continue in Select Game left open, in the pause of the computer's turn
    QTest::addColumn<int>("newComputer");  // the new game's team 1, 0: people

    QTest::newRow("between its darts, people to throw") << false << 0;
    QTest::newRow("between its darts, a computer to throw") << false << 60;
    QTest::newRow("in the pause after its turn, people to throw") << true << 0;
    QTest::newRow("in the pause after its turn, a computer to throw") << true << 60;
}

// A new game started in the middle of the computer's turn gets no dart of that turn: people
// throw it from its start, or its own computer throws its first dart a whole pace after it
// started; the last game's marks are gone.
void ComputerWindowsTest::newGameInTheComputersTurnThrowsNoStrayDart()
{
    QFETCH(bool, inThePause);
    QFETCH(int, newComputer);

    const auto pace = 300ms;
    MakeProgram(pace);
    StartGame("five_0_1", 0, {60, 0});
    const auto startNew = [this, newComputer] {
        windows::SelectGame& selection = program_->Windows().GameSelection();
        Find<QRadioButton>(selection, QStringLiteral("three_0_1")).setChecked(true);
        if (newComputer > 0) {
            QTest::mouseClick(&Find<QCheckBox>(selection, QStringLiteral("Computer(0)")), Qt::LeftButton);
            Find<QSpinBox>(selection, QStringLiteral("ComputerLevel(0)")).setValue(newComputer);
        }
        QTest::mouseClick(&Find<QPushButton>(selection, QStringLiteral("continue")), Qt::LeftButton);
    };
    if (inThePause) {
        Choose("NewGame");  // left open
        log_.onTaken = [this, startNew](const InputLog::Entry& taken) {
            if (log_.gamesStarted == 1 && !inNextPause_ && taken.input.team == 1)
                inNextPause_ = startNew;
        };
    } else {
        AfterComputersFirstDart(1, [this, startNew] {
            Choose("NewGame");
            startNew();
        });
    }
    QTRY_COMPARE_WITH_TIMEOUT(log_.gamesStarted, 2, 10000);
    log_.onTaken = {};
    QTest::qWait(int(pace.count() / 2));
    QCOMPARE(log_.taken.size(), std::size_t(0));
    QCOMPARE(YellowPixels(BoardPicture()), 0);
    const engine::GameState& game = program_->Game().State();
    QVERIFY(game.Kind == GameKind::Game301);
    QCOMPARE(game.CurrentTeam, 1);
    if (newComputer == 0) {
        QTest::qWait(int(3 * pace.count()));
        QCOMPARE(log_.taken.size(), std::size_t(0));
        QCOMPARE(game.Teams[1].Score, 301);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!log_.ClicksOf(1).empty(), 10000);
    // Coarse timers may fire up to a twentieth early.
    QVERIFY2(log_.ClicksOf(1).front().at - log_.lastGameStartedAt >= pace.count() * 9 / 10,
             qPrintable(QStringLiteral("the first dart %1 ms after the start")
                            .arg(log_.ClicksOf(1).front().at - log_.lastGameStartedAt)));
}

// File > Exit, Yes, in the computer's turn: the program ends and no dart follows.
void ComputerWindowsTest::exitInTheComputersTurn()
{
    const auto pace = 100ms;
    MakeProgram(pace);
    StartGame("cricket_choice", 0, {80, 80});
    std::size_t taken = 0;
    AfterComputersFirstDart(1, [&] {
        AnswerNextMessage(this, QMessageBox::Yes, &messages_);
        Choose("Exit");
        taken = log_.taken.size();
    });
    QTRY_COMPARE_WITH_TIMEOUT(ended_, 1, 10000);
    QCOMPARE(messages_, QStringList{QStringLiteral("TARVIK|Do you really want to Exit?")});
    QTest::qWait(int(5 * pace.count()));
    QCOMPARE(log_.taken.size(), taken);
}

void ComputerWindowsTest::twoComputersPlayAGameToItsEnd_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("outRule");
    QTest::addColumn<int>("legs");

    QTest::newRow("301 double out, two of 100") << "three_0_1" << 100 << "double_out" << 1;
    QTest::newRow("501 master out, first to 2 legs, two of 120") << "five_0_1" << 120 << "master_out" << 2;
    QTest::newRow("cricket, two of 80") << "cricket_choice" << 80 << "" << 1;
    QTest::newRow("Random Cricket, two of 40") << "Random_Cricket" << 40 << "" << 1;
    QTest::newRow("TicTacToe, two of 60") << "opTicTacToe" << 60 << "" << 1;
}

// A game of two computers plays to its end by itself: every turn with its pause, the last
// message answered, and then nothing more. The record keeps it finished, with its computers.
void ComputerWindowsTest::twoComputersPlayAGameToItsEnd()
{
    QFETCH(QString, game);
    QFETCH(int, level);
    QFETCH(QString, outRule);
    QFETCH(int, legs);

    record_ = settingsFolder_->filePath(QStringLiteral("record.sqlite"));
    MakeProgram(0ms);
    random_.Queue({7, 3, 19, 12, 1, 20, 5, 14, 2, 9, 16, 11});
    AnswerMessages();
    StartGame(qPrintable(game), 0, {level, level}, outRule.isEmpty() ? nullptr : qPrintable(outRule), legs);
    const engine::GameState& state = program_->Game().State();
    QTRY_VERIFY_WITH_TIMEOUT(state.GameOver, 30000);
    QVERIFY(!messages_.isEmpty());
    QVERIFY2(messages_.back().contains(QLatin1String("Wins")) || messages_.back().contains(QLatin1String("Draw")),
             qPrintable(messages_.join(" / ")));
    // Each leg's last turn ends with its message, not the pause.
    const int legsPlayed = legs > 1 ? state.Stats[1].Legs + state.Stats[2].Legs : 1;
    QCOMPARE(pauses_.size(), state.Stats[1].Turns + state.Stats[2].Turns - legsPlayed);
    const std::size_t taken = log_.taken.size();
    QTest::qWait(100);
    QCOMPARE(log_.taken.size(), taken);
    if (!outRule.isEmpty() && legs == 1)
        QVERIFY(state.Teams[1].Score == 0 || state.Teams[2].Score == 0);
    if (legs > 1)
        QCOMPARE(std::max(state.Stats[1].Legs, state.Stats[2].Legs), legs);

    program_.reset();
    record::Archive reader;
    QString error;
    QVERIFY2(reader.Open(record_, &error), qPrintable(error));
    const QList<qint64> ids = reader.GameIds();
    QCOMPARE(ids.size(), 1);
    const std::optional<record::StoredGame> stored = reader.Load(ids[0]);
    QVERIFY(stored);
    QCOMPARE(stored->status, QStringLiteral("finished"));
    QCOMPARE(stored->start.computers, (QList<int>{level, level}));
}

void ComputerWindowsTest::resumedGameKeepsItsComputers_data()
{
    QTest::addColumn<bool>("onItsTurn");

    QTest::newRow("left on the people's turn") << false;
    QTest::newRow("left on the computer's turn, its last dart taken back") << true;
}

// A game against the computer left unfinished when the program ends is resumed with its
// computer, which throws its turns as before: left on its turn, held by Undo Throw, it throws
// on as soon as the game is back, as nobody went back through the game since.
void ComputerWindowsTest::resumedGameKeepsItsComputers()
{
    QFETCH(bool, onItsTurn);

    record_ = settingsFolder_->filePath(QStringLiteral("record.sqlite"));
    MakeProgram(5ms);
    StartGame("five_0_1", 0, {0, 60});
    for (const char* step : {"T20", "T20", "T20"})
        Type(QLatin1String(step));
    QTRY_VERIFY_WITH_TIMEOUT(program_->Game().State().RoundNo == 2, 10000);
    if (onItsTurn) {
        QTest::keyClick(Board().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(program_->Game().State().CurrentTeam, 2);
        QCOMPARE(int(program_->Game().State().ThrowCount), 2);
        QCOMPARE(Board().windowTitle(), QStringLiteral("Team 2 waits: press Player Change"));
    }
    const engine::GameState left = program_->Game().State();
    program_.reset();

    MakeProgram(onItsTurn ? 300ms : 5ms);
    program_->Start();
    AnswerNextMessage(this, QMessageBox::Yes, &messages_);
    QTest::mouseClick(&Find<QPushButton>(program_->Windows().About(), QStringLiteral("About_OK")), Qt::LeftButton);
    // The record answers beside the windows, a moment after the OK.
    QTRY_COMPARE_WITH_TIMEOUT(messages_.size(), 1, 20000);
    QVERIFY2(messages_[0].contains(QLatin1String("left unfinished")), qPrintable(messages_[0]));
    const auto computers = program_->Game().Options().computers;
    QCOMPARE(std::vector<int>(computers.begin(), computers.end()), (std::vector<int>{0, 60, 0, 0}));
    const engine::GameState& game = program_->Game().State();
    QVERIFY(game == left);
    if (onItsTurn) {
        QVERIFY(Board().windowTitle() != QStringLiteral("Team 2 waits: press Player Change"));
        QTRY_VERIFY_WITH_TIMEOUT(game.RoundNo == 2 && game.CurrentTeam == 1, 10000);
        QCOMPARE(game.Stats[2].Turns, 1);
        QCOMPARE(game.Stats[2].Darts, 3);
    }
    for (const char* step : {"T20", "T20", "T20"})
        Type(QLatin1String(step));
    QTRY_VERIFY_WITH_TIMEOUT(game.RoundNo == 3, 10000);
    QCOMPARE(game.Stats[2].Turns, 2);
}

QTEST_MAIN(ComputerWindowsTest)
#include "ComputerWindowsTest.moc"
