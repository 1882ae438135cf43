/*
 * Chooses at most one prompt for each point where play may be interrupted. A point of play first
 * checks the holds and, for most candidates, the global cool-down, then asks its candidates in a
 * fixed order and takes the first that answers. Ads pass shared checks of their own and then one
 * of two pacing paths, by universal configuration or by runtime tuning and template pacing.
 * Choosing changes no state here: the cool-down starts only when the display step writes
 * LastPromptTime, and the two record methods queue commands for what was shown and answered.
 */
#include "ui/interstitials/InterstitialPlanner.h"

#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/configuration/UniversalGameConfigurationManager.h"
#include "commands/account/InterstitialCommands.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Clock.h"
#include "monetization/ads/AdFrequency.h"
#include "monetization/ads/AdMediationManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/social/PushNotificationManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/prompts/PushNotificationPromptDialog.h"
#include "ui/interstitials/InterstitialOffers.h"

namespace glimmer {
namespace {

using Planner = InterstitialPlanner;

/// A flag that was never set reads below any value it is compared with.
constexpr int AbsentFlag = -1;

// Needs an active player, as the pointer is not checked.
const Player& Active() {
    return *GameState::Player;
}

bool IsUnlocked(int featureEtid) {
    return RequirementManager::CheckFeature(featureEtid);
}

/// Whether one of the holds that features offer keeps every point of play quiet now.
bool IsHeld() {
    return std::ranges::any_of(InterstitialHolds.InOrder(),
                               [](const std::function<bool()>* holds) { return (*holds)(); });
}

int Variant(std::string_view experiment) {
    return Active().GetExperimentVariant(experiment);
}

// Also false without an ad manager, so callers that passed this check may use ServiceLocator::Ads
// directly.
bool IsInterstitialReady() {
    return ServiceLocator::Ads && ServiceLocator::Ads->IsInterstitialReady();
}

/// The first chooser that gives a result.
template <class... Choosers>
InterstitialChoice FirstOf(Choosers&&... choosers) {
    // The fold over || stops at the first choice that holds a result, so later choosers are not
    // even run and the order of the arguments is the priority. If none answers, the last
    // assignment leaves the choice empty.
    InterstitialChoice choice;
    ((choice = choosers()) || ...);
    return choice;
}

double SecondsSinceForcedInterstitial() {
    const game::ForcedPresentationState* const state =
        FindOrNull(Active().Record().forced_presentations(), KnownETs::InterstitialAdEtid);
    if (!state || !state->has_last_forced_interstitial()) {
        // A player with no recorded forced interstitial counts as infinitely long ago, so no
        // interval can hold back the first ad.
        return std::numeric_limits<double>::max();
    }
    return (GameTime::Now() - ToDateTime(state->last_forced_interstitial())).TotalSeconds();
}

// Uses ServiceLocator::Ads unchecked; GetAdPrompt calls it only after IsInterstitialReady has
// found the manager.
InterstitialChoice GetRuntimeAdPrompt(const std::string& context) {
    const RuntimeAdFrequency& frequency = ServiceLocator::Ads->Frequency();
    if (frequency.RunTimeFrequencyEnabled()) {
        if (const std::optional<AdTuning> tuning = frequency.GetPlayerAdTuning()) {
            // Once the player has a runtime tuning, its answer is final: a no here does not fall
            // back to the template's pacing below.
            if (!frequency.ShouldShowRuntimeAd()) {
                return std::nullopt;
            }
            return Planner::WrapItt({true, tuning->Describe()}, context, KnownETs::InterstitialAdEtid);
        }
    }
    // Reached when runtime frequency is off or has no tuning for this player.
    AdPromptResult prompt = AdTuningComponent::ShouldShow(KnownETs::InterstitialAdEtid);
    if (!prompt.ShouldShow) {
        return std::nullopt;
    }
    return Planner::WrapItt(std::move(prompt), context, KnownETs::InterstitialAdEtid);
}

InterstitialChoice GetUniversalAdPrompt(const std::string& context, const UniversalGameConfigurationManager& ugc) {
    if (Clock::Realtime() < Planner::UniversalAdStartSeconds) {
        return std::nullopt;
    }
    const int frequency = ugc.ITTFrequencySeconds();
    // With a frequency of 120, an ad recorded 119 seconds ago still blocks, and one recorded 120
    // seconds ago does not.
    if (SecondsSinceForcedInterstitial() < frequency) {
        return std::nullopt;
    }
    // Wrap rather than WrapItt, so an ad under the universal configuration comes without the
    // interrupt before it.
    return Planner::Wrap({true, fmt::format("UGC - Freq Seconds{}", frequency)}, context, KnownETs::InterstitialAdEtid);
}

} // namespace

// The points of play

InterstitialChoice InterstitialPlanner::GetAutoHomeScenePrompt() {
    if (IsHeld()) {
        return std::nullopt;
    }
    const std::string lobby = InterstitialContext_LobbyAuto;
    const std::string levelAuto = InterstitialContext_LevelAuto;
    const std::string lobbyToLevel = InterstitialContext_LobbyToLevel;
    // The choosers up to the rating prompt ignore the global cool-down; everything in the last one
    // waits for it. Moving a candidate across that line changes how soon it may follow another
    // prompt.
    return FirstOf(
        [&] { return Candidate("SubscriberReward", lobby); }, [&] { return Candidate("LeagueRewards", lobby); },
        [&] { return Candidate("ProgressiveIAP", lobby); }, [&] { return Candidate("LeagueAutoTutorial", lobby); },
        [&] { return Variant(ExperimentNames::TutorialVariant) == 1 ? GetRateApp(levelAuto) : std::nullopt; },
        [&]() -> InterstitialChoice {
            // Checked inside the last chooser, so it runs only after the ones above had nothing to
            // show.
            if (OnGlobalCooldown()) {
                return std::nullopt;
            }
            return FirstOf(
                [&] { return Candidate("RVWheel", levelAuto); }, [&] { return Candidate("XPromo", levelAuto); },
                [&] { return GetPushNotificationInterstitial(lobby); },
                [&] { return Candidate("LeagueReminder", lobby); }, [&] { return Candidate("NoAdsBundle", lobby); },
                [&] { return Candidate("LTOBundle", lobby); }, [&] { return Candidate("SkipItsOffer", lobby); },
                [&] { return Candidate("Subscription", lobby); }, [&] { return Candidate("StartBundle", lobby); },
                [&] { return Candidate("StarterBundle", lobbyToLevel); }, [&] { return Candidate("LowGems", lobby); },
                [&] { return Candidate("DJReminder", lobby); }, [&] { return Candidate("RaceMode", lobby); });
        });
}

// The caller's context goes to the rating prompt, the wheel, the ad and LowGemsV2; the other
// candidates are asked under a fixed lobby or turn context, whatever the caller passed.
InterstitialChoice InterstitialPlanner::GetMatchPrompt(const std::string& context) {
    if (IsHeld() || OnGlobalCooldown()) {
        return std::nullopt;
    }
    const std::string lobby = InterstitialContext_LobbyAuto;
    const std::string turn = InterstitialContext_TurnSubmitted;
    // Variant 1 puts the wheel before the ad, so it can take the ad's turn; variant 2 puts it
    // after, so it shows only when no ad is due. Any other value leaves it out.
    const int roulette = Variant(ExperimentNames::RouletteMatchPrompt);
    return FirstOf([&] { return Variant(ExperimentNames::TutorialVariant) == 0 ? GetRateApp(context) : std::nullopt; },
                   [&] { return roulette == 1 ? Candidate("RVWheel", context) : std::nullopt; },
                   [&] { return GetAdPrompt(context); },
                   [&] { return roulette == 2 ? Candidate("RVWheel", context) : std::nullopt; },
                   [&] { return Candidate("LTOBundle", turn); }, [&] { return Candidate("SkipItsOffer", lobby); },
                   [&] { return Candidate("Subscription", turn); }, [&] { return Candidate("StartBundle", lobby); },
                   [&] { return Candidate("LowGems", lobby); }, [&] { return Candidate("LowGemsV2", context); },
                   [&] { return Candidate("DJReminder", turn); });
}

InterstitialChoice InterstitialPlanner::GetHomeSceneToLevelPrompt() {
    if (IsHeld()) {
        return std::nullopt;
    }
    const std::string context = InterstitialContext_LobbyToLevel;
    // Asked before the cool-down check, so a reward may show right after another prompt.
    if (InterstitialChoice rewards = Candidate("SubscriberReward", context)) {
        return rewards;
    }
    if (OnGlobalCooldown()) {
        return std::nullopt;
    }
    return FirstOf([&] { return Candidate("Subscription", context); },
                   [&] { return Candidate("StarterBundle", context); });
}

InterstitialChoice InterstitialPlanner::GetBuyPageClosedPrompt() {
    if (IsHeld()) {
        return std::nullopt;
    }
    return Candidate("SubscriberReward", InterstitialContext_BuyPageClosed);
}

InterstitialChoice InterstitialPlanner::GetLevelAutoPrompt() {
    if (IsHeld() || OnGlobalCooldown()) {
        return std::nullopt;
    }
    const std::string context = InterstitialContext_LevelAuto;
    // The rating prompt is asked here and after a match under tutorial variant 0, and on the home
    // scene under variant 1; under other values none of these points asks it.
    return FirstOf([&] { return Candidate("Subscription", context); },
                   [&] { return GetPushNotificationInterstitial(context); },
                   [&] { return Candidate("FacebookConnect", context); },
                   [&] { return Variant(ExperimentNames::TutorialVariant) == 0 ? GetRateApp(context) : std::nullopt; },
                   [&] { return Candidate("StarterBundle", context); });
}

InterstitialChoice InterstitialPlanner::GetLevelOverPrompt() {
    if (IsHeld() || OnGlobalCooldown()) {
        return std::nullopt;
    }
    return GetAdPrompt(InterstitialContext_LevelOver);
}

InterstitialChoice InterstitialPlanner::GetLevelClickPrompt() {
    return std::nullopt;
}

// Ads

bool InterstitialPlanner::DidPassAdPromptSharedChecks(const std::string& /*context*/) {
    const Player& player = Active();
    if (IsAdFree() || !GameConstants::AreAdsEnabled || player.AreAdsDisabled()) {
        return false;
    }
    // With a universal configuration, the time since install replaces the feature's unlock
    // requirement. With an unlock time of 3600, a player is refused at 3599 seconds and passes at
    // 3600.
    const UniversalGameConfigurationManager* const ugc = UniversalGameConfigurationManager::For(player);
    if (!ugc) {
        return IsUnlocked(KnownETs::InterstitialAdEtid);
    }
    return player.SecondsSinceInstall() >= ugc->ITTUnlockSeconds();
}

// Does not look at the holds or the global cool-down; the points of play check those before they
// call it.
InterstitialChoice InterstitialPlanner::GetAdPrompt(const std::string& context) {
    if (!DidPassAdPromptSharedChecks(context) || !IsInterstitialReady()) {
        return std::nullopt;
    }
    // The two pacing paths never mix: with a universal configuration, its refusal is final and the
    // runtime tuning is not asked.
    if (const UniversalGameConfigurationManager* const ugc = UniversalGameConfigurationManager::For(Active())) {
        return GetUniversalAdPrompt(context, *ugc);
    }
    return GetRuntimeAdPrompt(context);
}

InterstitialChoice InterstitialPlanner::GetForcedAdPrompt(const std::string& context) {
    if (!DidPassAdPromptSharedChecks(context) || !IsInterstitialReady()) {
        return std::nullopt;
    }
    // An ad-free player or an ad that is not loaded still gets none, and the interrupt still comes
    // first when it is unlocked.
    return WrapItt({true, "forced"}, context, KnownETs::InterstitialAdEtid);
}

InterstitialChoice InterstitialPlanner::GetHighCpmAdPrompt(const std::string& context) {
    // The order matters: the manager is checked for null before it is asked whether an ad is
    // ready.
    if (!DidPassAdPromptSharedChecks(context) || !ServiceLocator::Ads ||
        !ServiceLocator::Ads->IsHighCPMInterstitialReady() || !RuntimeAdFrequency::ShouldShowHighCPMRuntimeAd()) {
        return std::nullopt;
    }
    return Wrap({true, RuntimeAdFrequency::GetPlayerHighCPMAdTuning().Describe()}, context,
                KnownETs::HighCpmInterstitialAdEtid);
}

// Checks the player first because the checks after it read the active player. Unlike the shared
// checks, it requires the feature to be unlocked even under a universal configuration, and it asks
// no pacing.
bool InterstitialPlanner::IsEligibleForItt() {
    return GameState::Player && IsUnlocked(KnownETs::InterstitialAdEtid) && !IsAdFree() &&
           GameConstants::AreAdsEnabled && !Active().AreAdsDisabled() && IsInterstitialReady();
}

InterstitialResult InterstitialPlanner::GetCustomIntersitialResult(int etid, const std::string& context) {
    // Always gives a result: a player who is not eligible shows up as false in the ad prompt, not
    // as an empty choice. The context doubles as the prompt's description.
    return Wrap({IsEligibleForItt(), context}, context, etid);
}

// The candidates

InterstitialChoice InterstitialPlanner::Candidate(std::string_view place, const std::string& context) {
    const InterstitialCandidate* const candidate = InterstitialCandidates.Find(place);
    return candidate ? candidate->Choose(context) : std::nullopt;
}

// The unlock and the flag are checked before the template's pacing, which then has the last word.
InterstitialChoice InterstitialPlanner::GetRateApp(const std::string& context) {
    if (!IsUnlocked(KnownETs::FeatureRateApp) || !ShouldShowRateApp()) {
        return std::nullopt;
    }
    InterstitialChoice choice = WrapPaced(context, KnownETs::FeatureRateApp);
    // WrapPaced may have refused, so the choice is checked before its blur is turned off.
    if (choice) {
        choice->DoBlur = false;
    }
    return choice;
}

InterstitialChoice InterstitialPlanner::GetPushNotificationInterstitial(const std::string& context) {
    // Without the social service there is no manager to ask, and the prompt is skipped.
    const Ref<PushNotificationManager> push = ServiceLocator::Social ? ServiceLocator::Social->PushNotifs() : nullptr;
    // A player who already has a token is not asked. The asked flag blocks only above 0, so one
    // that was never set (-1) and one set to 0 both let the prompt through.
    if (!push || !push->Enabled() || !push->Tokens().empty() ||
        Active().GetFlag(PushNotificationPromptDialog::AskedFlag, AbsentFlag) > 0 ||
        !IsUnlocked(KnownETs::FeaturePushNotifications)) {
        return std::nullopt;
    }
    return WrapPaced(context, KnownETs::FeaturePushNotifications);
}

InterstitialChoice InterstitialPlanner::GetEarlyATTPrompt(const std::string& /*context*/) {
    return std::nullopt;
}

InterstitialChoice InterstitialPlanner::GetAttPrompt(const std::string& /*context*/) {
    return std::nullopt;
}

InterstitialChoice InterstitialPlanner::GetEventRewards(const std::string& /*context*/) {
    return std::nullopt;
}

InterstitialChoice InterstitialPlanner::TestForceInterstitial(const std::string& /*context*/) {
    return std::nullopt;
}

// Rules and records

bool InterstitialPlanner::OnGlobalCooldown() {
    // After a prompt at 100 seconds, 144 is still on cool-down (44 < 45) and 145 is not. The very
    // low starting value makes the difference huge, so the first prompt is never held back.
    return Clock::Realtime() - LastPromptTime < GlobalCoolDownSeconds;
}

bool InterstitialPlanner::IsAdFree() {
    const game::Player& record = Active().Record();
    // Without a date the player is not ad-free, and the time ends at the exact moment of the date.
    return record.has_ad_free_date() && ToDateTime(record.ad_free_date()) > GameTime::Now();
}

bool InterstitialPlanner::ShouldShowRateApp() {
    // With a version of 0, a player without the flag (-1) may be asked and one whose flag is 1 may
    // not; raising the version to 1 lets that second player be asked again.
    return Environment::Current->DoAppReview() &&
           Active().GetFlag(Player::Flag_RateApp, AbsentFlag) <= Environment::Current->RateAppVersion();
}

InterstitialResult InterstitialPlanner::Wrap(AdPromptResult prompt, const std::string& context, int etid) {
    // PlacementId, Details and NestedResult stay empty, for the caller to fill where needed.
    return {.AdPrompt = std::move(prompt), .DoBlur = true, .Context = context, .EntityTemplateId = etid};
}

InterstitialChoice InterstitialPlanner::WrapPaced(const std::string& context, int etid) {
    AdPromptResult prompt = AdTuningComponent::ShouldShow(etid);
    if (!prompt.ShouldShow) {
        return std::nullopt;
    }
    return Wrap(std::move(prompt), context, etid);
}

InterstitialResult InterstitialPlanner::WrapItt(AdPromptResult prompt, const std::string& context, int etid) {
    InterstitialResult ad = Wrap(std::move(prompt), context, etid);
    if (!IsUnlocked(KnownETs::FeatureIttInterrupt)) {
        return ad;
    }
    InterstitialResult interrupt = Wrap({true, "ITT Interrupt"}, context, KnownETs::FeatureIttInterrupt);
    // The interrupt becomes the outer choice and the whole ad its nested one, both with the same
    // context. Display reaches the ad only when the interrupt is declined, so swapping the two
    // would show the ad first.
    interrupt.NestedResult = std::make_shared<const InterstitialResult>(std::move(ad));
    return interrupt;
}

void InterstitialPlanner::RecordInterstitialSeen(const InterstitialResult& res) {
    // The command is queued and not waited for, so the display step goes on at once.
    WrapErrors(Enqueue(RecordForcedInterstitialViewedCommand::Create(
        {.PlacementId = res.PlacementId, .EntityTemplateId = res.EntityTemplateId})));
}

void InterstitialPlanner::RecordInterstitialResult(const InterstitialResult& res, bool result) {
    // Keyed by the template alone, so an interrupt and the ad nested in it are recorded under
    // separate templates.
    WrapErrors(Enqueue(
        RecordForcedInterstitialResultCommand::Create({.EntityTemplateId = res.EntityTemplateId, .Result = result})));
}

} // namespace glimmer
