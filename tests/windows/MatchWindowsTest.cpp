// Names and match play on the windows, on Qt's offscreen platform: Select Game's names and
// match rules reaching the game, the names where the windows name a team, the legs and sets
// of a match, and the checkout route of 301 and 501.

#include "app/Program.h"
#include "engine/Game.h"
#include "tests/support/Controls.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/ScriptedRandom.h"
#include "windows/AboutTarvik.h"
#include "windows/Display.h"
#include "windows/PChange.h"
#include "windows/PictureBox.h"
#include "windows/SelectGame.h"
#include "windows/TTTPlayerDisp.h"
#include "windows/Tarvik.h"
#include "windows/WindowSet.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <functional>
#include <memory>

using engine::GameKind;
using namespace std::chrono_literals;

namespace {

// Drives the scorer's real windows through Qt Test and checks both what the widgets show and what
// the engine's game state ends up holding. Each test gets a fresh app::Program from init, built
// with a scripted random source, a pause-length hook and an end counter; cleanup destroys it and
// requires that no armed pause action was left over and that the program never ended. The helpers
// open Select Game, fill it in and press Continue, and feed throws, Undo and Redo to the board.
// Widgets are found by object name, with numbered rows named like "TeamName(1)". Each data-driven
// test reads the rows of its _data partner through QFETCH.
QString InRow(const char* row, int i)
{
    // Row indices are zero-based, so InRow("TeamName", 0) gives "TeamName(0)", the box for team 1.
    return QStringLiteral("%1(%2)").arg(QLatin1String(row)).arg(i);
}

// The name as the game plays it, "Team N" without one.
QStringList TeamNamesOf(const engine::Game& game)
{
    QStringList names;
    // Team numbers passed to the game are one-based, unlike the widget rows: with TeamCount 3 this
    // reads teams 1, 2 and 3.
    for (int t = 1; t <= game.State().TeamCount; ++t)
        names << QString::fromStdString(game.TeamName(static_cast<engine::Integer>(t)));
    return names;
}

}  // namespace

// Qt Test runs each private slot as a test, calling init before it and cleanup after it. A slot
// named with _data fills the rows for the slot of the same name without it.
class MatchWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void choicesFollowTeamsAndGame_data();
    void choicesFollowTeamsAndGame();
    void keysGoThroughTheNewChoices();
    void choicesReachTheGame_data();
    void choicesReachTheGame();
    void namesAreTrimmedAndLimited_data();
    void namesAreTrimmedAndLimited();
    void namesPlayedBeforeCanBeChosen();
    void sameNameIsRefused_data();
    void sameNameIsRefused();

    void namesShownWhereTheWindowsNameATeam();
    void longNamesFitTheirBoxes();
    void columnLabels_data();
    void columnLabels();

    void legsAndSetsShownInAMatchOnly_data();
    void legsAndSetsShownInAMatchOnly();
    void checkoutRouteFollowsTheDarts_data();
    void checkoutRouteFollowsTheDarts();

private:
    // Shorthands into the program's window set, used once a game has been started.
    windows::Tarvik& Board() { return program_->Windows().Board(); }
    windows::Display& ScoreDisplay() { return program_->Windows().ScoreDisplay(); }
    // Select Game as the scorer brings it up: About > OK at first, File > New later.
    windows::SelectGame& OpenSelectGame();
    // Chooses in Select Game and presses Continue; rules by their option's name, none: as they stand.
    void StartGame(const char* game, int teamsButton, const QStringList& names, int legs = 1, int sets = 0,
                   const char* outRule = nullptr);
    // Throws typed on the board ("T20"); "undo" and "redo" are Edit's items, "pause undo" the
    // red window's Undo in the pause that the next throw starts.
    void Enter(const QStringList& steps);
    // Answers the next message box with OK, noting its title and text.
    void AnswerNextMessage();

    // Given to the program as its random source in init. Tests queue draws before starting a game
    // that takes them, such as TicTacToe.
    ScriptedRandom random_{"MatchWindowsTest"};
    // Owned here; rebuilt in each init and destroyed in each cleanup.
    std::unique_ptr<app::Program> program_;
    // Counts calls of the program's end hook; cleanup fails the test unless it is still zero.
    int ended_ = 0;
    // One-shot action to run inside the next pause; the pause hook takes it and leaves this empty.
    std::function<void()> inNextPause_;
    // One entry per message box answered, in the form "title|text", as the "TARVIK|..."
    // expectations show.
    QStringList messages_;
};

void MatchWindowsTest::init()
{
    ended_ = 0;
    messages_.clear();
    random_.draws.clear();
    // std::exchange empties inNextPause_ as it is read, so an action runs in one pause only. It is
    // posted at zero delay and the pause is stretched to 20 ms so the red window is still up when
    // the action runs; with no action the pause is 0 ms and the tests do not wait.
    const auto pauseLength = [this](int) {
        if (auto action = std::exchange(inNextPause_, {})) {
            QTimer::singleShot(0, this, action);
            return 20ms;
        }
        return 0ms;
    };
    app::Program::Options setup;
    setup.pauseLength = pauseLength;
    // Any end of the program during a test is counted here and fails it in cleanup.
    setup.end = [this] { ++ended_; };
    setup.random = &random_;
    program_ = std::make_unique<app::Program>(std::move(setup));
}

