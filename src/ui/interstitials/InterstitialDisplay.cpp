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
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/AdSupport.h"
#include "monetization/ads/SpawnAds.h"
#include "monetization/attribution/AdjustManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/prompts/AdInterruptDialog.h"
#include "ui/dialogs/prompts/PushNotificationPromptDialog.h"
#include "ui/dialogs/prompts/TrackingPromptDialogs.h"
#include "ui/game/GameScreenView.h"
#include "ui/interstitials/InterstitialOffers.h"
#include "ui/interstitials/InterstitialPlanner.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace glimmer {
namespace {

constexpr Logger Log{"InterstitialPlanner"};

constexpr auto RateAppFlag = "rate_app";
constexpr auto AdRewardSource = "itt_reward";
constexpr int AdRewardGems = 1;

using Presented = InterstitialPresented;

Task<Presented> NothingShown(bool isRecorded) {
    return CompletedTask(Presented{.IsRecorded = isRecorded});
}

// The empty answer leaves IsRecorded false, so after an ad Display returns false without recording
// a result or trying a nested choice.
Task<Presented> ShowAd(InterstitialResult res) {
    co_await InterstitialPlanner::DoAdPrompt(std::move(res));
    co_return Presented{};
}

Task<Presented> AskForRating() {
    // The flag is queued before the prompt opens, so a prompt that fails still leaves it queued.
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = RateAppFlag, .FlagValue = 1})));
    co_await ServiceLocator::RateApp->PromptForRating();
    co_return Presented{.Accepted = true};
}

/// What a feature offers to show for the result's template, if any.
const InterstitialPresentation* PresentationOf(int etid) {
    // When two offers name the same template, the first in the table's order wins.
    for (const InterstitialPresentation* presentation : InterstitialPresentations.InOrder()) {
        if (std::ranges::find(presentation->Templates, etid) != presentation->Templates.end()) {
            return presentation;
        }
    }
    return nullptr;
}

/// Opens what the result's template names.
Task<Presented> Present(const InterstitialResult& res) {
    // The templates named here come before the table of presentations, so an offer that names one
    // of them is never asked. The result is passed by reference and must outlive the returned
    // task; Display keeps it in its own frame while it waits.
    switch (res.EntityTemplateId) {
    case KnownETs::InterstitialAdEtid:
    case KnownETs::HighCpmInterstitialAdEtid:
        return ShowAd(res);
    case KnownETs::FeatureRateApp:
        return AskForRating();
    case KnownETs::FeaturePushNotifications:
        return Presented::Answered(PushNotificationPromptDialog::Display());
    case KnownETs::FeatureATT:
        Log.Error("Begin display att");
        return Presented::Answered(InterstitialPlanner::DoAttPrompt(res), true);
    case KnownETs::FeatureIttInterrupt:
        return Presented::Answered(AdInterruptDialog::Display(), true);
    default:
        if (const InterstitialPresentation* presentation = PresentationOf(res.EntityTemplateId)) {
            return presentation->Present(res);
        }
        return NothingShown(/*isRecorded=*/true);
    }
}

/// Shows the interstitial. Whatever goes wrong gives a failed result, never an error, so that the flow goes on.
Task<VideoAdDisplayResult> SpawnAd(InterstitialResult res, std::string uniqueId) {
    try {
        co_return co_await SpawnInterstitial::Spawn(res.AdPrompt, uniqueId, res.Context);
    } catch (const CancelledError&) {
        // A cancellation is passed on, so that it is not reported as an ad that failed.
        throw;
    } catch (const std::exception& error) {
        Log.Error("The interstitial failed: {}", error.what());
        co_return VideoAdDisplayResult{.ErrorMessage = error.what(), .ViewId = uniqueId};
    }
}

// Counts exactly one event for each spawned ad, an impression or a failure. The properties come by
// value because the result's details are added to the caller's set.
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
    // Reached only when the ad did not finish: one that was shown but broke off counts as
    // failed_to_finish, one that never appeared as failed_to_start.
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

// An error in the dialog passes through this await to Display, which turns it into a decline.
Task<InterstitialPresented> InterstitialPresented::Answered(Task<bool> dialog, bool isRecorded) {
    co_return InterstitialPresented{.Accepted = co_await dialog, .IsRecorded = isRecorded};
}

// Waits for the dialog to close but drops its answer; IsRecorded stays false, so Display returns
// `accepted` as it is.
Task<InterstitialPresented> InterstitialPresented::Taken(Task<bool> dialog, bool accepted) {
    co_await dialog;
    co_return InterstitialPresented{.Accepted = accepted};
}

