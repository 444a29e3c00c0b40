// A long random session of the real windows on Qt's offscreen platform: mouse moves and
// presses of any button anywhere on the board picture, Player Change, Undo and new games
// inside the pauses between turns, the menus, windows closed with their close buttons, and
// message boxes answered, some of them after input that their modality has to keep away.
// After every step the game keeps its rules (tests/support/GameInvariants.h), a win or draw
// is announced exactly when the game ends, the windows stay few, none is left behind when
// closed, and after a warm-up the memory in use stays where it was.
//
//   SoakTest [--seconds S] [--seed N] [--steps N] [Qt Test options]
//
// It runs for S seconds (default 5) or N steps, whichever ends first. Everything random comes
// from the seed (default 1): the same seed plays the same steps on any machine, only more or
// fewer of them. A failure names its seed and step, with the inputs that led to it.

#include "engine/Game.h"
#include "engine/GameState.h"
#include "engine/RandomDraw.h"
#include "tests/support/GameInvariants.h"
#include "windows/AboutTarvik.h"
#include "windows/Display.h"
#include "windows/Handlers.h"
#include "windows/PChange.h"
#include "windows/PictureBox.h"
#include "windows/QtWindowOperations.h"
#include "windows/SelectGame.h"
#include "windows/TTTPlayerDisp.h"
#include "windows/Tarvik.h"
#include "windows/TurnPause.h"
#include "windows/WindowSet.h"
#include "windows/frmTicTacToe.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

#if defined(__SANITIZE_ADDRESS__)
#define TARVIK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVIK_UNDER_ASAN 1
#endif
#endif

namespace {

struct SoakOptions {
    double seconds = 5;
    std::uint64_t seed = 1;
    long steps = 0;  // 0: as many as the seconds allow
};

SoakOptions options;

// The game's random draws, from the soak's seed: the program would seed from the clock.
class SeededRandom : public engine::RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : generator_(seed) {}
    void SeedFromClock() override {}
    double Next() override { return double(generator_() >> 11) * 0x1.0p-53; }  // [0, 1)

private:
    std::mt19937_64 generator_;
};

// Memory in use: the heap's allocated bytes (small blocks and mapped large ones) and the
// resident set.
struct Memory {
    long long heap = 0;
    long long resident = 0;
};

Memory MeasureMemory()
{
    Memory memory;
    const struct mallinfo2 info = mallinfo2();
    memory.heap = static_cast<long long>(info.uordblks + info.hblkhd);
    std::ifstream statm("/proc/self/statm");
    long long size = 0;
    long long resident = 0;
    statm >> size >> resident;
    memory.resident = resident * sysconf(_SC_PAGESIZE);
    return memory;
}

QString KiB(long long bytes)
{
    return QString::number(double(bytes) / 1024, 'f', 0) + QStringLiteral(" KiB");
}

// Ends the process, naming the seed and step, when no step has finished for a minute: a step
// takes milliseconds, so the session hangs (a pause that never ends, a box nobody answers).
class Watchdog {
public:
    explicit Watchdog(const std::atomic<long>& step) : step_(step), thread_([this] { Watch(); }) {}
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        long seen = -1;
        while (!done_) {
            if (wake_.wait_for(lock, 60s, [this] { return done_; }))
                return;
            const long now = step_.load();
            if (now == seen) {
                std::fprintf(stderr, "SoakTest: seed %llu, step %ld: no step has finished for 60 s\n",
                             static_cast<unsigned long long>(options.seed), now);
                std::abort();
            }
            seen = now;
        }
    }

    const std::atomic<long>& step_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

// What the scorer can do, as one step or inside a pause.
enum class Act {
    MoveOnBoard,
    PressOnBoard,
    DoubleClickOnBoard,
    PlayerChange,
    NewGame,           // File > New; then Continue at once, or the window left open
    ContinueSelection, // Continue in an open Select Game, with the chosen teams and game
    ViewDisplay,
    CloseDisplay,
    CloseTicTacToeBoard,
    CloseTicTacToePlayer,
    CloseSelection,
    ClosePlayerChange,  // Alt+F4 reaches even the frameless window
    ExitMenu,           // File > Exit, answered No
    CloseBoard,         // the board's close button, answered No
    Undo,
    UndoByEnter,
};