void MatchWindowsTest::cleanup()
{
    // An action still armed here means no throw after "pause undo" or a check ever started a
    // pause.
    QVERIFY2(!inNextPause_, "a pause the test waited for never came");
    // The program goes first, then any pending deleteLater is processed, so this test's windows
    // are gone before the next init.
    program_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Checked after teardown too, so destroying the program must not count as an end.
    QCOMPARE(ended_, 0);
}

windows::SelectGame& MatchWindowsTest::OpenSelectGame()
{
    // Once a board exists a game has been chosen before, so New Game is used; otherwise Start
    // shows About first, and its OK leads on to Select Game.
    if (program_->Windows().ExistingBoard()) {
        Find<QAction>(Board(), QStringLiteral("NewGame")).trigger();
    } else {
        program_->Start();
        QTest::mouseClick(&Find<QPushButton>(program_->Windows().About(), QStringLiteral("About_OK")), Qt::LeftButton);
    }
    return program_->Windows().GameSelection();
}

void MatchWindowsTest::StartGame(const char* game, int teamsButton, const QStringList& names, int legs, int sets,
                                 const char* outRule)
{
    windows::SelectGame& selection = OpenSelectGame();
    // setChecked rather than a click, so the window need not be shown or focused.
    Find<QRadioButton>(selection, InRow("Num_play", teamsButton)).setChecked(true);
    Find<QRadioButton>(selection, QLatin1String(game)).setChecked(true);
    // Names fill the boxes from team 1 on; boxes past the list keep what they hold.
    for (int t = 0; t < names.size(); ++t)
        Find<QComboBox>(selection, InRow("TeamName", t)).setEditText(names[t]);
    Find<QSpinBox>(selection, QStringLiteral("LegsToWin")).setValue(legs);
    // With sets 0 the Sets box is unchecked, so the match is counted in legs only.
    Find<QCheckBox>(selection, QStringLiteral("Sets")).setChecked(sets > 0);
    if (sets > 0)
        Find<QSpinBox>(selection, QStringLiteral("SetsToWin")).setValue(sets);
    if (outRule)
        Find<QRadioButton>(selection, QLatin1String(outRule)).setChecked(true);
    // Continue is what starts the game with these choices.
    QTest::mouseClick(&Find<QPushButton>(selection, QStringLiteral("continue")), Qt::LeftButton);
}

void MatchWindowsTest::Enter(const QStringList& steps)
{
    for (const QString& step : steps) {
        // "undo" and "redo" trigger Edit's actions directly, with no keys.
        if (step == QLatin1String("undo")) {
            Find<QAction>(Board(), QStringLiteral("UndoThrow")).trigger();
        } else if (step == QLatin1String("redo")) {
            Find<QAction>(Board(), QStringLiteral("RedoThrow")).trigger();
        } else if (step == QLatin1String("pause undo")) {
            // Only arms the action: it runs in the pause that a later throw starts, so "pause
            // undo" must be followed by throws that end the turn, as in {"pause undo", "S1", "S1",
            // "S1"}.
            inNextPause_ = [this] {
                QTest::mouseClick(&Find<QPushButton>(program_->Windows().PlayerChange(), QStringLiteral("Undo")), Qt::LeftButton);
            };
        } else {
            // Each throw is typed into the board and entered with Return.
            QTest::keyClicks(&Board(), step);
            QTest::keyClick(&Board(), Qt::Key_Return);
        }
    }
}

// The scope operator reaches the shared helper of the same name rather than this member. It must
// be called before the step that raises the box.
void MatchWindowsTest::AnswerNextMessage()
{
    ::AnswerNextMessage(this, QMessageBox::Ok, &messages_);
}

void MatchWindowsTest::choicesFollowTeamsAndGame_data()
{
    QTest::addColumn<int>("teamsButton");
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("names");  // boxes that can be used, from team 1 on
    QTest::addColumn<bool>("rules");  // in and out rules shown

    // Buttons 0, 1 and 2 choose 2, 3 and 4 teams.
    QTest::newRow("2 teams, Cricket") << 0 << "cricket_choice" << 2 << false;
    QTest::newRow("3 teams, 301") << 1 << "three_0_1" << 3 << true;
    QTest::newRow("4 teams, 501") << 2 << "five_0_1" << 4 << true;
    QTest::newRow("4 teams, Random Cricket") << 2 << "Random_Cricket" << 4 << false;
    // TicTacToe keeps to two name boxes even with four teams chosen.
    QTest::newRow("4 teams chosen, TicTacToe has two") << 2 << "opTicTacToe" << 2 << false;
}

