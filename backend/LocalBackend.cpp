/*
 * Runs the backend's world, router and web server on one dedicated thread and lets other threads
 * drive it. Each public operation is handed to that thread through `Host::Run`, which blocks until
 * the work is done, so the shared state needs no lock. Options and faults belong to the host, not
 * to the running server, and so outlast `Stop` and `Restart`.
 */
#include "backend/LocalBackend.h"

#include "backend/Services.h"
#include "backend/core/Crypto.h"
#include "backend/http/Faults.h"
#include "backend/http/Router.h"
#include "backend/http/WebServer.h"

#include <QCoreApplication>
#include <QThread>
#include <QUrl>

#include <future>

namespace glimmer::backend {
namespace {

/// The backend between a start and a stop.
struct Running {
    Running(const BackendOptions& options, Faults& faults) : world(options), router(world), web(world, router, faults) {
        world.Transact([&] { InstallServices(world, router); });
    }

    // The order of these members matters: the router is built from the world and the server from
    // both, and destruction runs backwards, so the server goes first.
    World world;
    Router router;
    WebServer web;
};

} // namespace

/// The backend's thread and what lives on it. The public members are touched only inside `Run`.
class LocalBackend::Host {
public:
    explicit Host(BackendOptions initialOptions) : options(std::move(initialOptions)) {
        if (!QCoreApplication::instance()) {
            throw std::logic_error("The backend needs a Qt application object");
        }
        _thread.setObjectName(QStringLiteral("backend"));
        // An object's queued calls run on the thread it belongs to, so this move is what brings
        // the work of `Run` to the backend's thread.
        _anchor.moveToThread(&_thread);
        _thread.start();
        // Seeding comes before the first `Start`, so whatever the start draws follows from the
        // seed too.
        if (options.seed != 0) {
            Run([seed = options.seed] { SeedChance(seed); });
        }
    }

    ~Host() {
        // What runs is destroyed on its own thread while that still has an event loop. Only then
        // is the loop ended and the thread joined, since a QThread must not be destroyed while
        // running.
        Run([this] { running.reset(); });
        _thread.quit();
        _thread.wait();
    }

    /// Does the work on the backend's thread and waits for its result or its exception.
    template <typename Work>
    std::invoke_result_t<Work> Run(Work work) {
        // The task catches what the work throws, so no exception passes through Qt's event loop;
        // `get` throws it again in the caller. Capturing the task by reference works because the
        // call blocks until it has run. Work must not call `Run` itself: a blocking call to the
        // own thread deadlocks.
        std::packaged_task<std::invoke_result_t<Work>()> task(std::move(work));
        auto result = task.get_future();
        QMetaObject::invokeMethod(&_anchor, [&task] { task(); }, Qt::BlockingQueuedConnection);
        return result.get();
    }

    BackendOptions options;
    Faults faults;
    std::unique_ptr<Running> running;

private:
    QThread _thread;
    QObject _anchor;
};

std::filesystem::path BackendOptions::DefaultContentFolder() {
    return GLIMMER_BACKEND_CONTENT_DIR;
}

std::filesystem::path BackendOptions::DefaultConfigFolder() {
    return GLIMMER_BACKEND_CONFIG_DIR;
}

LocalBackend::LocalBackend(BackendOptions options) : _host(std::make_unique<Host>(std::move(options))) {
    Start();
}

// Defined here because deleting the host needs its complete type, which the header lacks.
LocalBackend::~LocalBackend() = default;

void LocalBackend::Start() {
    _host->Run([&host = *_host] {
        // Starting a running backend changes nothing.
        if (!host.running) {
            auto running = std::make_unique<Running>(host.options, host.faults);
            // Keeps the port that was really taken: with 0 asked for and 50123 given, the next
            // start asks for 50123. If listening throws, the local pointer cleans up and the
            // backend still counts as stopped.
            host.options.port = running->web.Listen(host.options.address, host.options.port);
            host.running = std::move(running);
        }
    });
}

void LocalBackend::Stop() {
    _host->Run([this] { _host->running.reset(); });
}

void LocalBackend::Restart() {
    Stop();
    Start();
}

std::string LocalBackend::Url() const {
    return _host->Run([this] {
        QUrl url;
        url.setScheme(QStringLiteral("http"));
        url.setHost(QString::fromStdString(_host->options.address));
        url.setPort(_host->options.port);
        return url.toString().toStdString();
    });
}

std::filesystem::path LocalBackend::OutboxFolder() const {
    return _host->Run([this] {
        // Only a running world can have mail to wait for; when stopped, the path alone is
        // returned.
        if (_host->running) {
            _host->running->world.AwaitMail();
        }
        return _host->options.dataFolder / World::OutboxName;
    });
}

void LocalBackend::SetTime(std::chrono::system_clock::time_point time) {
    _host->Run([&] { _host->options.clock = [time] { return time; }; });
}

void LocalBackend::AdvanceTime(std::chrono::system_clock::duration by) {
    // Wraps a copy of the present clock instead of reading it, so a running clock goes on running.
    // Calls add up: 5 and then 10 minutes over a clock standing at 12:00 give 12:15.
    _host->Run([&] { _host->options.clock = [by, earlier = _host->options.clock] { return earlier() + by; }; });
}

void LocalBackend::SetWireTime(std::chrono::steady_clock::time_point time) {
    _host->Run([&] { _host->options.wireClock = [time] { return time; }; });
}

void LocalBackend::AdvanceWireTime(std::chrono::steady_clock::duration by) {
    _host->Run([&] { _host->options.wireClock = [by, earlier = _host->options.wireClock] { return earlier() + by; }; });
}

void LocalBackend::PatchDiscovery(const std::string& patch) {
    _host->Run([&] {
        Json combined = Json::parse(_host->options.discoveryPatch);
        // Objects are merged member by member and other values replaced: {"A": {"x": 1}} and then
        // {"A": {"y": 2}} keep both. A null stays in the stored patch. Text that does not parse
        // throws before the stored patch is touched.
        combined.update(Json::parse(patch), /*merge_objects=*/true);
        _host->options.discoveryPatch = combined.dump();
    });
}

void LocalBackend::SetMaintenance(const std::string& message) {
    PatchDiscovery(Json{{"MaintenanceMessage", message}}.dump());
}

void LocalBackend::SetMinimumVersion(const std::string& version) {
    PatchDiscovery(Json{{"MinimumVersion", version}}.dump());
}

void LocalBackend::InjectFault(const std::string& pattern, Fault fault, int times) {
    _host->Run([&] { _host->faults.Inject(pattern, fault, times); });
}

void LocalBackend::ClearFaults() {
    _host->Run([this] {
        _host->faults.Clear();
        if (_host->running) {
            _host->running->web.ReleaseStalled();
        }
    });
}

void LocalBackend::SetLatency(std::chrono::milliseconds latency) {
    _host->Run([&] { _host->faults.SetLatency(latency); });
}

int LocalBackend::RequestCount(const std::string& pattern) const {
    // The counts are kept in the host's faults, so they go on across a restart.
    return _host->Run([&] { return _host->faults.RequestCount(pattern); });
}

std::uint64_t LocalBackend::RequestsSeen() const {
    return _host->Run([this] { return _host->faults.RequestsSeen(); });
}

std::uint64_t LocalBackend::AnswersGiven() const {
    return _host->Run([this] { return _host->faults.AnswersGiven(); });
}

void LocalBackend::DropChatSockets() {
    _host->Run([this] {
        if (_host->running) {
            _host->running->web.DropChatSockets();
        }
    });
}

} // namespace glimmer::backend
