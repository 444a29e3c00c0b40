// A long random session of the real windows on Qt's offscreen platform: mouse moves and
// presses of any button anywhere on the board picture, throws typed on the board (valid or
// not, corrected with Backspace and Escape, entered with Enter), Space for Player Change,
// Edit > Undo Throw and Redo Throw by menu and by key, now and then in long runs back to the
// start of the game and forward again, Player Change, Undo and new games inside the pauses
// between turns, the menus (View > Statistics, Help > Keys), windows closed with their close
// buttons, and message boxes answered, some of them after input that their modality has to
// keep away. After every step the game keeps its rules (tests/support/GameInvariants.h), a
// win or draw is announced exactly when the game ends by a throw, a Player Change or a Redo
// Throw, Redo Throw announces what the step first announced, steps taken back and done again
// with nothing between leave the game exactly as it was, the Edit menu follows the steps, and
// no window is left behind when closed. With --heap the session also measures the heap in use
// after a warm-up and at its end, and fails when it grew.
//
//   SoakTest [--seconds S] [--seed N] [--steps N] [--heap] [Qt Test options]
//
// It runs for S seconds (default 5) or N steps, whichever ends first; with --heap it runs
// N steps (default and least 5500) however long they take, so that there is always enough
// to compare. Everything random comes from the seed (default 1): the same seed plays the same
// steps on any machine, only more or fewer of them. A failure names its seed and step, with
// the inputs that led to it.

#include "app/Program.h"
#include "engine/Game.h"
#include "engine/GameState.h"
#include "engine/Practice.h"
#include "engine/RandomDraw.h"
#include "engine/TypedThrow.h"
#include "tests/support/Controls.h"
#include "tests/support/GameInvariants.h"
#include "tests/support/StateDump.h"
#include "windows/AboutTarvik.h"
#include "windows/Display.h"
#include "windows/PChange.h"
#include "windows/QtWindowOperations.h"
#include "windows/SelectGame.h"
#include "windows/Statistics.h"
#include "windows/TTTPlayerDisp.h"
#include "windows/Tarvik.h"
#include "windows/WindowSet.h"
#include "windows/frmTicTacToe.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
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
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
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

#if defined(TARVIK_UNDER_ASAN)
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif

// The steps before the first measurement of the heap fill Qt's caches (fonts, glyphs); the
// steps after it must be enough for a small loss a step to add up past the tolerance.
constexpr long WarmUpSteps = 1500;
constexpr long ComparedSteps = 4000;
// Allowed growth from the warm-up to the end. Measured after the same settling, the heap
// wanders within about 170 KiB over a minute of steps without growing; 100 bytes lost a step
// pass this within the compared steps.
constexpr long long HeapTolerance = 384 * 1024;

struct SoakOptions {
    double seconds = 5;
    std::uint64_t seed = 1;
    long steps = 0;  // 0: as many as the seconds allow, or with --heap the least that compares
    bool heap = false;
};

SoakOptions options;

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
    // Keys typed on the board window
    TypeThrow,     // a throw the board knows, sometimes after Escape, often with Enter
    TypeNonsense,  // letters that mostly name no area, sometimes with Enter
    EnterKey,
    BackspaceKey,
    EscapeKey,
    SpaceKey,      // Player Change
    // Edit, by menu or by key
    UndoThrow,
    RedoThrow,
    UndoRedoRun,   // the next steps are Undo Throw, to the start or a few steps, then Redo Throw
    ViewStatistics,
    CloseStatistics,
    HelpKeys,      // Help > Keys or F1: a message box, answered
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
    {Act::ExitMenu, 1},             {Act::CloseBoard, 1},             {Act::TypeThrow, 16},
    {Act::TypeNonsense, 4},         {Act::EnterKey, 2},               {Act::BackspaceKey, 2},
    {Act::EscapeKey, 2},            {Act::SpaceKey, 3},               {Act::UndoThrow, 8},
    {Act::RedoThrow, 5},            {Act::UndoRedoRun, 1},            {Act::ViewStatistics, 2},
    {Act::CloseStatistics, 2},      {Act::HelpKeys, 1},
};
const Weighted PauseWeights[] = {
    {Act::Undo, 30},                {Act::UndoByEnter, 10},           {Act::ContinueSelection, 10},
    {Act::PressOnBoard, 8},         {Act::MoveOnBoard, 4},            {Act::PlayerChange, 5},
    {Act::NewGame, 4},              {Act::ViewDisplay, 4},            {Act::CloseDisplay, 4},
    {Act::CloseTicTacToeBoard, 3},  {Act::CloseTicTacToePlayer, 3},   {Act::CloseSelection, 4},
    {Act::ClosePlayerChange, 2},    {Act::ExitMenu, 2},               {Act::CloseBoard, 3},
    {Act::TypeThrow, 4},            {Act::EnterKey, 1},               {Act::SpaceKey, 2},
    {Act::UndoThrow, 3},            {Act::RedoThrow, 2},              {Act::ViewStatistics, 1},
    {Act::HelpKeys, 1},
};

// What only the board takes, tried inside a pause once a new game has shown the board.
const Weighted BoardInPauseWeights[] = {
    {Act::TypeThrow, 6}, {Act::EnterKey, 1},       {Act::SpaceKey, 2}, {Act::UndoThrow, 3},
    {Act::RedoThrow, 2}, {Act::ViewStatistics, 1}, {Act::HelpKeys, 1},
};

// The inputs that only the board takes, which the pause between turns must keep from the game.
bool BoardOnly(Act act)
{
    switch (act) {
    case Act::TypeThrow:
    case Act::TypeNonsense:
    case Act::EnterKey:
    case Act::SpaceKey:
    case Act::UndoThrow:
    case Act::RedoThrow:
    case Act::ViewStatistics:
    case Act::HelpKeys:
        return true;
    default:
        return false;
    }
}

// The inputs that may end a game: a throw, clicked or typed and entered, a Player Change, and
// Redo Throw of the step that ended it.
bool MayEndAGame(Act act)
{
    switch (act) {
    case Act::PressOnBoard:
    case Act::DoubleClickOnBoard:
    case Act::PlayerChange:
    case Act::TypeThrow:
    case Act::TypeNonsense:
    case Act::EnterKey:
    case Act::SpaceKey:
    case Act::RedoThrow:
        return true;
    default:
        return false;
    }
}