// A name box for each team that plays, the in and out rules only where they hold, and the
// sets' count only while sets are on.
void MatchWindowsTest::choicesFollowTeamsAndGame()
{
    QFETCH(int, teamsButton);
    QFETCH(QString, game);
    QFETCH(int, names);
    QFETCH(bool, rules);

    windows::SelectGame& selection = OpenSelectGame();
    // Shown because isVisible is false for any widget of a hidden window.
    selection.show();
    // Real clicks, so the handlers that react to a choice are run.
    QTest::mouseClick(&Find<QRadioButton>(selection, InRow("Num_play", teamsButton)), Qt::LeftButton);
    QTest::mouseClick(&Find<QRadioButton>(selection, game), Qt::LeftButton);
    // All four boxes are checked: placeholder and accessible name hold for disabled boxes too, and
    // none starts with text.
    for (int t = 0; t < 4; ++t) {
        auto& box = Find<QComboBox>(selection, InRow("TeamName", t));
        QCOMPARE(box.isEnabled(), t < names);
        QCOMPARE(box.lineEdit()->placeholderText(), QStringLiteral("Team %1").arg(t + 1));
        QCOMPARE(box.currentText(), QString());
        QCOMPARE(box.accessibleName(), QStringLiteral("Team %1 name").arg(t + 1));
    }
    // The five rule buttons are visible only in the 301 and 501 rows.
    for (const char* rule : {"straight_in", "double_in", "straight_out", "double_out", "master_out"})
        QCOMPARE(Find<QRadioButton>(selection, QLatin1String(rule)).isVisible(), rules);
    // Straight in and straight out are the defaults.
    QVERIFY(Find<QRadioButton>(selection, QStringLiteral("straight_in")).isChecked());
    QVERIFY(Find<QRadioButton>(selection, QStringLiteral("straight_out")).isChecked());

    auto& legs = Find<QSpinBox>(selection, QStringLiteral("LegsToWin"));
    auto& sets = Find<QCheckBox>(selection, QStringLiteral("Sets"));
    auto& setsToWin = Find<QSpinBox>(selection, QStringLiteral("SetsToWin"));
    // Legs run from 1 to 11, starting at 1, and the unit is singular for one leg.
    QCOMPARE(legs.value(), 1);
    QCOMPARE(legs.minimum(), 1);
    QCOMPARE(legs.maximum(), 11);
    QCOMPARE(Find<QLabel>(selection, QStringLiteral("LegsUnit")).text(), QStringLiteral("leg"));
    QVERIFY(!sets.isChecked() && !setsToWin.isVisible());
    // Turning Sets on shows the set count, starting at 3.
    QTest::mouseClick(&sets, Qt::LeftButton);
    QVERIFY(setsToWin.isVisible());
    QCOMPARE(setsToWin.value(), 3);
    // With sets on and 3 legs the unit reads "legs a set", and the set count's unit is plural.
    legs.setValue(3);
    QCOMPARE(Find<QLabel>(selection, QStringLiteral("LegsUnit")).text(), QStringLiteral("legs a set"));
    QCOMPARE(Find<QLabel>(selection, QStringLiteral("SetsUnit")).text(), QStringLiteral("sets"));

    // Each rule is a group of its own.
    Find<QRadioButton>(selection, QStringLiteral("double_in")).setChecked(true);
    Find<QRadioButton>(selection, QStringLiteral("master_out")).setChecked(true);
    QVERIFY(Find<QRadioButton>(selection, QStringLiteral("double_in")).isChecked());
    // Master out unchecks straight out while double in stays chosen, and the game button is
    // untouched.
    QVERIFY(!Find<QRadioButton>(selection, QStringLiteral("straight_out")).isChecked());
    QVERIFY(Find<QRadioButton>(selection, game).isChecked());
}

