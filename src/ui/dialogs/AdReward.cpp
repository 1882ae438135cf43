/*
 * Picks an ad that can earn a reward, plays it, tells the player when none is ready, and pays out.
 * Showing and paying are separate steps: ShowAdForReward only answers whether a reward is due,
 * while GrantAdReward and PayVideoGems send their commands through SpawnRewardedVideo::Pay. Alerts
 * are started without waiting for them.
 */
#include "ui/dialogs/AdReward.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/economy/ResourceCommands.h"
#include "common/Guid.h"
#include "content/KnownETs.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"

namespace glimmer {

// Alerts only if the video neither earned the reward nor finished. One that earned it despite
// ending early stays silent.
void AlertIfVideoBrokeOff(const VideoAdDisplayResult& video) {
    if (!video.ShouldReward && !video.FinishedSuccessfully) {
        WrapErrors(AlertDialog::Display(Loc::alize("ad_failed_title"), Loc::alize("ad_failed_body"), {},
                                        /*systemLayer=*/true));
    }
}

// Prefers a rewarded video and falls back to an interstitial. The first counts by ShouldReward,
// the second by having finished.
Task<bool> ShowAdForReward(std::string source) {
    const AdPromptResult prompt{true, source};
    if (ServiceLocator::Ads->IsRewardedVideoAvailable()) {
        const VideoAdDisplayResult video = co_await SpawnRewardedVideo::Spawn(prompt, source, source, 1);
        AlertIfVideoBrokeOff(video);
        co_return video.ShouldReward;
    }
    if (ServiceLocator::Ads->IsInterstitialReady()) {
        co_return (co_await SpawnInterstitial::Spawn(prompt, NewGuid(), source)).FinishedSuccessfully;
    }
    // A tap that nothing can pay for yet is told so, rather than answered with nothing.
    AlertNoVideoYet(/*systemLayer=*/true);
    co_return false;
}

void AlertNoVideoYet(bool systemLayer) {
    WrapErrors(AlertDialog::Display(Loc::alize("rv_not_available_header"), Loc::alize("rv_not_available_body"), {},
                                    systemLayer));
}

// Asks about rewarded videos only, so it can answer false while ShowAdForReward would still play
// an interstitial.
bool IsVideoReadyElseSaySo() {
    if (ServiceLocator::Ads && ServiceLocator::Ads->IsRewardedVideoAvailable()) {
        return true;
    }
    AlertNoVideoYet(/*systemLayer=*/true);
    return false;
}

// The celebration waits for the payment, so none appears if paying throws.
Task<> GrantAdReward(int resourceEtid, int amount, std::string source) {
    co_await SpawnRewardedVideo::Pay(
        GrantResourceCommand::Create({.ResourceEtid = resourceEtid, .Amount = amount, .Source = source}));
    co_await IAPCelebrationDialog::Display(resourceEtid, amount, /*isSystemDialog=*/true);
}

// Reads the amount once, so the number returned is the number granted. The grant and the counter
// command go into a single Pay call.
Task<int> PayVideoGems(std::string source) {
    const int gems = GameState::Player->Tuning().waiting_rv_gem_amount();
    std::vector<game::PlayerCommand> payment;
    payment.push_back(
        GrantResourceCommand::Create({.ResourceEtid = KnownETs::Coins, .Amount = gems, .Source = std::move(source)}));
    payment.push_back(IncrementRvGemCommand::Create());
    co_await SpawnRewardedVideo::Pay(std::move(payment));
    co_return gems;
}

} // namespace glimmer
