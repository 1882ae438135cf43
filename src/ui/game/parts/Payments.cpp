#include "ui/game/parts/Payments.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "ui/dialogs/AlertDialog.h"

namespace glimmer {

Task<bool> WatchVideo(std::string source, bool trySkipIts) {
    const AdPromptResult prompt{.ShouldShow = true, .Reason = source};
    const VideoAdDisplayResult video =
        co_await SpawnRewardedVideo::Spawn(prompt, source, std::nullopt, SpawnRewardedVideo::NoAmount, trySkipIts);
    co_return video.ShouldReward;
}

void OfferGems(int price, [[maybe_unused]] const std::string& source) {
    // TODO(shop): open ShopDialog on Coins with this source instead
    WrapErrors(AlertDialog::DisplayOutOfPremium(price - GameState::Player->GetCoins(GameTime::Now())));
}

} // namespace glimmer
