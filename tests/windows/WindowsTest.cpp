// The windows of the program on Qt's offscreen platform: layouts, input reaching the game
// through real mouse and key events, message boxes, the pause and the lives of the windows.

#include "app/Program.h"
#include "engine/Board.h"
#include "engine/Game.h"
#include "engine/HitTest.h"
#include "tests/support/Controls.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/ScriptedRandom.h"
#include "windows/AboutTarvik.h"
#include "windows/Display.h"
#include "windows/Look.h"
#include "windows/PChange.h"
#include "windows/PictureBox.h"
#include "windows/Pictures.h"
#include "windows/SelectGame.h"
#include "windows/Speech.h"
#include "windows/Statistics.h"
#include "windows/TTTPlayerDisp.h"
#include "windows/Tarvik.h"
#include "windows/WindowSet.h"
#include "windows/frmTicTacToe.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <functional>
#include <memory>

using engine::GameKind;
using windows::PictureBox;
using namespace std::chrono_literals;

namespace {

// A grey below 100 counts as the ink of a mark, and tests probe chosen pixels of a drawing with
// it.
bool IsDark(QRgb pixel)
{
    return qGray(pixel) < 100;
}

// Colour classes of the board picture.
enum class Paint { Black, White, Green, Maroon };

// Order matters: white has high red and green both, so it is tested first; only then does green
// above 0x40, then red above 0x40, decide. For example, qRgb(128, 0, 0) fails the first two tests
// and is Maroon.
Paint Classify(QRgb pixel)
{
    if (qRed(pixel) > 200 && qGreen(pixel) > 200)
        return Paint::White;
    if (qGreen(pixel) > 0x40)
        return Paint::Green;
    if (qRed(pixel) > 0x40)
        return Paint::Maroon;
    return Paint::Black;
}

// Controls of a row are named for the row and their place in it.
QString InRow(const char* row, int i)
{
    // For example, InRow("DartDisp", 8) gives "DartDisp(8)", the object name the windows use.
    return QStringLiteral("%1(%2)").arg(QLatin1String(row)).arg(i);
}

}  // namespace

class WindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void marksStayAsDrawn();
    void boardPictureAgreesWithTheHitTest();

    void cricketLayout();
    void countdownLayout();
    void ticTacToeWindows();
    void playerChangeWindowPlacesItself();

    void hoverAndClicksReachTheEngine();
    void controlsOnTheBoardTakeTheirOwnMouse();
    void winMessageIsModalAndAnsweredWithOk();
    void exitQuestion_data();
    void exitQuestion();

    void undoInsideThePause();
    void enterPressesUndo();
    void keysInThePause_data();
    void keysInThePause();
    void boardTakesNoInputWhileThePauseRuns();
    void turnEndingThrowIsDrawnBeforeTheBoardHides();

    void typedThrows_data();
    void typedThrows();
    void typingIsCorrectedAndMakesWayForTheCaption();
    void spaceEndsTheTurn();
    void editMenuFollowsTheSteps();
    void undoThrowShowsTheWindowsAsPlayLeftThem_data();
    void undoThrowShowsTheWindowsAsPlayLeftThem();

    void statisticsFollowEveryStep();
    void speakScoresSaysWhyItCannotBeChosen();

    void displayClosedAndRebuiltByViewDisplay();
    void selectGameIsOneWindow();
    void startUp_data();
    void startUp();

private:
    // Each call goes through the window set, so it names whatever board window the program holds
    // at that moment.
    windows::Tarvik& Board() { return program_->Windows().Board(); }
    // Click and hover points in the tests are given in this picture's own pixels.
    QWidget& Picture() { return Find(Board(), "BoardPicture"); }
    // Starts a game through the windows: About > OK at first, File > New later.
    void StartGame(const char* option, int teamsButton);
    // Defaults to the left button; the right button is passed only where a test shows that it
    // scores too.
    void ClickBoard(QPoint point, Qt::MouseButton button = Qt::LeftButton);
    void PressPlayerChange();
    void Choose(const char* menuItem);
    // Runs the action inside the next pause between turns, which then ends at once.
    void DuringNextPause(std::function<void()> action);
    // Answers the next message box with the button, noting its title and text; a box that
    // does not come within a second fails the test, naming what was awaited, unless nothing was.
    void AnswerNextMessage(QMessageBox::StandardButton button, const QString& awaited);

    // The engine's draws come from here, so each test queues the numbers a TicTacToe game takes
    // before starting one.
    ScriptedRandom random_{"WindowsTest"};
    std::unique_ptr<app::Program> program_;
    // Counts the calls of the program's end hook, which the exit and start-up tests expect exactly
    // once or never.
    int ended_ = 0;
    // Set by DuringNextPause and emptied by the pause-length function at the next pause; cleanup
    // fails if it is still set.
    std::function<void()> inNextPause_;
    // Each answered box as "title|text", for example "TARVIK|Team #1 Wins!!".
    QStringList messages_;
    // What each awaited box was meant to be, noted when none came in time, and reported by
    // cleanup.
    QStringList neverCame_;
};

void WindowsTest::init()
{
    // init runs before every test function and data row, so the counters and the queued draws
    // start empty each time.
    ended_ = 0;
    messages_.clear();
    neverCame_.clear();
    random_.draws.clear();
    // The pause between turns lasts only as long as what the test does inside it.
    const auto pauseLength = [this](int) {
        // std::exchange empties the slot, so an action runs in only one pause; it is posted with a
        // zero timer so that it runs from inside the pause's own event loop.
        if (auto action = std::exchange(inNextPause_, {})) {
            QTimer::singleShot(0, this, action);
            // 20 ms keeps the pause running long enough for the posted action; with no action,
            // pauses end at once.
            return 20ms;
        }
        return 0ms;
    };
    app::Program::Options setup;
    setup.pauseLength = pauseLength;
    setup.end = [this] { ++ended_; };
    setup.random = &random_;
    // Each test gets a new program, so no window or game state carries over from one test to the
    // next.
    program_ = std::make_unique<app::Program>(std::move(setup));
}

