#include "ui/quibbo/QuibboOffers.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "ui/dialogs/AlertDialog.h"

namespace glimmer {

Task<bool> WatchQuibboVideo(std::string source) {
    const VideoAdDisplayResult video = co_await SpawnRewardedVideo::Spawn({true, source}, source);
    co_return video.FinishedSuccessfully&& video.ShouldReward;
}

bool HasCoins(int amount) {
    return GameState::Player->GetCoins(GameTime::Now()) >= amount;
}

Task<> OfferMoreCoins(std::string /*statsSource*/) {
    // TODO(shop): await the ShopDialog for coins, with the stats source, in place of the alert
    co_await AlertDialog::DisplayOutOfPremium(1);
}

} // namespace glimmer