struct Weighted {
    Act act;
    int weight;
};

// Between turns the board is hidden (unless a new game shows it), and what it would take is
// refused; Undo and the other windows work.
const Weighted StepWeights[] = {
    {Act::MoveOnBoard, 20},         {Act::PressOnBoard, 50},          {Act::DoubleClickOnBoard, 2},
    {Act::PlayerChange, 8},         {Act::NewGame, 1},                {Act::ContinueSelection, 1},
    {Act::ViewDisplay, 3},          {Act::CloseDisplay, 3},           {Act::CloseTicTacToeBoard, 2},
    {Act::CloseTicTacToePlayer, 2}, {Act::CloseSelection, 2},         {Act::ClosePlayerChange, 1},
    {Act::ExitMenu, 1},             {Act::CloseBoard, 1},
};
const Weighted PauseWeights[] = {
    {Act::Undo, 30},                {Act::UndoByEnter, 10},           {Act::ContinueSelection, 10},
    {Act::PressOnBoard, 8},         {Act::MoveOnBoard, 4},            {Act::PlayerChange, 5},
    {Act::NewGame, 4},              {Act::ViewDisplay, 4},            {Act::CloseDisplay, 4},
    {Act::CloseTicTacToeBoard, 3},  {Act::CloseTicTacToePlayer, 3},   {Act::CloseSelection, 4},
    {Act::ClosePlayerChange, 2},    {Act::ExitMenu, 2},               {Act::CloseBoard, 3},
};

// One input with everything random about it drawn in advance, so that an input planned for a
// pause draws the same numbers whenever it runs.
struct Input {
    Act act = Act::MoveOnBoard;
    QPoint point;                       // on the board picture
    Qt::MouseButton button = Qt::LeftButton;
    int teams = 0;                      // Select Game's team button, 0 to 2
    int game = 0;                       // Select Game's game button, 0 to 4
    bool continueNow = true;            // File > New: Continue at once
    bool byEnter = false;               // Continue by the Enter key
};

const char* const GameNames[] = {"Cricket", "301", "501", "Random Cricket", "TicTacToe"};

QString Describe(const Input& input)
{
    const auto at = [&input] { return QStringLiteral(" at %1,%2").arg(input.point.x()).arg(input.point.y()); };
    const auto choice = [&input] {
        return QStringLiteral(" (%1 teams, %2%3)")
            .arg(input.teams + 2)
            .arg(QLatin1String(GameNames[input.game]))
            .arg(input.byEnter ? QStringLiteral(", Enter") : QString());
    };
    switch (input.act) {
    case Act::MoveOnBoard: return QStringLiteral("move") + at();
    case Act::PressOnBoard: return QStringLiteral("press button %1").arg(int(input.button)) + at();
    case Act::DoubleClickOnBoard: return QStringLiteral("double click") + at();
    case Act::PlayerChange: return QStringLiteral("Player Change");
    case Act::NewGame:
        return QStringLiteral("File > New") + (input.continueNow ? QStringLiteral(", Continue") + choice() : QString());
    case Act::ContinueSelection: return QStringLiteral("Continue") + choice();
    case Act::ViewDisplay: return QStringLiteral("View > Display");
    case Act::CloseDisplay: return QStringLiteral("close the score display");
    case Act::CloseTicTacToeBoard: return QStringLiteral("close the TicTacToe board");
    case Act::CloseTicTacToePlayer: return QStringLiteral("close the TicTacToe player window");
    case Act::CloseSelection: return QStringLiteral("close Select Game");
    case Act::ClosePlayerChange: return QStringLiteral("close the player change window");
    case Act::ExitMenu: return QStringLiteral("File > Exit, No");
    case Act::CloseBoard: return QStringLiteral("close the board, No");
    case Act::Undo: return QStringLiteral("Undo");
    case Act::UndoByEnter: return QStringLiteral("Enter in the player change window");
    }
    return {};
}

