#include "ui/game/parts/Payments.h"

#include "monetization/ads/SpawnAds.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {

Task<bool> WatchVideo(std::string source, bool trySkipIts) {
    const AdPromptResult prompt{.ShouldShow = true, .Reason = source};
    const VideoAdDisplayResult video =
        co_await SpawnRewardedVideo::Spawn(prompt, source, std::nullopt, SpawnRewardedVideo::NoAmount, trySkipIts);
    co_return video.ShouldReward;
}

void OfferGems(const std::string& source) {
    WrapErrors(ShopDialog::Display(ShoppingContext::Coins, source));
}

} // namespace glimmer
