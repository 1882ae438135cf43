/*
 * Turns a request for one kind of ad into a bid from `BiddingSdk`, and leaves the answer on the ad
 * unit as a local parameter of `AdMediationSdk`. The public requesters apply the experiments'
 * limits and then meet in `Request`, which looks up the slot and waits on a promise. The SDK's
 * callback, a newer request for the same kind and ad unit, or `TearDown` completes that promise,
 * and `Conclude` turns the ending into a log line and a yes or no. `InitAmazonAPS` has to come
 * first, since it fills the slots and sets the flag that `Request` tests.
 */
#include "monetization/ads/HeaderBidding.h"

#include "base/Environment.h"
#include "base/services/SessionManager.h"
#include "common/Containers.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/ads/AdSupport.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/ads/BiddingSdk.h"
#include "player/experiments/ExperimentNames.h"

namespace glimmer {
namespace {

constexpr Logger Log{"HeaderBidding"};

constexpr char MAX_LOCAL_PARAM_AMAZON_AD_RESPONSE[] = "amazon_ad_response";
constexpr char MAX_LOCAL_PARAM_AMAZON_AD_ERROR[] = "amazon_ad_error";

constexpr int MaxRetries = 5;
constexpr Seconds RetryStep = 30s;

/// What one request is for.
struct BidTarget {
    // The views point at the literals in `Describe`, while the ad unit and slot are owned strings,
    // so a copy kept by the SDK's callback stays valid after the requesting call has returned.
    AdFormat Format;
    std::string_view Noun;
    std::string AdUnitId;
    std::string SlotUUID;
    /// What a cancelled request's line says before the cancellation's own message, which ours do not carry.
    std::string_view CancelledTail;
};

// The session's length keeps growing, so this runs at start-up and again before each bid.
// Fractions are dropped: 12.9 seconds go out as "12".
void SetAmazonAPSContextualParams() {
    const int seconds = TruncateToInt(SessionManager::SessionDuration().TotalSeconds());
    BiddingSdk::Current().SetCustomAttribute("sessDuration", std::to_string(seconds));
}

void LogAmazonErrorStr(std::string_view errorDescription, const BidTarget& target, std::string_view resultStr) {
    Log.Error("{} adUnitId: {} slotUUID: {} resultStr: {}", errorDescription, target.AdUnitId, target.SlotUUID,
              resultStr);
}

/// Tells whether the answer was a bid.
bool HandOver(const BidAnswer& answer, const BidTarget& target) {
    // A bid and an error object go to different parameters of the same ad unit, so a failure is
    // handed on too. The last alternative, a bare string, carries nothing for the mediation SDK
    // and is only logged.
    AdMediationSdk& mediation = AdMediationSdk::Current();
    if (const auto* const bid = std::get_if<Bid>(&answer)) {
        mediation.SetLocalParameter(target.Format, target.AdUnitId, MAX_LOCAL_PARAM_AMAZON_AD_RESPONSE, bid->Payload);
        return true;
    }
    if (const auto* const error = std::get_if<BidError>(&answer)) {
        mediation.SetLocalParameter(target.Format, target.AdUnitId, MAX_LOCAL_PARAM_AMAZON_AD_ERROR, error->Payload);
        Log.Error("Failed to load Amazon APS {} ad adUnitId: {} slotUUID: {} errorCode: {} errorMessage: {}",
                  target.Noun, target.AdUnitId, target.SlotUUID, error->Code, error->Message);
    } else {
        LogAmazonErrorStr(fmt::format("Failed to load Amazon APS {} ad but WITHOUT an error obj", target.Noun), target,
                          std::get<std::string>(answer));
    }
    return false;
}

/// Logs why a finished request brought no bid, if it did not.
bool Conclude(const Task<std::optional<bool>>& request, const BidTarget& target) {
    const std::string where = fmt::format("for {} - {}", target.AdUnitId, target.SlotUUID);
    // Cancellation is tested before the result is read, as a cancelled request has none. Otherwise
    // there are three cases: true for a bid, false for an answer without one, and an empty
    // optional from a newer request, which is logged as a time-out. The last two both come back as
    // false.
    if (request.IsCancelled()) {
        Log.Error("Task cancelled loading Amazon APS {} ad {}{}", target.Noun, where, target.CancelledTail);
        return false;
    }
    const std::optional<bool> hasBid = request.Result();
    if (!hasBid) {
        Log.Error("Timed out while loading Amazon APS {} ad {}", target.Noun, where);
    } else if (!*hasBid) {
        Log.Error("Failed loading Amazon APS {}{} {}", target.Noun, target.Format == AdFormat::Rewarded ? "" : " ad",
                  where);
    }
    return hasBid.value_or(false);
}

} // namespace

// `SlotName` is the key into the placements from the settings, so its spelling must match theirs.
// `Operation`, `Noun` and `CancelledTail` only shape log lines.
struct HeaderBidding::Description {
    AdFormat Format;
    std::string_view Operation;
    std::string_view Noun;
    std::string SlotName;
    BidType Type;
    int Width = 0;
    int Height = 0;
    std::string_view CancelledTail = " exc: ";
};

HeaderBidding::Description HeaderBidding::Describe(Kind kind) {
    switch (kind) {
    case Kind::StaticInterstitial:
        return {AdFormat::Interstitial,
                "RequestAmazonAPSStaticInterstitialAd",
                "static interstitial",
                "static_interstitial",
                BidType::Interstitial,
                0,
                0,
                ""};
    case Kind::VideoInterstitial:
        return {AdFormat::Interstitial,
                "RequestAmazonAPSVideoInterstitialAd",
                "video interstitial",
                "video_interstitial",
                BidType::Video,
                320,
                480};
    case Kind::RewardedVideo:
        return {AdFormat::Rewarded,
                "RequestAmazonAPSRewardedVideoAd",
                "rewarded video",
                "rewarded_video",
                BidType::Video,
                320,
                480};
    // The banner leaves the switch because its slot and size depend on the device: 728 by 90 from
    // "banner_tablet" on a tablet, 320 by 50 from "banner" elsewhere.
    case Kind::Banner:
        break;
    }
    if (AdMediationSdk::Current().IsTablet()) {
        return {AdFormat::Banner, "RequestAmazonAPSBannerAd", "banner", "banner_tablet", BidType::Banner, 728, 90,
                "  exc: "};
    }
    return {AdFormat::Banner, "RequestAmazonAPSBannerAd", "banner", "banner", BidType::Banner, 320, 50, "  exc: "};
}

void HeaderBidding::InitAmazonAPS(const PlatformAdSettings& settings) {
    if (settings.AmazonAPSAppId.empty()) {
        return;
    }
    // The slots are in place before the flag below lets requests through.
    _slots = AdPlacementMap(settings.AmazonAPSPlacements);
    BiddingSdk::Current().Initialize(settings.AmazonAPSAppId, Environment::Current->AdTestMode(), true);
    SetAmazonAPSContextualParams();
    _isAmazonAPSInitialized = true;
}

void HeaderBidding::TearDown() {
    // The lifetime ends before the requests are cancelled, so that a request which resumes as a
    // failure cannot bring a guarded retry to life. The map is emptied before the loop, which then
    // walks its own copy whatever the resumed code does to the member.
    EndLifetime();
    for (const auto& [key, request] : std::exchange(_requests, {})) {
        request.TrySetCancelled();
    }
}

Task<bool> HeaderBidding::RequestAmazonAPSBannerAd(std::string adUnitId) {
    // Declared outside the branch so that it lives in the coroutine until the end, across the wait
    // for the bid. Under the experiment a second call in that time gets false at once.
    ScopeGuard inFlight;
    if (ActiveVariant(ExperimentNames::ApsRequestBanner) == 1) {
        if (_isRequestingAPSBanner) {
            co_return false;
        }
        inFlight = HoldFlag(_isRequestingAPSBanner);
    }
    const bool hasBid = co_await Request(Kind::Banner, adUnitId);
    if (ActiveVariant(ExperimentNames::ApsRetryBanner) == 1 && _bannerRetryCount <= MaxRetries) {
        if (hasBid) {
            _bannerRetryCount = 0;
        } else {
            RetryLater(++_bannerRetryCount, &HeaderBidding::RequestAmazonAPSBannerAd, adUnitId);
        }
    }
    co_return hasBid;
}

Task<bool> HeaderBidding::RequestAmazonAPSInterstitialAd(std::string adUnitId) {
    if (ActiveVariant(ExperimentNames::ApsRetryItt) == 1) {
        return RequestWithRetries(Kind::VideoInterstitial, adUnitId, &HeaderBidding::RequestAmazonAPSInterstitialAd);
    }
    // The exchange lets the first call through and answers later ones with false, whatever their
    // ad unit and however the first one ended.
    return std::exchange(_hasRequestedInterstitial, true) ? CompletedTask(false)
                                                          : Request(Kind::VideoInterstitial, adUnitId);
}

Task<bool> HeaderBidding::RequestAmazonAPSRewardedVideoAd(std::string adUnitId) {
    if (ActiveVariant(ExperimentNames::ApsRetryRv) == 1) {
        return RequestWithRetries(Kind::RewardedVideo, adUnitId, &HeaderBidding::RequestAmazonAPSRewardedVideoAd);
    }
    return Request(Kind::RewardedVideo, adUnitId);
}

Task<bool> HeaderBidding::RequestAmazonAPSStaticInterstitialAd(std::string adUnitId) {
    return Request(Kind::StaticInterstitial, adUnitId);
}

Task<bool> HeaderBidding::RequestWithRetries(Kind kind, std::string adUnitId, Requester retry) {
    const Key key{kind, adUnitId};
    // The key is taken before the wait, so a second call for the same kind and ad unit gets false
    // while a bid is pending. It stays taken after a success, which ends the bidding for that
    // pair.
    if (!_requested.insert(key).second) {
        co_return false;
    }
    if (co_await Request(kind, adUnitId)) {
        _retryCounts[key] = 0;
        co_return true;
    }
    // The key must be free again before the retry runs, or the retry would be turned away above.
    // Failures 1 to 5 each plan a retry and the sixth does not. The count then stays until a
    // success sets it to 0.
    _requested.erase(key);
    if (const int failures = ++_retryCounts[key]; failures <= MaxRetries) {
        RetryLater(failures, retry, adUnitId);
    }
    co_return false;
}

void HeaderBidding::RetryLater(int retryCount, Requester retry, const std::string& adUnitId) {
    // The wait grows by one step per failure: 30 seconds after the first, 150 after the fifth. The
    // capture copies `adUnitId`, since the caller's string is gone by the time the delay ends.
    Delay(retryCount * RetryStep).OnCompleted(Guarded(this, [=, this] { return (this->*retry)(adUnitId); }));
}

Task<bool> HeaderBidding::Request(Kind kind, std::string adUnitId) {
    // A run makes one rewarded bid, whatever the experiments.
    if (kind == Kind::RewardedVideo && std::exchange(_hasRequestedRewardedVideo, true)) {
        co_return false;
    }
    const Description what = Describe(kind);
    Log.Info("Start {}", what.Operation);
    if (!_isAmazonAPSInitialized) {
        co_return false;
    }
    const BidTarget target{what.Format, what.Noun, adUnitId, GetSlotUUID(what.SlotName), what.CancelledTail};
    // `GetSlotUUID` gives an empty string for a slot that the settings lack, so the request ends
    // here before it reaches the SDK.
    if (target.SlotUUID.empty()) {
        LogAmazonErrorStr(fmt::format("Attempted to load Amazon APS {} ad with empty slot UUID", what.Noun), target,
                          "Empty slot UUID");
        co_return false;
    }
    SetAmazonAPSContextualParams();

    const Promise<std::optional<bool>> request;
    // The new promise is stored before the old one is completed, so code that resumes from the old
    // one already finds the new one in the map. On the first request for a key, the map makes a
    // fresh promise that nobody waits on, and completing it has no effect.
    std::exchange(_requests[{kind, adUnitId}], request).TrySetResult(std::nullopt);
    // `HandOver` runs as the argument, before `TrySetResult` looks at the promise. An answer to a
    // request that has been replaced therefore still reaches the mediation SDK, though it no
    // longer changes what that request returned.
    BiddingSdk::Current().RequestBid(
        {what.Type, target.SlotUUID, what.Width, what.Height},
        Guarded(this, [request, target](const BidAnswer& answer) { request.TrySetResult(HandOver(answer, target)); }));

    // Waiting through `WhenAny` leaves a cancellation for `Conclude` to read from the task. From
    // here on only locals are used, no members.
    co_await WhenAny({request.GetTask()});
    Log.Info("Got response for {}", what.Operation);
    co_return Conclude(request.GetTask(), target);
}

std::string HeaderBidding::GetSlotUUID(const std::string& slotName) const {
    const auto slot = _slots.find(slotName);
    // A slot that is present must hold at least one placement, because `front()` needs one. The
    // first is used and the others are ignored.
    return slot == _slots.end() ? "" : slot->second.front().PlacementName;
}

} // namespace glimmer
