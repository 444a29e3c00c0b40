#include "record/Writer.h"

#include "record/Board.h"
#include "record/Connection.h"
#include "record/GameStore.h"
#include "record/Location.h"
#include "record/Values.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <condition_variable>
#include <deque>

namespace record {

namespace {

using Clock = std::chrono::steady_clock;

// The wait before trying again after a failure, doubling up to the longest.
constexpr std::chrono::milliseconds FirstRetry(250);
constexpr std::chrono::milliseconds LongestRetry(4000);
// What the destructor allows for the last writes when Finish was not called.
constexpr std::chrono::milliseconds FinishInDestructor(3000);
// How often a wait looks whether a statement has begun, which says nothing of itself.
constexpr std::chrono::milliseconds StatementPoll(50);

}  // namespace

struct Writer::Task {
    enum class Kind { Start, Step, End, Figures };

    Kind kind = Kind::Step;
    qint64 handle = 0;  // the game's
    QString uid;
    GameStart start;
    StepWrite step;
    GameEnd end;
    QList<TeamFigures> figures;
    bool again = false;  // tried before: it may have been committed unseen
};

// What the two threads share, under mutex. The worker writes the queue's first task with the
// mutex let go; only it takes tasks off, so that task stays where it is.
struct Writer::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Task> queue;
    qint64 asked = 0;    // writes asked for
    qint64 written = 0;  // of them committed
    std::optional<Location> location;
    QString boardFolder;
    record::Board board;
    bool answered = false;  // the opening has its answer, or Open stopped waiting for it
    bool failing = false;   // since a failure, until all kept since then is written
    bool refused = false;   // for good: nothing is written
    bool cutOff = false;    // a statement was cut off as stalled: its failure is told already
    bool stop = false;
    QString failure;        // the last failure's message
    QHash<qint64, qint64> gameIds;  // of the handles
    Clock::time_point retryAt;
    std::chrono::milliseconds retryWait = FirstRetry;
    Watch watch;  // the connection's statements, seen from the user interface's thread
};

// The writing thread: takes the writes in order, one at a time, and keeps the connection,
// which only this thread uses. A failure starts a time of failing, told once; the next attempt
// waits a while, longer each time.
class Writer::Worker {
public:
    Worker(Writer& owner, Shared& shared) : owner_(owner), shared_(shared) {}

    void Run();

private:
    // Each called with the lock held, and returns with it held.
    void Connect(std::unique_lock<std::mutex>& lock);
    void WriteNext(std::unique_lock<std::mutex>& lock);
    void Fail(const Failure& failure);
    void Succeed();

    void Write(const Task& task, qint64 gameId, qint64* startedId);
    template <class Signal>
    void Tell(Signal signal);

    Writer& owner_;
    Shared& shared_;
    std::unique_ptr<Connection> connection_;
};

void Writer::Worker::Run()
{
    std::unique_lock lock(shared_.mutex);
    while (!shared_.stop) {
        const bool mayWrite = shared_.location && !shared_.refused;
        // While failing, a new connection is tried even with nothing to write, so that
        // Recovered() comes as soon as the record can be written again.
        const bool wantsConnection =
            mayWrite && !connection_ && (!shared_.answered || shared_.failing || !shared_.queue.empty());
        const bool wantsWrite = mayWrite && connection_ && !shared_.queue.empty();
        if (!wantsConnection && !wantsWrite) {
            shared_.changed.wait(lock);
            continue;
        }
        if (shared_.failing && Clock::now() < shared_.retryAt) {
            shared_.changed.wait_until(lock, shared_.retryAt);
            continue;
        }
        if (wantsConnection)
            Connect(lock);
        else
            WriteNext(lock);
        shared_.changed.notify_all();
    }
    lock.unlock();
    connection_.reset();
}

void Writer::Worker::Connect(std::unique_lock<std::mutex>& lock)
{
    const Location location = *shared_.location;
    if (shared_.board.Id().isEmpty()) {
        const QString folder = shared_.boardFolder;
        lock.unlock();
        record::Board board = record::Board::Claim(folder, location.kind == Location::Kind::SqliteFile ? location.path : QString());
        lock.lock();
        shared_.board = std::move(board);
    }
    lock.unlock();
    Failure failure;
    std::unique_ptr<Connection> opened = Connection::Open(location, Connection::Purpose::Write, &failure, &shared_.watch);
    lock.lock();
    if (!opened) {
        Fail(failure);
        return;
    }
    connection_ = std::move(opened);
    if (!shared_.answered) {
        shared_.answered = true;
        Tell([](Writer& writer) { emit writer.OpenAnswered(QString()); });
    }
    Succeed();
}