// The state as one line, to compare and to show.
std::string Dump(const engine::GameState& game)
{
    std::ostringstream out;
    out << "kind " << (game.Kind ? int(*game.Kind) : -1) << " teams " << game.TeamCount << " team "
        << game.CurrentTeam << " round " << game.RoundNo << " throws " << game.ThrowCount << " hit "
        << game.HitNumber << 'x' << game.Multiplier << " over " << game.GameOver << " total " << game.TurnTotal
        << " high " << game.HighScore << " scores";
    for (const engine::TeamRecord& team : game.Teams) {
        out << ' ' << team.Score << " [";
        for (engine::Integer marks : team.Marks)
            out << marks;
        out << ']';
    }
    out << " hits";
    for (const engine::TttRecord& player : game.TttPlayers) {
        out << " [";
        for (engine::Integer hits : player.Hits)
            out << hits << ',';
        out << ']';
    }
    return out.str();
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void randomInputKeepsTheProgramSound();

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(int percent) { return Uniform(0, 99) < percent; }
    template <std::size_t N>
    Act Pick(const Weighted (&weights)[N]);
    QPoint BoardPoint();
    Qt::MouseButton AnyButton();
    Input Draw(Act act);

    void Do(const Input& input);
    void Note(const QString& what);
    void Fail(const QString& what);
    windows::Tarvik& Board() { return windows_->Board(); }
    bool BoardShown() const;
    void ClickInWindow(QWidget& window, QWidget& target, Qt::MouseButton button = Qt::LeftButton);
    // A press on the board may start a pause or a message box before it returns; the scorer's
    // finger lets go inside them, so the release is delivered there.
    void PressOnBoard(QPoint point, Qt::MouseButton button);
    void ReleaseNow();
    void ContinueSelection(const Input& input);

    // The pause between turns: how long it lasts, and the inputs planned inside it.
    std::chrono::milliseconds PlanPause();
    void RunPlan(const std::vector<Input>& plan);

    // Message boxes: answered while a step runs.
    void AnswerBoxes();
    void TryBlockedInput();

    void CheckAfterStep(bool wasOver);
    void CheckWindows();
    // Brings the windows to the same state each time the memory is measured.
    Memory SettleAndMeasure();

    std::unique_ptr<SeededRandom> random_;
    std::unique_ptr<windows::WindowSet> windows_;
    std::unique_ptr<windows::QtWindowOperations> screen_;
    std::unique_ptr<engine::Game> game_;
    std::unique_ptr<windows::Handlers> handlers_;
    std::mt19937_64 rng_;
    QTimer answerer_;
    struct Release {
        QPointer<QWindow> window;
        Qt::MouseButton button;
        QPoint point;
    };
    std::optional<Release> pendingRelease_;
    bool inDoubleClick_ = false;

    std::atomic<long> step_{0};
    QString failure_;
    std::deque<QString> recent_;
    int ended_ = 0;
    int announced_ = 0;  // wins and draws announced in this step
    int exitQuestions_ = 0;
    bool exitAsked_ = false;

    // Figures for the summary.
    long pauses_ = 0;
    long plannedPauses_ = 0;
    long pauseInputs_ = 0;
    long latePlans_ = 0;
    long games_ = 0;
    long wins_ = 0;
    long busts_ = 0;
    long draws_ = 0;
    long blockedTries_ = 0;
    int mostTopLevel_ = 0;
};

namespace {

// The offscreen platform cannot raise a window or pass on size hints, and says so each time.
QtMessageHandler qtTestHandler = nullptr;

void DropOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    qtTestHandler(type, context, message);
}

}  // namespace

void SoakTest::initTestCase()
{
    qtTestHandler = qInstallMessageHandler(DropOffscreenNotices);
}

void SoakTest::cleanupTestCase()
{
    qInstallMessageHandler(qtTestHandler);
}

void SoakTest::init()
{
    QApplication::setQuitOnLastWindowClosed(false);  // as the program: closing a window ends nothing
    // The style keeps pictures of buttons in Qt's pixmap cache, up to 10 MiB, whose stale
    // names are only dropped by a timer every 30 s: it would fill during the run and hide a
    // leak of ours. The pictures are drawn afresh instead.
    QPixmapCache::setCacheLimit(0);
    rng_.seed(options.seed);
    random_ = std::make_unique<SeededRandom>(options.seed ^ 0x5eedULL);
    windows_ = std::make_unique<windows::WindowSet>();
    screen_ = std::make_unique<windows::QtWindowOperations>(*windows_);
    game_ = std::make_unique<engine::Game>(*screen_, *random_);
    handlers_ = std::make_unique<windows::Handlers>(*game_, *windows_, *screen_);
    handlers_->endProcess = [this] { ++ended_; };
    screen_->BetweenTurns().lengthOf = [this](int) { return PlanPause(); };
    answerer_.setInterval(2);
    connect(&answerer_, &QTimer::timeout, this, &SoakTest::AnswerBoxes);
}

