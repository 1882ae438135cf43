#pragma once

#include "engine/core/Event.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

/// A link that opened the app. It may hold secrets, so never log one.
struct DeepLink {
    using Parameters = std::map<std::string, std::string, std::less<>>;

    static DeepLink Parse(std::string_view url);

    /// Unescaped.
    Parameters Query;
};

/// The platform's delivery of links. On the desktop they come from the command line.
class DeepLinks {
public:
    static DeepLinks& Current();

    /// The handler gets each link from now on, and at once those that came while nobody listened.
    template <class Owner, class Handler>
    void Subscribe(Owner* owner, Handler handler) {
        _linkActivated.Subscribe(owner, std::move(handler));
        DeliverWaiting();
    }

    void Unsubscribe(const Object* owner) { _linkActivated.Unsubscribe(owner); }

    /// Opens the app with a link.
    void Open(std::string_view url);

private:
    void DeliverWaiting();

    Event<DeepLink> _linkActivated;
    std::vector<DeepLink> _waiting;
};

} // namespace glimmer