void WindowsTest::cleanup()
{
    // These checks come before the reset, so a pause or a message box that never came fails the
    // test that awaited it.
    QVERIFY2(!inNextPause_, "a pause the test waited for never came");
    QVERIFY2(neverCame_.isEmpty(), qPrintable(QStringLiteral("no message box came: ") + neverCame_.join(", ")));
    program_.reset();
    // Windows released with deleteLater are destroyed here, before the next test builds its
    // program.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// teamsButton picks the radio Num_play(teamsButton), and option picks the radio whose text matches
// exactly, for example "301" or "Cricket".
void WindowsTest::StartGame(const char* option, int teamsButton)
{
    // Only the first game goes through About > OK; once a board exists, File > New opens Select
    // Game.
    if (program_->Windows().ExistingBoard()) {
        Choose("NewGame");
    } else {
        program_->Start();
        QTest::mouseClick(&Find<QPushButton>(program_->Windows().About(), "About_OK"), Qt::LeftButton);
    }
    windows::SelectGame& selection = program_->Windows().GameSelection();
    Find<QRadioButton>(selection, InRow("Num_play", teamsButton)).setChecked(true);
    // Every radio is compared by its text; a name that matches none leaves the default game
    // checked.
    for (QRadioButton* button : selection.findChildren<QRadioButton*>()) {
        if (button->text() == QLatin1String(option))
            button->setChecked(true);
    }
    QTest::mouseClick(&Find<QPushButton>(selection, "continue"), Qt::LeftButton);
}

// The click goes to the board's QWindow, not to the picture, so ordinary event dispatch picks the
// widget under the point, as a real click would.
void WindowsTest::ClickBoard(QPoint point, Qt::MouseButton button)
{
    const QPoint inWindow = Picture().mapTo(&Board(), point);
    QTest::mouseClick(Board().windowHandle(), button, {}, inWindow);
}

void WindowsTest::PressPlayerChange()
{
    QTest::mouseClick(&Find<QPushButton>(Board(), "play_chg"), Qt::LeftButton);
}

// The action is found by object name and triggered directly, with no menu opened.
void WindowsTest::Choose(const char* menuItem)
{
    Find<QAction>(Board(), QLatin1String(menuItem)).trigger();
}

void WindowsTest::DuringNextPause(std::function<void()> action)
{
    inNextPause_ = std::move(action);
}

void WindowsTest::AnswerNextMessage(QMessageBox::StandardButton button, const QString& awaited)
{
    ::AnswerNextMessage(this, button, &messages_, awaited, &neverCame_);
}

// However often the display is redrawn, a mark box shows what its first drawing showed.
void WindowsTest::marksStayAsDrawn()
{
    // Teams button 0, as cricketLayout shows, gives two playing teams.
    StartGame("Cricket", 0);
    ClickBoard({216, 127});  // triple 20: an X in a circle
    ClickBoard({265, 146});  // triple 18 ...
    PressPlayerChange();
    ClickBoard({194, 259});  // ... and team 2's single 19
    windows::Display& display = program_->Windows().ScoreDisplay();
    // Box 0 holds team 1's 20 and box 2 its 18; box 8 is team 2's 19.
    const int boxes[] = {0, 2, 8};  // 20 and 18 of team 1, 19 of team 2
    QList<QImage> first;
    for (int k : boxes)
        first << Find<PictureBox>(display, InRow("DartDisp", k)).Drawing();
    // Twenty redraws of the same state must leave every box exactly as its first drawing left it.
    for (int i = 0; i < 20; ++i)
        program_->Screen().RefreshDisplay(program_->Game().State());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Find<PictureBox>(display, InRow("DartDisp", boxes[i])).Drawing(), first[i]);
    // (12, 1) lies on the top of the triple's circle, and (4, 4) on a stroke of the single's mark.
    QVERIFY(IsDark(first[0].pixel(12, 1)) && IsDark(first[2].pixel(4, 4)));
}

void WindowsTest::boardPictureAgreesWithTheHitTest()
{
    // Each sector is probed along a ray 4° clockwise of its start, from the centre (212, 212), at
    // radii meant to fall in the middle of each ring. For example, k = 0 at radius 50 gives x =
    // qRound(212 + 3.49) = 215 and y = qRound(212 − 49.88) = 162.
    const QImage picture = windows::BoardPicture();
    const auto& order = engine::board::SectorOrder;
    for (int k = 0; k < 20; ++k) {
        const bool whiteSingles = engine::board::HasWhiteSingles(k);
        for (double radius : {5.0, 20.0, 50.0, 85.0, 120.0, 153.0}) {
            const double angle = (k * 18 + 4) * M_PI / 180;
            const int x = qRound(212 + radius * std::sin(angle));
            // y is subtracted because screen y grows downward, so angle 0 points to the top of the
            // board.
            const int y = qRound(212 - radius * std::cos(angle));
            const Paint paint = Classify(picture.pixel(x, y));
            Paint expected = Paint::Black;
            switch (engine::ClickTarget(x, y)) {
            case engine::Ring::DoubleBull: expected = Paint::Black; break;
            case engine::Ring::SingleBull: expected = Paint::Green; break;
            case engine::Ring::Single: expected = whiteSingles ? Paint::White : Paint::Black; break;
            // Triple and double share a colour: green in sectors with white singles and maroon in
            // the others.
            case engine::Ring::Triple:
            case engine::Ring::Double: expected = whiteSingles ? Paint::Green : Paint::Maroon; break;
            case engine::Ring::None: QFAIL("a ring's middle scores nothing"); break;
            }
            QVERIFY2(paint == expected, qPrintable(QStringLiteral("sector %1 at r %2").arg(order[k]).arg(radius)));
            // Within 12 pixels of the centre lie the bulls, which have no sector number.
            if (radius > 12)
                QCOMPARE(engine::SectorAt(x, y), std::optional<engine::Integer>(order[k]));
        }
    }
}

