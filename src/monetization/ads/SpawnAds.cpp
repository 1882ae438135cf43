/*
 * Runs full-screen ads for the features and reports how rewarded ones ended. A rewarded request
 * first tries to spend a ticket if the caller allows it, then shows either a dialog or the real
 * video, and sends the result through `ReportOutcome`. Real ads of both kinds pass through
 * `Present`, which mutes and covers the game and turns exceptions into a failed result. The reward
 * itself is not granted here: the caller reads `ShouldReward` and hands its commands to `Pay`.
 */
#include "monetization/ads/SpawnAds.h"

#include "base/Environment.h"
#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Presenter.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "commands/account/AdCommands.h"
#include "commands/account/FlagCommands.h"
#include "commands/account/InterstitialCommands.h"
#include "commands/economy/ResourceCommands.h"
#include "common/Guid.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "game/achievements/AchievementReports.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/AdSupport.h"
#include "monetization/ads/SkipItSpending.h"
#include "monetization/prompts/SkipItsPresenter.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/trace/Trace.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"SpawnAds"};

/// The variant in which a rewarded video counts as a forced interstitial for the pacing of those.
constexpr int VideoCountsAsInterstitial = 2;

ScopeGuard SilenceGame() {
    // The guard shares ownership of the sound manager, so the unmuting reaches the one that was
    // muted, even if the locator has let go of it meanwhile.
    const std::shared_ptr<SoundManager> sound = ServiceLocator::Sound.Shared();
    sound->Mute();
    return ScopeGuard([sound] { sound->Unmute(); });
}

/// Runs one of the ad manager's displays behind the loading screen, and gives the game back however that ends.
Task<VideoAdDisplayResult> Present(std::string viewId, std::function<Task<VideoAdDisplayResult>()> display) {
    // The guards below undo each step when the coroutine ends, by whichever path. `display` is
    // taken by value, so the coroutine owns it and its captures while the ad plays.
    Trace::SetBeginningAd(true);
    const ScopeGuard beginningAd([] { Trace::SetBeginningAd(false); });
    const ScopeGuard silence = SilenceGame();
    // Filled in as a failure beforehand: if `display` throws, the handler only logs and this
    // result goes to the caller.
    VideoAdDisplayResult result{.ErrorMessage = "error", .ViewId = viewId};
    try {
        // The cover belongs to the try block, so it is gone before the wait for the next frame,
        // while the silence lasts until the coroutine ends.
        const std::unique_ptr<ScreenCover> cover = ServiceLocator::Presenter->Cover({});
        result = co_await display();
    } catch (const std::exception& error) {
        Log.Error("Failed to show an ad: {}", error.what());
    }
    // The caller goes on outside the SDK's callback.
    co_await NextFrame();
    co_return result;
}

/// What the stand-in says to the player, in their language: what a phone would show there. The placement's reason,
/// which is no player's word, goes to the log, before the stand-in opens.
Task<bool> AskInPlaceOfAd(const char* header, const char* body, const char* yes, const char* no) {
    const auto text = [](const char* key) { return Loc::alize(LocalizationSheet::System, key); };
    return ServiceLocator::Presenter->Confirm({.Header = text(header),
                                               .Body = text(body),
                                               .ConfirmText = text(yes),
                                               .CancelText = text(no),
                                               .SystemLayer = true});
}

bool HasSkipTicket() {
    return GameState::Player->GetResourceValue(KnownETs::ResourceSkipIts, GameTime::Now()) >= 1;
}

Task<bool> TrySpendSkipTicket(std::string source) {
    if (!Feature::IsUnlocked(KnownETs::FeatureSkipIts)) {
        co_return false;
    }
    // The offer comes only when the player has no ticket and is in variant 2. Its outcome is not
    // read here. The check after it looks at the balance afresh, so tickets gained in the offer
    // count and a declined offer leads on to the video.
    if (!HasSkipTicket() && GameState::Player->GetExperimentVariant(ExperimentNames::FeatureSkipIts) == 2 &&
        ServiceLocator::SkipItsPresenter) {
        co_await ServiceLocator::SkipItsPresenter->OfferTicketsInPlaceOfVideo();
    }
    if (!SpawnRewardedVideo::WouldSpendSkipIt()) {
        co_return false;
    }
    // Only a ticket that was taken stands in for the video.
    const game::PlayerCommandResult spent = co_await Enqueue(
        GrantResourceCommand::Create({.ResourceEtid = KnownETs::ResourceSkipIts, .Amount = -1, .Source = source}));
    co_return spent.successful();
}

