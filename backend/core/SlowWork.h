#pragma once

#include "backend/core/Turns.h"

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

class QObject;
class QThreadPool;

namespace glimmer::backend {

struct Call;

/// Thrown when a request needs work done away from the backend's thread. It is no error: the router sets the request
/// aside, has the work done, and then runs the request again from its start.
struct Deferral {
    std::string key;
    std::function<std::string()> work;
};

/// What was done for one request away from the backend's thread, kept from one of its runs to the next.
class Errands {
public:
    /// Returns the result of the work that the key names, rethrows its error, or defers the request to have it done.
    std::string Result(const std::string& key, std::function<std::string()> work) const;
    /// The same, but hands the result over rather than copying it, so that the work is done again if asked for again.
    std::string Take(const std::string& key, std::function<std::string()> work);
    void Keep(const std::string& key, std::string result, std::exception_ptr error);
    /// True the first time that a run of the request passes the point.
    bool Pass(std::string_view point) { return _passed.emplace(point).second; }

private:
    struct Outcome {
        std::string result;
        std::exception_ptr error;
    };

    std::map<std::string, Outcome> _outcomes;
    std::set<std::string, std::less<>> _passed;
};

/// Worker threads for work that would hold up every other request, shared out among those that it is done for. Each
/// share (such as the network that a request came from) has a queue of its own, and the workers take the next piece
/// of work of each share that has any in turn, so that a share that asks for much waits behind its own work and not in
/// front of another's. Each result comes back on the thread that made this, through the event loop.
class SlowWork {
public:
    using Done = std::function<void(std::string result, std::exception_ptr error)>;

    /// One share has at most `perShare` pieces of work in hand at once, waiting or being done.
    SlowWork(int threads, int perShare);
    /// Drops the work that has not begun and waits for the rest; nothing is delivered afterwards.
    ~SlowWork();

    /// Queues the work in the share's turn, and false, with nothing done, when the share already has its most in hand.
    [[nodiscard]] bool Start(const std::string& share, std::function<std::string()> work, Done done);

private:
    struct Job {
        std::string share;
        std::function<std::string()> work;
        Done done;
    };

    /// The next share's first piece of work, taken on a worker thread; none once this is being destroyed.
    std::optional<Job> Next();
    void Run(Job job);

    const int _perShare;
    /// Touched only on the thread that made this: what each share has started and not yet had delivered.
    std::map<std::string, int, std::less<>> _inHand;
    std::mutex _mutex;
    /// Under the mutex: the work that waits, by share.
    Turns<Job> _waiting;
    std::unique_ptr<QThreadPool> _pool;
    std::unique_ptr<QObject> _home;
};

/// The result of work too slow for the backend's thread, such as deriving a password's key. The first time, the
/// request is set aside and the work is done on a worker thread; then the request is run again from its start, and
/// the same call returns the result at once. Different inputs are different work, so the inputs must be all that the
/// result depends on. The work runs on another thread, so it captures copies and touches nothing of the backend's.
/// A chat frame cannot be set aside, and does the work in place.
std::string OffThread(Call& call, std::string_view inputs, std::function<std::string()> work);
/// The same for a request that is not a command, such as the read of a blob, whose result is the last that it needs:
/// it is handed over rather than copied, so that a large one is not held twice.
std::string OffThread(Errands& errands, std::string_view inputs, std::function<std::string()> work);

/// True the first time that a run of the request passes this point, so that it counts against a rate only once.
bool FirstTime(Call& call, std::string_view point);

} // namespace glimmer::backend