void WindowsTest::cricketLayout()
{
    StartGame("Cricket", 0);
    windows::Tarvik& board = Board();
    QVERIFY(board.isVisible());
    QCOMPARE(board.windowTitle(), QStringLiteral("CRICKET"));
    // The board picture keeps 424 × 414 whatever the window around it.
    QCOMPARE(Picture().size(), QSize(424, 414));
    QCOMPARE(Find<QPushButton>(board, "play_chg").text(), QStringLiteral("Player Change"));

    windows::Display& display = program_->Windows().ScoreDisplay();
    QVERIFY(display.isVisible());
    QVERIFY(display.x() > board.x() + 400);  // beside the board, on its right
    // With two teams, only the first 14 of the 28 mark boxes show.
    for (int k = 0; k < 28; ++k)
        QCOMPARE(Find<PictureBox>(display, InRow("DartDisp", k)).isVisible(), k < 14);
    QVERIFY(Find(display, InRow("PlayerLabel", 1)).isVisible());
    QVERIFY(!Find(display, InRow("PlayerLabel", 2)).isVisible());
    QVERIFY(Find(display, InRow("PlayerScoreDisp", 3)).isVisible());
    // A team that is not playing still has its score box, painted dark grey in the middle.
    const QImage notPlaying = Find<PictureBox>(display, InRow("PlayerScore", 3)).Drawing();
    QCOMPARE(notPlaying.pixelColor(notPlaying.width() / 2, notPlaying.height() / 2), windows::Colour(windows::DarkGrey));
    QVERIFY(!Find<QLabel>(display, "RoundTotal").isVisible());
    for (int i = 0; i < 3; ++i)
        QVERIFY(Find(display, InRow("Dart", i)).isVisible());
    // The TicTacToe board is built only when a TicTacToe game needs it.
    QCOMPARE(program_->Windows().ExistingTicTacToeBoard(), nullptr);  // never needed, never made
}

void WindowsTest::countdownLayout()
{
    StartGame("301", 1);
    windows::Display& display = program_->Windows().ScoreDisplay();
    QVERIFY(Find<QLabel>(display, "RoundTotal").isVisible());
    QVERIFY(Find(display, "Picture1").isVisible());
    QCOMPARE(Find<QLabel>(display, "RoundTotal").text(), QStringLiteral("Round Total"));
    // Countdown games show no mark boxes, shooting numbers or player labels, only the round total.
    for (int k = 0; k < 28; ++k)
        QVERIFY(!Find<PictureBox>(display, InRow("DartDisp", k)).isVisible());
    for (int r = 0; r < 7; ++r)
        QVERIFY(!Find(display, InRow("ShootNum", r)).isVisible());
    QVERIFY(!Find(display, InRow("PlayerLabel", 0)).isVisible());
    // The frame lies inside the display, the round total box inside the frame.
    QVERIFY(display.rect().contains(Find<QLabel>(display, "RoundTotal").geometry()));
    QVERIFY(Find<QLabel>(display, "RoundTotal").geometry().contains(Find(display, "Picture1").geometry()));
}

void WindowsTest::ticTacToeWindows()
{
    // The cricket game's display must be hidden when TicTacToe starts.
    StartGame("Cricket", 0);  // a display to hide
    // These are the numbers the TicTacToe game draws at its start.
    random_.Queue({7, 3, 19, 12, 1, 20, 5, 14});
    StartGame("TicTacToe", 2);

    QCOMPARE(program_->Game().State().TeamCount, 2);
    QVERIFY(!program_->Windows().ScoreDisplay().isVisible());
    windows::frmTicTacToe& grid = program_->Windows().TicTacToeBoard();
    QVERIFY(grid.isVisible());
    QCOMPARE(grid.windowTitle(), QStringLiteral("TicTacToe"));
    QVERIFY(program_->Windows().TicTacToePlayer().isVisible());
    QCOMPARE(program_->Windows().TicTacToePlayer().windowTitle(), QStringLiteral("Player# 1"));

    // Player 1 takes square 3 (19) with a triple: its box shows a cross, the number is gone.
    ClickBoard({182, 291});
    // Square 3 is box 2, since boxes count from 0. Dark (4, 4) and (4, 21) are the two upper and
    // lower ends of the cross's strokes, and a pale (12, 1) shows that no circle or number remains
    // at the top.
    const QImage claimed = Find<PictureBox>(grid, "TTTDispBox(2)").Drawing();
    QVERIFY(IsDark(claimed.pixel(4, 4)) && IsDark(claimed.pixel(4, 21)));
    QVERIFY(!IsDark(claimed.pixel(12, 1)));
    // isHidden checks the widget's own flag, which tells whether the icon was hidden itself even
    // though its display window is hidden too.
    QVERIFY(!Find(grid, "Dart(0)").isVisible());
    QVERIFY(!Find(program_->Windows().ScoreDisplay(), "Dart(0)").isHidden());  // the other window's icons stay

    // Player 2 takes square 1 (7) with a triple: a nought, no cross.
    PressPlayerChange();
    ClickBoard({159, 278});
    const QImage nought = Find<PictureBox>(grid, "TTTDispBox(0)").Drawing();
    // A nought has its top at (12, 1) and nothing at (8, 8), where a cross would have a stroke.
    QVERIFY(IsDark(nought.pixel(12, 1)) && !IsDark(nought.pixel(8, 8)));
}

// Whatever size or place it had before, the window shows where it showed the first time.
void WindowsTest::playerChangeWindowPlacesItself()
{
    program_->Screen().ShowPlayerChange(3);
    windows::PChange& change = program_->Windows().PlayerChange();
    const QRect place = change.geometry();
    QCOMPARE(Find<QLabel>(change, "lblplay_no").text(), QStringLiteral("Team #3 is next"));
    QCOMPARE(Find<QLabel>(change, "Play_change_label").text(), QStringLiteral("Please Remove Your Darts"));
    QVERIFY(Find<QPushButton>(change, "Undo").isDefault());
    program_->Screen().HidePlayerChange();
    QVERIFY(!change.isVisible());
    // Hiding the window does not clear its label.
    QCOMPARE(Find<QLabel>(change, "lblplay_no").text(), QStringLiteral("Team #3 is next"));

    // The window is moved and shrunk while hidden; showing it again must restore the first place.
    change.setGeometry(5, 5, 50, 50);
    program_->Screen().ShowPlayerChange(1);
    QCOMPARE(change.geometry(), place);
    QCOMPARE(Find<QLabel>(change, "lblplay_no").text(), QStringLiteral("Team #1 is next"));
}