Task<VideoAdDisplayResult> SimulateRewardedVideo(AdPromptResult prompt, std::string viewId) {
    Trace::Log("Showed Simulated Rewarded " + prompt.Reason, true);
    Log.Info("The stand-in of a rewarded video opens for {}", prompt.Reason);
    // Not awaited, so the dialog opens without waiting for the command. The flag goes up whether
    // the player then claims or cancels.
    WrapErrors(Enqueue(
        SetFlagCommand::CreateIncrement(*GameState::Player, {.FlagName = Player::Flag_WatchedRV, .Amount = 1})));
    const bool claimed = co_await AskInPlaceOfAd("simulated_video_header", "simulated_video_body",
                                                 "simulated_video_claim", "simulated_video_cancel");
    // Cancelling still counts as finished, only without a reward, so `ReportOutcome` records an
    // impression for both answers.
    co_return {.FinishedSuccessfully = true, .ShouldReward = claimed, .ViewId = viewId};
}

Task<VideoAdDisplayResult> ShowRewardedVideo(std::string source, std::string viewId) {
    const VideoAdDisplayResult result =
        co_await Present(viewId, [=] { return ServiceLocator::Ads->DisplayRewardedVideo(source, viewId); });
    // The first match wins, so a timed-out ad that was also shown is traced as timed out. A result
    // with none of these flags leaves no trace line.
    if (result.ShouldReward) {
        Trace::Log("Finished Rewarded Ad Successfully");
    } else if (result.DidTimeOut) {
        Trace::Log("Finished Rewarded Ad Unsuccessfully - Timed out");
    } else if (result.ShownSuccessfully) {
        Trace::Log("Finished Rewarded Ad Unsuccessfully - But ad was shown");
    } else if (result.FinishedSuccessfully) {
        Trace::Log("Finished Rewarded Ad Unsuccessfully - But ad finished successfully");
    }
    co_return result;
}

// `properties` is a copy, so what is added here does not touch the set the caller used for the
// attempt.
void ReportOutcome(const VideoAdDisplayResult& result, StatsProperties properties) {
    if (!result.StatsPlacementName.empty()) {
        properties[StatsProp::waterfall] = result.StatsPlacementName;
    }
    if (result.AdInfo) {
        properties[StatsProp::ad_source] = result.AdInfo->NetworkName;
        properties[StatsProp::ad_unit_name] = result.AdInfo->AdUnitIdentifier;
        AddWaterfallProperties(properties, *result.AdInfo);
    }
    // The impression depends on finishing, not on the reward. At most one of the two faux flags is
    // true: when both fields of the result are set, only the high-CPM one is reported.
    if (result.FinishedSuccessfully) {
        properties[StatsProp::faux_itt_rv] = result.IsRvFauxItt && !result.IsRvFauxIttHighCPM;
        properties[StatsProp::faux_itt_hcpm_rv] = result.IsRvFauxIttHighCPM;
        Stats::Count(StatsAction::rewarded_impression, std::move(properties));
        return;
    }
    // An ad that appeared but did not finish is "failed_to_finish"; one that never appeared is
    // "failed_to_start".
    properties[StatsProp::error] = result.ShownSuccessfully ? "failed_to_finish" : "failed_to_start";
    properties[StatsProp::message] = result.ErrorMessage;
    if (result.ErrorInfo) {
        properties[StatsProp::applovin_error] = result.ErrorInfo->Code;
        properties[StatsProp::applovin_message] = result.ErrorInfo->Message;
        properties[StatsProp::applovin_error_details] = result.ErrorInfo->AdLoadFailureInfo;
    }
    Stats::Count(StatsAction::rewarded_failed, std::move(properties));
}

