#include "record/Writer.h"

#include "record/Connection.h"
#include "record/GameStore.h"
#include "record/Location.h"
#include "record/Values.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace record {

namespace {

using Clock = std::chrono::steady_clock;

// The wait before trying again after a failure, doubling up to the longest.
constexpr std::chrono::milliseconds FirstRetry(250);
constexpr std::chrono::milliseconds LongestRetry(4000);
// What the destructor allows for the last writes when Finish was not called.
constexpr std::chrono::milliseconds FinishInDestructor(3000);

}  // namespace

struct Writer::Task {
    enum class Kind { Start, Step, End, Figures, Status };

    Kind kind = Kind::Step;
    qint64 handle = 0;  // the game's, or 0 when gameId names it
    qint64 gameId = 0;
    QString uid;
    GameStart start;
    int seq = 0;
    Step step;
    GameEnd end;
    QList<TeamFigures> figures;
    QString status;
    bool again = false;  // tried before: it may have been committed unseen
};

// What the two threads share, under mutex.
struct Writer::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Task> queue;
    qint64 asked = 0;    // writes asked for
    qint64 written = 0;  // of them committed
    std::optional<Location> location;
    bool answered = false;  // Open has its answer, or stopped waiting for it
    bool failing = false;   // since a failure, until all kept since then is written
    bool refused = false;   // for good: nothing is written
    bool stop = false;
    QString failure;        // the last failure's message
    QHash<qint64, qint64> gameIds;  // of the handles
    Clock::time_point retryAt;
    std::chrono::milliseconds retryWait = FirstRetry;
};

Writer::Writer(QObject* parent)
    : QObject(parent),
      shared_(std::make_unique<Shared>()),
      thread_(QThread::create([this] { Work(); }))
{
    thread_->setObjectName(QStringLiteral("tarvik-record"));
}

Writer::~Writer()
{
    if (thread_) {
        QString lost;
        if (Finish(FinishInDestructor, &lost) > 0)
            qWarning("%s", qUtf8Printable(lost));
    }
}

