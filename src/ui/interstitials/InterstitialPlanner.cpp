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
#include "game/dueljourney/DuelJourneyManager.h"
#include "game/leagues/GameLeagueManager.h"
#include "game/rules/MatchState.h"
#include "meta/tutorial/UXScriptManager.h"
#include "monetization/ads/AdFrequency.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/offers/LTOManager.h"
#include "monetization/prompts/PromptGates.h"
#include "monetization/xpromo/XPromoManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/social/PushNotificationManager.h"
#include "services/social/SocialManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "services/social/signin/SocialNetworkManager.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/prompts/PushNotificationPromptDialog.h"
#include "ui/game/GameScreenView.h"
#include "ui/offers/ProgressiveIAPDialog.h"
#include "ui/prompts/LowGemsPrompts.h"
#include "ui/prompts/SkipItsDialogs.h"
#include "ui/racemode/RaceModeDialogs.h"

namespace glimmer {
namespace {

using Planner = InterstitialPlanner;

/// A flag that was never set reads below any value it is compared with.
constexpr int AbsentFlag = -1;

const Player& Active() {
    return *GameState::Player;
}

bool IsUnlocked(int featureEtid) {
    return RequirementManager::CheckFeature(featureEtid);
}

bool IsScriptRunning() {
    return Tutorial::IsScriptActive();
}

int Variant(std::string_view experiment) {
    return Active().GetExperimentVariant(experiment);
}

bool IsAdFree() {
    const game::Player& record = Active().Record();
    return record.has_ad_free_date() && ToDateTime(record.ad_free_date()) > GameTime::Now();
}

bool IsStoreLoaded() {
    return ServiceLocator::IapManager && ServiceLocator::IapManager->HasCompletedLoading();
}

bool IsInterstitialReady() {
    return ServiceLocator::Ads && ServiceLocator::Ads->IsInterstitialReady();
}

/// A result for a candidate that has no pacing of its own.
InterstitialChoice Show(const std::string& context, int etid, const char* reason) {
    return Planner::Wrap({true, reason}, context, etid);
}

/// A result for a candidate whose template's pacing has the last word.
InterstitialChoice Paced(const std::string& context, int etid) {
    AdPromptResult prompt = AdTuningComponent::ShouldShow(etid);
    if (!prompt.ShouldShow) {
        return std::nullopt;
    }
    return Planner::Wrap(std::move(prompt), context, etid);
}

/// The rule that the start bundle and the low-gems offer share, for the candidate's feature.
bool PassesLowCurrencyRule(int featureEtid) {
    return IsUnlocked(featureEtid) && LowGemsPrompts::IsShortOfGemsWithRoom();
}

/// The first chooser that gives a result.
template <class... Choosers>
InterstitialChoice FirstOf(Choosers&&... choosers) {
    InterstitialChoice choice;
    ((choice = choosers()) || ...);
    return choice;
}

double SecondsSinceForcedInterstitial() {
    const game::ForcedPresentationState* const state =
        FindOrNull(Active().Record().forced_presentations(), KnownETs::InterstitialAdEtid);
    if (!state || !state->has_last_forced_interstitial()) {
        return std::numeric_limits<double>::max();
    }
    return (GameTime::Now() - ToDateTime(state->last_forced_interstitial())).TotalSeconds();
}

InterstitialChoice GetRuntimeAdPrompt(const std::string& context) {
    const RuntimeAdFrequency& frequency = ServiceLocator::Ads->Frequency();
    if (frequency.RunTimeFrequencyEnabled()) {
        if (const std::optional<AdTuning> tuning = frequency.GetPlayerAdTuning()) {
            if (!frequency.ShouldShowRuntimeAd()) {
                return std::nullopt;
            }
            return Planner::WrapItt({true, tuning->Describe()}, context, KnownETs::InterstitialAdEtid);
        }
    }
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
    if (SecondsSinceForcedInterstitial() < frequency) {
        return std::nullopt;
    }
    return Planner::Wrap({true, fmt::format("UGC - Freq Seconds{}", frequency)}, context, KnownETs::InterstitialAdEtid);
}

} // namespace

// The points of play

InterstitialChoice InterstitialPlanner::GetAutoHomeScenePrompt() {
    if (IsScriptRunning()) {
        return std::nullopt;
    }
    const std::string lobby = InterstitialContext_LobbyAuto;
    const std::string levelAuto = InterstitialContext_LevelAuto;
    const std::string lobbyToLevel = InterstitialContext_LobbyToLevel;
    return FirstOf(
        [&] { return GetSubscriberRewardInterstitial(lobby); }, [&] { return GetLeagueRewardsPrompt(lobby); },
        [&] { return GetFeatureProgressiveIAPPrompt(lobby); }, [&] { return GetLeagueAutoTutorialPrompt(lobby); },
        [&] { return Variant(ExperimentNames::TutorialVariant) == 1 ? GetRateApp(levelAuto) : std::nullopt; },
        [&]() -> InterstitialChoice {
            if (OnGlobalCooldown()) {
                return std::nullopt;
            }
            return FirstOf([&] { return GetRVWheelPrompt(levelAuto); }, [&] { return GetXPromo(levelAuto); },
                           [&] { return GetPushNotificationInterstitial(lobby); },
                           [&] { return GetLeagueReminderPrompt(lobby); }, [&] { return GetNoAdsBundlePrompt(lobby); },
                           [&] { return GetLTOBundleInterstitial(lobby); }, [&] { return GetSkipItsOffer(lobby); },
                           [&] { return GetSubscriptionPrompt(lobby); }, [&] { return GetStartBundlePrompt(lobby); },
                           [&] { return GetStarterBundleInterstitial(lobbyToLevel); },
                           [&] { return GetLowGemsPrompt(lobby); }, [&] { return GetDJReminder(lobby); },
                           [&] { return GetRaceModeInterstitial(lobby); });
        });
}

InterstitialChoice InterstitialPlanner::GetMatchPrompt(const std::string& context) {
    if (IsScriptRunning() || OnGlobalCooldown()) {
        return std::nullopt;
    }
    const std::string lobby = InterstitialContext_LobbyAuto;
    const std::string turn = InterstitialContext_TurnSubmitted;
    const int roulette = Variant(ExperimentNames::RouletteMatchPrompt);
    return FirstOf([&] { return Variant(ExperimentNames::TutorialVariant) == 0 ? GetRateApp(context) : std::nullopt; },
                   [&] { return roulette == 1 ? GetRVWheelPrompt(context) : std::nullopt; },
                   [&] { return GetAdPrompt(context); },
                   [&] { return roulette == 2 ? GetRVWheelPrompt(context) : std::nullopt; },
                   [&] { return GetLTOBundleInterstitial(turn); }, [&] { return GetSkipItsOffer(lobby); },
                   [&] { return GetSubscriptionPrompt(turn); }, [&] { return GetStartBundlePrompt(lobby); },
                   [&] { return GetLowGemsPrompt(lobby); }, [&] { return GetLowGemsV2Prompt(context); },
                   [&] { return GetDJReminder(turn); });
}

InterstitialChoice InterstitialPlanner::GetHomeSceneToLevelPrompt() {
    if (IsScriptRunning()) {
        return std::nullopt;
    }
    const std::string context = InterstitialContext_LobbyToLevel;
    if (InterstitialChoice rewards = GetSubscriberRewardInterstitial(context)) {
        return rewards;
    }
    if (OnGlobalCooldown()) {
        return std::nullopt;
    }
    return FirstOf([&] { return GetSubscriptionPrompt(context); },
                   [&] { return GetStarterBundleInterstitial(context); });
}

InterstitialChoice InterstitialPlanner::GetBuyPageClosedPrompt() {
    if (IsScriptRunning()) {
        return std::nullopt;
    }
    return GetSubscriberRewardInterstitial(InterstitialContext_BuyPageClosed);
}

InterstitialChoice InterstitialPlanner::GetLevelAutoPrompt() {
    if (IsScriptRunning() || OnGlobalCooldown()) {
        return std::nullopt;
    }
    const std::string context = InterstitialContext_LevelAuto;
    return FirstOf([&] { return GetSubscriptionPrompt(context); },
                   [&] { return GetPushNotificationInterstitial(context); },
                   [&] { return GetFacebookConnectInterstitial(context); },
                   [&] { return Variant(ExperimentNames::TutorialVariant) == 0 ? GetRateApp(context) : std::nullopt; },
                   [&] { return GetStarterBundleInterstitial(context); });
}

InterstitialChoice InterstitialPlanner::GetLevelOverPrompt() {
    if (IsScriptRunning() || OnGlobalCooldown()) {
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
    const UniversalGameConfigurationManager* const ugc = UniversalGameConfigurationManager::For(player);
    if (!ugc) {
        return IsUnlocked(KnownETs::InterstitialAdEtid);
    }
    return player.SecondsSinceInstall() >= ugc->ITTUnlockSeconds();
}

InterstitialChoice InterstitialPlanner::GetAdPrompt(const std::string& context) {
    if (!DidPassAdPromptSharedChecks(context) || !IsInterstitialReady()) {
        return std::nullopt;
    }
    if (const UniversalGameConfigurationManager* const ugc = UniversalGameConfigurationManager::For(Active())) {
        return GetUniversalAdPrompt(context, *ugc);
    }
    return GetRuntimeAdPrompt(context);
}

InterstitialChoice InterstitialPlanner::GetForcedAdPrompt(const std::string& context) {
    if (!DidPassAdPromptSharedChecks(context) || !IsInterstitialReady()) {
        return std::nullopt;
    }
    return WrapItt({true, "forced"}, context, KnownETs::InterstitialAdEtid);
}

InterstitialChoice InterstitialPlanner::GetHighCpmAdPrompt(const std::string& context) {
    if (!DidPassAdPromptSharedChecks(context) || !ServiceLocator::Ads ||
        !ServiceLocator::Ads->IsHighCPMInterstitialReady() || !RuntimeAdFrequency::ShouldShowHighCPMRuntimeAd()) {
        return std::nullopt;
    }
    return Wrap({true, RuntimeAdFrequency::GetPlayerHighCPMAdTuning().Describe()}, context,
                KnownETs::HighCpmInterstitialAdEtid);
}

bool InterstitialPlanner::IsEligibleForItt() {
    return GameState::Player && IsUnlocked(KnownETs::InterstitialAdEtid) && !IsAdFree() &&
           GameConstants::AreAdsEnabled && !Active().AreAdsDisabled() && IsInterstitialReady();
}

InterstitialResult InterstitialPlanner::GetCustomIntersitialResult(int etid, const std::string& context) {
    return Wrap({IsEligibleForItt(), context}, context, etid);
}

// The candidates

InterstitialChoice InterstitialPlanner::GetSubscriberRewardInterstitial(const std::string& context) {
    if (!Active().CheckForSubscriberGrants(GameTime::Now())) {
        return std::nullopt;
    }
    return Show(context, KnownETs::SubscriberGrantList, "Subscriber rewards");
}

InterstitialChoice InterstitialPlanner::GetLeagueRewardsPrompt(const std::string& context) {
    const GameLeagueManager* leagues = ServiceLocator::Leagues.Get();
    if (!IsUnlocked(KnownETs::FeatureLeagues) || !leagues || !leagues->IsEnabled() || !leagues->IsRegistered() ||
        !leagues->GetFirstUnclaimedReward()) {
        return std::nullopt;
    }
    return Show(context, KnownETs::FeatureLeagues, "League rewards");
}

InterstitialChoice InterstitialPlanner::GetFeatureProgressiveIAPPrompt(const std::string& context) {
    if (!ProgressiveIAPDialog::ShouldAutoShow()) {
        return std::nullopt;
    }
    return Paced(context, KnownETs::FeatureProgressiveIAP);
}

InterstitialChoice InterstitialPlanner::GetLeagueAutoTutorialPrompt(const std::string& context) {
    const GameLeagueManager* leagues = ServiceLocator::Leagues.Get();
    if (!IsUnlocked(KnownETs::FeatureLeagues) || !IsUnlocked(KnownETs::FeatureLeaguesTutorialPrompt) || !leagues ||
        !leagues->IsEnabled() || !leagues->IsRegistered() ||
        Active().GetFlag(GameLeagueManager::TutorialAutoPromptFlag, AbsentFlag) >= 1) {
        return std::nullopt;
    }
    return Show(context, KnownETs::FeatureLeaguesTutorialPrompt, "League Tutorial Prompt");
}

InterstitialChoice InterstitialPlanner::GetRateApp(const std::string& context) {
    if (!IsUnlocked(KnownETs::FeatureRateApp) || !ShouldShowRateApp()) {
        return std::nullopt;
    }
    InterstitialChoice choice = Paced(context, KnownETs::FeatureRateApp);
    if (choice) {
        choice->DoBlur = false;
    }
    return choice;
}

InterstitialChoice InterstitialPlanner::GetRVWheelPrompt(const std::string& context) {
    const AdMediationManager* const ads = ServiceLocator::Ads.Get();
    const bool videoReady =
        ads && (ads->IsHighCPMRewardedAdSlotReady() ||
                (ads->IsRewardedVideoAvailable() && Variant(ExperimentNames::RouletteDefaultRv) > 0));
    if (!IsUnlocked(KnownETs::FeaturePrizeWheel) || !videoReady) {
        return std::nullopt;
    }
    return Paced(context, KnownETs::FeaturePrizeWheel);
}

InterstitialChoice InterstitialPlanner::GetXPromo(const std::string& context) {
    const XPromoManager* const promotions = ServiceLocator::XPromo.Get();
    std::optional<glimmer::XPromo> promotion = promotions ? promotions->GetXPromo() : std::nullopt;
    if (!promotion) {
        return std::nullopt;
    }
    InterstitialChoice choice = Show(context, KnownETs::FeatureXPromo, "Xpromo");
    choice->XPromo = std::move(promotion);
    return choice;
}

InterstitialChoice InterstitialPlanner::GetPushNotificationInterstitial(const std::string& context) {
    const Ref<PushNotificationManager> push = ServiceLocator::Social ? ServiceLocator::Social->PushNotifs() : nullptr;
    if (!push || !push->Enabled() || !push->Tokens().empty() ||
        Active().GetFlag(PushNotificationPromptDialog::AskedFlag, AbsentFlag) > 0 ||
        !IsUnlocked(KnownETs::FeaturePushNotifications)) {
        return std::nullopt;
    }
    return Paced(context, KnownETs::FeaturePushNotifications);
}

InterstitialChoice InterstitialPlanner::GetLeagueReminderPrompt(const std::string& context) {
    const GameLeagueManager* leagues = ServiceLocator::Leagues.Get();
    const LeagueManager* service = leagues ? leagues->Service() : nullptr;
    const std::shared_ptr<EventLeaderboard> board = service ? service->LeagueLeaderboard() : nullptr;
    if (!IsUnlocked(KnownETs::FeatureLeaguesReminder) || !board || !leagues->CurrentTier() ||
        board->Members.size() <= 2) {
        return std::nullopt;
    }
    return Paced(context, KnownETs::FeatureLeaguesReminder);
}

InterstitialChoice InterstitialPlanner::GetNoAdsBundlePrompt(const std::string& context) {
    if (!IsStoreLoaded() || Active().Record().gratis_account() || IsAdFree()) {
        return std::nullopt;
    }
    for (const int bundle : {KnownETs::AdFreeIapBundle, KnownETs::AdFreeIapBundle02}) {
        if (IsUnlocked(bundle)) {
            return Paced(context, bundle);
        }
    }
    return std::nullopt;
}

InterstitialChoice InterstitialPlanner::GetLTOBundleInterstitial(const std::string& context) {
    if (!IsStoreLoaded() || !ServiceLocator::LTO || !ServiceLocator::LTO->IsEnabled()) {
        return std::nullopt;
    }
    const std::vector<const game::EntityTemplate*> offers = ServiceLocator::LTO->GetActiveLtos();
    if (offers.empty()) {
        return std::nullopt;
    }
    const game::EntityTemplate& offer = *offers.front();
    const int pacedBy = offer.components().has_ad_tuning() ? offer.entity_template_id() : KnownETs::FeatureLTO;
    AdPromptResult prompt = AdTuningComponent::ShouldShow(pacedBy);
    if (!prompt.ShouldShow) {
        return std::nullopt;
    }
    prompt.LTOId = offer.entity_template_id();
    return Wrap(std::move(prompt), context, KnownETs::FeatureLTO);
}

InterstitialChoice InterstitialPlanner::GetSkipItsOffer(const std::string& context) {
    if (!SkipItsOfferDialog::CanShow()) {
        return std::nullopt;
    }
    return Show(context, KnownETs::IapSkipItsOffer, "Skip Its Offer");
}

InterstitialChoice InterstitialPlanner::GetSubscriptionPrompt(const std::string& context) {
    const Player& player = Active();
    if (player.Record().gratis_account() || player.IsSubscriptionActive()) {
        return std::nullopt;
    }
    if (player.Record().subscriptions().inactive_subscriptions_size() > 0 &&
        IsUnlocked(KnownETs::FeatureSubscriptionsRenewalInterstitial)) {
        if (InterstitialChoice renewal = Paced(context, KnownETs::FeatureSubscriptionsRenewalInterstitial)) {
            return renewal;
        }
    }
    if (!IsUnlocked(KnownETs::FeatureSubscriptionsInterstitial)) {
        return std::nullopt;
    }
    return Paced(context, KnownETs::FeatureSubscriptionsInterstitial);
}

InterstitialChoice InterstitialPlanner::GetStartBundlePrompt(const std::string& context) {
    if (!PassesLowCurrencyRule(KnownETs::FeatureStarterBundlePrompt)) {
        return std::nullopt;
    }
    return Paced(context, KnownETs::FeatureStarterBundlePrompt);
}

InterstitialChoice InterstitialPlanner::GetStarterBundleInterstitial(const std::string& context) {
    if (!IsStoreLoaded()) {
        return std::nullopt;
    }
    for (const int bundle : {KnownETs::FeatureStarterBundlePrompt, KnownETs::FeatureStarterBundle099Prompt}) {
        if (IsUnlocked(bundle)) {
            if (InterstitialChoice choice = Paced(context, bundle)) {
                return choice;
            }
        }
    }
    return std::nullopt;
}

InterstitialChoice InterstitialPlanner::GetStarterBundleInterstitialMatchPrompt(const std::string& context) {
    if (!IsStoreLoaded() || !IsUnlocked(KnownETs::FeatureStarterBundlePrompt)) {
        return std::nullopt;
    }
    return Paced(context, KnownETs::FeatureStarterBundlePrompt);
}

InterstitialChoice InterstitialPlanner::GetLowGemsPrompt(const std::string& context) {
    if (!PassesLowCurrencyRule(KnownETs::FeatureLowGemsOfferPrompt)) {
        return std::nullopt;
    }
    return Paced(context, KnownETs::FeatureLowGemsOfferPrompt);
}

InterstitialChoice InterstitialPlanner::GetLowGemsV2Prompt(const std::string& context) {
    // The pacing is reported, but these two have rules of their own that decide.
    for (const auto& [etid, shouldShow] :
         {std::pair{KnownETs::FeaturePerfectDealPrompt, &PerfectDealBundleDialog::ShouldShow},
          std::pair{KnownETs::FeatureLowGemsRvPrompt, &LowGemsRvDialog::ShouldShow}}) {
        if (shouldShow()) {
            return Wrap(AdTuningComponent::ShouldShow(etid), context, etid);
        }
    }
    return std::nullopt;
}

InterstitialChoice InterstitialPlanner::GetDJReminder(const std::string& context) {
    const DuelJourneyManager* journey = ServiceLocator::DuelJourney.Get();
    if (!journey || !IsUnlocked(KnownETs::FeatureDJReminderDialog) || !journey->IsUnlocked()) {
        return std::nullopt;
    }
    const EventInstancePtr current = journey->GetCurDuelJourneyEvent();
    if (!current || current->HasEnded() || journey->IsCurDuelJourneyComplete()) {
        return std::nullopt;
    }
    // Not over a journey match that is being played.
    const Ref<GameScreenView> game = GameScreenView::Active();
    if (game && game->GetGameMode() == LocalMatchIds::DuelJourney) {
        return std::nullopt;
    }
    return Paced(context, KnownETs::FeatureDJReminderDialog);
}

InterstitialChoice InterstitialPlanner::GetRaceModeInterstitial(const std::string& context) {
    if (!IsUnlocked(KnownETs::FeatureRaceMode) || !RaceModeStartDialog::ShouldAutoShow()) {
        return std::nullopt;
    }
    // The pacing is reported, but the invitation's own timer decides.
    return Wrap(AdTuningComponent::ShouldShow(KnownETs::FeatureRaceMode), context, KnownETs::FeatureRaceMode);
}

InterstitialChoice InterstitialPlanner::GetFacebookConnectInterstitial(const std::string& context) {
    SocialManager* const social = ServiceLocator::Social.Get();
    const Ref<SocialNetworkManager> networks = social ? social->SocialNetworks() : nullptr;
    if (!social || social->IsOffline() || !networks || networks->IsConnected(SocialNetwork::Facebook) ||
        !IsUnlocked(KnownETs::FeatureFacebookConnect)) {
        return std::nullopt;
    }
    return Paced(context, KnownETs::FeatureFacebookConnect);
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
    return Clock::Realtime() - LastPromptTime < GlobalCoolDownSeconds;
}

bool InterstitialPlanner::ShouldShowRateApp() {
    return Environment::Current->DoAppReview() &&
           Active().GetFlag(Player::Flag_RateApp, AbsentFlag) <= Environment::Current->RateAppVersion();
}

InterstitialResult InterstitialPlanner::Wrap(AdPromptResult prompt, const std::string& context, int etid) {
    return {.AdPrompt = std::move(prompt), .DoBlur = true, .Context = context, .EntityTemplateId = etid};
}

InterstitialResult InterstitialPlanner::WrapItt(AdPromptResult prompt, const std::string& context, int etid) {
    InterstitialResult ad = Wrap(std::move(prompt), context, etid);
    if (!IsUnlocked(KnownETs::FeatureIttInterrupt)) {
        return ad;
    }
    InterstitialResult interrupt = Wrap({true, "ITT Interrupt"}, context, KnownETs::FeatureIttInterrupt);
    interrupt.NestedResult = std::make_shared<const InterstitialResult>(std::move(ad));
    return interrupt;
}

void InterstitialPlanner::RecordInterstitialSeen(const InterstitialResult& res) {
    WrapErrors(Enqueue(RecordForcedInterstitialViewedCommand::Create(
        {.PlacementId = res.PlacementId, .EntityTemplateId = res.EntityTemplateId})));
}

void InterstitialPlanner::RecordInterstitialResult(const InterstitialResult& res, bool result) {
    WrapErrors(Enqueue(
        RecordForcedInterstitialResultCommand::Create({.EntityTemplateId = res.EntityTemplateId, .Result = result})));
}

} // namespace glimmer