void Writer::Worker::WriteNext(std::unique_lock<std::mutex>& lock)
{
    Task& task = shared_.queue.front();
    if (task.kind == Task::Kind::Start && task.start.board.isEmpty())
        task.start.board = shared_.board.Id();
    const qint64 gameId = shared_.gameIds.value(task.handle);
    lock.unlock();
    std::optional<Failure> failure;
    qint64 startedId = 0;
    try {
        Write(task, gameId, &startedId);
    } catch (const DatabaseError& error) {
        failure = connection_->Describe(error, Connection::Doing::Writing);
        connection_.reset();  // opened afresh for the next attempt: a server may have gone
    }
    lock.lock();
    const bool cutOff = std::exchange(shared_.cutOff, false);
    if (failure) {
        task.again = true;
        if (shared_.stop)
            return;  // cut off as the program ends: it stays unwritten, as Finish tells
        // Cut off as stalled, the statement fails as the server's connection does; the stall
        // was told, and is the cause.
        if (cutOff)
            failure->message = shared_.failure;
        Fail(*failure);
        return;
    }
    if (task.kind == Task::Kind::Start)
        shared_.gameIds.insert(task.handle, startedId);
    shared_.queue.pop_front();
    ++shared_.written;
    Succeed();
}

void Writer::Worker::Write(const Task& task, qint64 gameId, qint64* startedId)
{
    switch (task.kind) {
    case Task::Kind::Start:
        *startedId = StoreStart(*connection_, task.start, task.uid, task.again);
        break;
    case Task::Kind::Step:
        StoreStep(*connection_, gameId, task.step, task.again);
        break;
    case Task::Kind::End:
        StoreEnd(*connection_, gameId, task.end);
        break;
    case Task::Kind::Figures:
        StoreFigures(*connection_, gameId, task.figures);
        break;
    }
}

void Writer::Worker::Fail(const Failure& failure)
{
    shared_.failure = failure.message;
    shared_.refused = shared_.refused || failure.permanent;
    shared_.retryAt = Clock::now() + shared_.retryWait;
    shared_.retryWait = std::min(shared_.retryWait * 2, LongestRetry);
    if (!shared_.answered) {
        shared_.answered = true;
        shared_.failing = true;
        Tell([message = failure.message](Writer& writer) { emit writer.OpenAnswered(message); });
    } else if (!shared_.failing) {
        shared_.failing = true;
        Tell([message = failure.message](Writer& writer) { emit writer.Failed(message); });
    }
}

void Writer::Worker::Succeed()
{
    shared_.retryWait = FirstRetry;
    if (shared_.failing && shared_.queue.empty()) {
        shared_.failing = false;
        Tell([](Writer& writer) { emit writer.Recovered(); });
    }
}

// Signals are sent from the writer's own thread, in the order told.
template <class Signal>
void Writer::Worker::Tell(Signal signal)
{
    QMetaObject::invokeMethod(&owner_, [&writer = owner_, signal] { signal(writer); }, Qt::QueuedConnection);
}

Writer::Writer(QObject* parent)
    : QObject(parent),
      shared_(std::make_unique<Shared>()),
      thread_(QThread::create([this] { Worker(*this, *shared_).Run(); }))
{
    thread_->setObjectName(QStringLiteral("tarvik-record"));
}

Writer::~Writer()
{
    if (thread_) {
        QString lost;
        if (Finish(FinishInDestructor, &lost) > 0)
            qWarning("%s", qPrintable(lost));
    }
}

void Writer::StartOpening(const QString& text, const QString& boardFolder)
{
    Q_ASSERT(thread_);  // not after Finish
    Shared& shared = *shared_;
    QString message;
    const std::optional<Location> location = ParseLocation(text, &message);
    std::lock_guard lock(shared.mutex);
    if (shared.location || shared.refused) {
        qWarning("The record is open already.");
        return;
    }
    if (!location) {
        shared.refused = true;
        shared.answered = true;
        shared.failure = message;
        QMetaObject::invokeMethod(this, [this, message] { emit OpenAnswered(message); }, Qt::QueuedConnection);
        return;
    }
    shared.location = location;
    shared.boardFolder = boardFolder;
    if (boardFolder.isEmpty())
        shared.board = record::Board(QCoreApplication::applicationName());
    thread_->start();  // only a record that is opened has a thread
}

