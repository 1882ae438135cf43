/*
 * Small steps for offers that cost coins or a video: one plays a rewarded video, one checks the
 * balance, one opens the shop on its coins.
 */
#include "ui/quibbo/QuibboOffers.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {

Task<bool> WatchQuibboVideo(std::string source) {
    const VideoAdDisplayResult video = co_await SpawnRewardedVideo::Spawn({true, source}, source);
    co_return video.FinishedSuccessfully&& video.ShouldReward;
}

bool HasCoins(int amount) {
    // A balance equal to the amount is enough.
    return GameState::Player->GetCoins(GameTime::Now()) >= amount;
}

Task<> OfferMoreCoins(std::string statsSource) {
    co_await ShopDialog::Display(ShoppingContext::Coins, std::move(statsSource));
}

} // namespace glimmer