// Tab goes from the teams to the games, as before, then through the names and the match, and
// ends on Continue.
void MatchWindowsTest::keysGoThroughTheNewChoices()
{
    windows::SelectGame& selection = OpenSelectGame();
    // 501 and Sets are chosen so the rule buttons and the set count are usable.
    Find<QRadioButton>(selection, QStringLiteral("five_0_1")).setChecked(true);
    Find<QCheckBox>(selection, QStringLiteral("Sets")).setChecked(true);
    const QStringList expected = {"Num_play(0)", "Num_play(1)", "Num_play(2)", "cricket_choice", "three_0_1", "five_0_1",
                                  "Random_Cricket", "opTicTacToe", "TeamName(0)", "TeamName(1)", "TeamName(2)", "TeamName(3)",
                                  "LegsToWin", "Sets", "SetsToWin", "straight_in", "double_in", "straight_out",
                                  "double_out", "master_out", "continue"};
    QStringList chain;
    // Walks nextInFocusChain from the first team button round to itself. Widgets not in the
    // expected list are skipped, so only the order of these names is checked.
    QWidget* widget = &Find(selection, QStringLiteral("Num_play(0)"));
    do {
        if (expected.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != &Find(selection, QStringLiteral("Num_play(0)")));
    QCOMPARE(chain, expected);
}

void MatchWindowsTest::choicesReachTheGame_data()
{
    QTest::addColumn<int>("teamsButton");
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("typed");  // into the name boxes that can be used
    QTest::addColumn<QStringList>("rules");  // options chosen
    QTest::addColumn<int>("legs");
    QTest::addColumn<int>("sets");
    QTest::addColumn<bool>("byEnter");  // Enter in the last name's box, or a click on Continue
    QTest::addColumn<QStringList>("played");  // the teams' names in the game
    QTest::addColumn<int>("inRule");
    QTest::addColumn<int>("outRule");

    // Held as ints because the table's columns are int.
    const int straight = int(engine::OutRule::Straight);
    const int dbl = int(engine::OutRule::Double);
    QTest::newRow("501 double out, first to 3 legs, named")
        << 0 << "five_0_1" << QStringList{"Alice", "Bob"} << QStringList{"double_out"} << 3 << 0 << false
        << QStringList{"Alice", "Bob"} << int(engine::InRule::Straight) << dbl;
    QTest::newRow("Enter in a name's box is Continue")
        << 0 << "five_0_1" << QStringList{"Alice", "Bob"} << QStringList{"double_out"} << 3 << 0 << true
        << QStringList{"Alice", "Bob"} << int(engine::InRule::Straight) << dbl;
    // A blank first box plays as "Team 1", while the typed names pass through.
    QTest::newRow("301 double in, master out, sets, one team unnamed")
        << 1 << "three_0_1" << QStringList{"", "Carol", "Dave"} << QStringList{"double_in", "master_out"} << 2 << 3
        << false << QStringList{"Team 1", "Carol", "Dave"} << int(engine::InRule::Double) << int(engine::OutRule::Master);
    // Rules chosen under 501 are dropped once Cricket is chosen: the game gets straight in and
    // straight out.
    QTest::newRow("the rules of 301 left behind for Cricket")
        << 0 << "cricket_choice" << QStringList{} << QStringList{"double_in", "double_out"} << 1 << 0 << true
        << QStringList{"Team 1", "Team 2"} << int(engine::InRule::Straight) << straight;
    QTest::newRow("TicTacToe takes two of four names")
        << 2 << "opTicTacToe" << QStringList{"Ann", "Ben", "Cy", "Di"} << QStringList{} << 1 << 0 << false
        << QStringList{"Ann", "Ben"} << int(engine::InRule::Straight) << straight;
}

// What Select Game shows is what the game plays: the teams' names, the legs and sets, and the
// in and out rules of 301 and 501 alone.
void MatchWindowsTest::choicesReachTheGame()
{
    QFETCH(int, teamsButton);
    QFETCH(QString, game);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, rules);
    QFETCH(int, legs);
    QFETCH(int, sets);
    QFETCH(bool, byEnter);
    QFETCH(QStringList, played);
    QFETCH(int, inRule);
    QFETCH(int, outRule);

    // The same draws given to TicTacToe elsewhere, queued for every row so a game that draws at
    // its start has them.
    random_.Queue({7, 3, 19, 12, 1, 20, 5, 14});
    windows::SelectGame& selection = OpenSelectGame();
    selection.show();
    // The window must be active for typed keys and Return to reach it.
    selection.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&selection));
    // Names typed and rules chosen before the game keep what they show where the game leaves
    // them out.
    Find<QRadioButton>(selection, QStringLiteral("Num_play(2)")).setChecked(true);
    Find<QRadioButton>(selection, QStringLiteral("five_0_1")).setChecked(true);
    for (int t = 0; t < typed.size(); ++t)
        QTest::keyClicks(Find<QComboBox>(selection, InRow("TeamName", t)).lineEdit(), typed[t]);
    for (const QString& rule : rules)
        QTest::mouseClick(&Find<QRadioButton>(selection, rule), Qt::LeftButton);
    QTest::mouseClick(&Find<QRadioButton>(selection, InRow("Num_play", teamsButton)), Qt::LeftButton);
    QTest::mouseClick(&Find<QRadioButton>(selection, game), Qt::LeftButton);
    Find<QSpinBox>(selection, QStringLiteral("LegsToWin")).setValue(legs);
    if (sets > 0) {
        QTest::mouseClick(&Find<QCheckBox>(selection, QStringLiteral("Sets")), Qt::LeftButton);
        Find<QSpinBox>(selection, QStringLiteral("SetsToWin")).setValue(sets);
    }
    if (byEnter) {
        // Focus is left on the last enabled box in findChildren order, which is where Return is
        // pressed.
        for (QComboBox* box : selection.findChildren<QComboBox*>()) {
            if (box->isEnabled())
                box->setFocus();  // the last one that can be used
        }
        // Return in a name box is expected to act as Continue.
        QTest::keyClick(selection.windowHandle(), Qt::Key_Return);
    } else {
        QTest::mouseClick(&Find<QPushButton>(selection, QStringLiteral("continue")), Qt::LeftButton);
    }

    // Select Game is gone once the game has started.
    QCOMPARE(program_->Windows().ExistingGameSelection(), nullptr);
    const engine::GameState& state = program_->Game().State();
    QVERIFY(state.Kind.has_value());
    QCOMPARE(TeamNamesOf(program_->Game()), played);
    QCOMPARE(int(state.In), inRule);
    QCOMPARE(int(state.Out), outRule);
    QCOMPARE(int(state.LegsToWin), legs);
    // Zero when Sets was never turned on.
    QCOMPARE(int(state.SetsToWin), sets);
    // The names of teams that do not play are none.
    for (int t = state.TeamCount; t < engine::MaxTeams; ++t)
        QVERIFY(program_->Game().Options().names[static_cast<std::size_t>(t)].empty());
}