void RecordWatchedVideo() {
    // Only the pacing record depends on the variant; the call after it runs for each rewarded
    // video.
    if (ActiveVariant(ExperimentNames::IttAggroV2) == VideoCountsAsInterstitial) {
        WrapErrors(
            Enqueue(RecordForcedInterstitialViewedCommand::Create({.EntityTemplateId = KnownETs::InterstitialAdEtid})));
    }
    GameState::Player->LogRvAdjust();
}

} // namespace

bool SpawnRewardedVideo::WouldSpendSkipIt() {
    // The player is tested first, as `HasSkipTicket` dereferences it. A button may therefore ask
    // before there is a player and gets false.
    return GameState::Player && Feature::IsUnlocked(KnownETs::FeatureSkipIts) && HasSkipTicket();
}

Task<VideoAdDisplayResult> SpawnRewardedVideo::Spawn(AdPromptResult promptResult, std::string source,
                                                     std::optional<std::string> currencyRewarded, int amountRewarded,
                                                     bool tryUseSkipIts) {
    // A spent ticket returns before anything is counted, so it leaves no attempt, impression or
    // watched video in the reports, and its result has no view id.
    if (tryUseSkipIts && co_await TrySpendSkipTicket(source)) {
        co_return {.FinishedSuccessfully = true, .ShouldReward = true};
    }
    // The same id goes into the reports and into the display, which ties an attempt to its
    // outcome.
    const std::string viewId = NewGuid();
    Trace::Log("Displayed Rewarded Video", true);
    const StatsProperties properties{
        {StatsProp::placement, source},
        {StatsProp::ad_id, viewId},
        {StatsProp::reward_type, currencyRewarded},
        {StatsProp::reward_count, amountRewarded == NoAmount ? StatValue() : StatValue(amountRewarded)},
        {StatsProp::prompt_reason, promptResult.Reason}};
    // Counted before the ad opens, so an attempt is on record even if no outcome follows.
    Stats::Count(StatsAction::rewarded_attempt_to_show, properties);
    WrapErrors(Enqueue(LogRewardedVideoSeenCommand::Create(source)));

    const VideoAdDisplayResult result =
        co_await (Environment::Current->DoSimulatedAds() ? SimulateRewardedVideo(promptResult, viewId)
                                                         : ShowRewardedVideo(source, viewId));
    ReportOutcome(result, properties);
    // A video without a reward is reported above but counts neither for the interstitial pacing
    // nor for the achievement.
    if (result.ShouldReward) {
        RecordWatchedVideo();
        co_await AchievementReports::Report(game::WatchRV);
    }
    co_return result;
}

Task<game::PlayerCommandResult> SpawnRewardedVideo::Pay(game::PlayerCommand payment) {
    return EnqueueAndSave(std::move(payment));
}

Task<std::vector<game::PlayerCommandResult>> SpawnRewardedVideo::Pay(std::vector<game::PlayerCommand> payment) {
    // The whole list goes on in one call; a loop over the single form could save between two
    // commands and keep half a reward.
    return EnqueueTogetherAndSave(std::move(payment));
}

Task<VideoAdDisplayResult> SpawnInterstitial::Spawn(AdPromptResult promptResult, std::string uniqueId,
                                                    std::string trigger) {
    Trace::Log("Displayed Interstitial Ad", true);
    if (Environment::Current->DoSimulatedAds()) {
        Trace::Log("Showed Simulated Ad " + promptResult.Reason, true);
        Log.Info("The stand-in of an interstitial opens for {}", promptResult.Reason);
        const bool succeeded = co_await AskInPlaceOfAd("placeholder_ad_title", "simulated_interstitial_body",
                                                       "simulated_video_claim", "simulated_interstitial_skip");
        co_return {.FinishedSuccessfully = succeeded,
                   .ErrorMessage = succeeded ? "" : "simulated_failure",
                   .StatsPlacementName = "simulated_interstitial"};
    }
    const VideoAdDisplayResult result =
        co_await Present(uniqueId, [=] { return ServiceLocator::Ads->DisplayVideoInterstitial(uniqueId, trigger); });
    Trace::Log(result.FinishedSuccessfully ? "Finished Ad Successfully" : "Finished Ad Unsuccessfully");
    co_return result;
}

} // namespace glimmer