void SoakTest::cleanup()
{
    answerer_.stop();
    handlers_.reset();
    game_.reset();
    screen_.reset();
    windows_.reset();
    random_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <std::size_t N>
Act SoakTest::Pick(const Weighted (&weights)[N])
{
    int total = 0;
    for (const Weighted& w : weights)
        total += w.weight;
    int roll = Uniform(0, total - 1);
    for (const Weighted& w : weights) {
        if (roll < w.weight)
            return w.act;
        roll -= w.weight;
    }
    return weights[0].act;
}

// Anywhere on the picture, in the corners off the rings too; near the bull more often, where
// the rings are small; and on the round box, the team box and the button.
QPoint SoakTest::BoardPoint()
{
    const int kind = Uniform(0, 99);
    if (kind < 35)
        return {Uniform(0, 423), Uniform(0, 413)};
    if (kind < 90) {
        const double radius = Uniform(0, 1750) / 10.0;
        const double angle = Uniform(0, 3599) * M_PI / 1800;
        return {int(std::lround(212 + radius * std::sin(angle))), int(std::lround(212 - radius * std::cos(angle)))};
    }
    windows::Tarvik& board = Board();
    QWidget* const controls[] = {&board.round_num(), &board.team_no(), &board.play_chg()};
    // The button reaches past the picture's bottom and right edges.
    const QRect place = controls[Uniform(0, 2)]->geometry() & board.BoardArea().rect();
    return {Uniform(place.left(), place.right()), Uniform(place.top(), place.bottom())};
}

Qt::MouseButton SoakTest::AnyButton()
{
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                       Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton};
    return buttons[Uniform(0, 6)];
}

Input SoakTest::Draw(Act act)
{
    Input input;
    input.act = act;
    switch (act) {
    case Act::MoveOnBoard:
    case Act::DoubleClickOnBoard:
        input.point = BoardPoint();
        break;
    case Act::PressOnBoard:
        input.point = BoardPoint();
        input.button = AnyButton();
        break;
    case Act::NewGame:
    case Act::ContinueSelection:
        input.continueNow = Chance(60);
        input.teams = Uniform(0, 2);
        input.game = Uniform(0, 4);
        input.byEnter = Chance(30);
        break;
    default:
        break;
    }
    return input;
}

void SoakTest::Note(const QString& what)
{
    recent_.push_back(QStringLiteral("step %1: %2").arg(step_.load()).arg(what));
    if (recent_.size() > 30)
        recent_.pop_front();
}

void SoakTest::Fail(const QString& what)
{
    if (!failure_.isEmpty())
        return;
    QStringList lines{QStringLiteral("seed %1, step %2: %3").arg(options.seed).arg(step_.load()).arg(what),
                      QStringLiteral("state: ") + QString::fromStdString(Dump(game_->State())),
                      QStringLiteral("the last inputs:")};
    for (const QString& line : recent_)
        lines << QStringLiteral("  ") + line;
    lines << QStringLiteral("replay: SoakTest --seed %1 --steps %2 --seconds 100000").arg(options.seed).arg(step_.load());
    failure_ = lines.join(QLatin1Char('\n'));
    std::fprintf(stderr, "%s\n", qPrintable(failure_));  // whole: Qt Test shortens long messages
}

bool SoakTest::BoardShown() const
{
    const windows::Tarvik* board = windows_->ExistingBoard();
    return board && board->isVisible();
}

// A click of the mouse on a control, as the window system delivers it: through the window, so
// that a modal box keeps it away.
void SoakTest::ClickInWindow(QWidget& window, QWidget& target, Qt::MouseButton button)
{
    const QPoint point = target.mapTo(&window, target.rect().center());
    QTest::mouseClick(window.windowHandle(), button, {}, point);
}