void MatchWindowsTest::namesAreTrimmedAndLimited_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("inTheBox");
    QTest::addColumn<QString>("played");

    const QString dart = QStringLiteral("\U0001F3AF");  // outside the 16-bit range: two UTF-16 units
    // The box keeps the spaces; the game plays the trimmed name.
    QTest::newRow("spaces around") << "  Alice Brown  " << false << "  Alice Brown  " << "Alice Brown";
    // Typed keys stop at 24 characters.
    QTest::newRow("typed beyond 24") << QString(30, QLatin1Char('x')) << false << QString(24, QLatin1Char('x'))
                                     << QString(24, QLatin1Char('x'));
    // A paste keeps its first 24 characters: "Bartholomew" (11), a space (12), "Fitzgerald" (22),
    // "-" (23) and "S" (24).
    QTest::newRow("pasted beyond 24") << QStringLiteral("Bartholomew Fitzgerald-Smythe") << true
                                      << QStringLiteral("Bartholomew Fitzgerald-S") << QStringLiteral("Bartholomew Fitzgerald-S");
    // The limit counts characters, not UTF-16 units: 21 characters before the darts plus 3 darts
    // make 24 characters but 27 units, and all are kept.
    QTest::newRow("24 characters of any script")
        << QStringLiteral("Zoë Łukasz 山田 Ωμέγας ") + dart + dart + dart << true
        << QStringLiteral("Zoë Łukasz 山田 Ωμέγας ") + dart + dart + dart << QStringLiteral("Zoë Łukasz 山田 Ωμέγας ") + dart + dart + dart;
    // 23 letters and 2 darts make 25 characters; the cut to 24 keeps one whole dart and never half
    // of its surrogate pair.
    QTest::newRow("a character is never cut in two")
        << QString(23, QLatin1Char('a')) + dart + dart << true << QString(23, QLatin1Char('a')) + dart
        << QString(23, QLatin1Char('a')) + dart;
}

void MatchWindowsTest::namesAreTrimmedAndLimited()
{
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, inTheBox);
    QFETCH(QString, played);

    windows::SelectGame& selection = OpenSelectGame();
    // Row 1 is team 2, read back below as TeamName(2).
    QLineEdit& edit = *Find<QComboBox>(selection, QStringLiteral("TeamName(1)")).lineEdit();
    // insert takes the whole text at once, as a paste does, where keyClicks sends one key at a
    // time.
    if (pasted)
        edit.insert(typed);
    else
        QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), inTheBox);
    QTest::mouseClick(&Find<QPushButton>(selection, QStringLiteral("continue")), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(program_->Game().TeamName(2)), played);
}

void MatchWindowsTest::namesPlayedBeforeCanBeChosen()
{
    windows::SelectGame& selection = OpenSelectGame();
    auto& second = Find<QComboBox>(selection, QStringLiteral("TeamName(1)"));
    // Text typed before names are offered must not be replaced by them.
    second.setEditText(QStringLiteral("Typed first"));
    selection.OfferNames({QStringLiteral("Carol"), QStringLiteral("Alice"), QStringLiteral("Bob")});
    auto& first = Find<QComboBox>(selection, QStringLiteral("TeamName(0)"));
    QCOMPARE(first.count(), 3);
    QCOMPARE(first.itemText(0), QStringLiteral("Carol"));  // the most recent first, as offered
    QCOMPARE(first.currentText(), QString());               // none is taken unasked
    QCOMPARE(second.currentText(), QStringLiteral("Typed first"));

    // The second offered name becomes the box's text only when picked.
    first.setCurrentIndex(1);
    QCOMPARE(first.currentText(), QStringLiteral("Alice"));
    // A name begun is completed from the list, and Enter takes it and starts the game.
    selection.show();
    selection.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&selection));
    second.setFocus();
    // After "bo" the box reads "bob", the typed letters keeping their case, yet the game plays
    // "Bob" as it was offered.
    second.clearEditText();
    QTest::keyClicks(second.lineEdit(), QStringLiteral("bo"));
    QCOMPARE(second.currentText(), QStringLiteral("bob"));
    QTest::keyClick(selection.windowHandle(), Qt::Key_Return);
    QCOMPARE(program_->Windows().ExistingGameSelection(), nullptr);
    QCOMPARE(TeamNamesOf(program_->Game()), (QStringList{"Alice", "Bob"}));
}

void MatchWindowsTest::sameNameIsRefused_data()
{
    QTest::addColumn<int>("teamsButton");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("message");  // none: the game starts

    // Names are compared without case, and the message spells the name as team 1 has it.
    QTest::newRow("whatever the case") << 0 << QStringList{"Alice", "ALICE"}
                                       << "Team 1 and Team 2 have the same name: Alice";
    // "  alice " matches "Alice" once trimmed; team 2's name does not take part.
    QTest::newRow("after trimming, teams 1 and 3") << 1 << QStringList{"Alice", "Bob", "  alice "}
                                                   << "Team 1 and Team 3 have the same name: Alice";
    // An empty box plays as "Team 2", which clashes with team 1's typed "Team 2".
    QTest::newRow("the name another team has without one") << 0 << QStringList{"Team 2", ""}
                                                            << "Team 1 and Team 2 have the same name: Team 2";
    // With two teams the third box's "Alice" does not play, so nothing clashes.
    QTest::newRow("a team that does not play") << 0 << QStringList{"Alice", "Bob", "Alice"} << "";
    // Four teams with every box empty play as four different "Team N" names.
    QTest::newRow("no names at all") << 2 << QStringList{} << "";
}

void MatchWindowsTest::sameNameIsRefused()
{
    QFETCH(int, teamsButton);
    QFETCH(QStringList, names);
    QFETCH(QString, message);

    windows::SelectGame& selection = OpenSelectGame();
    Find<QRadioButton>(selection, InRow("Num_play", teamsButton)).setChecked(true);
    for (int t = 0; t < names.size(); ++t)
        Find<QComboBox>(selection, InRow("TeamName", t)).setEditText(names[t]);
    // Armed only where a box is expected.
    if (!message.isEmpty())
        AnswerNextMessage();
    QTest::mouseClick(&Find<QPushButton>(selection, QStringLiteral("continue")), Qt::LeftButton);

    if (message.isEmpty()) {
        QVERIFY(messages_.isEmpty());
        QVERIFY(program_->Game().State().Kind.has_value());
        return;
    }
    // Exactly one box, titled TARVIK, with the message from the row.
    QCOMPARE(messages_, QStringList{QStringLiteral("TARVIK|") + message});
    // Select Game stays open for the names to be changed, and no game starts.
    QCOMPARE(program_->Windows().ExistingGameSelection(), &selection);  // to put right
    QVERIFY(!program_->Game().State().Kind.has_value());
}