bool Writer::Open(const QString& text, QString* error, std::chrono::milliseconds limit)
{
    Shared& shared = *shared_;
    {
        std::lock_guard lock(shared.mutex);
        if (shared.location || shared.refused) {
            if (error)
                *error = QStringLiteral("The record is open already.");
            return false;
        }
    }
    StartOpening(text);
    std::unique_lock lock(shared.mutex);
    if (!shared.changed.wait_for(lock, limit, [&] { return shared.answered; })) {
        // The worker goes on trying; when it can write, Recovered() says so.
        shared.answered = true;
        shared.failing = true;
        shared.failure = DescribeFailure(*shared.location, Connection::Doing::Opening,
                                         QStringLiteral("it did not answer within %1 seconds").arg(limit.count() / 1000.0),
                                         false)
                             .message;
    }
    if (!shared.failing && !shared.refused)
        return true;
    if (error)
        *error = shared.failure;
    return false;
}

QString Writer::Board() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->board.Id();
}

Writer::Handle Writer::StartGame(const GameStart& start)
{
    const Handle game{++lastHandle_};
    lastSeq_.insert(game.value, 0);
    Task task;
    task.kind = Task::Kind::Start;
    task.handle = game.value;
    task.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    task.start = start;
    task.start.started = TimeOrNow(start.started);  // now, not when the write is made
    Enqueue(std::move(task));
    return game;
}

Writer::Handle Writer::ContinueGame(const StoredGame& game)
{
    const Handle handle{++lastHandle_};
    lastSeq_.insert(handle.value, int(game.steps.size()));
    std::lock_guard lock(shared_->mutex);
    shared_->gameIds.insert(handle.value, game.id);
    return handle;
}

int Writer::AddStep(Handle game, const Step& step)
{
    Task task;
    task.step.step = step;
    return EnqueueStep(game, std::move(task));
}

int Writer::AddLastStep(Handle game, const Step& step, const GameEnd& end, const QList<TeamFigures>& figures)
{
    Task task;
    task.step.step = step;
    task.step.ends = end;
    task.step.ends->ended = TimeOrNow(end.ended);
    task.step.figures = figures;
    return EnqueueStep(game, std::move(task));
}

int Writer::AddReopeningStep(Handle game, const Step& step)
{
    Task task;
    task.step.step = step;
    task.step.reopens = true;
    return EnqueueStep(game, std::move(task));
}

int Writer::EnqueueStep(Handle game, Task task)
{
    const auto last = lastSeq_.find(game.value);
    Q_ASSERT(last != lastSeq_.end());
    if (last == lastSeq_.end())
        return 0;
    task.kind = Task::Kind::Step;
    task.handle = game.value;
    task.step.seq = ++*last;
    Enqueue(std::move(task));
    return *last;
}

void Writer::EndGame(Handle game, const GameEnd& end)
{
    Q_ASSERT(lastSeq_.contains(game.value));
    Task task;
    task.kind = Task::Kind::End;
    task.handle = game.value;
    task.end = end;
    task.end.ended = TimeOrNow(end.ended);
    Enqueue(std::move(task));
}

void Writer::SetFigures(Handle game, const QList<TeamFigures>& figures)
{
    Q_ASSERT(lastSeq_.contains(game.value));
    Task task;
    task.kind = Task::Kind::Figures;
    task.handle = game.value;
    task.figures = figures;
    Enqueue(std::move(task));
}

// The write is handed to the thread HandOverDelay after it is asked for: by then the click that
// asked for it has been drawn, by the program and by the X server, and the commit takes no core
// from that drawing (handed over at once, or once the program's repaints were done, it made a
// click 1.2 to 1.5 times as slow as without the record on two cores). The next input, which
// comes later, waits for it (WaitWritten hands over at once), so what a program killed loses
// is still at most the input it was handling.
void Writer::Enqueue(Task task)
{
    Q_ASSERT(thread_);  // not after Finish
    {
        std::lock_guard lock(shared_->mutex);
        shared_->queue.push_back(std::move(task));
        ++shared_->asked;
    }
    if (!handOver_.isActive())
        handOver_.start(int(HandOverDelay.count()), Qt::PreciseTimer, this);
}

void Writer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != handOver_.timerId())
        return QObject::timerEvent(event);
    std::lock_guard lock(shared_->mutex);
    HandOver();
}

// Only when something waits to be written: an input's wait for writes already done wakes no
// thread.
void Writer::HandOver()
{
    handOver_.stop();
    if (shared_->written < shared_->asked)
        shared_->changed.notify_all();
}

