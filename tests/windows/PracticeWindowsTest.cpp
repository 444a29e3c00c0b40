// The practice games on the windows, on Qt's offscreen platform: Select Game's practice games
// with their options and the game for one, reaching the game; each player's score and aim on
// the score display, the board's team box and the scoreboard, named for screen readers.

#include "app/Program.h"
#include "engine/Game.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <chrono>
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
    void eachPlayersScoreAndAimAreShown();
    void killersLivesOnTheScoreboard();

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

    ScriptedRandom random_{"PracticeWindowsTest"};
    std::unique_ptr<app::Program> program_;
};

void PracticeWindowsTest::init()
{
    program_ = std::make_unique<app::Program>(app::Program::Options{[](int) { return 0ms; }, [] {}, &random_, {}});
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
        {"clock_any", "atc"}, {"clock_bull", "atc"}, {"shanghai_7", "shanghai"}, {"killer_trebles", "killer"}};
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

QTEST_MAIN(PracticeWindowsTest)
#include "PracticeWindowsTest.moc"
