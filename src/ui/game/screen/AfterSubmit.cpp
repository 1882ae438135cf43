/*
 * Holds the game screen's steps that follow a submitted word: praise and bonus banners, progress
 * towards the turn chest, and the interstitial between turns. They are coroutines that the screen
 * can await one after another, and they share its state, such as the bonus gems waiting to fly and
 * the timers. A last check decides whether an MRec ad may be shown.
 */
#include "ui/game/GameScreenView.h"

#include "base/Feature.h"
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/Random.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "game/TurnProgressChestManager.h"
#include "game/achievements/AchievementReports.h"
#include "player/Player.h"
#include "ui/game/parts/Milestones.h"
#include "ui/interstitials/InterstitialPlanner.h"

namespace glimmer {
namespace {

constexpr float GoldenGemsDelay = 2.25f;

} // namespace

Task<> GameScreenView::PlayPraise() {
    const auto keys = Settings<std::string>("feedbackLocKeys");
    // The index runs from 0 to one below the number of keys, so the setting has to hold at least
    // one.
    return PlayFeedbackOverlayText(Loc::alize(At(keys, Random::Shared().Next(static_cast<int>(keys.size())))));
}

Task<> GameScreenView::PlayFeedbackOverlayText(const std::string& text) {
    ServiceLocator::Sound->PlayClip("FeedbackOverlay");
    return Step(PraiseBanner->Play(text));
}

// The gems were booked with the word (`EndPlayerTurns`), as the bonus's day and the player's look decided then.
Task<> GameScreenView::PlayDorizFeedbackOverlayText() {
    // Reads the amount and clears it in one step, so the same gems do not fly again with a later
    // banner.
    const bool paidGems = std::exchange(_bonusGemsToFly, 0) > 0;
    DorizGoldenGemRewardObj->SetActive(paidGems);
    ServiceLocator::Sound->PlayClip("DorizOverlay");
    // The banner and the gems run side by side, and the step ends when both are done. Without gems
    // a finished task takes their place, so the banner alone decides.
    return Step(WhenAll({ZorbickBanner->Play(),
                         paidGems ? FlyGemsToCounter(GoldenGemsDelay, DorizGoldenGemRewardObj) : CompletedTask()}));
}

Task<> GameScreenView::HandleTurnProgressChest() {
    // A hidden meter, or one that is showing its timer, has no progress to animate and no chest to
    // open.
    if (!ChestMeter->ActiveSelf() || ChestMeter->IsShowingTimer()) {
        co_return;
    }
    co_await Step(ChestMeter->AnimateTurnProgress());
    // A copy taken after the animation, so the chest's type and rewards hold still across the
    // awaits below even if the record changes.
    const game::TurnProgressChestState chest = GameState::Player->Record().turn_progress_chest_state();
    if (chest.current_progress() >= chest.current_threshold() && !chest.current_rewards().empty()) {
        const std::string type = TurnProgressChestManager::CurrentChest(chest).chest_type();
        Milestones::FireTurnChestUAStat(type);
        // Any type other than gold or silver is reported as wood.
        co_await Step(AchievementReports::Report(type == "gold"     ? game::OpenScoreChestGold
                                                 : type == "silver" ? game::OpenScoreChestSilver
                                                                    : game::OpenScoreChestWood));
        // The turn that filled the chest paid it and was saved: its point is kept before the chest opens.
        SaveNow();
        Stats::Count(StatsAction::turn_chest_opened, StatsProp::chest_type, type);
        co_await Step(TurnProgressChestOverlay->DisplayTurnProgress());
    }
    // Reached whether or not a chest opened, so the meter ends up showing the current record.
    ChestMeter->Render();
}

Task<> GameScreenView::PromptMatchInterstitial(std::string context) {
    const InterstitialChoice prompt = InterstitialPlanner::GetMatchPrompt(context);
    if (!prompt) {
        co_return;
    }
    PauseTimers();
    {
        // The inner scope ends with the ad, so the timers resume before the milestone is awaited,
        // and also if the display throws.
        const ScopeGuard resume([this] { ResumeTimers(); });
        co_await InterstitialPlanner::Display(*prompt, /*record=*/true);
    }
    // Comes after the display because this milestone depends on the number of interstitials seen.
    co_await Milestones::FireInterstitialUAStat();
}

bool GameScreenView::CanShowMRec() const {
    const Player& player = *GameState::Player;
    // An ad-free period counts only while its end lies in the future.
    const bool isAdFree = ToDateTime(player.Record().ad_free_date()) > GameTime::Now();
    // Every condition has to hold. The ads service is tested for being there at all, and the
    // feature must also be unlocked for the player.
    return !IsDailyChallenge() && !IsDuelJourneyMatch() && !IsEventGame() && !isAdFree &&
           GameConstants::AreAdsEnabled && !player.AreAdsDisabled() && ServiceLocator::Ads &&
           Feature::IsUnlocked(KnownETs::FeatureMrec);
}

} // namespace glimmer
