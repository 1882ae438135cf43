/*
 * Decides whether an ad prompt may be shown to the player now, and gives the reason as text. The
 * overloads of ShouldShow lead into one another: the first finds the tuning for a template, the
 * second adds the clocks and starts tracking, and the third decides from its arguments. That last
 * one runs through the general gates, lets unforced ads pass, and leaves forced ones to IsDue,
 * which weighs the seconds, turns and levels since the last one. Those counts come from the
 * player's record and are only read here.
 */
#include "monetization/ads/AdTuningComponent.h"

#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/services/SessionManager.h"
#include "commands/account/InterstitialCommands.h"
#include "common/ExactMath.h"
#include "common/ProtoContainers.h"
#include "common/TimeUtils.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "content/tuning/Gated.h"
#include "engine/core/Clock.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"

namespace glimmer::AdTuningComponent {
namespace {

// One day, the longest wait that BackOff can impose.
constexpr double LongestBackoffSeconds = 86'400;
constexpr int LastHour = 23;

/// The tuning's timing after its alternatives have been applied.
struct Pacing {
    int StartDelay = 0;
    int SecondsBetween = 0;
    int Turns = 0;
};

/// Only the interstitial's and the banner's own tunings are gated by their template's feature.
bool IsUnlocked(const game::AdTuningComponent& tuning, const Player& player, int entityTemplateId, DateTime now) {
    if (entityTemplateId != KnownETs::InterstitialAdEtid && entityTemplateId != KnownETs::MainAdBarEtid) {
        return true;
    }
    const auto& components = player.RequireEntityTemplate(entityTemplateId).components();
    // Compares addresses, not contents. An experimental tuning is a different object and so is not
    // gated, and neither would a copy of the template's tuning be; callers have to pass the
    // original by reference.
    return &tuning != &components.ad_tuning() || RequirementManager::CheckUnlock(components.feature(), player, now);
}

Pacing ChoosePacing(const game::AdTuningComponent& tuning, const game::ForcedPresentationState& state,
                    const Player& player, DateTime now) {
    const int turns = state.turns_since_last_forced_interstitial();
    // The first alternative that passes replaces both the start delay and the spacing; the
    // tuning's own values are not mixed in.
    const game::AdTuningSecondsRequirements* const rule = FirstPassing(tuning.alt_seconds(), player, now);
    if (!rule) {
        return {tuning.min_seconds_since_app_start(), tuning.seconds_between_force(), turns};
    }
    const bool isReset = rule->reset_turns() && WereTurnsCountedBeforeReset(state, tuning, now);
    // Once enough turns are counted, the rule's second spacing applies. With 300 seconds normally
    // and 60 after 5 turns, a counter of 4 gives 300 and a counter of 5 gives 60. A due reset
    // makes the counter stale, so the normal spacing is used.
    const bool isAfterTurns = !isReset && rule->after_turns_number() > 0 &&
                              rule->after_turns_seconds_between_force() > 0 &&
                              state.turns_counter() >= rule->after_turns_number();
    // Zero turns can never satisfy the turn test in IsDue, which wants a positive minimum, so a
    // reset or ignore_turns leaves only time and levels to decide.
    return {rule->min_seconds_since_app_start(),
            isAfterTurns ? rule->after_turns_seconds_between_force() : rule->seconds_between_force(),
            isReset || rule->ignore_turns() ? 0 : turns};
}

int BackOff(const game::AdTuningComponent& tuning, int rejectStreak, int secondsBetween) {
    if (!tuning.inc_seconds_between_force() || rejectStreak < tuning.min_reject_streak_for_inc()) {
        return secondsBetween;
    }
    // The streak that reaches the minimum already doubles the wait. With a minimum of 3 and 100
    // seconds, streaks of 3, 4 and 5 give 200, 400 and 800 seconds, and a streak of 12 would give
    // 102,400 but is capped at 86,400. The cap is applied before the conversion to int, which
    // could not hold the result of a long streak.
    const double doublings = double{1} + rejectStreak - tuning.min_reject_streak_for_inc();
    return TruncateToInt(std::min(std::exp2(doublings) * secondsBetween, LongestBackoffSeconds));
}

AdPromptResult IsDue(const game::AdTuningComponent& tuning, const game::ForcedPresentationState& state, Pacing pacing,
                     const Player& player, DateTime now) {
    const game::AdTuningOption* const option = FirstPassing(tuning.tuning_options(), player, now);
    // A passing option sets the spacing outright, so neither the alternatives' spacing nor the
    // back-off for rejections counts then.
    const int secondsBetween =
        option ? option->seconds_between_force() : BackOff(tuning, state.reject_streak(), pacing.SecondsBetween);
    const bool wasShown = state.has_last_forced_interstitial();
    // An ad that was never shown counts as infinitely long ago, so it passes every time limit.
    const double elapsed = wasShown ? (now - ToDateTime(state.last_forced_interstitial())).TotalSeconds()
                                    : std::numeric_limits<double>::max();
    const bool needsTurnsAndTime =
        tuning.has_turns_and_time_requirement() &&
        RequirementManager::CheckRequirement(tuning.turns_and_time_requirement(), player, now);
    // A minimum of zero switches the turn rule off; it does not make it pass.
    const bool turnsMet = tuning.min_turns_between_force() > 0 && pacing.Turns >= tuning.min_turns_between_force();
    const int levels = state.levels_since_last_forced_interstitial();

    // Enough time is normally sufficient alone. While the turns-and-time requirement holds, the
    // turns must be met as well: with 300 seconds and 3 turns asked for, 400 seconds and 2 turns
    // are not enough.
    if (elapsed >= secondsBetween && (turnsMet || !needsTurnsAndTime)) {
        return {true, wasShown ? fmt::format("Showing ad - has been {} seconds since we last forced an ad", elapsed)
                               : "Showing ad since we never have for this user before"};
    }
    // Levels suffice by themselves, even while turns and time are required together.
    if (tuning.min_levels_between_force() > 0 && levels >= tuning.min_levels_between_force()) {
        return {true, fmt::format("Showing ad - has been {} levels since we last forced", levels)};
    }
    // Enough turns can show an ad before the time is up, but only while the combined requirement
    // does not hold.
    if (turnsMet && !needsTurnsAndTime) {
        return {true, fmt::format("Showing ad - has been {} turns since we last forced", pacing.Turns)};
    }
    return {false, fmt::format("Ad was not shown because it has been too recently shown to this player {}s", elapsed)};
}

} // namespace

AdPromptResult ShouldShow(int entityTemplateId) {
    const Player& player = *GameState::Player;
    const game::EntityTemplate* const entityTemplate = player.GetEntityTemplateById(entityTemplateId);
    if (!entityTemplate) {
        return {false, "Entity Template was null"};
    }
    if (!entityTemplate->components().has_ad_tuning()) {
        return {true, "No AdTuning Component, assume permissive"};
    }
    const game::AdTuningComponent& tuning = entityTemplate->components().ad_tuning();
    // The first experimental tuning that passes takes the place of the whole tuning. The template
    // id stays the same, so both share one presentation state.
    const auto* const experimental = FirstPassing(tuning.experimental_tuning(), player, GameTime::Now());
    return ShouldShow(experimental ? *experimental : tuning, entityTemplateId);
}

AdPromptResult ShouldShow(const game::AdTuningComponent& tuning, int entityTemplateId) {
    const Player& player = *GameState::Player;
    // Variant 1 measures the start delay from the session's start instead of by the general clock.
    const bool countsFromSession = player.GetExperimentVariant(ExperimentNames::AdStartupTime) == 1;
    const double secondsSinceStart = countsFromSession ? SessionManager::RealtimeSinceSession() : Clock::Realtime();
    AdPromptResult result = ShouldShow(tuning, player, entityTemplateId, secondsSinceStart, GameTime::Now());
    // Done after the decision and whatever its outcome, so a refused ad gets tracked too. If
    // nothing can be enqueued now, the state is still absent at the next call, which tries again.
    if (!player.Record().forced_presentations().contains(entityTemplateId) && CanEnqueue()) {
        WrapErrors(Enqueue(TrackForcedPresentationCommand::Create(entityTemplateId)));
    }
    return result;
}

AdPromptResult ShouldShow(const game::AdTuningComponent& tuning, const Player& player, int entityTemplateId,
                          double secondsSinceAppStart, DateTime currentTime) {
    // Internal prompts skip this test and the player's own ad switch, but still have to pass the
    // unlock, the start delay and the pacing.
    if (!tuning.is_internal() && !GameConstants::AreAdsEnabled) {
        return {false, "Ads aren't enabled by game constants"};
    }
    if (!tuning.is_internal() && player.AreAdsDisabled()) {
        return {false, "Player had ads disabled"};
    }
    if (!IsUnlocked(tuning, player, entityTemplateId, currentTime)) {
        return {false, "Player has not unlocked ads yet"};
    }
    const game::ForcedPresentationState* const kept =
        FindOrNull(player.Record().forced_presentations(), entityTemplateId);
    // Without a kept state an empty one stands in, with zero counters and no last presentation,
    // which IsDue reads as never shown.
    const game::ForcedPresentationState state = kept ? *kept : game::ForcedPresentationState();
    const Pacing pacing = ChoosePacing(tuning, state, player, currentTime);
    // Comes before the test for forced ads, so unforced ones wait as well: with a delay of 120
    // seconds, both are refused after 90.
    if (secondsSinceAppStart < pacing.StartDelay) {
        return {false, "Player has not played enough yet to encounter it"};
    }
    if (!tuning.is_forced()) {
        return {true, "Ad was not forced"};
    }
    return IsDue(tuning, state, pacing, player, currentTime);
}

bool WereTurnsCountedBeforeReset(const game::ForcedPresentationState& state, const game::AdTuningComponent& tuning,
                                 DateTime now) {
    // Keeps the hour within the day, so a setting of 30 is taken as 23.
    const int hour = std::clamp(tuning.reset_turns_at_local_hour(), 0, LastHour);
    const DateTime reset = TimeUtils::GetLocalDay(now).AddHours(hour).ToUniversalTime();
    // With a reset at 4:00 and a local time of 10:00, turns last counted at 23:00 yesterday are
    // stale, and those counted at 5:00 today are not. A state that never counted a turn has
    // nothing to reset.
    return state.has_turns_last_incremented() && ToDateTime(state.turns_last_incremented()) < reset;
}

} // namespace glimmer::AdTuningComponent
