// A long random session of the real windows on Qt's offscreen platform: mouse moves and
// presses of any button anywhere on the board picture, Player Change, Undo and new games
// inside the pauses between turns, the menus, windows closed with their close buttons, and
// message boxes answered, some of them after input that their modality has to keep away.
// After every step the game keeps its rules (tests/support/GameInvariants.h), a win or draw
// is announced exactly when the game ends, and no window is left behind when closed. With
// --heap the session also measures the heap in use after a warm-up and at its end, and fails
// when it grew.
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
#include "engine/RandomDraw.h"
#include "tests/support/Controls.h"
#include "tests/support/GameInvariants.h"
#include "tests/support/StateDump.h"
#include "windows/AboutTarvik.h"
#include "windows/Display.h"
#include "windows/PChange.h"
#include "windows/QtWindowOperations.h"
#include "windows/SelectGame.h"
#include "windows/TTTPlayerDisp.h"
#include "windows/Tarvik.h"
#include "windows/WindowSet.h"
#include "windows/frmTicTacToe.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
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
    Input Draw(Act act);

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

    std::unique_ptr<engine::ClockSeededRandom> random_;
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
    // The game draws from the soak's seed: the program would seed from the clock.
    random_ = std::make_unique<engine::ClockSeededRandom>(options.seed ^ 0x5eedULL);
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
                      QStringLiteral("the last inputs:")};
    for (const QString& line : recent_)
        lines << QStringLiteral("  ") + line;
    lines << QStringLiteral("the state:");
    for (const QString& line : QString::fromStdString(DumpState(State())).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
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
    const char* const gameButtons[] = {"cricket_choice", "three_0_1", "five_0_1", "Random_Cricket", "opTicTacToe"};
    auto& teams = Find<QRadioButton>(*selection, QStringLiteral("Num_play(%1)").arg(input.teams));
    auto& game = Find<QRadioButton>(*selection, QLatin1String(gameButtons[input.game]));
    ClickInWindow(*selection, teams);
    ClickInWindow(*selection, game);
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

void SoakTest::Do(const Input& input)
{
    Note(Describe(input));
    const bool pausing = program_->Screen().Pausing();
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
    if (!program_ || !program_->Screen().Pausing()) {
        ++latePlans_;  // the machine was too slow for the pause; the plan is dropped
        return;
    }
    ReleaseNow();
    for (const Input& input : plan) {
        Do(input);
        ++pauseInputs_;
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
    const bool countdown = State().Kind && engine::FamilyOf(*State().Kind) == engine::GameFamily::Countdown;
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
    const std::string before = DumpState(State());
    if (BoardShown()) {
        Note(QStringLiteral("  press at %1,%2 and Player Change behind the box").arg(point.x()).arg(point.y()));
        QTest::mouseClick(Board().windowHandle(), Qt::LeftButton, {}, InBoardWindow(point));
        ClickInWindow(Board(), Find(Board(), QStringLiteral("play_chg")));
    }
    if (windows::PChange* change = Windows().ExistingPlayerChange(); change && change->isVisible())
        ClickInWindow(*change, Find(*change, QStringLiteral("Undo")));
    if (DumpState(State()) != before)
        Fail(QStringLiteral("input behind a modal message box reached the game"));
}

void SoakTest::CheckWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList topLevel = QApplication::topLevelWidgets();
    mostTopLevel_ = std::max(mostTopLevel_, int(topLevel.size()));
    // The seven windows, the board's menus and a tooltip; nothing else stays.
    const QWidget* const live[] = {Windows().ExistingBoard(),          Windows().ExistingDisplay(),
                                   Windows().ExistingTicTacToeBoard(), Windows().ExistingTicTacToePlayer(),
                                   Windows().ExistingPlayerChange(),   Windows().ExistingGameSelection(),
                                   Windows().ExistingAbout()};
    const QList<QMenu*> menus = Board().findChildren<QMenu*>();
    for (QWidget* widget : topLevel) {
        const bool boardMenu = widget->inherits("QMenu") && menus.contains(static_cast<QMenu*>(widget));
        if (boardMenu || widget->windowType() == Qt::ToolTip)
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

void SoakTest::CheckAfterStep(bool wasOver)
{
    if (ended_ > 0)
        Fail(QStringLiteral("the program ended"));
    const std::string broken = BrokenGameRule(State());
    if (!broken.empty())
        Fail(QString::fromStdString(broken));
    const bool over = State().GameOver;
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
        return;
    }
    if (UnderAddressSanitizer)
        QSKIP("the heap is not compared under AddressSanitizer, which keeps freed memory aside; the normal build "
              "compares it");
    Play(std::max(options.steps, WarmUpSteps + ComparedSteps), std::numeric_limits<double>::infinity(), true);
    if (QTest::currentTestFailed())
        return;
    CompareHeap();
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

    while (steps == 0 || step_.load() < steps) {
        if (clock.elapsed() >= seconds * 1000)
            break;
        ++step_;
        const bool wasOver = State().GameOver;
        announced_ = 0;
        // Once the game is over, a new one comes sooner.
        const Input input = Draw(wasOver && Chance(20) ? Act::NewGame : Pick(StepWeights));
        answerer_.start();
        Do(input);
        answerer_.stop();
        QCoreApplication::processEvents();  // the repaints the step asked for
        CheckAfterStep(wasOver);
        QVERIFY2(failure_.isEmpty(), qPrintable(failure_));

        if (measureHeap && step_.load() == WarmUpSteps) {
            warm_ = SettleAndMeasure();
            warmStep_ = step_.load();
            announced_ = 0;
            CheckAfterStep(State().GameOver);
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