void WindowsTest::hoverAndClicksReachTheEngine()
{
    StartGame("501", 0);
    windows::Tarvik& board = Board();
    QWindow* window = board.windowHandle();
    // The board's title follows the area under the mouse, so each hover returns the title after
    // the move.
    const auto hover = [&](QPoint point) {
        QTest::mouseMove(window, Picture().mapTo(&board, point));
        return board.windowTitle();
    };
    QCOMPARE(hover({212, 212}), QStringLiteral("Double Bull"));
    QCOMPARE(hover({212, 200}), QStringLiteral("Double Bull"));  // on a ring's edge: unchanged
    QCOMPARE(hover({213, 184}), QStringLiteral("Single 20"));
    // Off the scoring area, the title goes back to the game's name.
    QCOMPARE(hover({212, 30}), QStringLiteral("501"));

    ClickBoard({216, 127});  // triple 20
    // Teams are indexed from 1: 501 − 60 = 441, and after the double bull 441 − 50 = 391.
    QCOMPARE(program_->Game().State().Teams[1].Score, 441);
    ClickBoard({213, 210}, Qt::RightButton);  // double bull, by another button
    QCOMPARE(program_->Game().State().Teams[1].Score, 391);
    QCOMPARE(program_->Game().State().ThrowCount, 2);
    // One icon hides per throw from the left, so after two throws only Dart(2) is left.
    QVERIFY(!Find(program_->Windows().ScoreDisplay(), "Dart(1)").isVisible());
    QVERIFY(Find(program_->Windows().ScoreDisplay(), "Dart(2)").isVisible());
}

void WindowsTest::controlsOnTheBoardTakeTheirOwnMouse()
{
    StartGame("Cricket", 0);
    windows::Tarvik& board = Board();
    QWindow* window = board.windowHandle();
    QTest::mouseMove(window, Picture().mapTo(&board, QPoint(212, 212)));
    QWidget& playChange = Find(board, "play_chg");
    // Moving over the board's own controls must not change the hovered caption, and clicks on the
    // two number boxes must not score.
    for (QWidget* control : {&Find(board, "round_num"), &Find(board, "team_no"), &playChange}) {
        const QPoint inside = control->mapTo(&board, QPoint(5, 5));
        QTest::mouseMove(window, inside);
        // Player Change is only hovered, since a click would pass the turn.
        if (control != &playChange)
            QTest::mouseClick(window, Qt::LeftButton, {}, inside);
    }
    QCOMPARE(board.windowTitle(), QStringLiteral("Double Bull"));
    QCOMPARE(program_->Game().State().ThrowCount, 0);
}

void WindowsTest::winMessageIsModalAndAnsweredWithOk()
{
    StartGame("301", 0);
    // The win box is modal and opens during a click, so its answer must be armed before the
    // throws.
    AnswerNextMessage(QMessageBox::Ok, QStringLiteral("the win message"));
    // Three triple 20s take 301 to 121.
    ClickBoard({216, 127});  // triple 20, then 241 to go
    for (int i = 0; i < 2; ++i)
        ClickBoard({216, 127});
    ClickBoard({130, 86});  // the second team's throws: double 12
    PressPlayerChange();
    // Team 2's double 12 and the change of turn bring no message.
    QVERIFY(messages_.isEmpty());

    // Team 1 needs 121: two triple 20s and a single 1 leave exactly 0 on the third throw.
    ClickBoard({216, 127});
    ClickBoard({216, 127});
    // The single 1 leaves exactly 0 on the third dart, and the win is announced.
    ClickBoard({230, 165});
    QCOMPARE(messages_, QStringList{QStringLiteral("TARVIK|Team #1 Wins!!")});
    QVERIFY(program_->Game().State().GameOver);
    // After a win, no Player Change window is left open.
    QVERIFY(!program_->Windows().PlayerChange().isVisible());
}

void WindowsTest::exitQuestion_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<bool>("yes");
    QTest::newRow("File > Exit, No") << true << false;
    QTest::newRow("File > Exit, Yes") << true << true;
    QTest::newRow("close button, No") << false << false;
    QTest::newRow("close button, Yes") << false << true;
}

void WindowsTest::exitQuestion()
{
    QFETCH(bool, fromMenu);
    QFETCH(bool, yes);

    // One throw is made so the final ThrowCount shows that neither answer touches the game.
    StartGame("Cricket", 0);
    ClickBoard({216, 127});
    // The question is modal, so the answer is armed before the menu choice or the close that asks
    // it.
    AnswerNextMessage(yes ? QMessageBox::Yes : QMessageBox::No, QStringLiteral("the exit question"));
    if (fromMenu)
        Choose("Exit");
    else
        Board().close();

    QCOMPARE(messages_, QStringList{QStringLiteral("TARVIK|Do you really want to Exit?")});
    // Only Yes calls the end hook, once, and hides both windows; No leaves them as they were.
    QCOMPARE(ended_, yes ? 1 : 0);
    QCOMPARE(Board().isVisible(), !yes);
    QCOMPARE(program_->Windows().ScoreDisplay().isVisible(), !yes);
    QCOMPARE(program_->Game().State().ThrowCount, 1);
}

void WindowsTest::undoInsideThePause()
{
    StartGame("Cricket", 0);
    ClickBoard({216, 127});  // triple 20
    bool ran = false;
    // The action runs while Player Change is shown and the board is hidden.
    DuringNextPause([this, &ran] {
        windows::PChange& change = program_->Windows().PlayerChange();
        QVERIFY(change.isVisible());
        QVERIFY(!Board().isVisible());
        QTest::mouseClick(&Find<QPushButton>(change, "Undo"), Qt::LeftButton);
        QTest::mouseClick(&Find<QPushButton>(change, "Undo"), Qt::LeftButton);  // twice is as once
        // A second Undo must not take back a turn before the one already undone.
        QCOMPARE(program_->Game().State().CurrentTeam, 1);
        QVERIFY(change.isVisible());  // it stays until the pause is over
        ran = true;
    });
    PressPlayerChange();

    QVERIFY(ran);
    QVERIFY(!program_->Windows().PlayerChange().isVisible());
    QVERIFY(Board().isVisible());
    QCOMPARE(program_->Game().State().CurrentTeam, 1);
    // Marks[1] is the 20, as Marks[2] is the 19 in spaceEndsTheTurn, so the triple 20 is gone.
    QCOMPARE(program_->Game().State().Teams[1].Marks[1], 0);
    // The undone marks were wiped from their box.
    const QImage box = Find<PictureBox>(program_->Windows().ScoreDisplay(), "DartDisp(0)").Drawing();
    // (4, 4) would be dark if any stroke of a mark still stood in box 0.
    QVERIFY(!IsDark(box.pixel(4, 4)));
}

