#pragma once

#include "engine/core/Task.h"
#include "schema/account_state.pb.h"

#include <functional>
#include <memory>
#include <string>

namespace glimmer {

struct ServiceResponse;

/// The requests of one kind that stored deeds owe a service: league points, a season's claim, an event's score. Each is
/// kept in the save under a key of its own before it leaves, and is sent with that key, which the service counts once.
/// It goes from the save once the service has answered it; until then it is sent again at each start (`SendWhatIsLeft`)
/// and, while no answer comes, after a wait that grows. So what the device shows the player as earned reaches the
/// service once, also when the game was killed while the request was on its way or before it left.
///
/// A manager holds the outbox of its kind, and each run's manager a new one: a send of an earlier run ends with it.
class ServiceOutbox final {
public:
    /// What became of a request.
    enum class Delivery {
        Taken,      ///< The service counted it, or had counted its key already.
        Refused,    ///< The service will not take it, as for an event that has ended: it is let go.
        Unanswered, ///< No answer came, or none that could be read: it is sent again later.
    };
    /// Sends an entry, with its key, and tells what became of it.
    using Sender = std::function<Task<Delivery>(game::ServiceOutboxEntry)>;

    static constexpr double FirstRetrySeconds = 30;
    static constexpr double LastRetrySeconds = 15 * 60;

    ServiceOutbox(game::ServiceOutboxEntry::RequestCase kind, Sender send);

    /// Gives the request a new key and keeps it in the save at once; the task ends with the key, or with none if the
    /// save could not take it. Called from a model event's handler, the entry is kept in the save of the command that
    /// raised it.
    Task<std::string> Keep(game::ServiceOutboxEntry entry) const;
    /// Sends a kept request. The task ends with the first attempt; one left unanswered is tried again later.
    Task<Delivery> Send(std::string key) const;
    /// Keeps the request, and then sends it.
    Task<Delivery> Post(game::ServiceOutboxEntry entry) const;
    /// Sends each request of this kind that the save holds and that is not on its way already.
    void SendWhatIsLeft() const;

    /// An answer leaves the request for later only when there was none, it could not be read or the session must be
    /// renewed; a refusal for a reason of the service's own is final.
    static Delivery Of(const ServiceResponse& response);

    /// What the sends share with the outbox; it goes with the outbox's run.
    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace glimmer