// The red window, the board's team box, the TicTacToe player window and the score display
// name a team by its name, to the eye and to a screen reader.
void MatchWindowsTest::namesShownWhereTheWindowsNameATeam()
{
    StartGame("cricket_choice", 0, {"Alice Brown", "Bob"});
    const auto& teamBox = Find<windows::PictureBox>(Board(), QStringLiteral("team_no"));
    QCOMPARE(teamBox.accessibleName(), QStringLiteral("Alice Brown to throw"));
    QCOMPARE(teamBox.toolTip(), QStringLiteral("Alice Brown"));
    QCOMPARE(Find<windows::PictureBox>(ScoreDisplay(), QStringLiteral("PlayerScore(0)")).accessibleName(),
             QStringLiteral("Alice Brown score 0"));
    // Slot 3 is not used in a two-team game and says so.
    QCOMPARE(Find<windows::PictureBox>(ScoreDisplay(), QStringLiteral("PlayerScore(2)")).accessibleName(),
             QStringLiteral("Team 3 not playing"));

    // Checked in the pause that ends Alice's turn, where the red window names the next team.
    inNextPause_ = [this] {
        const auto& next = Find<QLabel>(program_->Windows().PlayerChange(), QStringLiteral("lblplay_no"));
        QCOMPARE(next.text(), QStringLiteral("Bob is next"));
    };
    // T20 closes 20 with three marks, S20 then scores 20 because Bob has not closed it, and T19
    // ends the turn.
    Enter({"T20", "S20", "T19"});
    QCOMPARE(Find<windows::PictureBox>(ScoreDisplay(), QStringLiteral("DartDisp(0)")).accessibleName(),
             QStringLiteral("Alice Brown, 20, three marks"));
    QCOMPARE(Find<windows::PictureBox>(ScoreDisplay(), QStringLiteral("PlayerScore(0)")).accessibleName(),
             QStringLiteral("Alice Brown score 20"));
    QCOMPARE(teamBox.accessibleName(), QStringLiteral("Bob to throw"));
    Enter({"S19"});
    // Bob's single 19 is read out with his name and one mark.
    QCOMPARE(Find<windows::PictureBox>(ScoreDisplay(), QStringLiteral("DartDisp(8)")).accessibleName(),
             QStringLiteral("Bob, 19, one mark"));

    // Draws are queued again because TicTacToe takes them at its start.
    random_.Queue({7, 3, 19, 12, 1, 20, 5, 14});
    StartGame("opTicTacToe", 0, {"Carol", "Dan"});
    QCOMPARE(program_->Windows().TicTacToePlayer().windowTitle(), QStringLiteral("Carol"));
    // Three darts end Carol's turn, so the TicTacToe player window names Dan.
    Enter({"S7", "S7", "S7"});
    QCOMPARE(program_->Windows().TicTacToePlayer().windowTitle(), QStringLiteral("Dan"));

    // The next game without names reads as ever.
    StartGame("cricket_choice", 0, {});
    QCOMPARE(teamBox.accessibleName(), QStringLiteral("Team 1 to throw"));
    // An unnamed team has no tooltip, and its column label falls back to "P1".
    QCOMPARE(teamBox.toolTip(), QString());
    QCOMPARE(Find<QLabel>(ScoreDisplay(), QStringLiteral("PlayerLabel(0)")).text(), QStringLiteral("P1"));
    QCOMPARE(Find<windows::PictureBox>(ScoreDisplay(), QStringLiteral("PlayerScore(0)")).accessibleName(),
             QStringLiteral("Team 1 score 0"));
}

