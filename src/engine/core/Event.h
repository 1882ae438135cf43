#pragma once

#include "engine/core/Object.h"
#include "engine/core/Task.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace glimmer {
namespace detail {

/// Tells one member function from another. All zero for a lambda.
using MethodId = std::array<char, sizeof(void (Object::*)())>;

template <class Handler>
MethodId IdOf([[maybe_unused]] const Handler& handler) {
    MethodId id{};
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        std::memcpy(id.data(), &handler, sizeof(handler));
    }
    return id;
}

template <class Handler, class... Args>
void InvokeAndForget(Handler& handler, Args&&... args) {
    if constexpr (std::derived_from<std::invoke_result_t<Handler&, Args...>, AnyTask>) {
        WrapErrors(std::invoke(handler, std::forward<Args>(args)...));
    } else {
        std::invoke(handler, std::forward<Args>(args)...);
    }
}

} // namespace detail

/// Makes a callback that does nothing once `owner` is destroyed. The handler is a member function of the owner or a
/// lambda; it takes the callback's arguments or none, and a task that it returns is handed to `WrapErrors`.
template <class Owner, class Handler>
auto Guarded(Owner* owner, Handler handler) {
    return [ref = Ref<Owner>(owner), handler = std::move(handler)](const auto&... args) {
        Owner* const alive = ref.Get();
        if (!alive) {
            return;
        }
        const auto keptForTheCall = alive->weak_from_this().lock();
        if constexpr (!std::is_member_function_pointer_v<Handler>) {
            if constexpr (std::is_invocable_v<const Handler&, decltype(args)...>) {
                detail::InvokeAndForget(handler, args...);
            } else {
                detail::InvokeAndForget(handler);
            }
        } else if constexpr (std::is_invocable_v<Handler, Owner*, decltype(args)...>) {
            detail::InvokeAndForget(handler, alive, args...);
        } else {
            detail::InvokeAndForget(handler, alive);
        }
    };
}

/// A list of subscribers, called in the order in which they subscribed. Each subscription names its owner and ends
/// with it. `Raise` works on a snapshot, and an error of a handler reaches the one who raised.
template <class... Args>
class Event {
public:
    /// See `Guarded` for what a handler may be.
    template <class Owner, class Handler>
    void Subscribe(Owner* owner, Handler handler) {
        std::erase_if(_subscribers, [](const auto& subscriber) { return !subscriber->Owner; });
        const detail::MethodId method = detail::IdOf(handler);
        _subscribers.push_back(std::make_shared<Subscriber>(owner, method, Guarded(owner, std::move(handler))));
    }

    /// Ends the newest subscription of this member function.
    template <class Method>
        requires std::is_member_function_pointer_v<Method>
    void Unsubscribe(const Object* owner, Method method) {
        const auto found = std::find_if(_subscribers.rbegin(), _subscribers.rend(), [&](const auto& subscriber) {
            return subscriber->Owner.Get() == owner && subscriber->Method == detail::IdOf(method);
        });
        if (found != _subscribers.rend()) {
            _subscribers.erase(std::next(found).base());
        }
    }

    /// Ends every subscription of the owner.
    void Unsubscribe(const Object* owner) {
        std::erase_if(_subscribers, [owner](const auto& subscriber) { return subscriber->Owner.Get() == owner; });
    }

    void Clear() { _subscribers.clear(); }

    /// The live subscriptions, however many each owner holds.
    std::size_t SubscriberCount() const {
        return static_cast<std::size_t>(
            std::ranges::count_if(_subscribers, [](const auto& subscriber) { return bool(subscriber->Owner); }));
    }

    bool HasSubscribers() const {
        return std::ranges::any_of(_subscribers, [](const auto& subscriber) { return bool(subscriber->Owner); });
    }

    void Raise(const Args&... args) const {
        for (const auto snapshot = _subscribers; const auto& subscriber : snapshot) {
            subscriber->Call(args...);
        }
    }

private:
    struct Subscriber {
        Ref<const Object> Owner;
        detail::MethodId Method;
        std::function<void(const Args&...)> Call;
    };

    std::vector<std::shared_ptr<const Subscriber>> _subscribers;
};

} // namespace glimmer