void SoakTest::PressOnBoard(QPoint point, Qt::MouseButton button)
{
    const QPoint inWindow = Board().BoardArea().mapTo(&Board(), point);
    pendingRelease_ = Release{Board().windowHandle(), button, inWindow};
    QTest::mousePress(Board().windowHandle(), button, {}, inWindow);
    ReleaseNow();
}

void SoakTest::ReleaseNow()
{
    if (const std::optional<Release> release = std::exchange(pendingRelease_, std::nullopt); release && release->window)
        QTest::mouseRelease(release->window, release->button, {}, release->point);
}

void SoakTest::ContinueSelection(const Input& input)
{
    windows::SelectGame* selection = windows_->ExistingGameSelection();
    if (!selection || !selection->isVisible())
        return;
    QRadioButton* const gameButtons[] = {&selection->cricket_choice(), &selection->three_0_1(),
                                         &selection->five_0_1(), &selection->Random_Cricket(),
                                         &selection->opTicTacToe()};
    ClickInWindow(*selection, selection->Num_play(input.teams));
    ClickInWindow(*selection, *gameButtons[input.game]);
    if (!selection->Num_play(input.teams).isChecked() || !gameButtons[input.game]->isChecked())
        Fail(QStringLiteral("a click on an option of Select Game did not choose it"));
    ++games_;
    if (input.byEnter)
        QTest::keyClick(selection->windowHandle(), Qt::Key_Return);
    else
        ClickInWindow(*selection, selection->continueButton());
    if (windows_->ExistingGameSelection())
        Fail(QStringLiteral("Select Game is still there after Continue"));
}

void SoakTest::Do(const Input& input)
{
    Note(Describe(input));
    const bool pausing = screen_->BetweenTurns().Running();
    switch (input.act) {
    case Act::MoveOnBoard:
        if (BoardShown())
            QTest::mouseMove(Board().windowHandle(), Board().BoardArea().mapTo(&Board(), input.point));
        break;
    case Act::PressOnBoard:
        if (BoardShown())
            PressOnBoard(input.point, input.button);
        break;
    case Act::DoubleClickOnBoard:
        // Its presses and releases come in one go: nothing is planned for a pause it starts.
        if (BoardShown()) {
            inDoubleClick_ = true;
            QTest::mouseDClick(Board().windowHandle(), Qt::LeftButton, {}, Board().BoardArea().mapTo(&Board(), input.point));
            inDoubleClick_ = false;
        }
        break;
    case Act::PlayerChange:
        if (BoardShown())
            ClickInWindow(Board(), Board().play_chg());
        break;
    case Act::NewGame:
        if (BoardShown()) {
            Board().NewGame().trigger();
            if (input.continueNow)
                ContinueSelection(input);
        }
        break;
    case Act::ContinueSelection:
        ContinueSelection(input);
        break;
    case Act::ViewDisplay:
        if (BoardShown())
            Board().DisplaySubMenu().trigger();
        break;
    case Act::CloseDisplay:
        if (windows::Display* display = windows_->ExistingDisplay())
            display->close();
        break;
    case Act::CloseTicTacToeBoard:
        if (windows::frmTicTacToe* grid = windows_->ExistingTicTacToeBoard())
            grid->close();
        break;
    case Act::CloseTicTacToePlayer:
        if (windows::TTTPlayerDisp* player = windows_->ExistingTicTacToePlayer())
            player->close();
        break;
    case Act::CloseSelection:
        if (windows::SelectGame* selection = windows_->ExistingGameSelection())
            selection->close();
        break;
    case Act::ClosePlayerChange:
        if (windows::PChange* change = windows_->ExistingPlayerChange(); change && change->isVisible())
            change->close();
        break;
    case Act::ExitMenu:
        if (BoardShown()) {
            exitAsked_ = !pausing;  // the menu is refused inside the pause
            Board().Exit().trigger();
        }
        break;
    case Act::CloseBoard:
        if (BoardShown()) {
            exitAsked_ = !pausing;  // the board refuses to close inside the pause
            Board().close();
        }
        break;
    case Act::Undo:
        if (windows::PChange* change = windows_->ExistingPlayerChange(); change && change->isVisible())
            ClickInWindow(*change, change->Undo());
        break;
    case Act::UndoByEnter:
        if (windows::PChange* change = windows_->ExistingPlayerChange(); change && change->isVisible())
            QTest::keyClick(change->windowHandle(), Qt::Key_Return);
        break;
    }
}

