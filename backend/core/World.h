#pragma once

#include "backend/chat/ChatHub.h"
#include "backend/core/Budgets.h"
#include "backend/core/Crypto.h"
#include "backend/core/Database.h"
#include "backend/core/Settings.h"
#include "backend/core/Throttle.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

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

    std::chrono::nanoseconds SinceEpoch() const;
    /// Unix seconds, the unit of every time that is stored or sent.
    std::int64_t Now() const;
    bool IsDevelopment() const;

    /// Runs the work in one transaction. What it sends over chat leaves only once that is committed.
    void Transact(const std::function<void()>& work);

    /// Appends a time-stamped line to logs/<name>.jsonl in the data folder. Only the newest few megabytes are kept.
    void Journal(std::string_view name, Json entry) const;
    /// Leaves a message in the outbox folder, which stands in for a mail server.
    void SendMail(std::string_view to, std::string_view subject, std::string_view body) const;

    const BackendOptions& options;
    const Settings settings;
    Database db;
    const Signer signer;
    ChatHub chat;
    Throttles throttles;
    /// What the services turn away under a flood, as counts.
    RefusalLog refusals;

private:
    mutable std::optional<std::ptrdiff_t> _mailsInOutbox;
};

} // namespace glimmer::backend
