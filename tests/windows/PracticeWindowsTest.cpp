// The practice games on the windows, on Qt's offscreen platform: Select Game's practice games
// with their options and the game for one, reaching the game, Aim's bed and darts by keys; each
// player's score and aim on the score display, the board's team box and the scoreboard, named
// for screen readers; Aim's darts, hits and spread as its darts are clicked, a miss on the
// surround too, and a typed throw that places none.

#include "app/Program.h"
#include "engine/Game.h"
#include "engine/Practice.h"
#include "engine/ThrowModel.h"
#include "engine/TypedThrow.h"
#include "tests/support/Controls.h"
#include "tests/support/ScriptedRandom.h"
#include "windows/AboutTarvik.h"
#include "windows/Display.h"
#include "windows/PictureBox.h"
#include "windows/Scoreboard.h"
#include "windows/SelectGame.h"
#include "windows/Tarvik.h"
#include "windows/WindowSet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <chrono>
#include <cmath>
#include <memory>
#include <utility>

using namespace std::chrono_literals;

class PracticeWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aGameForOneOnlyWhereItCanBePlayedAlone_data();
    void aGameForOneOnlyWhereItCanBePlayedAlone();
    void choicesReachTheGame_data();
    void choicesReachTheGame();
    void aimsBedAndDartsByKeys();
    void eachPlayersScoreAndAimAreShown();
    void killersLivesOnTheScoreboard();
    void aimShowsDartsHitsAndTheSpread();

private:
    windows::Tarvik& Board() { return program_->Windows().Board(); }
    windows::Display& ScoreDisplay() { return program_->Windows().ScoreDisplay(); }
    windows::SelectGame& OpenSelectGame();
    // Chooses the game and the players' button in Select Game, names the players, and presses
    // Continue.
    void StartGame(const char* game, const char* players, const QStringList& names = {});
    // Throws typed on the board ("T20"); "-" is Player Change.
    void Enter(const QStringList& darts);
    QString SpokenAs(const QString& name) { return Find(ScoreDisplay(), name).accessibleName(); }
    QString Shown(const QString& name) { return Find<QLabel>(ScoreDisplay(), name).text(); }
    // A click on the board picture where a dart at the point, in millimetres, landed.
    void ClickAt(engine::BoardPoint at);

    ScriptedRandom random_{"PracticeWindowsTest"};
    std::unique_ptr<app::Program> program_;
};

void PracticeWindowsTest::init()
{
    app::Program::Options setup;
    setup.pauseLength = [](int) { return 0ms; };
    setup.end = [] {};
    setup.random = &random_;
    program_ = std::make_unique<app::Program>(setup);
}

void PracticeWindowsTest::cleanup()
{
    program_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

windows::SelectGame& PracticeWindowsTest::OpenSelectGame()
{
    if (program_->Windows().ExistingBoard()) {
        Find<QAction>(Board(), QStringLiteral("NewGame")).trigger();
    } else {
        program_->Start();
        QTest::mouseClick(&Find<QPushButton>(program_->Windows().About(), QStringLiteral("About_OK")), Qt::LeftButton);
    }
    return program_->Windows().GameSelection();
}

void PracticeWindowsTest::StartGame(const char* game, const char* players, const QStringList& names)
{
    windows::SelectGame& selection = OpenSelectGame();
    Find<QRadioButton>(selection, QLatin1String(game)).setChecked(true);
    Find<QRadioButton>(selection, QLatin1String(players)).setChecked(true);
    for (int t = 0; t < names.size(); ++t)
        Find<QComboBox>(selection, QStringLiteral("TeamName(%1)").arg(t)).setEditText(names[t]);
    QTest::mouseClick(&Find<QPushButton>(selection, QStringLiteral("continue")), Qt::LeftButton);
}

void PracticeWindowsTest::Enter(const QStringList& darts)
{
    for (const QString& dart : darts) {
        if (dart == u"-") {
            QTest::mouseClick(&Find<QPushButton>(Board(), QStringLiteral("play_chg")), Qt::LeftButton);
            continue;
        }
        QTest::keyClicks(&Board(), dart);
        QTest::keyClick(&Board(), Qt::Key_Return);
    }
}

void PracticeWindowsTest::ClickAt(engine::BoardPoint at)
{
    const engine::ClickPoint click = engine::LandingClick(at);
    QTest::mouseClick(&Find(Board(), QStringLiteral("BoardPicture")), Qt::LeftButton, {},
                      QPoint(int(click.x), int(click.y)));
}

void PracticeWindowsTest::aGameForOneOnlyWhereItCanBePlayedAlone_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("alone");
    QTest::newRow("Cricket") << "cricket_choice" << false;
    QTest::newRow("TicTacToe") << "opTicTacToe" << false;
    QTest::newRow("Around the Clock") << "atc_choice" << true;
    QTest::newRow("121") << "game121_choice" << true;
    QTest::newRow("Killer, two at least") << "killer_choice" << false;
}