// One input with everything random about it drawn in advance, so that an input planned for a
// pause draws the same numbers whenever it runs.
struct Input {
    Act act = Act::MoveOnBoard;
    QPoint point;                       // on the board picture
    Qt::MouseButton button = Qt::LeftButton;
    int teams = 0;                      // Select Game's team button, 0 to 2, or 3 for the 1 where offered
    int game = 0;                       // Select Game's game button, 0 to 11
    bool continueNow = true;            // File > New: Continue at once
    bool byEnter = false;               // Continue by the Enter key
    QString keys;                       // typed on the board
    bool keypad = false;                // the digits, / and * typed on the keypad
    bool escapeFirst = false;           // the typing so far cleared first
    bool enter = false;                 // the keys followed by Enter
    bool enterOnKeypad = false;         // that Enter the keypad's
    bool byKey = false;                 // Edit's items and Help > Keys by their keys
    bool otherKey = false;              // Redo Throw by Ctrl+Y, not Ctrl+Shift+Z
    int back = 0;                       // a run of Undo Throw: how many steps back, forward
    int forward = 0;
};

constexpr int AllTheWay = std::numeric_limits<int>::max();

const char* const GameNames[] = {"Cricket",  "301",      "501",      "Random Cricket", "TicTacToe", "Around the Clock",
                                 "Bob's 27", "Shanghai", "Halve-It", "Killer",         "121",       "Count-Up"};
const char* const GameButtons[] = {"cricket_choice", "three_0_1",       "five_0_1",      "Random_Cricket",
                                   "opTicTacToe",    "atc_choice",      "bobs27_choice", "shanghai_choice",
                                   "halveit_choice", "killer_choice",   "game121_choice", "countup_choice"};

// The team button: 2, 3 or 4, or the 1 where the game offers it, else the 2.
QString TeamButton(const Input& input, bool oneOffered)
{
    if (input.teams < 3)
        return QStringLiteral("Num_play(%1)").arg(input.teams);
    return oneOffered ? QStringLiteral("one_player") : QStringLiteral("Num_play(0)");
}

QString Describe(const Input& input)
{
    const auto at = [&input] { return QStringLiteral(" at %1,%2").arg(input.point.x()).arg(input.point.y()); };
    const auto choice = [&input] {
        return QStringLiteral(" (%1 teams, %2%3)")
            .arg(input.teams < 3 ? input.teams + 2 : 1)
            .arg(QLatin1String(GameNames[input.game]))
            .arg(input.byEnter ? QStringLiteral(", Enter") : QString());
    };
    const auto enter = [&input] { return input.enterOnKeypad ? QStringLiteral("keypad Enter") : QStringLiteral("Enter"); };
    const auto typed = [&] {
        return QStringLiteral("%1type \"%2\"%3%4")
            .arg(input.escapeFirst ? QStringLiteral("Escape, ") : QString(), input.keys,
                 input.keypad ? QStringLiteral(" on the keypad") : QString(),
                 input.enter ? QStringLiteral(", ") + enter() : QString());
    };
    const auto steps = [](int count) {
        return count == AllTheWay ? QStringLiteral("all the way") : QStringLiteral("%1 steps").arg(count);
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
    case Act::TypeThrow: return typed();
    case Act::TypeNonsense: return typed() + QStringLiteral(" (mostly no area)");
    case Act::EnterKey: return enter() + QStringLiteral(" on the board");
    case Act::BackspaceKey: return QStringLiteral("Backspace on the board");
    case Act::EscapeKey: return QStringLiteral("Escape on the board");
    case Act::SpaceKey: return QStringLiteral("Space on the board");
    case Act::UndoThrow: return input.byKey ? QStringLiteral("Ctrl+Z") : QStringLiteral("Edit > Undo Throw");
    case Act::RedoThrow:
        return input.byKey ? (input.otherKey ? QStringLiteral("Ctrl+Y") : QStringLiteral("Ctrl+Shift+Z"))
                           : QStringLiteral("Edit > Redo Throw");
    case Act::UndoRedoRun:
        return QStringLiteral("a run of Undo Throw: back %1, then Redo Throw forward %2")
            .arg(steps(input.back), steps(input.forward));
    case Act::ViewStatistics: return QStringLiteral("View > Statistics");
    case Act::CloseStatistics: return QStringLiteral("close the statistics window");
    case Act::HelpKeys: return input.byKey ? QStringLiteral("F1") : QStringLiteral("Help > Keys");
    }
    return {};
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

protected:
    // Follows the board's typed throw: hidden, the board drops it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Plays the session: steps until the count (0: no count) or the seconds run out; with
    // measureHeap, the heap is measured after the warm-up and at the end.
    void Play(long steps, double seconds, bool measureHeap);
    void CompareHeap();

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(int percent) { return Uniform(0, 99) < percent; }
    template <std::size_t N>
    Act Pick(const Weighted (&weights)[N]);
    QPoint BoardPoint();
    Qt::MouseButton AnyButton();
    QString ValidThrow();
    QString Nonsense();
    Input Draw(Act act);
    // The input of the step: the next of a run of Undo Throw and Redo Throw, or a random one.
    Input NextInput(bool wasOver);

    void Do(const Input& input);
    void Note(const QString& what);
    void Fail(const QString& what);
    windows::WindowSet& Windows() { return program_->Windows(); }
    const engine::GameState& State() { return program_->Game().State(); }
    windows::Tarvik& Board() { return Windows().Board(); }
    QWidget& BoardPicture() { return Find(Board(), QStringLiteral("BoardPicture")); }
    // A point of the board picture in the board window.
    QPoint InBoardWindow(QPoint point) { return BoardPicture().mapTo(&Board(), point); }
    QAction& BoardAction(const char* name) { return Find<QAction>(Board(), QLatin1String(name)); }
    bool BoardShown();
    void ClickInWindow(QWidget& window, QWidget& target, Qt::MouseButton button = Qt::LeftButton);
    // A press on the board may start a pause or a message box before it returns; the scorer's
    // finger lets go inside them, so the release is delivered there.
    void PressOnBoard(QPoint point, Qt::MouseButton button);
    void ReleaseNow();
    void ContinueSelection(const Input& input);

    // Keys on the board: typed into it, as the tests of the board do; and keys with Ctrl or
    // F1 through its window, the only way its shortcuts fire, made active first as the
    // scorer's click on it would.
    void TypeOnBoard(const QString& keys, bool keypad);
    void PressEnter(bool onKeypad, bool pausing);
    void KeyToBoardWindow(Qt::Key key, Qt::KeyboardModifiers modifiers, bool pausing);
    // Edit > Undo Throw or Redo Throw by menu or key: checks that an enabled item acts on an
    // active board, and that a step back and forward again, with nothing between, puts the
    // game back exactly as it was.
    void UndoOrRedoThrow(const Input& input, bool pausing);

    // The game's state and its statistics, as compared and shown.
    engine::GameState Snapshot() const;

    // The pause between turns: how long it lasts, and the inputs planned inside it.
    std::chrono::milliseconds PlanPause();
    void RunPlan(const std::vector<Input>& plan);

    // Message boxes: answered while a step runs.
    void AnswerBoxes();
    void TryBlockedInput();

    void CheckAfterStep(bool wasOver, Act act);
    void CheckWindows();
    // Brings the windows to the same state each time the memory is measured.
    Memory SettleAndMeasure();

    std::unique_ptr<engine::FixedSeedRandom> random_;
    std::unique_ptr<app::Program> program_;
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
    bool keysAsked_ = false;
    QStringList messages_;  // the game's messages shown in this step

    // The throw typed on the board so far, as the board keeps it.
    QString typed_;
    const QObject* watchedBoard_ = nullptr;
    // A run of Undo Throw under way: the steps still to take back and to do again.
    int runBack_ = 0;
    int runForward_ = 0;
    // The game before each step taken back since the last other input, last taken back last:
    // Redo Throw must put them back in turn.
    std::vector<engine::GameState> takenBack_;
    // The states in which a step ended a game, with what that step announced: Redo Throw
    // announces the same. The last few, each once.
    std::deque<std::pair<engine::GameState, QStringList>> endings_;
    // Edit's items as triggered, by menu or by key.
    long undoTriggered_ = 0;
    long redoTriggered_ = 0;

    // The heap measured after the warm-up and at the end of a session with --heap.
    Memory warm_;
    long warmStep_ = 0;
    Memory end_;
    long endStep_ = 0;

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
    long typedThrows_ = 0;     // typed throws Enter scored
    long typedRefused_ = 0;    // Enter on typing that names no area
    long stepsBack_ = 0;
    long stepsForward_ = 0;
    long roundTrips_ = 0;      // a step back and forward again compared
    long runs_ = 0;
    long runSteps_ = 0;
    long keysShown_ = 0;
    long boardInPause_ = 0;    // the board's own inputs tried inside a pause, on the board shown
    long statisticsShown_ = 0;
    long reannounced_ = 0;     // game endings announced again by Redo Throw, compared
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
    rng_.seed(options.seed);
    // The game draws from the soak's seed: the program would seed from the clock.
    random_ = std::make_unique<engine::FixedSeedRandom>(options.seed ^ 0x5eedULL);
    app::Program::Options setup;
    setup.pauseLength = [this](int) { return PlanPause(); };
    setup.end = [this] { ++ended_; };
    setup.random = random_.get();
    program_ = std::make_unique<app::Program>(std::move(setup));
    answerer_.setInterval(2);
    connect(&answerer_, &QTimer::timeout, this, &SoakTest::AnswerBoxes);
}

