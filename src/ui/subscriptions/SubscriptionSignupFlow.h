#pragma once

#include "engine/core/Task.h"

#include <string>

namespace glimmer {

/// How every entry point offers the subscription: once the store is ready, with the banner away, it shows the plans
/// and tells whether the player subscribed.
class SubscriptionSignupFlow final {
public:
    /// Banners promise this many times the rewards.
    static constexpr int BannerMultiplier = 7;
    /// The offer that may follow a refusal. Nothing turns it on.
    static inline bool SecondOfferEnabled = false;
    /// Raised by one for each refusal that the second offer counts.
    static constexpr const char* DeclineFlag = "subscription_offer_decline";

    struct OfferEntityTemplates {
        int Weekly = 0;
        int Monthly = 0;
        int Annual = 0;
        int Multiplier = BannerMultiplier;
    };

    /// `forceEntityTemplate` names the one product to offer; empty offers the three plans. `wasInterstitial` tells
    /// how the caller shows it, which changes nothing here.
    static Task<bool> Begin(bool wasInterstitial, std::string forceEntityTemplate = {});
    /// Whether the store has loaded and has a plan of the main subscription to sell.
    static bool HasPlansOnSale();
    /// The second offer's answer; false when none was shown.
    static Task<bool> DoSecondOfferIfRequired(bool wasInterstitial, bool didAccept);
    static OfferEntityTemplates GetOfferEntityTemplates();
};

} // namespace glimmer
