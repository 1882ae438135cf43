#pragma once

#include "backend/chat/ChatHub.h"
#include "backend/core/Budgets.h"
#include "backend/core/Checkpoints.h"
#include "backend/core/Crypto.h"
#include "backend/core/Database.h"
#include "backend/core/Settings.h"
#include "backend/core/Throttle.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace glimmer::backend {

struct BackendOptions;

/// Stands in for a mail server: a thread of its own writes each mail that it is given into a file of the folder, after
/// a pause of chance of up to a second, so that no later answer that waits for the disk tells when a mail went. The
/// names sort in the order of sending.
class Outbox {
public:
    struct Mail {
        /// Its row in the store, which also orders the names.
        std::int64_t id = 0;
        std::string to;
        std::string subject;
        std::string body;
        /// Unix seconds, when the request that sent it ran.
        std::int64_t sentOn = 0;
        /// A stand-in goes through every step but the file's.
        bool isStandIn = false;
    };

    explicit Outbox(std::filesystem::path folder);
    /// Writes at once what is still waiting.
    ~Outbox();

    /// Takes little more than a lock: each mail is formatted and written on the outbox's thread.
    void Give(std::vector<Mail> mails, bool pauses = true);
    /// Has the mails given so far written at once, and waits until they are.
    void AwaitWritten();
    /// The ids of the mails written since it was last asked, or handed back.
    std::vector<std::int64_t> TakeWritten();
    void HandBack(const std::vector<std::int64_t>& written);

private:
    void WriteAsTheyFallDue();
    /// False when it could not be.
    bool Write(const Mail& mail) const;

    const std::filesystem::path _folder;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _written;
    std::multimap<std::chrono::steady_clock::time_point, Mail> _waiting;
    std::vector<std::int64_t> _writtenIds;
    std::minstd_rand _dice{std::random_device{}()};
    std::int64_t _given = 0;
    std::int64_t _writtenCount = 0;
    int _hurrying = 0;
    bool _isStopping = false;
    /// Last, so that it starts once the rest is ready.
    std::thread _thread;
};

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
    /// What the service decides on its own, such as a forfeit on time, which a request only comes upon: should the
    /// request's transaction be rolled back, the decision is taken again in a transaction of its own, so that it holds
    /// whatever the request does next. It must find for itself whether it is still to be taken.
    void KeepDecision(std::function<void()> decision);

    /// Appends a time-stamped line to logs/<name>.jsonl in the data folder. Only the newest few megabytes are kept.
    /// The line is kept in the store with the request's other changes and written once they are committed, so that a
    /// request that is undone writes none, a repeat of the request finds the answer that was kept with it, and a
    /// backend stopped in between writes it at its next start, unless the file holds it already: each line carries a
    /// "LineId" that no other line of any journal has.
    void Journal(std::string_view name, Json entry);
    /// Leaves a message in the outbox folder, which stands in for a mail server, once the answer to the request that
    /// sends it has been written (`MailOfTheAnswer`), so that neither how long the answer takes nor how long the next
    /// one waits tells whether a mail went. It goes only if the request's changes are committed, and is kept in the
    /// store with them until it has been written, so that a backend stopped in between writes it at its next start.
    /// A stand-in costs the request and the backend what a mail does, and is written nowhere.
    void SendMail(std::string to, std::string subject, std::string body, bool isStandIn = false);
    /// What the answer to the request that has just run holds on to until it is written, and then lets go of: the
    /// request's mails, which are handed on then, and are written away from the backend's thread, each after a pause
    /// of chance of up to a second; their names keep their order. Null when the request sent none.
    std::shared_ptr<const void> MailOfTheAnswer();
    /// Has the mails handed on so far written at once, and waits until they are in the outbox.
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
    struct JournalLine {
        std::int64_t id = 0;
        std::string journal;
        std::string text;
    };

    /// Deletes the stored mails that have been written since.
    std::vector<std::int64_t> ForgetWrittenMail();
    /// Appends the lines of the transaction that has just been committed. One that cannot be written stays in the
    /// store, for the next start.
    void WriteJournalLines();
    /// Appends the lines that a backend stopped suddenly left in the store, but those that it had written already.
    void WriteLinesLeftInTheStore();
    /// Takes the decisions of a transaction that was just rolled back again, in one of their own.
    void RetakeDecisions() noexcept;

    std::vector<Outbox::Mail> _unsentMails;
    std::vector<JournalLine> _unwrittenLines;
    /// The lines appended since the last transaction, which the next one deletes from the store.
    std::vector<std::int64_t> _writtenLines;
    /// The decisions of the transaction that runs, which a rollback takes again.
    std::vector<std::function<void()>> _decisions;
    /// Shared with the answers that hold mails, which may outlast the world.
    std::shared_ptr<Outbox> _outbox;
    Checkpoints _checkpoints{db};
};

} // namespace glimmer::backend