void SoakTest::cleanup()
{
    answerer_.stop();
    if (windows::Tarvik* board = program_->Windows().ExistingBoard())
        board->removeEventFilter(this);
    watchedBoard_ = nullptr;
    program_.reset();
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
    const char* const controls[] = {"round_num", "team_no", "play_chg"};
    QWidget& picture = BoardPicture();
    // The button reaches past the picture's bottom and right edges.
    const QRect place = Find(picture, QLatin1String(controls[Uniform(0, 2)])).geometry() & picture.rect();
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
        input.teams = Uniform(0, 3);
        input.game = Uniform(0, 11);
        input.byEnter = Chance(30);
        break;
    case Act::TypeThrow:
    case Act::TypeNonsense:
        input.keypad = Chance(30);
        input.keys = act == Act::TypeThrow ? ValidThrow() : Nonsense();
        input.escapeFirst = act == Act::TypeThrow && Chance(50);
        input.enter = Chance(act == Act::TypeThrow ? 80 : 60);
        input.enterOnKeypad = Chance(40);
        break;
    case Act::EnterKey:
        input.enterOnKeypad = Chance(40);
        break;
    case Act::UndoThrow:
    case Act::RedoThrow:
    case Act::HelpKeys:
        input.byKey = Chance(40);
        input.otherKey = Chance(50);
        break;
    case Act::UndoRedoRun:
        input.back = Chance(30) ? AllTheWay : Uniform(2, 20);
        input.forward = Chance(60) ? AllTheWay : Uniform(0, 20);
        break;
    default:
        break;
    }
    return input;
}

// A throw as the scorer may type it: mostly a number, more often one cricket counts, with or
// without its ring's letter; now and then a bull by any of its names; letters in either case,
// and with the keypad its / and * for D and T.
QString SoakTest::ValidThrow()
{
    QString text;
    const int kind = Uniform(0, 99);
    if (kind < 85) {
        const char* const rings[] = {"", "S", "D", "T"};
        const int number = Chance(50) ? Uniform(15, 20) : Uniform(1, 20);
        text = QLatin1String(rings[Uniform(0, 3)]) + QString::number(number);
    } else if (kind < 92) {
        const char* const singleBull[] = {"25", "SB", "S25"};
        text = QLatin1String(singleBull[Uniform(0, 2)]);
    } else {
        const char* const doubleBull[] = {"50", "DB", "D25", "BULL"};
        text = QLatin1String(doubleBull[Uniform(0, 3)]);
    }
    for (QChar& c : text) {
        if (c == QLatin1Char('D') && Chance(25))
            c = QLatin1Char('/');  // the keypad's / is D and its * is T
        else if (c == QLatin1Char('T') && Chance(25))
            c = QLatin1Char('*');
        else if (c.isLetter() && Chance(40))
            c = c.toLower();
    }
    return text;
}