// A name too long for its box is written smaller or cut short there, never cut off at the
// box's edge, and is whole in its tooltip and its name for screen readers.
void MatchWindowsTest::longNamesFitTheirBoxes()
{
    // 24 characters, the most a name may have.
    const QString longest = QStringLiteral("Wilhelmina Montgomery-Sm");
    // Three legs, so the team box carries a tally beside the name.
    StartGame("five_0_1", 0, {longest, "WWWWWWWWWWWWWWWWWWWWWWWW"}, 3, 0, "double_out");

    const auto& teamBox = Find<windows::PictureBox>(Board(), QStringLiteral("team_no"));
    QCOMPARE(teamBox.accessibleName(), longest + QStringLiteral(" to throw, 0 legs"));
    QCOMPARE(teamBox.toolTip(), longest + QStringLiteral(", 0 legs"));
    // The box's ink ends before its tally starts.
    const QImage drawing = teamBox.Drawing();
    const QWidget& tally = Find(teamBox, QStringLiteral("team_tally"));
    QVERIFY(tally.isVisible());
    // The x where a right-aligned "L0" would start at the tally's right edge.
    const int tallyText = tally.geometry().right() - tally.fontMetrics().horizontalAdvance(QStringLiteral("L0"));
    int inkRight = 0;
    // Pixels with a gray value under 100 count as ink; the scan keeps the rightmost one.
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x)
            if (qGray(drawing.pixel(x, y)) < 100)
                inkRight = std::max(inkRight, x);
    // The drawing's pixels are divided by the device pixel ratio to compare in widget units.
    QVERIFY2(inkRight / drawing.devicePixelRatio() < tallyText, qPrintable(QString::number(inkRight)));

    inNextPause_ = [this, longest] {
        const auto& next = Find<QLabel>(program_->Windows().PlayerChange(), QStringLiteral("lblplay_no"));
        // The shown text fits the label and ends in an ellipsis, while the tooltip and accessible
        // name keep the name whole.
        QVERIFY(next.fontMetrics().horizontalAdvance(next.text()) <= next.contentsRect().width());
        QCOMPARE(next.toolTip(), QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW is next"));
        QCOMPARE(next.accessibleName(), QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW is next"));
        QVERIFY(next.text().endsWith(QStringLiteral("\u2026 is next")));
    };
    // Three darts end the first team's turn, so the pause names the second team.
    Enter({"S1", "S1", "S1"});
}

void MatchWindowsTest::columnLabels_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("labels");

    // Initials come from the first and last words, so "Mary Ann Lee" gives "ML"; a single word
    // gives its first two letters, "Bo"; an empty box gives "P4".
    QTest::newRow("initials of the first and last words") << QStringList{"Alice Brown", "Bob", "Mary Ann Lee", ""}
                                                          << QStringList{"AB", "Bo", "ML", "P4"};
    // "Alice Brown" and "andy bell" would both give "AB" ignoring case, so both keep their
    // numbers; a name typed as "P4" shows "P4".
    QTest::newRow("alike, they keep their numbers") << QStringList{"Alice Brown", "andy bell", "Carol", "P4"}
                                                    << QStringList{"P1", "P2", "Ca", "P4"};
    // The dart is one character, followed by the initial of "Darts"; "é" gives a capital "É".
    QTest::newRow("any script") << QStringList{"山田太郎", "Łukasz", "\U0001F3AF Darts", "é"}
                                << QStringList{"山田", "Łu", "\U0001F3AFD", "É"};
}

// The labels over the cricket columns are too small for a name: a named team's shows its
// initials, small enough to fit, with the whole name in its tooltip.
void MatchWindowsTest::columnLabels()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, labels);

    // Button 2 chooses four teams, one label for each.
    StartGame("cricket_choice", 2, names);
    for (int t = 0; t < 4; ++t) {
        const auto& label = Find<QLabel>(ScoreDisplay(), InRow("PlayerLabel", t));
        QCOMPARE(label.text(), labels[t]);
        // The tooltip is the name itself, empty for an unnamed team.
        QCOMPARE(label.toolTip(), names[t]);
        QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= label.contentsRect().width());
    }
}

void MatchWindowsTest::legsAndSetsShownInAMatchOnly_data()
{
    QTest::addColumn<int>("legs");
    QTest::addColumn<int>("sets");
    QTest::addColumn<QStringList>("names");
    // After team 1 wins the first leg: its tally as shown and as said, and the team box's name.
    QTest::addColumn<QString>("tally");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("teamBox");
    QTest::addColumn<QString>("message");

    // With one leg the win ends the game, so the message is the game's and no tally appears.
    QTest::newRow("one leg: nothing new") << 1 << 0 << QStringList{} << "" << "" << "Team 1 to throw"
                                          << "Team #1 Wins!!";
    QTest::newRow("first to 2 legs") << 2 << 0 << QStringList{} << "L1" << "Team 1, 1 leg"
                                     << "Team 2 to throw, 0 legs" << "Team #1 Wins the Leg!!";
    // With sets the tally shows sets before legs, and team 2's box adds its sets.
    QTest::newRow("sets, named") << 2 << 3 << QStringList{"Alice", "Bob"} << "S0 L1" << "Alice, 1 leg, 0 sets"
                                 << "Bob to throw, 0 legs, 0 sets" << "Alice Wins the Leg!!";
}

