#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/analytics/Attribution.h"
#include "base/analytics/Stats.h"
#include "base/services/RateAppManager.h"
#include "commands/account/FlagCommands.h"
#include "common/Guid.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "game/events/GameEventManager.h"
#include "game/leagues/GameLeagueManager.h"
#include "game/racemode/RaceModeManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/AdSupport.h"
#include "monetization/ads/SpawnAds.h"
#include "monetization/attribution/AdjustManager.h"
#include "monetization/xpromo/XPromoManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"
#include "ui/account/FacebookConnectDialogs.h"
#include "ui/dialogs/prompts/AdInterruptDialog.h"
#include "ui/dialogs/prompts/PushNotificationPromptDialog.h"
#include "ui/dialogs/prompts/TrackingPromptDialogs.h"
#include "ui/dueljourney/DuelJourneyDialogs.h"
#include "ui/events/EventDialogs.h"
#include "ui/game/GameScreenView.h"
#include "ui/interstitials/InterstitialPlanner.h"
#include "ui/interstitials/VipAdInterstitialDialog.h"
#include "ui/leagues/LeagueReminderDialog.h"
#include "ui/leagues/LeagueRewardsDialog.h"
#include "ui/leagues/LeagueTutorialDialog.h"
#include "ui/leagues/LeagueViews.h"
#include "ui/offers/LTOPromptDialog.h"
#include "ui/offers/ProgressiveIAPDialog.h"
#include "ui/prizewheel/PrizeWheelDialog.h"
#include "ui/prompts/OfferPromptDisplay.h"
#include "ui/shop/RemoveAdsForeverBundleDialog.h"
#include "ui/subscriptions/RenewSubscriptionDialog.h"
#include "ui/subscriptions/SubscriberRewardsDialog.h"
#include "ui/subscriptions/SubscriptionSignupFlow.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace glimmer {
namespace {

constexpr Logger Log{"InterstitialPlanner"};

constexpr auto RateAppFlag = "rate_app";
constexpr auto AdRewardSource = "itt_reward";
constexpr int AdRewardGems = 1;

/// What a presentation answered, and whether that answer feeds the pacing.
struct Presented {
    bool Accepted = false;
    bool IsRecorded = false;
};

Task<Presented> Answered(Task<bool> dialog, bool isRecorded = false) {
    co_return Presented{.Accepted = co_await dialog, .IsRecorded = isRecorded};
}

/// A prompt whose answer the planner does not take from its dialog.
Task<Presented> Taken(Task<bool> dialog, bool accepted) {
    co_await dialog;
    co_return Presented{.Accepted = accepted};
}

/// The race's invitation, or its dialog, as opened by itself.
Task<Presented> OpenRaceMode() {
    if (RaceModeManager* const raceMode = ServiceLocator::RaceMode.Get()) {
        co_await raceMode->OpenDialog(/*autoOpen=*/true);
    }
    co_return Presented{.Accepted = true};
}

Task<Presented> NothingShown(bool isRecorded) {
    return CompletedTask(Presented{.IsRecorded = isRecorded});
}

Task<Presented> ShowAd(InterstitialResult res) {
    co_await InterstitialPlanner::DoAdPrompt(std::move(res));
    co_return Presented{};
}

Task<Presented> AskForRating() {
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = RateAppFlag, .FlagValue = 1})));
    co_await ServiceLocator::RateApp->PromptForRating();
    co_return Presented{.Accepted = true};
}

/// The renewal of the subscription that lapsed last, recorded as its answer.
Task<Presented> OfferRenewal() {
    const auto& lapsed = GameState::Player->Record().subscriptions().inactive_subscriptions();
    const game::EntityTemplate* const plan =
        lapsed.empty() ? nullptr : GameState::Player->GetEntityTemplateById(lapsed.rbegin()->entity_template_id());
    if (!plan) {
        co_return Presented{.IsRecorded = true};
    }
    co_return Presented{.Accepted = co_await RenewSubscriptionDialog::Begin(*plan), .IsRecorded = true};
}