// Called as each pause starts. Half the pauses see one to four inputs, run from the pause's
// own event loop; the length is kept short, but long enough for what is planned to run first.
std::chrono::milliseconds SoakTest::PlanPause()
{
    ++pauses_;
    std::vector<Input> plan;
    if (Chance(50) && !inDoubleClick_) {
        const int count = Uniform(1, 4);
        for (int i = 0; i < count; ++i)
            plan.push_back(Draw(Pick(PauseWeights)));
    }
    const auto length = std::chrono::milliseconds(Uniform(0, 5));
    if (plan.empty())
        return length;
    ++plannedPauses_;
    QTimer::singleShot(0, this, [this, plan] { RunPlan(plan); });
    return std::max(length, 2ms);
}

void SoakTest::RunPlan(const std::vector<Input>& plan)
{
    if (!screen_ || !screen_->BetweenTurns().Running()) {
        ++latePlans_;  // the machine was too slow for the pause; the plan is dropped
        return;
    }
    ReleaseNow();
    for (const Input& input : plan) {
        Do(input);
        ++pauseInputs_;
        const std::string broken = BrokenGameRule(game_->State(), GameMoment::InsidePause);
        if (!broken.empty())
            Fail(QStringLiteral("inside the pause: ") + QString::fromStdString(broken));
    }
}

void SoakTest::AnswerBoxes()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) {
        Fail(QStringLiteral("an unexpected modal window: ") + modal->windowTitle());
        modal->close();
        return;
    }
    ReleaseNow();  // into the blocked board window
    const QString text = box->text();
    Note(QStringLiteral("message \"%1\"").arg(text));
    if (box->windowTitle() != QStringLiteral("TARVIK"))
        Fail(QStringLiteral("a message box titled \"%1\"").arg(box->windowTitle()));
    if (Chance(30))
        TryBlockedInput();

    if (text == QStringLiteral("Do you really want to Exit?")) {
        ++exitQuestions_;
        if (!exitAsked_)
            Fail(QStringLiteral("the exit question, though nobody asked to exit"));
        exitAsked_ = false;
        QAbstractButton* no = box->button(QMessageBox::No);
        if (!no || !box->button(QMessageBox::Yes)) {
            Fail(QStringLiteral("the exit question without Yes and No"));
            box->reject();
            return;
        }
        no->click();
        return;
    }
    const bool countdown = game_->State().Kind && engine::FamilyOf(*game_->State().Kind) == engine::GameFamily::Countdown;
    if (text == QStringLiteral("BUST!!!!")) {
        ++busts_;
        if (!countdown)
            Fail(QStringLiteral("a bust outside 301 and 501"));
    } else if (text.contains(QStringLiteral(" Wins"))) {
        ++wins_;
        ++announced_;
    } else if (text.startsWith(QStringLiteral("There is a Draw"))) {
        ++draws_;
        ++announced_;
    } else {
        Fail(QStringLiteral("an unknown message \"%1\"").arg(text));
    }
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
    else {
        Fail(QStringLiteral("a game message without OK"));
        box->reject();
    }
}

// While a box is up, a click on the board or on its button, and Enter in the player change
// window, must change nothing: the box is modal to the whole program.
void SoakTest::TryBlockedInput()
{
    ++blockedTries_;
    const QPoint point = BoardPoint();
    const std::string before = Dump(game_->State());
    if (BoardShown()) {
        Note(QStringLiteral("  press at %1,%2 and Player Change behind the box").arg(point.x()).arg(point.y()));
        QTest::mouseClick(Board().windowHandle(), Qt::LeftButton, {}, Board().BoardArea().mapTo(&Board(), point));
        ClickInWindow(Board(), Board().play_chg());
    }
    if (windows::PChange* change = windows_->ExistingPlayerChange(); change && change->isVisible())
        ClickInWindow(*change, change->Undo());
    if (Dump(game_->State()) != before)
        Fail(QStringLiteral("input behind a modal message box reached the game"));
}