// The 1 stands before the 2 where a game can be played alone, and the four buttons share the
// row; elsewhere the row is as it always was, and a 1 chosen before becomes a 2.
void PracticeWindowsTest::aGameForOneOnlyWhereItCanBePlayedAlone()
{
    QFETCH(QString, game);
    QFETCH(bool, alone);
    windows::SelectGame& selection = OpenSelectGame();
    selection.show();
    auto& one = Find<QRadioButton>(selection, QStringLiteral("one_player"));
    auto& two = Find<QRadioButton>(selection, QStringLiteral("Num_play(0)"));
    const QRect designed = two.geometry();
    QVERIFY(!one.isVisible());
    QTest::mouseClick(&Find<QRadioButton>(selection, QStringLiteral("countup_choice")), Qt::LeftButton);
    QVERIFY(one.isVisible());
    QTest::mouseClick(&one, Qt::LeftButton);
    QVERIFY(one.isChecked());
    QVERIFY(!one.geometry().intersects(two.geometry()));
    QTest::mouseClick(&Find<QRadioButton>(selection, game), Qt::LeftButton);
    QCOMPARE(one.isVisible(), alone);
    QCOMPARE(one.isChecked(), alone);
    QCOMPARE(two.isChecked(), !alone);
    QCOMPARE(two.geometry() == designed, !alone);
    QVERIFY(Find<QComboBox>(selection, QStringLiteral("TeamName(0)")).isEnabled());
    QCOMPARE(Find<QComboBox>(selection, QStringLiteral("TeamName(1)")).isEnabled(), !alone);
    // A practice game is one leg.
    const bool practice = game != u"cricket_choice" && game != u"opTicTacToe";
    QCOMPARE(Find<QSpinBox>(selection, QStringLiteral("LegsToWin")).isEnabled(), !practice);
}

void PracticeWindowsTest::choicesReachTheGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("players");
    QTest::addColumn<QStringList>("options");  // the buttons pressed, in order
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("teams");
    QTest::addColumn<QString>("optionsCode");
    QTest::addColumn<QString>("caption");

    QTest::newRow("Around the Clock alone, as it comes")
        << "atc_choice" << "one_player" << QStringList{} << "atc" << 1 << "mode=any bull=yes" << "AROUND THE CLOCK";
    QTest::newRow("Around the Clock, doubles, without the bull")
        << "atc_choice" << "Num_play(1)" << QStringList{"clock_doubles", "clock_bull"} << "atc" << 3
        << "mode=doubles bull=no" << "AROUND THE CLOCK";
    QTest::newRow("Around the Clock, trebles") << "atc_choice" << "Num_play(0)" << QStringList{"clock_trebles"} << "atc"
                                               << 2 << "mode=trebles bull=yes" << "AROUND THE CLOCK";
    QTest::newRow("Shanghai, 20 rounds") << "shanghai_choice" << "one_player" << QStringList{"shanghai_20"} << "shanghai"
                                         << 1 << "rounds=20" << "SHANGHAI";
    QTest::newRow("Killer, trebles count") << "killer_choice" << "Num_play(2)" << QStringList{"killer_trebles"}
                                           << "killer" << 4 << "trebles=yes" << "KILLER";
    QTest::newRow("Bob's 27") << "bobs27_choice" << "one_player" << QStringList{} << "bobs27" << 1 << "" << "BOB'S 27";
    QTest::newRow("Halve-It") << "halveit_choice" << "Num_play(0)" << QStringList{} << "halveit" << 2 << ""
                              << "HALVE-IT";
    QTest::newRow("121") << "game121_choice" << "one_player" << QStringList{} << "121" << 1 << "" << "121";
    QTest::newRow("Count-Up") << "countup_choice" << "Num_play(2)" << QStringList{} << "countup" << 4 << ""
                              << "COUNT-UP";
    QTest::newRow("Aim, as it comes") << "aim_choice" << "Num_play(0)" << QStringList{} << "aim" << 2
                                      << "target=T20 darts=30" << "AIM";
}