/// The cross-promotion that the choice carries, with the dialog's answer.
Task<Presented> OfferXPromo(std::optional<XPromo> promotion) {
    XPromoManager* const promotions = ServiceLocator::XPromo.Get();
    if (!promotions || !promotion || !ServiceLocator::XPromoPresenter) {
        co_return Presented{};
    }
    co_return Presented{.Accepted = co_await promotions->Display(std::move(*promotion))};
}

/// The rewards of the first ended solo event whose reward is unclaimed, with the dialog's answer. One whose dialog is
/// already open is left to it.
Task<Presented> ClaimEventRewards() {
    const GameEventManager* const events = ServiceLocator::Events.Get();
    std::vector<int64_t> claimable =
        events ? events->CheckForClaimableEvents(/*checkTeamEvents=*/false) : std::vector<int64_t>{};
    std::erase_if(claimable, &EventRewardsDialog::IsBeingClaimed);
    if (claimable.empty()) {
        co_return Presented{};
    }
    co_return Presented{.Accepted = co_await EventRewardsDialog::Display(claimable.front())};
}

Task<bool> ShownReminder() {
    co_await DuelJourneyReminderDialog::Display();
    co_return true;
}

/// The first season's result that waits, which leads to the leagues tab when it closes; nothing without one.
Task<Presented> ShowLeagueRewards() {
    const GameLeagueManager* const leagues = ServiceLocator::Leagues.Get();
    LeagueRewardPtr reward = leagues ? leagues->GetFirstUnclaimedReward() : nullptr;
    if (!reward) {
        co_return Presented{};
    }
    co_return Presented{.Accepted = co_await LeagueRewardsDialog::Display(std::move(reward), true)};
}

Task<Presented> RemindOfLeague() {
    co_await InterstitialPlanner::DisplayLeagueReminderDialog();
    co_return Presented{.Accepted = true};
}

/// Opens what the result's template names.
Task<Presented> Present(const InterstitialResult& res) {
    switch (res.EntityTemplateId) {
    case KnownETs::InterstitialAdEtid:
    case KnownETs::HighCpmInterstitialAdEtid:
        return ShowAd(res);
    case KnownETs::FeatureXPromo:
        return OfferXPromo(res.XPromo);
    case KnownETs::FeatureEvents:
        return ClaimEventRewards();
    case KnownETs::FeatureLeaguesTutorialPrompt:
        return Taken(LeagueTutorialDialog::Display(), true);
    case KnownETs::FeatureLeagues:
        return ShowLeagueRewards();
    case KnownETs::FeatureLeaguesReminder:
        return RemindOfLeague();
    case KnownETs::FeaturePrizeWheel:
        return Answered(PrizeWheelDialog::BeginDisplay());
    case KnownETs::FeatureDJReminderDialog:
        return Taken(ShownReminder(), true);
    case KnownETs::FeatureRaceMode:
        return OpenRaceMode();
    case KnownETs::FeatureRateApp:
        return AskForRating();
    case KnownETs::FeaturePushNotifications:
        return Answered(PushNotificationPromptDialog::Display());
    case KnownETs::FeatureStarterBundlePrompt:
    case KnownETs::FeatureStarterBundle099Prompt:
    case KnownETs::FeatureLowGemsOfferPrompt:
    case KnownETs::AdFreeIapBundle:
    case KnownETs::AdFreeIapBundle02:
        return Answered(DisplayOfferPrompt(res.EntityTemplateId));
    case KnownETs::IapSkipItsOffer:
    case KnownETs::FeatureLowGemsRvPrompt:
    case KnownETs::FeaturePerfectDealPrompt:
        return Taken(DisplayOfferPrompt(res.EntityTemplateId), true);
    case KnownETs::FeatureLTO:
        return Answered(LTOPromptDialog::Display(res.AdPrompt.LTOId), true);
    case KnownETs::FeatureFacebookConnect:
        return Answered(FacebookConnectPromptDialog::Display());
    case KnownETs::FeatureATT:
        Log.Error("Begin display att");
        return Answered(InterstitialPlanner::DoAttPrompt(res), true);
    case KnownETs::FeatureSubscriptionsInterstitial:
        return Answered(SubscriptionSignupFlow::Begin(/*wasInterstitial=*/true));
    case KnownETs::FeatureSubscriptionsRenewalInterstitial:
        return OfferRenewal();
    case KnownETs::SubscriberGrantList:
        return Answered(SubscriberRewardsDialog::Display(), true);
    case KnownETs::FeatureIttInterrupt:
        return Answered(AdInterruptDialog::Display(), true);
    case KnownETs::FeatureProgressiveIAP:
        return Taken(ProgressiveIAPDialog::Display(/*automatic=*/true), true);
    default:
        return NothingShown(/*isRecorded=*/true);
    }
}

