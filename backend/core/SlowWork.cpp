/*
 * Lets a request wait for slow work without holding up the backend's thread. A run that finds no
 * kept outcome for its key throws a `Deferral`; once the work's outcome is kept under that key,
 * the next run gets it. The work waits by share under the mutex, while the counts in hand stay on
 * the home thread.
 */
#include "backend/core/SlowWork.h"

#include "backend/core/Call.h"

#include <QObject>
#include <QThreadPool>

namespace glimmer::backend {

std::string Errands::Result(const std::string& key, std::function<std::string()> work) const {
    const auto found = _outcomes.find(key);
    if (found == _outcomes.end()) {
        throw Deferral{key, std::move(work)};
    }
    if (found->second.error) {
        std::rethrow_exception(found->second.error);
    }
    return found->second.result;
}

// A missing or failed outcome goes to `Result`, which throws in either case, so a kept error is
// rethrown each time.
std::string Errands::Take(const std::string& key, std::function<std::string()> work) {
    const auto found = _outcomes.find(key);
    if (found == _outcomes.end() || found->second.error) {
        return Result(key, std::move(work));
    }
    std::string result = std::move(found->second.result);
    _outcomes.erase(found);
    return result;
}

void Errands::Keep(const std::string& key, std::string result, std::exception_ptr error) {
    _outcomes.insert_or_assign(key, Outcome{std::move(result), std::move(error)});
}

SlowWork::SlowWork(int threads, int perShare)
    : _perShare(std::max(perShare, 1)), _pool(std::make_unique<QThreadPool>()), _home(std::make_unique<QObject>()) {
    _pool->setMaxThreadCount(std::max(threads, 1));
    _pool->setObjectName(QStringLiteral("slow work"));
}

SlowWork::~SlowWork() {
    {
        const std::scoped_lock lock(_mutex);
        _waiting.Clear();
    }
    // Waiting here, before any member is destroyed, keeps `_home` alive for the jobs that still
    // post to it. Results not yet delivered go with it.
    _pool->clear();
    _pool->waitForDone();
}

bool SlowWork::Start(const std::string& share, std::function<std::string()> work, Done done) {
    // A new share starts at 0, below any `_perShare`, so a refusal leaves no empty entry behind.
    int& inHand = _inHand[share];
    if (inHand >= _perShare) {
        return false;
    }
    ++inHand;
    {
        const std::scoped_lock lock(_mutex);
        _waiting.Add(share, {share, std::move(work), std::move(done)});
    }
    // Each task takes whichever work is next when a thread is free for it, not the work that it was started for.
    _pool->start([this] {
        if (std::optional<Job> job = Next()) {
            Run(*std::move(job));
        }
    });
    return true;
}

std::optional<SlowWork::Job> SlowWork::Next() {
    const std::scoped_lock lock(_mutex);
    return _waiting.Next();
}

void SlowWork::Run(Job job) {
    std::string result;
    std::exception_ptr error;
    // The exception is carried home as a value, as it must not leave a pool thread.
    try {
        result = job.work();
    } catch (...) {
        error = std::current_exception();
    }
    QMetaObject::invokeMethod(
        _home.get(),
        [this, share = std::move(job.share), done = std::move(job.done), result = std::move(result), error] {
            // The place is freed before `done` runs, so `done` may start more work for the same
            // share.
            if (const auto found = _inHand.find(share); found != _inHand.end() && --found->second <= 0) {
                _inHand.erase(found);
            }
            done(result, error);
        },
        Qt::QueuedConnection);
}

std::string OffThread(Call& call, std::string_view inputs, std::function<std::string()> work) {
    if (!call.errands) {
        return work();
    }
    // The key is the hash of the inputs alone: two kinds of work with equal inputs in one request
    // would share an outcome.
    return call.errands->Result(Sha256Hex(inputs), std::move(work));
}

std::string OffThread(Errands& errands, std::string_view inputs, std::function<std::string()> work) {
    return errands.Take(Sha256Hex(inputs), std::move(work));
}

bool FirstTime(Call& call, std::string_view point) {
    return !call.errands || call.errands->Pass(point);
}

} // namespace glimmer::backend