// Typing that names no area, or cannot yet: a bull or a number out of range, letters twice,
// a fifth letter; or a few of the board's letters at random, which now and then name one.
QString SoakTest::Nonsense()
{
    const char* const known[] = {"T25", "D0", "21", "TT", "0", "S0",  "T50", "DB5", "BUL", "U",  "L2",
                                 "60",  "SBB", "D21", "B", "T", "5T", "TD", "02",  "BULLS", "T20T5"};
    if (Chance(50))
        return QLatin1String(known[Uniform(0, int(std::size(known)) - 1)]);
    const QString letters = QStringLiteral("0123456789SDTBULsdtbul/*");
    QString text;
    for (int i = Uniform(1, 5); i > 0; --i)
        text += letters[Uniform(0, int(letters.size()) - 1)];
    return text;
}

// A run of Undo Throw goes on while there is a step to take back, then Redo Throw while there
// is one to do again; each is a step of its own, checked as every step is.
Input SoakTest::NextInput(bool wasOver)
{
    if (runBack_ > 0 && BoardAction("UndoThrow").isEnabled()) {
        --runBack_;
        ++runSteps_;
        return Draw(Act::UndoThrow);
    }
    runBack_ = 0;
    if (runForward_ > 0 && BoardAction("RedoThrow").isEnabled()) {
        --runForward_;
        ++runSteps_;
        return Draw(Act::RedoThrow);
    }
    runForward_ = 0;
    // Once the game is over, a new one comes sooner, or the end is taken back and done again,
    // which announces it again.
    if (wasOver) {
        const int roll = Uniform(0, 99);
        if (roll < 20)
            return Draw(Act::NewGame);
        if (roll < 30) {
            Input run = Draw(Act::UndoRedoRun);
            run.back = Uniform(1, 3);
            run.forward = AllTheWay;
            return run;
        }
    }
    return Draw(Pick(StepWeights));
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
                      QStringLiteral("the last inputs:")};
    for (const QString& line : recent_)
        lines << QStringLiteral("  ") + line;
    lines << QStringLiteral("the state:");
    for (const QString& line : QString::fromStdString(DumpState(Snapshot(), state_dump::Detail::Whole))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << QStringLiteral("  ") + line;
    lines << QStringLiteral("replay: SoakTest --seed %1 --steps %2 %3")
                 .arg(options.seed)
                 .arg(step_.load())
                 .arg(options.heap ? QStringLiteral("--heap") : QStringLiteral("--seconds 100000"));
    failure_ = lines.join(QLatin1Char('\n'));
    std::fprintf(stderr, "%s\n", qPrintable(failure_));  // whole: Qt Test shortens long messages
}

bool SoakTest::BoardShown()
{
    const windows::Tarvik* board = Windows().ExistingBoard();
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
    const QPoint inWindow = InBoardWindow(point);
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
    windows::SelectGame* selection = Windows().ExistingGameSelection();
    if (!selection || !selection->isVisible())
        return;
    // The game first: it decides whether the 1 is offered.
    auto& game = Find<QRadioButton>(*selection, QLatin1String(GameButtons[input.game]));
    ClickInWindow(*selection, game);
    const bool oneOffered = Find(*selection, QStringLiteral("one_player")).isVisible();
    auto& teams = Find<QRadioButton>(*selection, TeamButton(input, oneOffered));
    ClickInWindow(*selection, teams);
    if (!teams.isChecked() || !game.isChecked())
        Fail(QStringLiteral("a click on an option of Select Game did not choose it"));
    ++games_;
    if (input.byEnter)
        QTest::keyClick(selection->windowHandle(), Qt::Key_Return);
    else
        ClickInWindow(*selection, Find(*selection, QStringLiteral("continue")));
    if (Windows().ExistingGameSelection())
        Fail(QStringLiteral("Select Game is still there after Continue"));
}

bool SoakTest::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == watchedBoard_)
        typed_.clear();
    return QObject::eventFilter(watched, event);
}

// The whole state of the game, statistics and all.
engine::GameState SoakTest::Snapshot() const
{
    return program_->Game().State();
}

void SoakTest::TypeOnBoard(const QString& keys, bool keypad)
{
    constexpr int LongestThrow = 4;
    for (const QChar c : keys) {
        // The / and * that stand for D and T are the keypad's; typed elsewhere they are no letter.
        const bool keypadSign = c == QLatin1Char('/') || c == QLatin1Char('*');
        const bool onKeypad = keypadSign ? keypad || Chance(80) : keypad && c.isDigit();
        QTest::keyClick(&Board(), c.toLatin1(), onKeypad ? Qt::KeypadModifier : Qt::NoModifier);
        QChar letter = c.toUpper();
        if (onKeypad && letter == QLatin1Char('/'))
            letter = QLatin1Char('D');
        else if (onKeypad && letter == QLatin1Char('*'))
            letter = QLatin1Char('T');
        if (QStringLiteral("0123456789SDTBUL").contains(letter) && typed_.size() < LongestThrow)
            typed_ += letter;
    }
}

// Enter scores what names an area, as a click there would, unless the game is over or the
// pause runs; what names none stays to be put right, and changes nothing.
void SoakTest::PressEnter(bool onKeypad, bool pausing)
{
    const engine::GameState before = Snapshot();
    const QString typed = typed_;
    const bool namesAnArea = engine::ReadTypedThrow(typed.toStdString()).has_value();
    const bool open = !State().GameOver;
    if (namesAnArea)
        typed_.clear();
    const long pausesBefore = pauses_;
    QTest::keyClick(&Board(), onKeypad ? Qt::Key_Enter : Qt::Key_Return,
                    onKeypad ? Qt::KeypadModifier : Qt::NoModifier);
    // A throw that ended the turn may have been taken back in its pause by Undo, which leaves
    // the game as it was.
    const bool changed = Snapshot() != before || pauses_ != pausesBefore;
    if (namesAnArea && open && !pausing) {
        ++typedThrows_;
        if (!changed)
            Fail(QStringLiteral("Enter on \"%1\" scored nothing").arg(typed));
    } else if (changed) {
        Fail(QStringLiteral("Enter on \"%1\" changed the game%2")
                 .arg(typed, pausing ? QStringLiteral(" inside the pause") : QString()));
    }
    if (!typed.isEmpty() && !namesAnArea)
        ++typedRefused_;
}