// Each game with its options, pressed as a scorer presses them, is the game that starts.
void PracticeWindowsTest::choicesReachTheGame()
{
    QFETCH(QString, game);
    QFETCH(QString, players);
    QFETCH(QStringList, options);
    QFETCH(QString, kind);
    QFETCH(int, teams);
    QFETCH(QString, optionsCode);
    QFETCH(QString, caption);

    windows::SelectGame& selection = OpenSelectGame();
    selection.show();
    QTest::mouseClick(&Find<QRadioButton>(selection, game), Qt::LeftButton);
    QTest::mouseClick(&Find<QRadioButton>(selection, players), Qt::LeftButton);
    for (const QString& option : options)
        QTest::mouseClick(&Find(selection, option), Qt::LeftButton);
    // Only the chosen game's options show.
    const std::pair<const char*, const char*> optionsOf[] = {
        {"clock_any", "atc"}, {"clock_bull", "atc"}, {"shanghai_7", "shanghai"}, {"killer_trebles", "killer"},
        {"aim_bed", "aim"},   {"aim_darts", "aim"}};
    for (const auto& [option, of] : optionsOf)
        QCOMPARE(Find(selection, QLatin1String(option)).isVisible(), kind == QLatin1String(of));
    QTest::mouseClick(&Find<QPushButton>(selection, QStringLiteral("continue")), Qt::LeftButton);

    const engine::GameState& state = program_->Game().State();
    QCOMPARE(QString::fromStdString(engine::KindCode(*state.Kind)), kind);
    QCOMPARE(int(state.TeamCount), teams);
    QCOMPARE(QString::fromStdString(engine::PracticeOptionsCode(*state.Kind, state.Practice)), optionsCode);
    QCOMPARE(int(state.LegsToWin), 1);
    QCOMPARE(Board().windowTitle(), caption);
}

// Aim's bed and darts are reached by their keys (Alt+B, Alt+D) and named for screen readers; the
// bed is typed as it is written, and Enter starts the game with both.
void PracticeWindowsTest::aimsBedAndDartsByKeys()
{
    windows::SelectGame& selection = OpenSelectGame();
    selection.show();
    selection.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&selection));
    auto& bed = Find<QComboBox>(selection, QStringLiteral("aim_bed"));
    auto& darts = Find<QSpinBox>(selection, QStringLiteral("aim_darts"));
    QCOMPARE(bed.count(), 62);
    QCOMPARE(bed.currentText(), QStringLiteral("T20"));
    QCOMPARE(darts.value(), 30);
    QCOMPARE(darts.minimum(), 1);
    QCOMPARE(darts.maximum(), 999);
    QCOMPARE(bed.accessibleName(), QStringLiteral("Aim at the bed"));
    QCOMPARE(darts.accessibleName(), QStringLiteral("Aim darts for each player"));
    // The controls of the column keep their places beside Aim's.
    const QRect countUp = Find(selection, QStringLiteral("countup_choice")).geometry();
    QVERIFY(!countUp.intersects(Find(selection, QStringLiteral("aim_choice")).geometry()));
    QCOMPARE(countUp.topLeft(), Find(selection, QStringLiteral("game121_choice")).geometry().topLeft() + QPoint(0, 19));

    QTest::mouseClick(&Find<QRadioButton>(selection, QStringLiteral("aim_choice")), Qt::LeftButton);
    QTest::mouseClick(&Find<QRadioButton>(selection, QStringLiteral("one_player")), Qt::LeftButton);
    QVERIFY(bed.isVisible());
    QTest::keyClick(selection.windowHandle(), Qt::Key_B, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), &bed);
    QTest::keyClicks(&bed, QStringLiteral("D16"));
    QCOMPARE(bed.currentText(), QStringLiteral("D16"));
    QTest::keyClick(selection.windowHandle(), Qt::Key_D, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), &darts);
    QTest::keyClick(&darts, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&darts, QStringLiteral("12"));
    QTest::keyClick(selection.windowHandle(), Qt::Key_Return);

    QCOMPARE(program_->Windows().ExistingGameSelection(), nullptr);
    const engine::GameState& state = program_->Game().State();
    QCOMPARE(state.Kind, engine::GameKind::Aim);
    QCOMPARE(int(state.TeamCount), 1);
    QCOMPARE(QString::fromStdString(engine::PracticeOptionsCode(*state.Kind, state.Practice)),
             QStringLiteral("target=D16 darts=12"));
}