void SoakTest::CheckWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList topLevel = QApplication::topLevelWidgets();
    mostTopLevel_ = std::max(mostTopLevel_, int(topLevel.size()));
    // The seven windows and the board's two menus, at most.
    if (topLevel.size() > 10)
        Fail(QStringLiteral("%1 top-level widgets").arg(topLevel.size()));
    const QWidget* const live[] = {windows_->ExistingBoard(),          windows_->ExistingDisplay(),
                                   windows_->ExistingTicTacToeBoard(), windows_->ExistingTicTacToePlayer(),
                                   windows_->ExistingPlayerChange(),   windows_->ExistingGameSelection(),
                                   windows_->ExistingAbout()};
    for (const QWidget* widget : topLevel) {
        if (widget->parentWidget())
            continue;  // a menu of the board
        if (std::find(std::begin(live), std::end(live), widget) == std::end(live))
            Fail(QStringLiteral("a window left behind: %1 \"%2\"")
                     .arg(QLatin1String(widget->metaObject()->className()), widget->windowTitle()));
    }
    if (!BoardShown())
        Fail(QStringLiteral("the board window is not shown between turns"));
    if (const windows::PChange* change = windows_->ExistingPlayerChange(); change && change->isVisible())
        Fail(QStringLiteral("the player change window stays up after its pause"));
    if (QApplication::activeModalWidget())
        Fail(QStringLiteral("a modal window is still up after the step"));
}

void SoakTest::CheckAfterStep(bool wasOver)
{
    if (ended_ > 0)
        Fail(QStringLiteral("the program ended"));
    const std::string broken = BrokenGameRule(game_->State());
    if (!broken.empty())
        Fail(QString::fromStdString(broken));
    const bool over = game_->State().GameOver;
    if (over && !wasOver && announced_ == 0)
        Fail(QStringLiteral("the game ended without a win or a draw announced"));
    if (announced_ > 0 && !over)
        Fail(QStringLiteral("a win or a draw announced, but the game goes on"));
    if (exitAsked_)
        Fail(QStringLiteral("the exit question was not asked"));
    CheckWindows();
}

Memory SoakTest::SettleAndMeasure()
{
    Note(QStringLiteral("settle: Cricket for two teams, the display shown, the other windows closed"));
    if (windows::SelectGame* selection = windows_->ExistingGameSelection())
        selection->close();
    Input cricket;
    cricket.act = Act::NewGame;
    Do(cricket);
    Board().DisplaySubMenu().trigger();
    if (windows::frmTicTacToe* grid = windows_->ExistingTicTacToeBoard())
        grid->close();
    if (windows::TTTPlayerDisp* player = windows_->ExistingTicTacToePlayer())
        player->close();
    if (windows::PChange* change = windows_->ExistingPlayerChange())
        change->close();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return MeasureMemory();
}