void WindowsTest::enterPressesUndo()
{
    StartGame("301", 0);
    // Return goes to the Player Change window, whose default button is Undo.
    DuringNextPause([this] { QTest::keyClick(&program_->Windows().PlayerChange(), Qt::Key_Return); });
    PressPlayerChange();
    QCOMPARE(program_->Game().State().CurrentTeam, 1);
    // With no throws made, undoing the change brings back team 1 in round 1.
    QCOMPARE(program_->Game().State().RoundNo, 1);
}

// The keys reach the red window's Undo, which has the keyboard: Enter presses it, Space, which
// a scorer may press as the third dart passes the turn, does not.
void WindowsTest::keysInThePause_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("undone");
    QTest::newRow("Space") << Qt::Key_Space << false;
    QTest::newRow("Return") << Qt::Key_Return << true;
    QTest::newRow("Enter on the keypad") << Qt::Key_Enter << true;
}

void WindowsTest::keysInThePause()
{
    QFETCH(Qt::Key, key);
    QFETCH(bool, undone);

    StartGame("501", 0);
    ClickBoard({216, 127});  // triple 20
    ClickBoard({216, 127});
    bool ran = false;
    // Focus may reach Undo only after the window is shown, so QTRY_COMPARE waits for it before the
    // key is sent to the window.
    DuringNextPause([this, key, &ran] {
        windows::PChange& change = program_->Windows().PlayerChange();
        QTRY_COMPARE(QApplication::focusWidget(), &Find<QPushButton>(change, "Undo"));
        QTest::keyClick(change.windowHandle(), key);
        QVERIFY(change.isVisible());
        ran = true;
    });
    // Three triple 20s leave 501 − 180 = 321 if the turn stands; an undo brings back 501 and team
    // 1.
    ClickBoard({216, 127});  // the third dart passes the turn
    QVERIFY(ran);
    QCOMPARE(program_->Game().State().CurrentTeam, undone ? 1 : 2);
    QCOMPARE(program_->Game().State().Teams[1].Score, undone ? 501 : 321);
}

// A game started from a Select Game window left open shows the board inside the pause; the
// board still takes no throw, press or menu choice until the pause is over.
void WindowsTest::boardTakesNoInputWhileThePauseRuns()
{
    StartGame("301", 0);
    // Select Game opens and is left open, so its continue button can be pressed inside the next
    // pause.
    Choose("NewGame");  // Select Game left open
    // Inside the pause a new 301 game starts and the board shows, yet none of the clicks, presses,
    // menu choices or closes that follow may act.
    DuringNextPause([this] {
        Find<QRadioButton>(program_->Windows().GameSelection(), "three_0_1").setChecked(true);
        QTest::mouseClick(&Find<QPushButton>(program_->Windows().GameSelection(), "continue"), Qt::LeftButton);
        QVERIFY(Board().isVisible());
        ClickBoard({216, 127});
        PressPlayerChange();
        Choose("NewGame");
        Choose("DisplaySubMenu");
        QCOMPARE(program_->Windows().ExistingGameSelection(), nullptr);
        // Armed with nothing awaited, so the test fails on the question itself, through messages_,
        // not on its absence.
        AnswerNextMessage(QMessageBox::No, {});  // should the question come after all
        Board().close();
        Choose("Exit");
    });
    PressPlayerChange();

    // The state checked is the new game's, untouched by anything done inside the pause.
    QCOMPARE(program_->Game().State().ThrowCount, 0);
    QCOMPARE(program_->Game().State().CurrentTeam, 1);
    QCOMPARE(program_->Game().State().Teams[1].Score, 301);
    QVERIFY(Find(program_->Windows().ScoreDisplay(), "Dart(0)").isVisible());
    QVERIFY2(messages_.isEmpty(), "no exit question inside the pause");
    QVERIFY(Board().isVisible());
}

namespace {

// Notes, in order, each paint of a widget of one window and each hiding of another.
class PaintsAndHides : public QObject {
public:
    // The referenced widgets must outlive this object; the test keeps it in a block that ends
    // before them.
    PaintsAndHides(QWidget& painted, QWidget& hidden) : painted_(painted), hidden_(hidden)
    {
        // Installed on the application, so it sees the events of every object, including the
        // children of the painted window.
        qApp->installEventFilter(this);
    }
    ~PaintsAndHides() override { qApp->removeEventFilter(this); }
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Any widget whose window is the painted one counts, so the paints of its boxes and icons
        // are noted too.
        if (widget && event->type() == QEvent::Paint && widget->window() == &painted_)
            seen << QStringLiteral("paint");
        if (watched == &hidden_ && event->type() == QEvent::Hide)
            seen << QStringLiteral("hide");
        // Returning false lets every event go on to its widget unchanged.
        return false;
    }

private:
    QWidget& painted_;
    QWidget& hidden_;
};

}  // namespace

// The display's picture of the third throw leaves before the board is hidden for the pause,
// so the throw that ends a turn reaches the screen as soon as any other.
void WindowsTest::turnEndingThrowIsDrawnBeforeTheBoardHides()
{
    StartGame("301", 0);
    ClickBoard({216, 127});
    ClickBoard({216, 127});
    // The first two throws' paints are flushed here, so any paint seen later belongs to the third.
    QCoreApplication::processEvents();  // the first two throws are drawn
    QStringList seen;
    // An action makes the pause last 20 ms, giving the event loop time to run inside it.
    DuringNextPause([] {});
    {
        PaintsAndHides order(program_->Windows().ScoreDisplay(), Board());
        ClickBoard({216, 127});
        seen = order.seen;
    }
    QVERIFY2(seen.indexOf(QStringLiteral("paint")) >= 0, qPrintable(seen.join(' ')));
    // A missing "hide" gives an index of −1, which no paint index is below, so that case fails
    // too.
    QVERIFY2(seen.indexOf(QStringLiteral("paint")) < seen.indexOf(QStringLiteral("hide")), qPrintable(seen.join(' ')));
}