// Bob's 27 for two: each score box shows the player's score and in front of it what the player
// aims at next, the board's team box who throws and at what; the round total counts the turn.
// Around the Clock scores no points in a turn: no round total.
void PracticeWindowsTest::eachPlayersScoreAndAimAreShown()
{
    StartGame("bobs27_choice", "Num_play(0)", {"Ann", "Bob"});
    QCOMPARE(Find<QLabel>(ScoreDisplay(), QStringLiteral("Tally(0)")).text(), QStringLiteral("D1"));
    Enter({"D1", "D1", "S1"});
    QCOMPARE(SpokenAs(QStringLiteral("PlayerScore(0)")), QStringLiteral("Ann score 31"));
    QCOMPARE(SpokenAs(QStringLiteral("PlayerScore(1)")), QStringLiteral("Bob score 27"));
    QCOMPARE(Find<QLabel>(ScoreDisplay(), QStringLiteral("Tally(0)")).text(), QStringLiteral("D2"));
    QCOMPARE(SpokenAs(QStringLiteral("Tally(0)")), QStringLiteral("Ann, next double 2"));
    QCOMPARE(Find<QLabel>(ScoreDisplay(), QStringLiteral("Tally(1)")).text(), QStringLiteral("D1"));
    QCOMPARE(Find(Board(), QStringLiteral("team_no")).accessibleName(), QStringLiteral("Bob to throw, next double 1"));
    QCOMPARE(Find<QLabel>(Board(), QStringLiteral("team_tally")).text(), QStringLiteral("D1"));
    QVERIFY(!Find(ScoreDisplay(), QStringLiteral("Tally(2)")).isVisible());
    Enter({"D1"});
    QVERIFY(Find(ScoreDisplay(), QStringLiteral("RoundTotal")).isVisible());
    QCOMPARE(SpokenAs(QStringLiteral("Picture1")), QStringLiteral("Round total 2"));

    StartGame("atc_choice", "one_player");
    QVERIFY(!Find(ScoreDisplay(), QStringLiteral("RoundTotal")).isVisible());
    Enter({"S1", "S2", "-"});
    QCOMPARE(SpokenAs(QStringLiteral("PlayerScore(0)")), QStringLiteral("Team 1 score 3"));
    QCOMPARE(Find<QLabel>(ScoreDisplay(), QStringLiteral("Tally(0)")).text(), QStringLiteral("3"));
    QCOMPARE(SpokenAs(QStringLiteral("PlayerScore(1)")), QStringLiteral("Team 2 not playing"));
}

// Killer on the room's scoreboard: each player's number to aim at, or any double once a
// killer, and its lives, renamed for screen readers as they change.
void PracticeWindowsTest::killersLivesOnTheScoreboard()
{
    StartGame("killer_choice", "Num_play(0)", {"Ann", "Bob"});
    Find<QAction>(Board(), QStringLiteral("ScoreboardMenu")).trigger();
    QWidget& scoreboard = program_->Windows().RoomScoreboard();
    QCOMPARE(Find(scoreboard, QStringLiteral("Legs(1)")).accessibleName(), QStringLiteral("Ann, to throw for a number"));
    Enter({"S7", "S9", "D7", "D9"});
    QCOMPARE(Find(scoreboard, QStringLiteral("Legs(1)")).accessibleName(), QStringLiteral("Ann, next any double"));
    QCOMPARE(Find(scoreboard, QStringLiteral("Legs(2)")).accessibleName(), QStringLiteral("Bob, next double 9"));
    QCOMPARE(Find(scoreboard, QStringLiteral("Sets(2)")).accessibleName(), QStringLiteral("Bob, 2 lives"));
    QCOMPARE(Find(scoreboard, QStringLiteral("Score(2)")).accessibleName(), QStringLiteral("Bob score 2"));
    QVERIFY(Find(scoreboard, QStringLiteral("Sets(1)")).isVisible());
}