void SoakTest::KeyToBoardWindow(Qt::Key key, Qt::KeyboardModifiers modifiers, bool pausing)
{
    // Inside the pause nothing waits on the event loop, which would run the pause on.
    if (!pausing && QApplication::activeWindow() != &Board()) {
        Note(QStringLiteral("  the board made active"));
        Board().activateWindow();
        if (!QTest::qWaitForWindowActive(&Board(), 2000))
            Fail(QStringLiteral("the board window does not become active"));
    }
    QTest::keyClick(Board().windowHandle(), key, modifiers);
}

void SoakTest::UndoOrRedoThrow(const Input& input, bool pausing)
{
    const bool undo = input.act == Act::UndoThrow;
    QAction& item = BoardAction(undo ? "UndoThrow" : "RedoThrow");
    long& triggered = undo ? undoTriggered_ : redoTriggered_;
    const long triggeredBefore = triggered;
    const bool canTake = !pausing && (undo ? program_->Game().CanUndoThrow() : program_->Game().CanRedoThrow());
    const bool enabled = item.isEnabled();
    const engine::GameState before = Snapshot();
    if (!input.byKey)
        item.trigger();
    else if (undo)
        KeyToBoardWindow(Qt::Key_Z, Qt::ControlModifier, pausing);
    else if (input.otherKey)
        KeyToBoardWindow(Qt::Key_Y, Qt::ControlModifier, pausing);
    else
        KeyToBoardWindow(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, pausing);
    const engine::GameState after = Snapshot();

    if (pausing) {
        if (after != before)
            Fail(QStringLiteral("%1 inside the pause changed the game").arg(Describe(input)));
        return;
    }
    if (enabled && triggered == triggeredBefore)
        Fail(QStringLiteral("%1 on the active board did not reach its enabled item").arg(Describe(input)));
    const bool took = canTake && triggered > triggeredBefore;
    if (!undo && !canTake && !takenBack_.empty())
        Fail(QStringLiteral("nothing to do again right after a step taken back"));
    if (!took) {
        if (after != before)
            Fail(QStringLiteral("%1 with no step to take changed the game").arg(Describe(input)));
        return;
    }
    if (undo) {
        ++stepsBack_;
        takenBack_.push_back(before);
        return;
    }
    ++stepsForward_;
    if (takenBack_.empty())
        return;
    ++roundTrips_;
    if (after != takenBack_.back()) {
        // The lines that differ, as they were and as they are.
        QStringList differences;
        const QStringList was =
            QString::fromStdString(DumpState(takenBack_.back(), state_dump::Detail::Whole)).split(QLatin1Char('\n'));
        const QStringList is = QString::fromStdString(DumpState(after, state_dump::Detail::Whole)).split(QLatin1Char('\n'));
        for (int i = 0; i < std::max(was.size(), is.size()); ++i) {
            const QString a = i < was.size() ? was[i] : QString();
            const QString b = i < is.size() ? is[i] : QString();
            if (a == b)
                continue;
            differences << QStringLiteral("%1 -> %2").arg(a, b);
        }
        Fail(QStringLiteral("a step taken back and done again, with nothing between, left the game changed: %1")
                 .arg(differences.join(QStringLiteral("; "))));
    }
    takenBack_.pop_back();
}

void SoakTest::Do(const Input& input)
{
    Note(Describe(input));
    const bool pausing = program_->Screen().Pausing();
    if (input.act != Act::UndoThrow && input.act != Act::RedoThrow && input.act != Act::UndoRedoRun)
        takenBack_.clear();
    switch (input.act) {
    case Act::MoveOnBoard:
        if (BoardShown())
            QTest::mouseMove(Board().windowHandle(), InBoardWindow(input.point));
        break;
    case Act::PressOnBoard:
        if (BoardShown())
            PressOnBoard(input.point, input.button);
        break;
    case Act::DoubleClickOnBoard:
        // Its presses and releases come in one go: nothing is planned for a pause it starts.
        if (BoardShown()) {
            inDoubleClick_ = true;
            QTest::mouseDClick(Board().windowHandle(), Qt::LeftButton, {}, InBoardWindow(input.point));
            inDoubleClick_ = false;
        }
        break;
    case Act::PlayerChange:
        if (BoardShown())
            ClickInWindow(Board(), Find(Board(), QStringLiteral("play_chg")));
        break;
    case Act::NewGame:
        if (BoardShown()) {
            BoardAction("NewGame").trigger();
            if (input.continueNow)
                ContinueSelection(input);
        }
        break;
    case Act::ContinueSelection:
        ContinueSelection(input);
        break;
    case Act::ViewDisplay:
        if (BoardShown())
            BoardAction("DisplaySubMenu").trigger();
        break;
    case Act::CloseDisplay:
        if (windows::Display* display = Windows().ExistingDisplay())
            display->close();
        break;
    case Act::CloseTicTacToeBoard:
        if (windows::frmTicTacToe* grid = Windows().ExistingTicTacToeBoard())
            grid->close();
        break;
    case Act::CloseTicTacToePlayer:
        if (windows::TTTPlayerDisp* player = Windows().ExistingTicTacToePlayer())
            player->close();
        break;
    case Act::CloseSelection:
        if (windows::SelectGame* selection = Windows().ExistingGameSelection())
            selection->close();
        break;
    case Act::ClosePlayerChange:
        if (windows::PChange* change = Windows().ExistingPlayerChange(); change && change->isVisible())
            change->close();
        break;
    case Act::ExitMenu:
        if (BoardShown()) {
            exitAsked_ = !pausing;  // the menu is refused inside the pause
            BoardAction("Exit").trigger();
        }
        break;
    case Act::CloseBoard:
        if (BoardShown()) {
            exitAsked_ = !pausing;  // the board refuses to close inside the pause
            Board().close();
        }
        break;
    case Act::Undo:
        if (windows::PChange* change = Windows().ExistingPlayerChange(); change && change->isVisible())
            ClickInWindow(*change, Find(*change, QStringLiteral("Undo")));
        break;
    case Act::UndoByEnter:
        if (windows::PChange* change = Windows().ExistingPlayerChange(); change && change->isVisible())
            QTest::keyClick(change->windowHandle(), Qt::Key_Return);
        break;
    case Act::TypeThrow:
    case Act::TypeNonsense:
        if (BoardShown()) {
            if (input.escapeFirst) {
                QTest::keyClick(&Board(), Qt::Key_Escape);
                typed_.clear();
            }
            TypeOnBoard(input.keys, input.keypad);
            if (input.enter)
                PressEnter(input.enterOnKeypad, pausing);
        }
        break;
    case Act::EnterKey:
        if (BoardShown())
            PressEnter(input.enterOnKeypad, pausing);
        break;
    case Act::BackspaceKey:
        if (BoardShown()) {
            QTest::keyClick(&Board(), Qt::Key_Backspace);
            typed_.chop(1);
        }
        break;
    case Act::EscapeKey:
        if (BoardShown()) {
            QTest::keyClick(&Board(), Qt::Key_Escape);
            typed_.clear();
        }
        break;
    case Act::SpaceKey:
        if (BoardShown())
            QTest::keyClick(&Board(), Qt::Key_Space);
        break;
    case Act::UndoThrow:
    case Act::RedoThrow:
        if (BoardShown())
            UndoOrRedoThrow(input, pausing);
        break;
    case Act::UndoRedoRun:
        ++runs_;
        runBack_ = input.back;
        runForward_ = input.forward;
        break;
    case Act::ViewStatistics:
        if (BoardShown()) {
            BoardAction("Statistics").trigger();
            const windows::Statistics* statistics = Windows().ExistingStatistics();
            if (!pausing && !(statistics && statistics->isVisible()))
                Fail(QStringLiteral("View > Statistics showed no statistics window"));
            statisticsShown_ += pausing ? 0 : 1;
        }
        break;
    case Act::CloseStatistics:
        if (windows::Statistics* statistics = Windows().ExistingStatistics())
            statistics->close();
        break;
    case Act::HelpKeys:
        if (BoardShown()) {
            keysAsked_ = !pausing;  // Help is refused inside the pause
            if (input.byKey)
                KeyToBoardWindow(Qt::Key_F1, Qt::NoModifier, pausing);
            else
                BoardAction("Keys").trigger();
        }
        break;
    }
}