void WindowsTest::typedThrows_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("onKeypad");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("scoreLeft");  // 301 when nothing is scored

    // Each score left is 301 less the area's value; for example, d16 is 32, leaving 269, and 25 is
    // the single bull, leaving 276.
    QTest::newRow("T20") << "T20" << false << "Triple 20" << 241;
    QTest::newRow("d16, lower case") << "d16" << false << "Double 16" << 269;
    QTest::newRow("S5") << "S5" << false << "Single 5" << 296;
    QTest::newRow("5") << "5" << false << "Single 5" << 296;
    QTest::newRow("20") << "20" << false << "Single 20" << 281;
    QTest::newRow("25") << "25" << false << "Single Bull" << 276;
    QTest::newRow("SB") << "SB" << false << "Single Bull" << 276;
    QTest::newRow("S25") << "S25" << false << "Single Bull" << 276;
    QTest::newRow("50") << "50" << false << "Double Bull" << 251;
    QTest::newRow("DB") << "DB" << false << "Double Bull" << 251;
    QTest::newRow("D25") << "D25" << false << "Double Bull" << 251;
    QTest::newRow("BULL") << "BULL" << false << "Double Bull" << 251;
    QTest::newRow("bull") << "bull" << false << "Double Bull" << 251;
    QTest::newRow("keypad 19") << "19" << true << "Single 19" << 282;
    // On the keypad, * stands for a triple and / for a double.
    QTest::newRow("keypad * 20") << "*20" << true << "Triple 20" << 241;
    QTest::newRow("keypad / 8") << "/8" << true << "Double 8" << 285;
    QTest::newRow("T25 names no area") << "T25" << false << "T25?" << 301;
    QTest::newRow("D0 names no area") << "D0" << false << "D0?" << 301;
    QTest::newRow("21 names no area") << "21" << false << "21?" << 301;
    QTest::newRow("TT names no area") << "TT" << false << "TT?" << 301;
    // An unfinished throw shows with an ellipsis; one that names no area shows with a question
    // mark.
    QTest::newRow("T alone is not yet a throw") << "T" << false << "T\u2026" << 301;
    QTest::newRow("BU is not yet a throw") << "BU" << false << "BU\u2026" << 301;
}

// A throw typed on the board window shows its area's name in the caption and, entered,
// scores as a click there; what names no area scores nothing and stays to be put right.
void WindowsTest::typedThrows()
{
    QFETCH(QString, typed);
    QFETCH(bool, onKeypad);
    QFETCH(QString, caption);
    QFETCH(int, scoreLeft);

    StartGame("301", 0);
    for (const QChar c : typed) {
        const Qt::KeyboardModifiers modifiers = onKeypad ? Qt::KeypadModifier : Qt::NoModifier;
        // Each character is sent as its own key, with the keypad modifier where the row asks for
        // it.
        QTest::keyClick(&Board(), c.toLatin1(), modifiers);
    }
    QCOMPARE(Board().windowTitle(), caption);
    // The picture's accessible description carries the same caption as the title.
    QCOMPARE(Picture().accessibleDescription(), caption);
    QTest::keyClick(&Board(), onKeypad ? Qt::Key_Enter : Qt::Key_Return, onKeypad ? Qt::KeypadModifier : Qt::NoModifier);

    const engine::GameState& game = program_->Game().State();
    QCOMPARE(int(game.Teams[1].Score), scoreLeft);
    const bool scored = scoreLeft != 301;
    QCOMPARE(int(game.ThrowCount), scored ? 1 : 0);
    // A scored throw clears the typing and gives the title back to the game's name; an unscored
    // one stays as typed, ready to be corrected.
    QCOMPARE(Board().windowTitle(), scored ? QStringLiteral("301") : caption);
    QCOMPARE(Find(program_->Windows().ScoreDisplay(), "Dart(0)").isVisible(), !scored);
}

void WindowsTest::typingIsCorrectedAndMakesWayForTheCaption()
{
    StartGame("301", 0);
    QTest::keyClicks(&Board(), QStringLiteral("T25"));
    QTest::keyClick(&Board(), Qt::Key_Return);  // names no area
    QTest::keyClick(&Board(), Qt::Key_Backspace);
    // Backspace turns "T25" into "T2", which names Triple 2, worth 6: 301 − 6 = 295.
    QCOMPARE(Board().windowTitle(), QStringLiteral("Triple 2"));
    QTest::keyClick(&Board(), Qt::Key_Return);
    QCOMPARE(program_->Game().State().Teams[1].Score, 295);

    // While a throw is typed the mouse still places numbers, and its caption shows once the
    // typing is cleared.
    QTest::keyClicks(&Board(), QStringLiteral("d1"));
    QTest::mouseMove(Board().windowHandle(), Picture().mapTo(&Board(), QPoint(212, 212)));
    // While typing stands, the caption keeps the typed throw even as the mouse moves over the
    // bull.
    QCOMPARE(Board().windowTitle(), QStringLiteral("Double 1"));
    QTest::keyClick(&Board(), Qt::Key_Escape);
    // Escape clears the typing without scoring, so the hover caption shows.
    QCOMPARE(Board().windowTitle(), QStringLiteral("Double Bull"));
    QCOMPARE(program_->Game().State().ThrowCount, 1);
}

void WindowsTest::spaceEndsTheTurn()
{
    StartGame("Cricket", 0);
    QTest::keyClicks(&Board(), QStringLiteral("T19"));
    // Enter without the keypad modifier enters the throw as Return does.
    QTest::keyClick(&Board(), Qt::Key_Enter);
    // Space ends the turn, so a pause follows and must end at once.
    DuringNextPause([] {});
    QTest::keyClick(&Board(), Qt::Key_Space);
    QCOMPARE(program_->Game().State().CurrentTeam, 2);
    QCOMPARE(program_->Game().State().Teams[1].Marks[2], 3);
}