bool IsUpsellDue() {
    return RequirementManager::CheckFeature(KnownETs::VipAdInterstitial) &&
           AdTuningComponent::ShouldShow(KnownETs::VipAdInterstitial).ShouldShow;
}

/// Shows the interstitial. Whatever goes wrong gives a failed result, never an error, so that the flow goes on.
Task<VideoAdDisplayResult> SpawnAd(InterstitialResult res, std::string uniqueId) {
    try {
        co_return co_await SpawnInterstitial::Spawn(res.AdPrompt, uniqueId, res.Context);
    } catch (const CancelledError&) {
        throw;
    } catch (const std::exception& error) {
        Log.Error("The interstitial failed: {}", error.what());
        co_return VideoAdDisplayResult{.ErrorMessage = error.what(), .ViewId = uniqueId};
    }
}

void ReportImpression(const VideoAdDisplayResult& result, StatsProperties properties) {
    properties[StatsProp::ad_id] = result.ViewId;
    properties[StatsProp::waterfall] = result.StatsPlacementName;
    if (result.AdInfo) {
        properties[StatsProp::ad_source] = result.AdInfo->NetworkName;
        properties[StatsProp::ad_unit_name] = result.AdInfo->AdUnitIdentifier;
        properties[StatsProp::ad_creative] = result.AdInfo->CreativeIdentifier;
        AddWaterfallProperties(properties, *result.AdInfo);
    }
    if (result.FinishedSuccessfully) {
        Stats::Count(StatsAction::interstitial_impression, std::move(properties));
        Attribution::LogEvent(AdjustEvent::interstitial_ad);
        return;
    }
    properties[StatsProp::error] = result.ShownSuccessfully ? "failed_to_finish" : "failed_to_start";
    properties[StatsProp::message] = result.ErrorMessage;
    if (result.ErrorInfo) {
        properties[StatsProp::applovin_error] = result.ErrorInfo->Code;
        properties[StatsProp::applovin_message] = result.ErrorInfo->Message;
        properties[StatsProp::applovin_error_details] = result.ErrorInfo->AdLoadFailureInfo;
    }
    Stats::Count(StatsAction::interstitial_impression_failed, std::move(properties));
}

} // namespace

Task<bool> InterstitialPlanner::Display(InterstitialResult res, bool record) {
    LogInterstitialPlannerPromptStat(&res);
    LastPromptTime = Clock::Realtime();
    if (record) {
        RecordInterstitialSeen(res);
    }
    Presented presented;
    try {
        presented = co_await Present(res);
    } catch (const CancelledError&) {
        throw;
    } catch (const std::exception& error) {
        // A prompt that failed counts as declined, and leads to nothing further.
        Log.Error("Showing {} failed: {}", res.EntityTemplateId, error.what());
        if (record) {
            RecordInterstitialResult(res, false);
        }
        co_return false;
    }
    if (!presented.IsRecorded) {
        co_return presented.Accepted;
    }
    if (record) {
        RecordInterstitialResult(res, presented.Accepted);
    }
    if (presented.Accepted) {
        co_return true;
    }
    if (res.NestedResult) {
        co_return co_await Display(*res.NestedResult, record);
    }
    co_return false;
}