template <class Done>
bool Writer::WaitUntil(std::unique_lock<std::mutex>& lock, Clock::time_point deadline, Done done)
{
    Shared& shared = *shared_;
    while (!done()) {
        // A statement is watched only while writing does not fail: a failure is told once.
        const bool watching = !shared.failing && !shared.refused && shared.location;
        const std::optional<Clock::time_point> waiting = watching ? shared.watch.WaitingSince() : std::nullopt;
        const Clock::time_point wake = std::min(deadline, waiting    ? *waiting + StallLimit
                                                          : watching ? Clock::now() + StatementPoll
                                                                     : deadline);
        if (shared.changed.wait_until(lock, wake) == std::cv_status::no_timeout)
            continue;
        if (waiting && Clock::now() >= *waiting + StallLimit && shared.watch.WaitingSince() == waiting)
            DeclareStall();
        else if (Clock::now() >= deadline)
            return done();
    }
    return true;
}

// A statement that the database has not answered for StallLimit: writing fails as if it had
// failed (the game goes on, and its steps wait), and a server's statement is cut off, so that
// the writer tries again on a new connection.
void Writer::DeclareStall()
{
    Shared& shared = *shared_;
    shared.failing = true;
    shared.failure = DescribeFailure(*shared.location, Connection::Doing::Writing,
                                     QStringLiteral("it has not answered for %1 seconds").arg(StallLimit.count() / 1000.0),
                                     false)
                         .message;
    shared.cutOff = shared.watch.CutOff();
    QMetaObject::invokeMethod(this, [this, message = shared.failure] { emit Failed(message); }, Qt::QueuedConnection);
}

bool Writer::WaitWritten(std::chrono::milliseconds limit)
{
    Shared& shared = *shared_;
    std::unique_lock lock(shared.mutex);
    HandOver();
    const qint64 target = shared.asked;
    WaitUntil(lock, Clock::now() + limit,
              [&] { return shared.written >= target || shared.failing || shared.refused; });
    return shared.written >= target;
}

qint64 Writer::Asked() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->asked;
}

bool Writer::WaitForAsked(qint64 asked, std::chrono::milliseconds limit)
{
    Shared& shared = *shared_;
    std::unique_lock lock(shared.mutex);
    shared.changed.notify_all();  // what is not handed over yet (the timer is the other thread's)
    return shared.changed.wait_for(lock, limit, [&] {
        return shared.written >= asked || shared.failing || shared.refused || shared.stop;
    }) && shared.written >= asked;
}

bool Writer::Refused() const
{
    const std::lock_guard lock(shared_->mutex);
    return shared_->refused || !shared_->location;
}

bool Writer::Recording() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->location && shared_->answered && !shared_->failing && !shared_->refused;
}

int Writer::Unwritten() const
{
    std::lock_guard lock(shared_->mutex);
    return int(shared_->asked - shared_->written);
}

int Writer::Finish(std::chrono::milliseconds limit, QString* lost)
{
    Shared& shared = *shared_;
    if (thread_) {
        {
            std::unique_lock lock(shared.mutex);
            HandOver();
            const Clock::time_point deadline = Clock::now() + limit;
            const auto finished = [&] { return shared.written >= shared.asked || shared.refused || !shared.location; };
            // While writing fails, only a short while for the record to come back.
            if (!WaitUntil(lock, deadline, [&] { return finished() || shared.failing; }) || !finished())
                WaitUntil(lock, std::min(deadline, Clock::now() + FailingFinishLimit), finished);
            shared.stop = true;
            shared.watch.CutOff();  // a statement under way ends now
            shared.changed.notify_all();
        }
        // What is left: a connection being made, within PostgreSQL's connect timeout, or an
        // SQLite statement, within the busy timeout.
        thread_->wait();
        thread_.reset();
    }
    std::lock_guard lock(shared.mutex);
    const int unwritten = int(shared.asked - shared.written);
    if (unwritten > 0 && lost) {
        const auto steps = std::count_if(shared.queue.begin(), shared.queue.end(),
                                         [](const Task& task) { return task.kind == Task::Kind::Step; });
        const QString where = shared.location ? QStringLiteral(" to %1").arg(shared.location->Describe()) : QString();
        const QString why = !shared.failure.isEmpty() ? shared.failure
                                                      : QStringLiteral("Tarvik ended before they were written.");
        const QString changes = unwritten == 1 ? QStringLiteral("1 change") : QStringLiteral("%1 changes").arg(unwritten);
        const QString inputs = steps == 1 ? QStringLiteral("1 input") : QStringLiteral("%1 inputs").arg(steps);
        *lost = QStringLiteral("%1 to the record of games (%2 of a game among them) could not be written%3 and "
                               "%4 lost. %5")
                    .arg(changes, inputs, where, unwritten == 1 ? QStringLiteral("is") : QStringLiteral("are"), why);
    }
    return unwritten;
}

}  // namespace record
