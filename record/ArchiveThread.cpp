/*
 * Runs an Archive on a worker thread that the first Post starts, handing it jobs in the order
 * posted through mutex_, changed_ and jobs_. Post and Answered, both on this object's thread,
 * count the jobs not yet answered and keep the watchdog timer running while any are. While it
 * runs, CutOffStalled can cut off a statement that has waited ReadLimit or longer.
 */
#include "record/ArchiveThread.h"

#include <QThread>

namespace record {

namespace {

// How often a question under way is looked at.
constexpr std::chrono::milliseconds WatchdogPeriod(500);

}  // namespace

ArchiveThread::ArchiveThread(const QString& location, QObject* parent)
    : QObject(parent), location_(location)
{
    watchdog_.setInterval(WatchdogPeriod);
    connect(&watchdog_, &QTimer::timeout, this, &ArchiveThread::CutOffStalled);
}

ArchiveThread::~ArchiveThread()
{
    // Stop comes first, so the worker wakes, sees stop_ and returns instead of waiting for jobs
    // forever.
    Stop();
    if (thread_)
        thread_->wait();
}

void ArchiveThread::Stop()
{
    const std::lock_guard lock(mutex_);
    stop_ = true;
    jobs_.clear();
    watch_.CutOff();
    changed_.notify_all();
}

void ArchiveThread::Post(std::function<void(Archive&)> job)
{
    {
        const std::lock_guard lock(mutex_);
        if (stop_)
            return;
        jobs_.push_back(std::move(job));
        changed_.notify_all();
    }
    // Counted only once queued: after Stop a job is dropped here and never counted.
    ++unanswered_;
    watchdog_.start();
    if (!thread_) {
        thread_.reset(QThread::create([this] { Run(); }));
        thread_->setObjectName(QStringLiteral("tarvik-archive"));
        thread_->start();
    }
}

void ArchiveThread::Answered()
{
    if (--unanswered_ == 0)
        watchdog_.stop();
}

void ArchiveThread::Run()
{
    Archive archive(&watch_);
    QString error;
    archive.Open(location_, &error);  // a record not there yet is looked for again by each question
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_)
            return;
        const std::function<void(Archive&)> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked while the job runs, so Post and Stop need not wait for a statement.
        lock.unlock();
        job(archive);
        lock.lock();
    }
}

void ArchiveThread::CutOffStalled()
{
    const std::optional<Watch::Clock::time_point> since = watch_.WaitingSince();
    if (since && Watch::Clock::now() - *since >= ReadLimit)
        watch_.CutOff();
}

}  // namespace record
