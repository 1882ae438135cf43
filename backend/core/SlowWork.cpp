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

void Errands::Keep(const std::string& key, std::string result, std::exception_ptr error) {
    _outcomes.insert_or_assign(key, Outcome{std::move(result), std::move(error)});
}

SlowWork::SlowWork(int threads) : _pool(std::make_unique<QThreadPool>()), _home(std::make_unique<QObject>()) {
    _pool->setMaxThreadCount(std::max(threads, 1));
    _pool->setObjectName(QStringLiteral("slow work"));
}

SlowWork::~SlowWork() {
    _pool->clear();
    _pool->waitForDone();
}

void SlowWork::Start(std::function<std::string()> work, Done done) {
    _pool->start([home = _home.get(), work = std::move(work), done = std::move(done)]() mutable {
        std::string result;
        std::exception_ptr error;
        try {
            result = work();
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            home, [done = std::move(done), result = std::move(result), error] { done(result, error); },
            Qt::QueuedConnection);
    });
}

std::string OffThread(Call& call, std::string_view inputs, std::function<std::string()> work) {
    if (!call.errands) {
        return work();
    }
    return call.errands->Result(Sha256Hex(inputs), std::move(work));
}

bool FirstTime(Call& call, std::string_view point) {
    return !call.errands || call.errands->Pass(point);
}

} // namespace glimmer::backend
