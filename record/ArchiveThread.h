#pragma once

#include "record/Archive.h"
#include "record/Connection.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

namespace record {

// The record looked up and changed beside the windows: an Archive on a thread of its own, so
// that no statement, however long the disk or the server takes, holds up the user interface.
// Questions are asked on this object's thread and run on the archive's in the order asked; each
// answer comes back to this object's thread by a queued call. A statement the database has not
// answered for ReadLimit is cut off (a server that stopped answering); its question then
// answers as the archive answers a failure: empty, with why in LastError(). The thread starts,
// and opens the record, with the first question.
class ArchiveThread : public QObject {
public:
    static constexpr std::chrono::milliseconds ReadLimit{5000};

    explicit ArchiveThread(const QString& location, QObject* parent = nullptr);
    // Stop(), then waits for the thread: at most a connection being made (PostgreSQL's connect
    // timeout) or an SQLite statement (its busy timeout).
    ~ArchiveThread() override;

    // Runs question on the archive's thread, then answer with its result on this one's, unless
    // this object is gone by then.
    template <class Result>
    void Ask(std::function<Result(Archive&)> question, std::function<void(Result)> answer);

    // Takes no more questions and drops those not yet begun; the one under way is cut off.
    // Does not wait.
    void Stop();

private:
    void Post(std::function<void(Archive&)> job);
    void Answered();
    void Run();
    void CutOffStalled();

    QString location_;
    std::unique_ptr<QThread> thread_;
    QTimer watchdog_;
    int unanswered_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void(Archive&)>> jobs_;
    bool stop_ = false;
    Watch watch_;
};

template <class Result>
void ArchiveThread::Ask(std::function<Result(Archive&)> question, std::function<void(Result)> answer)
{
    Post([this, question = std::move(question), answer = std::move(answer)](Archive& archive) {
        const Result result = question(archive);
        QMetaObject::invokeMethod(
            this,
            [this, answer, result] {
                Answered();
                answer(result);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace record