// Called as each pause starts. Half the pauses see one to four inputs, run from the pause's
// own event loop; the length is kept short, but long enough for what is planned to run first.
// A new game chosen inside the pause shows the board, whose own inputs then come often.
std::chrono::milliseconds SoakTest::PlanPause()
{
    ++pauses_;
    std::vector<Input> plan;
    if (Chance(50) && !inDoubleClick_) {
        const int count = Uniform(1, 4);
        for (int i = 0; i < count; ++i) {
            const Input input = Draw(Pick(PauseWeights));
            plan.push_back(input);
            const bool startsAGame =
                input.act == Act::ContinueSelection || (input.act == Act::NewGame && input.continueNow);
            for (int more = startsAGame && Chance(90) ? Uniform(1, 3) : 0; more > 0; --more)
                plan.push_back(Draw(Pick(BoardInPauseWeights)));
        }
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
    if (!program_ || !program_->Screen().Pausing()) {
        ++latePlans_;  // the machine was too slow for the pause; the plan is dropped
        return;
    }
    ReleaseNow();
    for (const Input& input : plan) {
        // What only the board takes, it must refuse while the pause runs.
        const engine::GameState before = Snapshot();
        Do(input);
        ++pauseInputs_;
        if (BoardOnly(input.act) && program_->Screen().Pausing()) {
            boardInPause_ += BoardShown() ? 1 : 0;
            if (Snapshot() != before)
                Fail(QStringLiteral("inside the pause, %1 reached the game").arg(Describe(input)));
        }
        const std::string broken = BrokenGameRule(State(), GameMoment::InsidePause);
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
    if (text.startsWith(QStringLiteral("Type a throw on the board"))) {
        ++keysShown_;
        if (!keysAsked_)
            Fail(QStringLiteral("the keys' help, though nobody asked for it"));
        keysAsked_ = false;
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else {
            Fail(QStringLiteral("the keys' help without OK"));
            box->reject();
        }
        return;
    }
    messages_ << text;
    const bool countdown = State().Kind && engine::FamilyOf(*State().Kind) == engine::GameFamily::Countdown;
    const bool practice = State().Kind && engine::FamilyOf(*State().Kind) == engine::GameFamily::Practice;
    if (text == QStringLiteral("BUST!!!!")) {
        ++busts_;
        if (!countdown && State().Kind != engine::GameKind::Game121)
            Fail(QStringLiteral("a bust outside 301, 501 and 121"));
    } else if (text == QStringLiteral("SHANGHAI!!!!")) {
        if (State().Kind != engine::GameKind::Shanghai)
            Fail(QStringLiteral("a Shanghai outside Shanghai"));
    } else if (practice && State().TeamCount == 1 && text == QString::fromStdString(engine::ScoreCall(State(), 1))) {
        ++announced_;  // a game of one ends with its score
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

// While a box is up, a click on the board or on its button, a throw typed and entered, Space,
// Undo Throw, Redo Throw and F1 on the board, and Enter in the player change window, must
// change nothing: the box is modal to the whole program.
void SoakTest::TryBlockedInput()
{
    ++blockedTries_;
    const QPoint point = BoardPoint();
    const engine::GameState before = Snapshot();
    const QString title = BoardShown() ? Board().windowTitle() : QString();
    if (BoardShown()) {
        Note(QStringLiteral("  press at %1,%2, Player Change, \"T20\" and Enter, Space, Ctrl+Z, Ctrl+Y and F1 "
                            "behind the box")
                 .arg(point.x())
                 .arg(point.y()));
        QWindow* board = Board().windowHandle();
        QTest::mouseClick(board, Qt::LeftButton, {}, InBoardWindow(point));
        ClickInWindow(Board(), Find(Board(), QStringLiteral("play_chg")));
        for (const Qt::Key key : {Qt::Key_T, Qt::Key_2, Qt::Key_0, Qt::Key_Return, Qt::Key_Space})
            QTest::keyClick(board, key);
        QTest::keyClick(board, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(board, Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(board, Qt::Key_F1);  // a second box would be an unexpected keys' help
        if (Board().windowTitle() != title)
            Fail(QStringLiteral("keys typed behind a modal message box reached the board"));
    }
    if (windows::PChange* change = Windows().ExistingPlayerChange(); change && change->isVisible())
        ClickInWindow(*change, Find(*change, QStringLiteral("Undo")));
    if (Snapshot() != before)
        Fail(QStringLiteral("input behind a modal message box reached the game"));
}

void SoakTest::CheckWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList topLevel = QApplication::topLevelWidgets();
    mostTopLevel_ = std::max(mostTopLevel_, int(topLevel.size()));
    // The eight windows, the board's menus, the lists of Select Game's name boxes and a
    // tooltip; nothing else stays.
    const QWidget* const live[] = {Windows().ExistingBoard(),          Windows().ExistingDisplay(),
                                   Windows().ExistingTicTacToeBoard(), Windows().ExistingTicTacToePlayer(),
                                   Windows().ExistingPlayerChange(),   Windows().ExistingGameSelection(),
                                   Windows().ExistingAbout(),         Windows().ExistingStatistics()};
    const QList<QMenu*> menus = Board().findChildren<QMenu*>();
    for (QWidget* widget : topLevel) {
        const bool boardMenu = widget->inherits("QMenu") && menus.contains(static_cast<QMenu*>(widget));
        const QWidget* selection = Windows().ExistingGameSelection();
        const bool nameList = selection && widget->parentWidget() && widget->parentWidget()->window() == selection;
        if (boardMenu || nameList || widget->windowType() == Qt::ToolTip)
            continue;
        if (std::find(std::begin(live), std::end(live), widget) == std::end(live))
            Fail(QStringLiteral("a window left behind: %1 \"%2\"")
                     .arg(QLatin1String(widget->metaObject()->className()), widget->windowTitle()));
    }
    if (!BoardShown())
        Fail(QStringLiteral("the board window is not shown between turns"));
    if (const windows::PChange* change = Windows().ExistingPlayerChange(); change && change->isVisible())
        Fail(QStringLiteral("the player change window stays up after its pause"));
    if (QApplication::activeModalWidget())
        Fail(QStringLiteral("a modal window is still up after the step"));
}

void SoakTest::CheckAfterStep(bool wasOver, Act act)
{
    if (ended_ > 0)
        Fail(QStringLiteral("the program ended"));
    const std::string broken = BrokenGameRule(State());
    if (!broken.empty())
        Fail(QString::fromStdString(broken));

    // A win or a draw is announced exactly when the game goes from open to over, by a throw, a
    // Player Change or Redo Throw; Redo Throw announces what the step announced first.
    const bool ended = State().GameOver && !wasOver;
    if (ended && !MayEndAGame(act))
        Fail(QStringLiteral("the game ended by an input that cannot end it"));
    if (ended && announced_ == 0)
        Fail(QStringLiteral("the game ended without a win or a draw announced"));
    if (!ended && announced_ > 0)
        Fail(State().GameOver ? QStringLiteral("a win or a draw announced, but the game was over already")
                              : QStringLiteral("a win or a draw announced, but the game goes on"));
    if (ended) {
        const engine::GameState state = Snapshot();
        const auto known = std::find_if(endings_.begin(), endings_.end(),
                                        [&state](const auto& ending) { return ending.first == state; });
        if (act == Act::RedoThrow && known != endings_.end()) {
            ++reannounced_;
            if (known->second != messages_)
                Fail(QStringLiteral("Redo Throw announced \"%1\", but the step first announced \"%2\"")
                         .arg(messages_.join(QStringLiteral("\", \"")), known->second.join(QStringLiteral("\", \""))));
        } else if (act != Act::RedoThrow) {
            if (known != endings_.end())
                endings_.erase(known);
            endings_.emplace_back(state, messages_);
            if (endings_.size() > 8)
                endings_.pop_front();
        }
    }

    if (exitAsked_)
        Fail(QStringLiteral("the exit question was not asked"));
    if (keysAsked_)
        Fail(QStringLiteral("Help > Keys showed no help"));
    // Edit's items follow the steps there are to take back and to do again.
    if (BoardAction("UndoThrow").isEnabled() != program_->Game().CanUndoThrow() ||
        BoardAction("RedoThrow").isEnabled() != program_->Game().CanRedoThrow())
        Fail(QStringLiteral("Edit's items are %1 and %2, but there is %3 to take back and %4 to do again")
                 .arg(BoardAction("UndoThrow").isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                      BoardAction("RedoThrow").isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                      program_->Game().CanUndoThrow() ? QStringLiteral("a step") : QStringLiteral("nothing"),
                      program_->Game().CanRedoThrow() ? QStringLiteral("a step") : QStringLiteral("nothing")));
    CheckWindows();
}

Memory SoakTest::SettleAndMeasure()
{
    Note(QStringLiteral("settle: Cricket for two teams, the display shown, the other windows closed"));
    if (windows::SelectGame* selection = Windows().ExistingGameSelection())
        selection->close();
    Input cricket;
    cricket.act = Act::NewGame;
    Do(cricket);
    BoardAction("DisplaySubMenu").trigger();
    if (windows::frmTicTacToe* grid = Windows().ExistingTicTacToeBoard())
        grid->close();
    if (windows::TTTPlayerDisp* player = Windows().ExistingTicTacToePlayer())
        player->close();
    if (windows::PChange* change = Windows().ExistingPlayerChange())
        change->close();
    if (windows::Statistics* statistics = Windows().ExistingStatistics())
        statistics->close();
    QTest::keyClick(&Board(), Qt::Key_Escape);
    typed_.clear();
    // What the soak keeps of the game's history: a new game has none.
    runBack_ = runForward_ = 0;
    takenBack_ = {};
    endings_ = {};
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return MeasureMemory();
}

void SoakTest::randomInputKeepsTheProgramSound()
{
    if (!options.heap) {
        Play(options.steps, options.seconds, false);
    } else {
        if (UnderAddressSanitizer)
            QSKIP("the heap is not compared under AddressSanitizer, which keeps freed memory aside; the normal build "
                  "compares it");
        Play(std::max(options.steps, WarmUpSteps + ComparedSteps), std::numeric_limits<double>::infinity(), true);
        if (QTest::currentTestFailed())
            return;
        CompareHeap();
    }
}

void SoakTest::Play(long steps, double seconds, bool measureHeap)
{
    if (measureHeap)
        qInfo("SoakTest: seed %llu, %ld steps, the heap measured after step %ld and at the end",
              static_cast<unsigned long long>(options.seed), steps, WarmUpSteps);
    else
        qInfo("SoakTest: seed %llu, %g s, %ld steps at most", static_cast<unsigned long long>(options.seed), seconds,
              steps);
    Watchdog watchdog(step_);
    QElapsedTimer clock;
    clock.start();

    // Start-up as the scorer sees it: About > OK, then a game chosen in Select Game.
    program_->Start();
    windows::AboutTarvik* about = Windows().ExistingAbout();
    QVERIFY(about && about->isVisible());
    ClickInWindow(*about, Find(*about, QStringLiteral("About_OK")));
    QVERIFY(Windows().ExistingGameSelection());
    Input first = Draw(Act::ContinueSelection);
    Do(first);
    QVERIFY2(failure_.isEmpty(), qPrintable(failure_));
    QVERIFY(State().Kind);
    watchedBoard_ = &Board();
    Board().installEventFilter(this);
    connect(&BoardAction("UndoThrow"), &QAction::triggered, this, [this] { ++undoTriggered_; });
    connect(&BoardAction("RedoThrow"), &QAction::triggered, this, [this] { ++redoTriggered_; });
    QVERIFY(!BoardAction("SpeakScores").isChecked());  // never switched on: it would start a speech service

    while (steps == 0 || step_.load() < steps) {
        if (clock.elapsed() >= seconds * 1000)
            break;
        ++step_;
        const bool wasOver = State().GameOver;
        announced_ = 0;
        messages_.clear();
        const Input input = NextInput(wasOver);
        answerer_.start();
        Do(input);
        answerer_.stop();
        QCoreApplication::processEvents();  // the repaints the step asked for
        CheckAfterStep(wasOver, input.act);
        QVERIFY2(failure_.isEmpty(), qPrintable(failure_));

        if (measureHeap && step_.load() == WarmUpSteps) {
            warm_ = SettleAndMeasure();
            warmStep_ = step_.load();
            announced_ = 0;
            messages_.clear();
            CheckAfterStep(State().GameOver, Act::NewGame);
            QVERIFY2(failure_.isEmpty(), qPrintable(failure_));
        }
    }
    if (measureHeap) {
        end_ = SettleAndMeasure();
        endStep_ = step_.load();
        QVERIFY2(failure_.isEmpty(), qPrintable(failure_));
    }

    qInfo("SoakTest: %ld steps in %.1f s; %ld pauses, %ld of them with %ld inputs inside, %ld too late to "
          "run; %ld games chosen; %ld wins, %ld draws, %ld busts, %d exit questions answered No; %ld tries "
          "of input behind a message box; at most %d top-level widgets",
          step_.load(), clock.elapsed() / 1000.0, pauses_, plannedPauses_, pauseInputs_, latePlans_, games_, wins_,
          draws_, busts_, exitQuestions_, blockedTries_, mostTopLevel_);
    qInfo("SoakTest: %ld typed throws scored, %ld Enters on typing that names no area; %ld steps taken back and %ld "
          "done again, %ld of them compared with the game before the step back; %ld runs of Undo Throw, %ld steps "
          "in them; %ld wins announced again by Redo Throw and compared; %ld statistics windows shown, %ld keys' "
          "helps answered; %ld of the board's own inputs refused inside a pause",
          typedThrows_, typedRefused_, stepsBack_, stepsForward_, roundTrips_, runs_, runSteps_, reannounced_,
          statisticsShown_, keysShown_, boardInPause_);
}

void SoakTest::CompareHeap()
{
    QVERIFY2(warmStep_ == WarmUpSteps && endStep_ - warmStep_ >= ComparedSteps,
             qPrintable(QStringLiteral("the heap was measured after steps %1 and %2: too few to compare")
                            .arg(warmStep_)
                            .arg(endStep_)));
    const QString figures = QStringLiteral("heap in use %1 after step %2, %3 after step %4 (%5%6); resident %7, %8")
                                .arg(KiB(warm_.heap))
                                .arg(warmStep_)
                                .arg(KiB(end_.heap))
                                .arg(endStep_)
                                .arg(end_.heap >= warm_.heap ? QStringLiteral("+") : QString())
                                .arg(KiB(end_.heap - warm_.heap))
                                .arg(KiB(warm_.resident), KiB(end_.resident));
    qInfo("SoakTest: %s", qPrintable(figures));
    QVERIFY2(end_.heap - warm_.heap <= HeapTolerance,
             qPrintable(QStringLiteral("seed %1: the heap grew by more than %2: %3")
                            .arg(options.seed)
                            .arg(KiB(HeapTolerance), figures)));
}

int main(int argc, char* argv[])
{
    // The soak's own options are taken out; the rest go to Qt and Qt Test.
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--heap") {
            options.heap = true;
            continue;
        }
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
            std::fprintf(stderr, "usage: %s [--seconds S] [--seed N] [--steps N] [--heap] [Qt Test options]\n", argv[0]);
            return 2;
        }
    }
    int restCount = int(rest.size());
    rest.push_back(nullptr);

    // Qt Test ends a test function after five minutes unless told otherwise. A session ends
    // by its seconds, or with --heap by its steps; the limit is the seconds or ten minutes,
    // and a minute more for the checks around them. The watchdog catches a hang sooner.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        const double budget = options.heap ? 600.0 : std::min(options.seconds, 2e6);
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(qint64(budget * 1000) + 60000));
    }

    QApplication app(restCount, rest.data());
    app.setAttribute(Qt::AA_Use96Dpi);
    SoakTest test;
    return QTest::qExec(&test, restCount, rest.data());
}

#include "SoakTest.moc"
