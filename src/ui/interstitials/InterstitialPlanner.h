#pragma once

#include "engine/core/Task.h"
#include "monetization/ads/AdTuningComponent.h"

#include <any>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Whenever play may be interrupted, the planner picks the one prompt, offer, reminder or interstitial ad that comes
// next, or none, from the live state of the player and the services. Its display step shows the choice and records
// the player's answer, which paces the next choice.

namespace glimmer {

/// One choice of the planner.
struct InterstitialResult {
    AdPromptResult AdPrompt;
    bool DoBlur = true;
    /// Where the choice was made; it reaches reports and the ad flow.
    std::string Context;
    std::string PlacementId;
    /// The template that names the prompt, and so what the display step shows.
    int EntityTemplateId = 0;
    /// What the feature that made the choice hands its presentation, such as the cross-promotion to show; most choices
    /// carry nothing.
    std::any Details;
    /// Shown when this one is declined: the ad behind its short interrupt.
    std::shared_ptr<const InterstitialResult> NestedResult;
};

using InterstitialChoice = std::optional<InterstitialResult>;

/// The choosers and the display step. All run on the main thread, read the active player at the game's current time,
/// and return at once.
class InterstitialPlanner final {
public:
    static constexpr auto InterstitialContext_LobbyAuto = "lobby_auto_pop";
    static constexpr auto InterstitialContext_LobbyToLevel = "lobby_to_level";
    static constexpr auto InterstitialContext_LevelAuto = "level_auto";
    static constexpr auto InterstitialContext_LevelOver = "level_over";
    static constexpr auto InterstitialContext_BuyPageClosed = "buy_page_closed";
    static constexpr auto InterstitialContext_TurnSubmitted = "turn_submit";

    /// In seconds of real time since the start, when the display step last began to show a choice. At first no
    /// cool-down runs.
    static inline double LastPromptTime = std::numeric_limits<float>::lowest();
    static constexpr double GlobalCoolDownSeconds = 45;
    /// An ad under the universal configuration waits this long after the start.
    static constexpr double UniversalAdStartSeconds = 30;

    // The points of play that may be interrupted.

    static InterstitialChoice GetAutoHomeScenePrompt();
    static InterstitialChoice GetMatchPrompt(const std::string& context);
    static InterstitialChoice GetHomeSceneToLevelPrompt();
    static InterstitialChoice GetBuyPageClosedPrompt();
    static InterstitialChoice GetLevelAutoPrompt();
    static InterstitialChoice GetLevelOverPrompt();
    /// Nothing is offered when a level starts.
    static InterstitialChoice GetLevelClickPrompt();

    // Ads.

    static InterstitialChoice GetAdPrompt(const std::string& context);
    /// Ignores the cool-down, a running tutorial and the pacing.
    static InterstitialChoice GetForcedAdPrompt(const std::string& context);
    static InterstitialChoice GetHighCpmAdPrompt(const std::string& context);
    static bool DidPassAdPromptSharedChecks(const std::string& context);
    static bool IsEligibleForItt();
    static InterstitialResult GetCustomIntersitialResult(int etid, const std::string& context);

    // The candidates, each by its own rules. Features offer most of them (`InterstitialCandidates`).

    /// The candidate offered at a place of `InterstitialCandidates`, asked for the context; none without an offer.
    static InterstitialChoice Candidate(std::string_view place, const std::string& context);
    static InterstitialChoice GetRateApp(const std::string& context);
    static InterstitialChoice GetPushNotificationInterstitial(const std::string& context);

    // These offer nothing in this game.

    static InterstitialChoice GetEarlyATTPrompt(const std::string& context);
    static InterstitialChoice GetAttPrompt(const std::string& context);
    static InterstitialChoice GetEventRewards(const std::string& context);
    static InterstitialChoice TestForceInterstitial(const std::string& context);

    static bool OnGlobalCooldown();
    static bool ShouldShowRateApp();
    /// Whether the player's ad-free time runs at the game's current time.
    static bool IsAdFree();

    static InterstitialResult Wrap(AdPromptResult prompt, const std::string& context, int etid);
    /// A result for a candidate whose template's pacing has the last word: none unless it says show.
    static InterstitialChoice WrapPaced(const std::string& context, int etid);
    /// As `Wrap`, but while the ad interrupt is unlocked, the interrupt comes first and the ad follows it.
    static InterstitialResult WrapItt(AdPromptResult prompt, const std::string& context, int etid);

    static void RecordInterstitialSeen(const InterstitialResult& res);
    static void RecordInterstitialResult(const InterstitialResult& res, bool result);

    // The display step (InterstitialDisplay.cpp).

    /// Shows the choice and answers whether the player took it; a declined one falls through to its nested choice.
    /// The cool-down starts as it begins, shown or not.
    static Task<bool> Display(InterstitialResult res, bool record);
    /// The interstitial ad with what goes before and after it. Whatever fails, the game is given back.
    static Task<> DoAdPrompt(InterstitialResult res);
    /// The game's own question about tracking, then the phone's. Answers whether the player agreed.
    static Task<bool> DoAttPrompt(InterstitialResult res);
    static Task<bool> DoAdjustNativeAttPrompt(std::string context);
    static void LogInterstitialPlannerPromptStat(const InterstitialResult* res);
};

} // namespace glimmer
