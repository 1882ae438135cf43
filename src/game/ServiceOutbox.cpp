#include "game/ServiceOutbox.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "commands/account/OutboxCommands.h"
#include "common/Guid.h"
#include "common/Timestamps.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "player/Player.h"
#include "services/ServiceCommand.h"
#include "simulation/Enqueue.h"

#include <algorithm>
#include <set>

namespace glimmer {

struct ServiceOutbox::State {
    game::ServiceOutboxEntry::RequestCase Kind;
    Sender SendEntry;
    /// The keys sent and not yet answered, so that a request goes once at a time.
    std::set<std::string> OnTheirWay;
};

namespace {

constexpr Logger Log{"ServiceOutbox"};

using Delivery = ServiceOutbox::Delivery;
using WeakState = std::weak_ptr<ServiceOutbox::State>;

const game::ServiceOutboxEntry* FindKept(const std::string& key) {
    if (!GameState::Player) {
        return nullptr;
    }
    const auto& outbox = GameState::Player->Record().service_outbox();
    const auto kept =
        std::ranges::find_if(outbox, [&](const game::ServiceOutboxEntry& entry) { return entry.key() == key; });
    return kept == outbox.end() ? nullptr : &*kept;
}

/// One attempt. An answered request leaves the save. Nothing of an earlier run's outbox or player is touched.
Task<Delivery> Attempt(WeakState weak, std::string key) {
    ServiceOutbox::Sender send;
    if (const std::shared_ptr<ServiceOutbox::State> state = weak.lock()) {
        send = state->SendEntry;
    }
    const game::ServiceOutboxEntry* kept = send ? FindKept(key) : nullptr;
    if (!kept) {
        co_return Delivery::Taken;
    }
    const Player* player = GameState::Player.Get();
    // The outbox is not held while the request is on its way: one that goes with its run takes nothing from the next.
    const Delivery delivery = co_await send(*kept);
    if (delivery != Delivery::Unanswered && GameState::Player.Get() == player && !weak.expired()) {
        if (delivery == Delivery::Refused) {
            Log.Warn("The service refused the request {}, which is let go", key);
        }
        co_await Enqueue(ForgetServiceRequestCommand::Create(key));
    }
    co_return delivery;
}

/// Tries again, waiting longer each time, until the service has answered or the outbox has gone with its run.
Task<> RetryLater(WeakState weak, std::string key) {
    double wait = ServiceOutbox::FirstRetrySeconds;
    Delivery delivery = Delivery::Unanswered;
    while (delivery == Delivery::Unanswered && !weak.expired()) {
        co_await DelaySeconds(wait);
        wait = std::min(wait * 2, ServiceOutbox::LastRetrySeconds);
        delivery = co_await Attempt(weak, key);
    }
    if (const std::shared_ptr<ServiceOutbox::State> state = weak.lock()) {
        state->OnTheirWay.erase(key);
    }
}

Task<Delivery> Deliver(WeakState weak, std::string key) {
    const Delivery delivery = co_await Attempt(weak, key);
    if (delivery == Delivery::Unanswered) {
        WrapErrors(RetryLater(weak, key));
    } else if (const std::shared_ptr<ServiceOutbox::State> state = weak.lock()) {
        state->OnTheirWay.erase(key);
    }
    co_return delivery;
}

Task<std::string> KeepInSave(game::ServiceOutboxEntry entry) {
    std::string key = entry.key();
    const game::PlayerCommandResult kept = co_await Enqueue(KeepServiceRequestCommand::Create(std::move(entry)));
    co_return kept.successful() ? key : std::string();
}

Task<Delivery> KeepAndDeliver(WeakState weak, Task<std::string> keeping) {
    const std::string key = co_await keeping;
    co_return key.empty() ? Delivery::Unanswered : co_await Deliver(weak, key);
}

} // namespace

ServiceOutbox::ServiceOutbox(game::ServiceOutboxEntry::RequestCase kind, Sender send)
    : _state(std::make_shared<State>(State{.Kind = kind, .SendEntry = std::move(send), .OnTheirWay = {}})) {}

Task<std::string> ServiceOutbox::Keep(game::ServiceOutboxEntry entry) const {
    if (entry.Request_case() != _state->Kind) {
        throw std::invalid_argument("An outbox takes requests of its own kind only");
    }
    entry.set_key(NewGuid());
    *entry.mutable_created_on() = ToTimestamp(GameTime::Now());
    // On its way from now on, so that a pass over what is left does not send it before its owner does.
    _state->OnTheirWay.insert(entry.key());
    return KeepInSave(std::move(entry));
}

Task<Delivery> ServiceOutbox::Send(std::string key) const {
    return Deliver(WeakState(_state), std::move(key));
}

Task<Delivery> ServiceOutbox::Post(game::ServiceOutboxEntry entry) const {
    return KeepAndDeliver(WeakState(_state), Keep(std::move(entry)));
}

void ServiceOutbox::SendWhatIsLeft() const {
    if (!GameState::Player) {
        return;
    }
    std::vector<std::string> keys;
    for (const game::ServiceOutboxEntry& entry : GameState::Player->Record().service_outbox()) {
        if (entry.Request_case() == _state->Kind && _state->OnTheirWay.insert(entry.key()).second) {
            keys.push_back(entry.key());
        }
    }
    if (!keys.empty()) {
        Log.Info("Sending again {} requests that the save holds", keys.size());
    }
    for (std::string& key : keys) {
        WrapErrors(Deliver(WeakState(_state), std::move(key)));
    }
}

Delivery ServiceOutbox::Of(const ServiceResponse& response) {
    if (response.Successful) {
        return Delivery::Taken;
    }
    switch (response.ErrorCode) {
    case ServiceErrorCodes::RequestTimedOutErrorCode:
    case ServiceErrorCodes::ResponseParseError:
    case ServiceErrorCodes::InvalidUserSessionToken:
    case ServiceErrorCodes::ExpiredUserSessionToken:
        return Delivery::Unanswered;
    default:
        return Delivery::Refused;
    }
}

} // namespace glimmer