void SoakTest::randomInputKeepsTheProgramSound()
{
#ifdef TARVIK_UNDER_ASAN
    constexpr bool compareMemory = false;  // AddressSanitizer's allocator keeps freed memory aside
#else
    constexpr bool compareMemory = true;
#endif
    // The steps before the first measurement fill Qt's caches (fonts, glyphs); a comparison
    // needs as many again after it.
    constexpr long warmUpSteps = 1500;
    constexpr long leastComparedSteps = 1500;
    // Allowed growth from the warm-up to the end. Measured after the same settling, the heap
    // wanders within about 170 KiB over a minute of steps without growing; 200 bytes lost a
    // step pass this within the default 5 s, a single byte a step within 600 s.
    constexpr long long heapTolerance = 384 * 1024;

    qInfo("SoakTest: seed %llu, %g s, %ld steps at most", static_cast<unsigned long long>(options.seed),
          options.seconds, options.steps);
    Watchdog watchdog(step_);
    QElapsedTimer clock;
    clock.start();

    // Start-up as the scorer sees it: About > OK, then a game chosen in Select Game.
    handlers_->Start();
    windows::AboutTarvik* about = windows_->ExistingAbout();
    QVERIFY(about && about->isVisible());
    ClickInWindow(*about, about->About_OK());
    QVERIFY(windows_->ExistingGameSelection());
    Input first = Draw(Act::ContinueSelection);
    Do(first);
    QVERIFY2(failure_.isEmpty(), qPrintable(failure_));
    QVERIFY(game_->State().Kind);

    Memory warm;
    long warmStep = 0;
    while (options.steps == 0 || step_.load() < options.steps) {
        if (clock.elapsed() >= options.seconds * 1000)
            break;
        ++step_;
        const bool wasOver = game_->State().GameOver;
        announced_ = 0;
        // Once the game is over, a new one comes sooner.
        const Input input = Draw(wasOver && Chance(20) ? Act::NewGame : Pick(StepWeights));
        answerer_.start();
        Do(input);
        answerer_.stop();
        QCoreApplication::processEvents();  // the repaints the step asked for
        CheckAfterStep(wasOver);
        QVERIFY2(failure_.isEmpty(), qPrintable(failure_));

        if (step_.load() == warmUpSteps) {
            warm = SettleAndMeasure();
            warmStep = step_.load();
            announced_ = 0;
            CheckAfterStep(game_->State().GameOver);
            QVERIFY2(failure_.isEmpty(), qPrintable(failure_));
        }
    }
    const long steps = step_.load();
    const Memory end = SettleAndMeasure();
    QVERIFY2(failure_.isEmpty(), qPrintable(failure_));

    qInfo("SoakTest: %ld steps in %.1f s; %ld pauses, %ld of them with %ld inputs inside, %ld too late to "
          "run; %ld games chosen; %ld wins, %ld draws, %ld busts, %d exit questions answered No; %ld tries "
          "of input behind a message box; at most %d top-level widgets",
          steps, clock.elapsed() / 1000.0, pauses_, plannedPauses_, pauseInputs_, latePlans_, games_, wins_,
          draws_, busts_, exitQuestions_, blockedTries_, mostTopLevel_);
    if (warmStep == 0 || steps - warmStep < leastComparedSteps) {
        qInfo("SoakTest: memory not compared: %ld steps, %ld needed", steps, warmUpSteps + leastComparedSteps);
        return;
    }
    if (!compareMemory) {
        qInfo("SoakTest: resident %s after step %ld, %s after step %ld; the heap is not compared under "
              "AddressSanitizer, which keeps freed memory aside",
              qPrintable(KiB(warm.resident)), warmStep, qPrintable(KiB(end.resident)), steps);
        return;
    }
    const QString figures = QStringLiteral("heap in use %1 after step %2, %3 after step %4 (%5%6); resident %7, %8")
                                .arg(KiB(warm.heap))
                                .arg(warmStep)
                                .arg(KiB(end.heap))
                                .arg(steps)
                                .arg(end.heap >= warm.heap ? QStringLiteral("+") : QString())
                                .arg(KiB(end.heap - warm.heap))
                                .arg(KiB(warm.resident), KiB(end.resident));
    qInfo("SoakTest: %s", qPrintable(figures));
    QVERIFY2(end.heap - warm.heap <= heapTolerance,
             qPrintable(QStringLiteral("seed %1: the heap grew by more than %2: %3")
                            .arg(options.seed)
                            .arg(KiB(heapTolerance), figures)));
}

int main(int argc, char* argv[])
{
    // The soak's own options are taken out; the rest go to Qt and Qt Test.
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option != "--seconds" && option != "--seed" && option != "--steps") {
            rest.push_back(argv[i]);
            continue;
        }
        char* end = nullptr;
        const char* value = i + 1 < argc ? argv[++i] : "";
        if (option == "--seconds")
            options.seconds = std::strtod(value, &end);
        else if (option == "--seed")
            options.seed = std::strtoull(value, &end, 10);
        else
            options.steps = std::strtol(value, &end, 10);
        if (end == value || *end != '\0' || options.seconds <= 0 || options.steps < 0) {
            std::fprintf(stderr, "usage: %s [--seconds S] [--seed N] [--steps N] [Qt Test options]\n", argv[0]);
            return 2;
        }
    }
    int restCount = int(rest.size());
    rest.push_back(nullptr);

    // Qt Test ends a test function after five minutes unless told otherwise; the budget and
    // a minute for the checks around it are the limit here.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(qint64(std::min(options.seconds, 2e6) * 1000) + 60000));

    QApplication app(restCount, rest.data());
    app.setAttribute(Qt::AA_Use96Dpi);
    SoakTest test;
    return QTest::qExec(&test, restCount, rest.data());
}

#include "SoakTest.moc"
