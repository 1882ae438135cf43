#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace glimmer::backend {

struct BackendOptions {
    /// Holds the database, the mail outbox and the logs; created when missing.
    std::filesystem::path dataFolder;
    /// The built content pack, served under /Manifests and /Assets. The default is this build's.
    std::filesystem::path contentFolder = DefaultContentFolder();
    /// Holds development.json, backend.json and discovery.json. The default is the project's config/.
    std::filesystem::path configFolder = DefaultConfigFolder();
    std::string address = "127.0.0.1";
    /// 0 takes a free port.
    std::uint16_t port = 0;
    /// Allows impersonation and the admin actions.
    bool dev = false;
    /// A JSON merge patch over backend.json, such as {"PasswordIterations": 1} to keep tests quick.
    std::string settingsPatch = "{}";
    /// A JSON merge patch over discovery.json, such as {"RemoteConfig": {"some_experiment": 1}}.
    std::string discoveryPatch = "{}";
    /// Called on the backend's thread.
    std::function<std::chrono::system_clock::time_point()> clock = std::chrono::system_clock::now;
    /// The clock of the connections' deadlines, which runs steady whatever moves `clock`; called on the backend's
    /// thread.
    std::function<std::chrono::steady_clock::time_point()> wireClock = std::chrono::steady_clock::now;

    /// Unless 0, ids and the choice of bots follow from it, so that a test can be replayed.
    std::uint32_t seed = 0;

    static std::filesystem::path DefaultContentFolder();
    static std::filesystem::path DefaultConfigFolder();
};

/// What a test can make go wrong with a request. Any of them turns a chat socket away.
enum class Fault {
    /// Status 503, and nothing is done.
    Fail,
    /// The request is carried out, but the caller gets status 503.
    LoseAnswer,
    /// Status 200 with "Successful" false and "ErrorCode" 1000, and nothing is done.
    Refuse,
    /// Status 200 with JSON of the wrong shape, and nothing is done.
    Nonsense,
    /// No answer until `ClearFaults`, which carries the request out.
    Stall,
    /// The request is carried out, and its answer held until `ClearFaults`: it then tells of the world as it was.
    HoldAnswer,
    /// As `Refuse`, with the answer held until `ClearFaults`.
    HoldRefusal,
};

/// Runs the backend on a thread of its own. The process needs a Qt application object, but not a running event loop.
/// Every operation has taken effect when it returns, and all may be used while the backend is stopped.
class LocalBackend {
public:
    static constexpr int Always = std::numeric_limits<int>::max();

    /// Starts the backend; throws when its files cannot be read or its port is taken.
    explicit LocalBackend(BackendOptions options);
    ~LocalBackend();

    /// Closes the port, every connection and the database.
    void Stop();
    /// Starts again on the same port and data.
    void Start();
    void Restart();

    /// "http://127.0.0.1:<port>", to which the services' paths are appended.
    std::string Url() const;
    /// Where mail is left, one .eml file for each message; the names sort in the order of sending. The mails of the
    /// answers given so far are there when this returns.
    std::filesystem::path OutboxFolder() const;

    /// Stops the backend's clock at this time.
    void SetTime(std::chrono::system_clock::time_point time);
    /// Moves the clock on, whether it runs or stands.
    void AdvanceTime(std::chrono::system_clock::duration by);
    /// Stops the connections' clock at this time, which `SetTime` leaves as it is.
    void SetWireTime(std::chrono::steady_clock::time_point time);
    /// Moves the connections' clock on, which `AdvanceTime` leaves as it is.
    void AdvanceWireTime(std::chrono::steady_clock::duration by);

    /// Lays a further JSON merge patch over discovery.json.
    void PatchDiscovery(const std::string& patch);
    /// Tells starting clients that the game is down; an empty message ends that.
    void SetMaintenance(const std::string& message);
    void SetMinimumVersion(const std::string& version);

    /// Spoils the next requests whose path and query contain the pattern, such as "PassTurn" or "/Blobs".
    void InjectFault(const std::string& pattern, Fault fault, int times = Always);
    void ClearFaults();
    /// Holds each request back for half this much real time before it is served, and its answer for the other half,
    /// as a slow network does. It outlasts `ClearFaults`; 0 ends it.
    void SetLatency(std::chrono::milliseconds latency);
    /// How many of the last few thousand requests had the pattern in their path and query.
    int RequestCount(const std::string& pattern) const;
    /// How many requests have come since the backend was made, chat sockets included, and how many were answered.
    std::uint64_t RequestsSeen() const;
    std::uint64_t AnswersGiven() const;
    /// Cuts every chat socket.
    void DropChatSockets();

private:
    class Host;

    std::unique_ptr<Host> _host;
};

} // namespace glimmer::backend
