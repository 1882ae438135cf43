#pragma once

#include "backend/chat/ChatHub.h"
#include "backend/core/Budgets.h"
#include "backend/core/Crypto.h"
#include "backend/core/Database.h"
#include "backend/core/Settings.h"
#include "backend/core/Throttle.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

class QThreadPool;

namespace glimmer::backend {

struct BackendOptions;

inline constexpr std::int64_t SecondsPerHour = 3600;
inline constexpr std::int64_t SecondsPerDay = 24 * SecondsPerHour;

/// Everything that the services share, from a start of the backend to its stop.
class World {
public:
    static constexpr const char* OutboxName = "outbox";

    /// The options may change between requests and must outlive the world.
    explicit World(const BackendOptions& options);
    /// Writes the mails that are under way.
    ~World();

    std::chrono::nanoseconds SinceEpoch() const;
    /// Unix seconds, the unit of every time that is stored or sent.
    std::int64_t Now() const;
    bool IsDevelopment() const;

    /// Runs the work in one transaction. What it sends over chat leaves only once that is committed.
    void Transact(const std::function<void()>& work);

    /// Appends a time-stamped line to logs/<name>.jsonl in the data folder. Only the newest few megabytes are kept.
    void Journal(std::string_view name, Json entry) const;
    /// Leaves a message in the outbox folder, which stands in for a mail server, once the answer to the request that
    /// sends it is out (`DeliverMail`), so that neither how long the answer takes nor how long the next one waits
    /// tells whether a mail went. It goes only if the request's changes are committed.
    void SendMail(std::string to, std::string subject, std::string body);
    /// Has the mails of the request that has just been answered written away from the backend's thread, each after a
    /// pause of chance of up to a second; their names keep their order.
    void DeliverMail();
    /// Has the mails delivered so far written at once, and waits until they are in the outbox.
    void AwaitMail();

    const BackendOptions& options;
    const Settings settings;
    Database db;
    const Signer signer;
    ChatHub chat;
    Throttles throttles;
    /// What the services turn away under a flood, as counts.
    RefusalLog refusals;

private:
    struct Mail {
        std::string to;
        std::string subject;
        std::string body;
    };

    std::vector<Mail> _unsentMails;
    std::optional<std::ptrdiff_t> _mailsInOutbox;
    std::minstd_rand _mailDice{std::random_device{}()};
    std::mutex _mailMutex;
    std::condition_variable _mailWake;
    bool _isMailHurried = false;
    /// Last, so that no mail outlives what its writer needs.
    std::unique_ptr<QThreadPool> _mailWriter;
};

} // namespace glimmer::backend