void WindowsTest::editMenuFollowsTheSteps()
{
    StartGame("501", 0);
    QAction& undo = Find<QAction>(Board(), "UndoThrow");
    QAction& redo = Find<QAction>(Board(), "RedoThrow");
    QCOMPARE(Find<QMenu>(Board(), "EditMenu").title(), QStringLiteral("&Edit"));
    QCOMPARE(undo.text(), QStringLiteral("&Undo Throw"));
    QCOMPARE(undo.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(redo.text(), QStringLiteral("&Redo Throw"));
    QCOMPARE(redo.shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    const QStringList menus = [this] {
        QStringList titles;
        for (QAction* menu : Board().menuBar()->actions())
            titles << menu->text();
        return titles;
    }();
    QCOMPARE(menus, (QStringList{"&File", "&Edit", "&View", "&Help"}));

    QVERIFY(!undo.isEnabled() && !redo.isEnabled());
    // Both actions are disabled, so this Ctrl+Z changes nothing.
    QTest::keyClick(Board().windowHandle(), Qt::Key_Z, Qt::ControlModifier);  // nothing to take back
    ClickBoard({216, 127});  // triple 20
    QVERIFY(undo.isEnabled() && !redo.isEnabled());

    QTest::keyClick(Board().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(program_->Game().State().Teams[1].Score, 501);
    // After an undo, only redo is enabled.
    QVERIFY(!undo.isEnabled() && redo.isEnabled());
    QTest::keyClick(Board().windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(program_->Game().State().Teams[1].Score, 441);
    QTest::keyClick(Board().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z redoes just as Ctrl+Y does, bringing back 441.
    QTest::keyClick(Board().windowHandle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(program_->Game().State().Teams[1].Score, 441);

    StartGame("501", 0);  // a new game, a new history
    // A new game clears both the undo and the redo history.
    QVERIFY(!undo.isEnabled() && !redo.isEnabled());
}

void WindowsTest::undoThrowShowsTheWindowsAsPlayLeftThem_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("untilTheSnapshot");
    QTest::addColumn<QStringList>("afterIt");
    QTest::addColumn<int>("wins");  // announced after the snapshot, then again when done again

    // Throws typed; "-" is Player Change.
    QTest::newRow("cricket, marks taken back")
        << "Cricket" << QStringList{"T20", "19", "D18", "T20", "DB"} << QStringList{"S20", "T19", "T19", "T19", "-"} << 0;
    QTest::newRow("301, back across a turn") << "301" << QStringList{"T20", "5"} << QStringList{"T19", "-", "D20", "1"} << 0;
    QTest::newRow("tictactoe, squares taken back")
        << "TicTacToe" << QStringList{"T7", "-", "D3"} << QStringList{"T3", "T19", "-", "T12", "S7"} << 0;
    QTest::newRow("301, back over a win on a third throw")
        << "301" << QStringList{"T20", "T20", "T20", "-"} << QStringList{"T20", "T20", "1"} << 1;
}

// However many steps are taken back, the score windows and the board's boxes look, pixel for
// pixel, as they looked at that point of play; done again, as they looked after it.
void WindowsTest::undoThrowShowsTheWindowsAsPlayLeftThem()
{
    QFETCH(QString, game);
    QFETCH(QStringList, untilTheSnapshot);
    QFETCH(QStringList, afterIt);
    QFETCH(int, wins);

    // Queued for every row, so the TicTacToe row has its numbers.
    random_.Queue({7, 3, 19, 12, 1, 20, 5, 14});
    StartGame(qPrintable(game), 0);
    const auto enter = [this](const QString& step) {
        if (step == QLatin1String("-")) {
            PressPlayerChange();
            return;
        }
        QTest::keyClicks(&Board(), step);
        QTest::keyClick(&Board(), Qt::Key_Return);
    };
    // The snapshot covers the score display, both TicTacToe windows, the board's round and team
    // boxes, and the TicTacToe player window's title.
    const auto snapshot = [this] {
        QList<QImage> images;
        for (QWidget* window : {static_cast<QWidget*>(&program_->Windows().ScoreDisplay()),
                                static_cast<QWidget*>(&program_->Windows().TicTacToeBoard()),
                                static_cast<QWidget*>(&program_->Windows().TicTacToePlayer())})
            images << window->grab().toImage();
        images << Find(Board(), "round_num").grab().toImage() << Find(Board(), "team_no").grab().toImage();
        return std::make_pair(images, program_->Windows().TicTacToePlayer().windowTitle());
    };

    for (const QString& step : untilTheSnapshot)
        enter(step);
    const auto atTheSnapshot = snapshot();
    // Armed before the steps that bring the win, since the box is modal.
    if (wins)
        AnswerNextMessage(QMessageBox::Ok, QStringLiteral("the win"));
    for (const QString& step : afterIt)
        enter(step);
    const auto atTheEnd = snapshot();

    // As the scorer's click on the board would; the offscreen platform keeps a hidden window
    // active after a message box.
    Board().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Board()));
    // One undo per step, a Player Change included, returns play to the snapshot.
    for (int i = 0; i < afterIt.size(); ++i)
        QTest::keyClick(Board().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(snapshot() == atTheSnapshot);
    // Redoing the winning throw announces the win a second time, so a second answer is armed.
    if (wins)
        AnswerNextMessage(QMessageBox::Ok, QStringLiteral("the win again"));
    for (int i = 0; i < afterIt.size(); ++i)
        QTest::keyClick(Board().windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(snapshot() == atTheEnd);
    // The steps must change something, or the two comparisons above would prove nothing.
    QVERIFY(atTheEnd != atTheSnapshot);
    // Each win is announced once when played and once when redone.
    QCOMPARE(messages_.size(), 2 * wins);
}

void WindowsTest::statisticsFollowEveryStep()
{
    StartGame("301", 0);
    Choose("Statistics");
    QWidget* statistics = TopLevel(QStringLiteral("Statistics"));
    QVERIFY(statistics && statistics->isVisible());
    const auto cell = [statistics](const char* name) { return Find<QLabel>(*statistics, QLatin1String(name)).text(); };
    QCOMPARE(cell("Team1.Points"), QStringLiteral("0"));
    QCOMPARE(Find<QLabel>(*statistics, "Team1.Average").accessibleName(), QStringLiteral("Team 1 Average 0.00"));

    // The third triple ends the turn, so the pause that follows must end at once.
    DuringNextPause([] {});
    for (const char* typed : {"T20", "T20", "T20"}) {
        QTest::keyClicks(&Board(), QLatin1String(typed));
        QTest::keyClick(&Board(), Qt::Key_Return);
    }
    // One turn of three triple 20s is 180 points, for an average of 180.00.
    QCOMPARE(cell("Team1.Points"), QStringLiteral("180"));
    QCOMPARE(cell("Team1.Average"), QStringLiteral("180.00"));
    QCOMPARE(cell("Team2.Turns"), QStringLiteral("0"));
    QTest::keyClick(Board().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cell("Team1.Points"), QStringLiteral("0"));

    // It stands clear of the board and the score display.
    const QRect place = statistics->frameGeometry();
    QVERIFY(!place.intersects(Board().frameGeometry()));
    QVERIFY(!place.intersects(program_->Windows().ScoreDisplay().frameGeometry()));

    // Starting a game of another kind keeps the same window, which now shows that kind's columns;
    // teams button 1 gives a third team.
    StartGame("Cricket", 1);  // a game of another kind shows its own columns
    QCOMPARE(cell("Team3.Marks"), QStringLiteral("0"));
    statistics->close();
    // Closing the window destroys it.
    QCOMPARE(program_->Windows().ExistingStatistics(), nullptr);
}

void WindowsTest::speakScoresSaysWhyItCannotBeChosen()
{
    StartGame("501", 0);
    QAction& speak = Find<QAction>(Board(), "SpeakScores");
    // The menu's aboutToShow is emitted to update the action's state as opening the menu would.
    emit Find<QMenu>(Board(), "ViewMenu").aboutToShow();
    QVERIFY(speak.isCheckable());
    QVERIFY(!speak.isChecked());
    QString whyNot;
    const bool available = windows::Speech::Available(&whyNot);
    QCOMPARE(speak.isEnabled(), available);
    // When speech cannot be had, the tooltip gives the reason Speech::Available reports.
    if (!available)
        QCOMPARE(speak.toolTip(), whyNot);
}

void WindowsTest::displayClosedAndRebuiltByViewDisplay()
{
    StartGame("Cricket", 0);
    ClickBoard({216, 127});  // triple 20: three marks
    program_->Windows().ScoreDisplay().close();
    // Closing the display destroys it.
    QCOMPARE(program_->Windows().ExistingDisplay(), nullptr);

    // The next throw builds a new, hidden display and draws into it.
    ClickBoard({194, 259});  // single 19, drawn into a display made afresh and hidden
    QVERIFY(program_->Windows().ExistingDisplay());
    QVERIFY(!program_->Windows().ScoreDisplay().isVisible());

    Choose("DisplaySubMenu");
    windows::Display& display = program_->Windows().ScoreDisplay();
    QVERIFY(display.isVisible());
    QVERIFY(Find<PictureBox>(display, InRow("DartDisp", 0)).isVisible());
    // The rebuilt display shows both throws: the triple 20's circle in box 0 and the single 19's
    // stroke in box 1.
    QVERIFY(IsDark(Find<PictureBox>(display, InRow("DartDisp", 0)).Drawing().pixel(12, 1)));  // the circle of three marks
    QVERIFY(IsDark(Find<PictureBox>(display, InRow("DartDisp", 1)).Drawing().pixel(4, 4)));
    QVERIFY(!Find(display, "Dart(0)").isVisible());
    QVERIFY(!Find(display, "Dart(1)").isVisible());
    QVERIFY(Find(display, "Dart(2)").isVisible());
    QVERIFY(Find(display, InRow("ShootNum", 0)).isVisible());
}

void WindowsTest::selectGameIsOneWindow()
{
    StartGame("501", 2);
    // Once a game starts, no Select Game window remains.
    QCOMPARE(program_->Windows().ExistingGameSelection(), nullptr);

    Choose("NewGame");
    windows::SelectGame* first = program_->Windows().ExistingGameSelection();
    QVERIFY(first && first->isVisible());
    // A new Select Game window opens with teams button 0 and cricket checked.
    QVERIFY(Find<QRadioButton>(*first, "Num_play(0)").isChecked());
    QVERIFY(Find<QRadioButton>(*first, "cricket_choice").isChecked());
    Find<QRadioButton>(*first, "Num_play(2)").setChecked(true);
    Find<QRadioButton>(*first, "five_0_1").setChecked(true);
    // The teams radios are exclusive, so checking Num_play(2) clears Num_play(0).
    QVERIFY(!Find<QRadioButton>(*first, "Num_play(0)").isChecked());

    Choose("NewGame");
    // File > New brings back the open window with its choices as left, not a second window.
    QCOMPARE(program_->Windows().ExistingGameSelection(), first);
    QVERIFY(Find<QRadioButton>(*first, "Num_play(2)").isChecked());

    // Closing Select Game neither ends the program nor changes the game.
    first->close();  // the game goes on as it was
    QCOMPARE(program_->Windows().ExistingGameSelection(), nullptr);
    QCOMPARE(ended_, 0);
    QVERIFY(Board().isVisible());
    QCOMPARE(program_->Game().State().Kind, GameKind::Game501);

    Choose("NewGame");
    windows::SelectGame* second = program_->Windows().ExistingGameSelection();
    QVERIFY(second && second != first);
    // A window made afresh starts again from its defaults.
    QVERIFY(Find<QRadioButton>(*second, "Num_play(0)").isChecked());
    QVERIFY(Find<QRadioButton>(*second, "cricket_choice").isChecked());
}

void WindowsTest::startUp_data()
{
    QTest::addColumn<bool>("pressOk");
    QTest::newRow("About > OK, then Select Game closed before any game") << true;
    QTest::newRow("About closed") << false;
}

void WindowsTest::startUp()
{
    QFETCH(bool, pressOk);

    program_->Start();
    windows::AboutTarvik* about = program_->Windows().ExistingAbout();
    QVERIFY(about && about->isVisible());
    QCOMPARE(about->windowTitle(), QStringLiteral("Tarvik"));
    QCOMPARE(program_->Windows().ExistingGameSelection(), nullptr);
    // At start the About window is the only top-level widget.
    QCOMPARE(QApplication::topLevelWidgets().size(), 1);

    if (pressOk) {
        QTest::mouseClick(&Find<QPushButton>(*about, "About_OK"), Qt::LeftButton);
        QCOMPARE(program_->Windows().ExistingAbout(), nullptr);
        windows::SelectGame* selection = program_->Windows().ExistingGameSelection();
        QVERIFY(selection && selection->isVisible());
        QCOMPARE(ended_, 0);
        selection->close();
    } else {
        about->close();
    }
    // With no game running, closing About, or closing Select Game after About > OK, calls the end
    // hook.
    QCOMPARE(ended_, 1);  // nothing else would ever open: the program ends
}

QTEST_MAIN(WindowsTest)
#include "WindowsTest.moc"