// A match shows what each team has won beside its score and in the board's team box, after
// every leg and after Undo Throw; a game of one leg shows none of it.
void MatchWindowsTest::legsAndSetsShownInAMatchOnly()
{
    QFETCH(int, legs);
    QFETCH(int, sets);
    QFETCH(QStringList, names);
    QFETCH(QString, tally);
    QFETCH(QString, spoken);
    QFETCH(QString, teamBox);
    QFETCH(QString, message);

    StartGame("three_0_1", 0, names, legs, sets);
    const auto& firstTally = Find<QLabel>(ScoreDisplay(), QStringLiteral("Tally(0)"));
    const auto& boxTally = Find<QLabel>(Board(), QStringLiteral("team_tally"));
    // An empty tally marks the one-leg row.
    const bool match = !tally.isEmpty();
    QCOMPARE(firstTally.isVisible(), match);
    QCOMPARE(boxTally.isVisible(), match);
    if (match)
        QCOMPARE(firstTally.text(), QString(tally).replace(QLatin1Char('1'), QLatin1Char('0')));

    AnswerNextMessage();
    // 301: team 1's three T20 leave 121, team 2's three S1 leave 298, then T20 and T20 leave 1 and
    // S1 wins the leg under straight out.
    Enter({"T20", "T20", "T20", "S1", "S1", "S1", "T20", "T20", "S1"});
    QCOMPARE(messages_, QStringList{QStringLiteral("TARVIK|") + message});
    QCOMPARE(Find<windows::PictureBox>(Board(), QStringLiteral("team_no")).accessibleName(), teamBox);
    QCOMPARE(firstTally.isVisible(), match);
    QCOMPARE(Find<QLabel>(ScoreDisplay(), QStringLiteral("Tally(1)")).isVisible(), match);
    // No third team plays, and straight out shows no checkout.
    QVERIFY(!Find<QLabel>(ScoreDisplay(), QStringLiteral("Tally(2)")).isVisible());
    QVERIFY(!Find<QLabel>(ScoreDisplay(), QStringLiteral("Checkout")).isVisible());
    if (!match)
        return;
    QCOMPARE(firstTally.text(), tally);
    QCOMPARE(firstTally.accessibleName(), spoken);
    // The board's box now shows team 2, which has won nothing.
    QCOMPARE(boxTally.text(), QString(tally).replace(QLatin1Char('1'), QLatin1Char('0')));

    // Taken back, the leg is not won.
    Enter({"undo"});
    QCOMPARE(firstTally.text(), QString(tally).replace(QLatin1Char('1'), QLatin1Char('0')));
    // Team 1 is back to throw with no legs, and no sets when sets are on.
    QVERIFY(Find<windows::PictureBox>(Board(), QStringLiteral("team_no")).accessibleName().endsWith(QStringLiteral("0 legs") + (sets ? QStringLiteral(", 0 sets") : QString())));
    AnswerNextMessage();
    // Redo wins the leg again and raises its message a second time.
    Enter({"redo"});
    QCOMPARE(messages_.size(), 2);  // the leg announced again
    QCOMPARE(firstTally.text(), tally);
}

void MatchWindowsTest::checkoutRouteFollowsTheDarts_data()
{
    QTest::addColumn<QString>("outRule");
    QTest::addColumn<QStringList>("steps");  // after team 1 has 121 and team 2 298 left
    QTest::addColumn<QString>("route");      // none: no box

    // 121 = T20 (60) + T15 (45) + D8 (16).
    QTest::newRow("121 with three darts") << "double_out" << QStringList{} << "T20 T15 D8";
    // Two darts can make 120 only as T20 T20, which does not end on a double, so no route is
    // shown.
    QTest::newRow("120 with two darts: no finish") << "double_out" << QStringList{"S1"} << "";
    // After T20, 61 = T15 (45) + D8 (16).
    QTest::newRow("61 with two darts") << "double_out" << QStringList{"T20"} << "T15 D8";
    // After T20 and S4, 57 is left for one dart, and no double makes 57.
    QTest::newRow("57 with one dart, double out") << "double_out" << QStringList{"T20", "S4"} << "";
    // Master out may end on a treble: T19 is 57.
    QTest::newRow("57 with one dart, master out") << "master_out" << QStringList{"T20", "S4"} << "T19";
    QTest::newRow("after Undo Throw") << "double_out" << QStringList{"S1", "undo"} << "T20 T15 D8";
    QTest::newRow("after Redo Throw") << "double_out" << QStringList{"T20", "undo", "redo"} << "T15 D8";
    // The red window's Undo in the pause after team 1's three S1 takes the turn back, leaving 121
    // with three darts.
    QTest::newRow("after the red window's Undo") << "double_out" << QStringList{"pause undo", "S1", "S1", "S1"}
                                                 << "T20 T15 D8";
    // T20 T15 D8 finishes 121 under double out, so the box is hidden once the game is won.
    QTest::newRow("the game won") << "double_out" << QStringList{"T20", "T15", "D8"} << "";
    QTest::newRow("straight out shows none") << "straight_out" << QStringList{} << "";
}

// Under double or master out the display shows how the team to throw can finish with the
// darts left in its turn, after every dart and every step taken back or done again.
void MatchWindowsTest::checkoutRouteFollowsTheDarts()
{
    QFETCH(QString, outRule);
    QFETCH(QStringList, steps);
    QFETCH(QString, route);

    // The qPrintable pointer lives until the end of this statement, long enough for StartGame.
    StartGame("three_0_1", 0, {}, 1, 0, qPrintable(outRule));
    const auto& box = Find<QLabel>(ScoreDisplay(), QStringLiteral("Checkout"));
    // Team 1's 180 leaves it 121.
    Enter({"T20", "T20", "T20"});
    QVERIFY(!box.isVisible());  // 298 for team 2
    Enter({"S1", "S1", "S1"});
    // Only the row whose darts finish the game raises a message, so only then is an answer armed.
    if (steps.contains(QStringLiteral("D8")))
        AnswerNextMessage();
    Enter(steps);

    QCOMPARE(box.isVisible(), !route.isEmpty());
    QCOMPARE(Find(ScoreDisplay(), QStringLiteral("CheckoutFrame")).isVisible(), !route.isEmpty());
    if (!route.isEmpty()) {
        QCOMPARE(box.text(), route);
        QCOMPARE(box.accessibleName(), QStringLiteral("Checkout ") + route);
        // The route shown belongs to team 1, whose turn it is.
        QCOMPARE(program_->Game().State().CurrentTeam, 1);
    }
}

// QTEST_MAIN builds the application and runs the slots; the moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(MatchWindowsTest)
#include "MatchWindowsTest.moc"