// For an ad wrapped in its interrupt, the first pass shows the interrupt. If that is declined,
// false is recorded and a second pass reports, stamps and shows the ad; if it is accepted, the ad
// is never reached.
Task<bool> InterstitialPlanner::Display(InterstitialResult res, bool record) {
    LogInterstitialPlannerPromptStat(&res);
    // Stamped before anything opens, so a prompt that fails or shows nothing still holds back the
    // next one for the cool-down.
    LastPromptTime = Clock::Realtime();
    if (record) {
        RecordInterstitialSeen(res);
    }
    Presented presented;
    try {
        presented = co_await Present(res);
    } catch (const CancelledError&) {
        // A cancelled prompt leaves no answer in the records, though it may already be recorded as
        // seen.
        throw;
    } catch (const std::exception& error) {
        // A prompt that failed counts as declined, and leads to nothing further.
        Log.Error("Showing {} failed: {}", res.EntityTemplateId, error.what());
        if (record) {
            RecordInterstitialResult(res, false);
        }
        co_return false;
    }
    // Leaves before the pacing and the nested choice, so both are out of reach for answers that
    // are not recorded.
    if (!presented.IsRecorded) {
        co_return presented.Accepted;
    }
    if (record) {
        RecordInterstitialResult(res, presented.Accepted);
    }
    if (presented.Accepted) {
        co_return true;
    }
    // The nested choice is copied into a call of its own, with its own stat, cool-down stamp and
    // records.
    if (res.NestedResult) {
        co_return co_await Display(*res.NestedResult, record);
    }
    co_return false;
}

Task<> InterstitialPlanner::DoAdPrompt(InterstitialResult res) {
    for (const std::string_view place : InterstitialAdStandIns.PlacesInOrder()) {
        if (const InterstitialAdStandIn* standIn = InterstitialAdStandIns.Find(place);
            standIn && co_await standIn->TryShow(res)) {
            co_return;
        }
    }
    if (ServiceLocator::Analytics) {
        ServiceLocator::Analytics->LogInterstitial(res.Context);
    }
    // Goes into the attempt's stat and into the spawn, and names the view when the spawn throws,
    // so that the attempt and its failure can be matched.
    const std::string uniqueId = NewGuid();
    StatsProperties properties{{StatsProp::ad_id, uniqueId}, {StatsProp::trigger, res.Context}};
    if (const Ref<GameScreenView> screen = GameScreenView::Active()) {
        properties[StatsProp::game_mode] = screen->GetGameMode();
    }
    // Passed as a copy, since the report of the outcome builds on the same properties.
    Stats::Count(StatsAction::interstitial_attempt_to_show, properties);
    // SpawnAd turns errors into a failed result, so a failure is reported here too; only a
    // cancellation skips the report.
    ReportImpression(co_await SpawnAd(res, uniqueId), std::move(properties));

    for (const std::string_view place : InterstitialAfterAdSteps.PlacesInOrder()) {
        if (const std::function<Task<>()>* step = InterstitialAfterAdSteps.Find(place)) {
            co_await (*step)();
        }
    }
    if (GameState::Player->GetExperimentVariant(ExperimentNames::IttInterruptReward) >= 1) {
        co_await ResourceWidget::GrantRewardWithDoober(KnownETs::PremiumCurrency, AdRewardGems, AdRewardSource);
    }
}

Task<bool> InterstitialPlanner::DoAttPrompt(InterstitialResult res) {
    const std::string context = res.Context;
    Stats::Count(StatsAction::att_prompt, StatsProp::context, context);
    if (GameState::Player->GetExperimentVariant(ExperimentNames::IdfaBackgroundPrompt) >= 1) {
        // The callback holds its own copy of the context, as the dialog decides when to run it.
        // This path answers false whatever the phone's prompt brought, so Display treats it as a
        // decline.
        co_await ATTBackgroundPromptDialog::Display([context] { return DoAdjustNativeAttPrompt(context); });
        co_return false;
    }
    // Declining the game's own question turns tracking off and never opens the phone's prompt.
    if (!co_await ATTSoftPromptDialog::Display()) {
        AdMediationManager::SetAdvertiserTracking(false);
        Stats::Count(StatsAction::att_prompt_soft_cancel, StatsProp::context, context);
        co_return false;
    }
    Stats::Count(StatsAction::att_prompt_soft_accept, StatsProp::context, context);
    co_await DoAdjustNativeAttPrompt(context);
    // The answer is the one to the game's own question; what the phone's prompt brought is
    // reported in att_result.
    co_return true;
}

Task<bool> InterstitialPlanner::DoAdjustNativeAttPrompt(std::string context) {
    const bool granted = co_await AdjustManager::DoATTPrompt();
    if (granted) {
        AdMediationManager::SetAdvertiserTracking(true);
    }
    Stats::Count(StatsAction::att_result, {{StatsProp::accepted, granted}, {StatsProp::context, context}});
    co_return granted;
}

// Leaves out what it cannot know: the type and context without a result, the readiness of ads
// without an ad manager. Display calls it before showing anything, so the readiness is that of the
// moment before the prompt.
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

} // namespace glimmer