// Aim for two of two darts each: each score box shows the hits, in front of it the darts thrown
// of two; where the round total stands, each player's spread once it has two darts, as the room's
// scoreboard shows it too. A click on the surround is a dart, a miss; a typed throw is none. The
// end tells the winner, then each group.
void PracticeWindowsTest::aimShowsDartsHitsAndTheSpread()
{
    windows::SelectGame& selection = OpenSelectGame();
    QTest::mouseClick(&Find<QRadioButton>(selection, QStringLiteral("aim_choice")), Qt::LeftButton);
    QTest::mouseClick(&Find<QRadioButton>(selection, QStringLiteral("Num_play(0)")), Qt::LeftButton);
    Find<QComboBox>(selection, QStringLiteral("TeamName(0)")).setEditText(QStringLiteral("Ann"));
    Find<QComboBox>(selection, QStringLiteral("TeamName(1)")).setEditText(QStringLiteral("Bob"));
    Find<QSpinBox>(selection, QStringLiteral("aim_darts")).setValue(2);
    QTest::mouseClick(&Find<QPushButton>(selection, QStringLiteral("continue")), Qt::LeftButton);
    Find<QAction>(Board(), QStringLiteral("ScoreboardMenu")).trigger();
    QWidget& scoreboard = program_->Windows().RoomScoreboard();

    QVERIFY(!Find(ScoreDisplay(), QStringLiteral("RoundTotal")).isVisible());
    QVERIFY(Find(ScoreDisplay(), QStringLiteral("SpreadFrame")).isVisible());
    QVERIFY(!Find(ScoreDisplay(), QStringLiteral("Spread(2)")).isVisible());
    QCOMPARE(Shown(QStringLiteral("Tally(0)")), QStringLiteral("0/2"));
    QCOMPARE(Shown(QStringLiteral("Spread(0)")), QStringLiteral("1:  \u2013"));
    QCOMPARE(SpokenAs(QStringLiteral("Spread(0)")), QStringLiteral("Ann, no spread yet"));

    const engine::BoardPoint t20 = engine::AimPointOf({engine::Ring::Triple, 20});
    ClickAt({t20.x + 2, t20.y - 1});
    QCOMPARE(Shown(QStringLiteral("Tally(0)")), QStringLiteral("1/2"));
    QCOMPARE(SpokenAs(QStringLiteral("Tally(0)")), QStringLiteral("Ann, 1 of 2 darts"));
    QCOMPARE(SpokenAs(QStringLiteral("PlayerScore(0)")), QStringLiteral("Ann score 1"));
    QCOMPARE(Shown(QStringLiteral("Spread(0)")), QStringLiteral("1:  \u2013"));
    QCOMPARE(Find(Board(), QStringLiteral("team_no")).accessibleName(), QStringLiteral("Ann to throw, 1 of 2 darts"));

    Enter({"T20"});  // no dart
    QCOMPARE(Shown(QStringLiteral("Tally(0)")), QStringLiteral("1/2"));
    QCOMPARE(int(program_->Game().State().Standing.Players[1].Group.Darts), 1);

    ClickAt({-190, -120});  // below and left of the board, on the surround
    const engine::GameState& state = program_->Game().State();
    QCOMPARE(int(state.Standing.Players[1].Group.Darts), 2);
    QCOMPARE(SpokenAs(QStringLiteral("PlayerScore(0)")), QStringLiteral("Ann score 1"));
    // Two darts: each is the spread away from their middle in one direction of two.
    const double apart = std::hypot(-190 - t20.x - 2, -120 - t20.y + 1);
    const engine::SpreadEstimate group = engine::AimSpread(state, 1);
    QCOMPARE_LT(std::fabs(group.sigma - apart / 2), 1.0);  // the clicks fall on whole pixels
    const QString sigma = QString::number(group.sigma, 'f', 1);
    QCOMPARE(Shown(QStringLiteral("Spread(0)")), QStringLiteral("1:  \u03c3 %1 mm").arg(sigma));
    QCOMPARE(SpokenAs(QStringLiteral("Spread(0)")), QStringLiteral("Ann spread %1 millimetres").arg(sigma));
    QCOMPARE(Find(scoreboard, QStringLiteral("Sets(1)")).accessibleName(),
             QStringLiteral("Ann, spread %1 millimetres").arg(sigma));
    QCOMPARE(Find(scoreboard, QStringLiteral("Legs(1)")).accessibleName(), QStringLiteral("Ann, 2 of 2 darts"));
    QCOMPARE(Find(scoreboard, QStringLiteral("Sets(2)")).accessibleName(), QStringLiteral("Bob, no spread yet"));

    QStringList messages;
    QTimer answers;
    connect(&answers, &QTimer::timeout, this, [&messages] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    answers.start(10);
    ClickAt({t20.x + 3, t20.y});  // off the centre line, where a click takes the number placed last
    ClickAt({t20.x + 3, t20.y + 40});
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 2, 5000);
    QVERIFY(state.GameOver);
    QCOMPARE(messages[0], QStringLiteral("There is a Draw !! "));
    QVERIFY2(messages[1].startsWith(QStringLiteral("Ann: Spread %1 mm, ").arg(sigma)), qPrintable(messages[1]));
    const QString bob = QString::number(engine::AimSpread(state, 2).sigma, 'f', 1);
    QVERIFY2(messages[1].contains(QStringLiteral(". Bob: Spread %1 mm, ").arg(bob)), qPrintable(messages[1]));
}

QTEST_MAIN(PracticeWindowsTest)
#include "PracticeWindowsTest.moc"
