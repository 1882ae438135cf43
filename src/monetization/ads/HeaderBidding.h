#pragma once

#include "engine/core/Task.h"
#include "monetization/ads/AdSettings.h"

#include <set>

namespace glimmer {

/// Asks the bidding SDK for bids, and hands each answer to the mediation SDK for its next load of the ad unit. No load
/// waits for a bid. A request tells whether a bid came; experiments decide how many are made and retried.
class HeaderBidding final : public Object {
public:
    /// Without an app id in the settings, every request fails at once.
    void InitAmazonAPS(const PlatformAdSettings& settings);
    /// Requests under way end as cancelled, and no retry follows.
    void TearDown();

    Task<bool> RequestAmazonAPSBannerAd(std::string adUnitId);
    Task<bool> RequestAmazonAPSInterstitialAd(std::string adUnitId);
    Task<bool> RequestAmazonAPSRewardedVideoAd(std::string adUnitId);
    Task<bool> RequestAmazonAPSStaticInterstitialAd(std::string adUnitId);

private:
    enum class Kind { Banner, StaticInterstitial, VideoInterstitial, RewardedVideo };
    struct Description;
    using Key = std::pair<Kind, std::string>;
    using Requester = Task<bool> (HeaderBidding::*)(std::string);

    static Description Describe(Kind kind);

    Task<bool> RequestWithRetries(Kind kind, std::string adUnitId, Requester retry);
    Task<bool> Request(Kind kind, std::string adUnitId);
    void RetryLater(int retryCount, Requester retry, const std::string& adUnitId);
    std::string GetSlotUUID(const std::string& slotName) const;

    bool _isAmazonAPSInitialized = false;
    AdPlacementMap _slots;
    /// The latest request of each kind for each ad unit. One that a newer request replaces ends with nothing.
    std::map<Key, Promise<std::optional<bool>>> _requests;

    bool _isRequestingAPSBanner = false;
    int _bannerRetryCount = 0;
    bool _hasRequestedInterstitial = false;
    bool _hasRequestedRewardedVideo = false;
    /// Under the retry experiments: the bids that were asked for and have not failed, and the failures in a row.
    std::set<Key> _requested;
    std::map<Key, int> _retryCounts;
};

} // namespace glimmer