Task<> InterstitialPlanner::DoAdPrompt(InterstitialResult res) {
    if (IsUpsellDue()) {
        InterstitialResult upsell{.AdPrompt = AdTuningComponent::ShouldShow(KnownETs::VipAdInterstitial),
                                  .DoBlur = res.DoBlur,
                                  .Context = res.Context,
                                  .PlacementId = res.PlacementId,
                                  .EntityTemplateId = KnownETs::VipAdInterstitial};
        RecordInterstitialSeen(upsell);
        co_await VipAdInterstitialDialog::Display(res);
        co_return;
    }
    if (ServiceLocator::Analytics) {
        ServiceLocator::Analytics->LogInterstitial(res.Context);
    }
    const std::string uniqueId = NewGuid();
    StatsProperties properties{{StatsProp::ad_id, uniqueId}, {StatsProp::trigger, res.Context}};
    if (const Ref<GameScreenView> screen = GameScreenView::Active()) {
        properties[StatsProp::game_mode] = screen->GetGameMode();
    }
    Stats::Count(StatsAction::interstitial_attempt_to_show, properties);
    ReportImpression(co_await SpawnAd(res, uniqueId), std::move(properties));

    if (RemoveAdsForeverBundleDialog::ShouldShow()) {
        co_await RemoveAdsForeverBundleDialog::Display(/*autoOpen=*/true);
    }
    if (GameState::Player->GetExperimentVariant(ExperimentNames::IttInterruptReward) >= 1) {
        co_await ResourceWidget::GrantRewardWithDoober(KnownETs::PremiumCurrency, AdRewardGems, AdRewardSource);
    }
}

Task<bool> InterstitialPlanner::DoAttPrompt(InterstitialResult res) {
    const std::string context = res.Context;
    Stats::Count(StatsAction::att_prompt, StatsProp::context, context);
    if (GameState::Player->GetExperimentVariant(ExperimentNames::IdfaBackgroundPrompt) >= 1) {
        co_await ATTBackgroundPromptDialog::Display([context] { return DoAdjustNativeAttPrompt(context); });
        co_return false;
    }
    if (!co_await ATTSoftPromptDialog::Display()) {
        Stats::Count(StatsAction::att_prompt_soft_cancel, StatsProp::context, context);
        co_return false;
    }
    Stats::Count(StatsAction::att_prompt_soft_accept, StatsProp::context, context);
    co_await DoAdjustNativeAttPrompt(context);
    co_return true;
}

Task<bool> InterstitialPlanner::DoAdjustNativeAttPrompt(std::string context) {
    const bool granted = co_await AdjustManager::DoATTPrompt();
    Stats::Count(StatsAction::att_result, {{StatsProp::accepted, granted}, {StatsProp::context, context}});
    co_return granted;
}

void InterstitialPlanner::LogInterstitialPlannerPromptStat(const InterstitialResult* res) {
    StatsProperties properties;
    if (res) {
        properties[StatsProp::interstitial_planner_type] =
            GameState::Player->Templates().GetEntityTemplateName(res->EntityTemplateId);
        properties[StatsProp::interstitial_planner_context] = res->Context;
    }
    if (const AdMediationManager* const ads = ServiceLocator::Ads.Get()) {
        properties[StatsProp::is_interstitial_ready] = ads->IsInterstitialReady();
        properties[StatsProp::is_highcpm_interstitial_ready] = ads->IsHighCPMInterstitialReady();
        properties[StatsProp::is_rewarded_video_ready] = ads->IsRewardedVideoAvailable();
        properties[StatsProp::is_highcpm_rewarded_video_ready] = ads->IsHighCPMRewardedAdSlotReady();
    }
    Stats::Count(StatsAction::interstitial_planner_prompt, std::move(properties));
}

Task<> InterstitialPlanner::DisplayLeagueReminderDialog() {
    const std::shared_ptr<EventLeaderboard> board = LeagueViews::Leaderboard();
    const LeagueTier* const tier = LeagueViews::CurrentTier();
    if (!board || !tier || board->Members.size() <= 2) {
        co_return;
    }
    const LeagueTier shownTier = *tier;
    std::optional<LeagueReminderDialog::Choice> choice =
        LeagueReminderDialog::Choose(board->Members, shownTier, LeagueViews::MyId());
    if (!choice) {
        co_return;
    }
    std::vector<int64_t> ids;
    for (const EventLeaderboardMember& member : choice->Members) {
        ids.push_back(member.PlayerId);
    }
    co_await ServiceLocator::Social->Profiles()->LoadPlayerProfiles(std::move(ids));
    co_await LeagueReminderDialog::Display(std::move(choice->Members), choice->State, shownTier);
}

} // namespace glimmer
