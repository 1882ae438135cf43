#include "ui/game/parts/Payments.h"

#include "monetization/ads/SkipItSpending.h"
#include "monetization/ads/SpawnAds.h"
#include "ui/dialogs/AdReward.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {

Task<bool> WatchVideo(std::string source, bool trySkipIts) {
    // A ticket stands in for a video that is not there; with neither, the tap is told so, and neither tries a video
    // nor counts one as shown.
    if (!(trySkipIts && SpawnRewardedVideo::WouldSpendSkipIt()) && !IsVideoReadyElseSaySo()) {
        co_return false;
    }
    const AdPromptResult prompt{.ShouldShow = true, .Reason = source};
    const VideoAdDisplayResult video =
        co_await SpawnRewardedVideo::Spawn(prompt, source, std::nullopt, SpawnRewardedVideo::NoAmount, trySkipIts);
    co_return video.ShouldReward;
}

void OfferGems(const std::string& source) {
    WrapErrors(ShopDialog::Display(ShoppingContext::Coins, source));
}

} // namespace glimmer