bool Writer::Open(const QString& text, QString* error, std::chrono::milliseconds limit)
{
    Q_ASSERT(thread_);  // not after Finish
    Shared& shared = *shared_;
    QString message;
    const std::optional<Location> location = ParseLocation(text, &message);
    std::unique_lock lock(shared.mutex);
    if (shared.location || shared.refused) {
        if (error)
            *error = QStringLiteral("The record is open already.");
        return false;
    }
    if (!location) {
        shared.refused = true;
        shared.failure = message;
        if (error)
            *error = message;
        return false;
    }
    shared.location = location;
    thread_->start();  // only a record that is opened has a thread
    if (!shared.changed.wait_for(lock, limit, [&] { return shared.answered; })) {
        // The worker goes on trying; when it can write, Recovered() says so.
        shared.answered = true;
        shared.failing = true;
        shared.failure = DescribeFailure(*location, Connection::Doing::Opening,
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
    const auto last = lastSeq_.find(game.value);
    Q_ASSERT(last != lastSeq_.end());
    if (last == lastSeq_.end())
        return 0;
    Task task;
    task.kind = Task::Kind::Step;
    task.handle = game.value;
    task.seq = ++*last;
    task.step = step;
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

void Writer::SetStatus(Handle game, const QString& status)
{
    Q_ASSERT(lastSeq_.contains(game.value));
    Task task;
    task.kind = Task::Kind::Status;
    task.handle = game.value;
    task.status = status;
    Enqueue(std::move(task));
}

void Writer::SetStatus(qint64 gameId, const QString& status)
{
    Task task;
    task.kind = Task::Kind::Status;
    task.gameId = gameId;
    task.status = status;
    Enqueue(std::move(task));
}

// The write is handed to the thread once the events posted before it are handled, the repaint
// of the click that asked for it among them (the widgets' repaints are posted at low
// priority): the commit never takes a core from that drawing. Waiting for the writes hands
// them over at once.
void Writer::Enqueue(Task task)
{
    Q_ASSERT(thread_);  // not after Finish
    {
        std::lock_guard lock(shared_->mutex);
        shared_->queue.push_back(std::move(task));
        ++shared_->asked;
    }
    if (!handOverPosted_) {
        handOverPosted_ = true;
        QCoreApplication::postEvent(this, new QEvent(HandOver), Qt::LowEventPriority - 1);
    }
}

bool Writer::event(QEvent* event)
{
    if (event->type() != HandOver)
        return QObject::event(event);
    handOverPosted_ = false;
    std::lock_guard lock(shared_->mutex);
    shared_->changed.notify_all();
    return true;
}

bool Writer::WaitWritten(std::chrono::milliseconds limit)
{
    Shared& shared = *shared_;
    std::unique_lock lock(shared.mutex);
    shared.changed.notify_all();  // what is not handed over yet
    const qint64 target = shared.asked;
    shared.changed.wait_for(lock, limit,
                            [&] { return shared.written >= target || shared.failing || shared.refused; });
    return shared.written >= target;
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
            shared.changed.notify_all();  // what is not handed over yet
            shared.changed.wait_for(lock, limit, [&] {
                return shared.written >= shared.asked || shared.refused || !shared.location;
            });
            shared.stop = true;
            shared.changed.notify_all();
        }
        // A write under way ends first: within the busy timeout, or the server's answer.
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

// The worker thread: takes the writes in order, one at a time, and keeps the connection,
// which only this thread uses.
void Writer::Work()
{
    Shared& shared = *shared_;
    std::unique_ptr<Connection> connection;
    std::unique_lock lock(shared.mutex);

    // Both under the lock. A failure starts a time of failing, told once; the next attempt
    // waits a while, longer each time.
    const auto fail = [&](const Failure& failure) {
        shared.failure = failure.message;
        shared.refused = shared.refused || failure.permanent;
        shared.retryAt = Clock::now() + shared.retryWait;
        shared.retryWait = std::min(shared.retryWait * 2, LongestRetry);
        if (!shared.answered) {
            shared.answered = true;  // Open tells it
            shared.failing = true;
        } else if (!shared.failing) {
            shared.failing = true;
            QMetaObject::invokeMethod(this, [this, message = failure.message] { emit Failed(message); },
                                      Qt::QueuedConnection);
        }
    };
    const auto succeed = [&] {
        shared.retryWait = FirstRetry;
        if (shared.failing && shared.queue.empty()) {
            shared.failing = false;
            QMetaObject::invokeMethod(this, [this] { emit Recovered(); }, Qt::QueuedConnection);
        }
    };

    while (!shared.stop) {
        const bool mayWrite = shared.location && !shared.refused;
        // While failing, a new connection is tried even with nothing to write, so that
        // Recovered() comes as soon as the record can be written again.
        const bool wantsConnection =
            mayWrite && !connection && (!shared.answered || shared.failing || !shared.queue.empty());
        const bool wantsWrite = mayWrite && connection && !shared.queue.empty();
        if (!wantsConnection && !wantsWrite) {
            shared.changed.wait(lock);
            continue;
        }
        if (shared.failing && Clock::now() < shared.retryAt) {
            shared.changed.wait_until(lock, shared.retryAt);
            continue;
        }

        if (wantsConnection) {
            const Location location = *shared.location;
            lock.unlock();
            Failure failure;
            std::unique_ptr<Connection> opened = Connection::Open(location, Connection::Purpose::Write, &failure);
            lock.lock();
            if (opened) {
                connection = std::move(opened);
                shared.answered = true;
                succeed();
            } else {
                fail(failure);
            }
            shared.changed.notify_all();
            continue;
        }

        const Task task = shared.queue.front();
        const qint64 gameId = task.handle != 0 ? shared.gameIds.value(task.handle) : task.gameId;
        lock.unlock();
        std::optional<Failure> failure;
        qint64 startedId = 0;
        try {
            switch (task.kind) {
            case Task::Kind::Start:
                startedId = StoreStart(*connection, task.start, task.uid, task.again);
                break;
            case Task::Kind::Step:
                StoreStep(*connection, gameId, task.seq, task.step, task.again);
                break;
            case Task::Kind::End:
                StoreEnd(*connection, gameId, task.end);
                break;
            case Task::Kind::Figures:
                StoreFigures(*connection, gameId, task.figures);
                break;
            case Task::Kind::Status:
                StoreStatus(*connection, gameId, task.status);
                break;
            }
        } catch (const DatabaseError& error) {
            failure = connection->Describe(error, Connection::Doing::Writing);
            connection.reset();  // opened afresh for the next attempt: a server may have gone
        }
        lock.lock();
        if (failure) {
            shared.queue.front().again = true;
            fail(*failure);
        } else {
            if (task.kind == Task::Kind::Start)
                shared.gameIds.insert(task.handle, startedId);
            shared.queue.pop_front();
            ++shared.written;
            succeed();
        }
        shared.changed.notify_all();
    }
    lock.unlock();
    connection.reset();
}

}  // namespace record
