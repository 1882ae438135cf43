/*
 * Offers the prize wheels to the game's registries: as a payout for bought spins, a match-end
 * part, an interstitial and a developer tool. GetRVWheelPrompt decides whether the video wheel may
 * be proposed, and the presentation offered under the same "RVWheel" name opens its dialog. A hook
 * on player load settles a prize left unclaimed by an earlier spin.
 */
#include "base/GameState.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "commands/prizewheel/PrizeWheelCommands.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"
#include "ui/developer/DeveloperToolOffers.h"
#include "ui/interstitials/InterstitialOffers.h"
#include "ui/matchend/MatchEndOverlay.h"
#include "ui/prizewheel/MatchWheels.h"
#include "ui/prizewheel/PrizeWheelDialog.h"

namespace glimmer {
namespace {

/// The wheel that a video pays for, while one is ready to be watched.
InterstitialChoice GetRVWheelPrompt(const std::string& context) {
    const AdMediationManager* const ads = ServiceLocator::Ads.Get();
    // A slot ready at a high price is enough for every player, while an ordinary rewarded video
    // counts only for an experiment variant above 0. With variant 0 and just an ordinary video the
    // result is false, and without an ads service it is false too.
    const bool videoReady = ads && (ads->IsHighCPMRewardedAdSlotReady() ||
                                    (ads->IsRewardedVideoAvailable() &&
                                     GameState::Player->GetExperimentVariant(ExperimentNames::RouletteDefaultRv) > 0));
    if (!RequirementManager::CheckFeature(KnownETs::FeaturePrizeWheel) || !videoReady) {
        return std::nullopt;
    }
    return InterstitialPlanner::WrapPaced(context, KnownETs::FeaturePrizeWheel);
}

/// The wheel of a won game, once the wins are counted.
class GameWonWheelMatchEndPart final : public MatchEndPart {
public:
    using MatchEndPart::MatchEndPart;

    Task<> AfterWins() override {
        // A match that was not won ends here without asking ShouldShow.
        if (!Overlay.Won() || !GameWonPrizeWheel::ShouldShow()) {
            co_return;
        }
        // The wheel is shown only if this wait answers true; otherwise the part ends without a
        // dialog.
        if (co_await Overlay.PauseBeforeDialogOfThisDisplay()) {
            co_await GameWonPrizeWheel::DisplayGameWon();
        }
    }
};

} // namespace

void InstallPrizeWheels(Installation& install) {
    PurchasePayouts.Offer("PrizeWheel", {.Pay = &PayPurchaseWheelSpin});
    // A paid spin whose game ended before its prize was granted is paid now.
    install.At(Moment::PlayerLoaded, "PrizeWheels", [] {
        if (GameState::Player->Record().has_unclaimed_prize_wheel_prize()) {
            WrapErrors(Enqueue(SettlePrizeWheelPrizeCommand::Create({.Pay = true})));
        }
    });
    AllDeveloperTools.Offer("PrizeGames",
                            {{"Game won wheel", [] { WrapErrors(GameWonPrizeWheel::DisplayGameWon()); }}});
    MatchEndParts.Offer("GameWonPrizeWheel", MatchEndOffer::Of<GameWonWheelMatchEndPart>());
    InterstitialCandidates.Offer("RVWheel", {.Choose = &GetRVWheelPrompt});
    InterstitialPresentations.Offer(
        "RVWheel", {.Templates = {KnownETs::FeaturePrizeWheel}, .Present = [](const InterstitialResult&) {
                        return InterstitialPresented::Answered(PrizeWheelDialog::BeginDisplay());
                    }});
}

} // namespace glimmer
