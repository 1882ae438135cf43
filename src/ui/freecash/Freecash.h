#pragma once

#include "engine/core/Task.h"

#include <string>

// The sign-up with the rewards partner, and its one-time reward. Its state is the player's flag "freecash_status":
// absent, 1 once the partner confirmed a sign-up whose reward is still to come, and 2 once the reward was given, for
// good. A 1 that outlives a run is paid at the next start.

namespace glimmer {

/// What the partner's sign-up address carries.
struct FreecashSignUp {
    /// The partner's page, with a query of its own.
    std::string BaseUrl;
    std::string Campaign;
    std::string Sub1;
    /// Where the sign-up began: "shop", "lobby_pill" or "match".
    std::string Source;
    /// The app's id and the player's, as "98:4711".
    std::string AccountId;
    bool IsIncentivized = false;
    std::string AdvertisingId;
    std::string AppSetId;
};

/// The base followed by the partner's parameters, in the order that it reads them.
std::string FreecashSignUpAddress(const FreecashSignUp& signUp);

/// Opens the partner's page and, once the partner confirms the sign-up, marks it and pays its reward.
Task<> FreecashSignUpFlow(std::string source);

/// Gives the reward when a sign-up is pending; true when it did.
Task<bool> FreecashCheck();

/// Marks the reward as given, grants it and celebrates it.
Task<> FreecashReward();

} // namespace glimmer
