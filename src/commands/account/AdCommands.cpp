/*
 * Applies what ad loads, impressions and attribution report to the player. Each Create packs its
 * arguments into a message in the envelope, and the Execute overload for that message type changes
 * the context's player. The load-result command does the most: it keeps a sliding window of
 * results in the record, counts it, and lets MoveTier and TierAfter decide the new tier. The two
 * revenue commands also have a Record, which creates and enqueues in one call. Every Execute here
 * returns Ok, even when it finds nothing to change.
 */
#include "commands/account/AdCommands.h"

#include "base/GameState.h"
#include "base/analytics/Stats.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "commands/Command.h"
#include "common/Containers.h"
#include "events/ModelEvents.h"
#include "monetization/ads/AdMediationManager.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AdCommands"};

// Defaults handed to RemoteInt. With them, 3 successes among the last 5 loads promote, while a
// demotion takes 5 failures, which means a full window without one success.
constexpr int DefaultTierWindowSize = 5;
constexpr int DefaultTierUpThreshold = 3;
constexpr int DefaultTierDownThreshold = 5;

/// Lowest first.
constexpr std::array<std::string_view, 4> Tiers{
    AdMediationManager::HighCpmITTTierLow, AdMediationManager::HighCpmITTTierMedium,
    AdMediationManager::HighCpmRTTTierHigh, AdMediationManager::HighCpmITTTierHighest};

enum class TierMove { Promote, Demote };

// Gives the tier that follows a move, or the same tier when there is nowhere to go. A demotion has
// a single step, from the highest tier to the high one; a player on any other tier stays there. A
// promotion climbs one rung of Tiers.
std::string TierAfter(TierMove move, const std::string& tier) {
    if (move == TierMove::Demote) {
        return tier == AdMediationManager::HighCpmITTTierHighest ? AdMediationManager::HighCpmRTTTierHigh : tier;
    }
    const auto rung = std::ranges::find(Tiers, tier);
    // The distance to the end is 4 for the lowest tier and 1 for the highest. A name that is not
    // in Tiers gives 0. Requiring more than 1 therefore keeps both the top rung and an unknown
    // name where they are, and next never reaches the end.
    return Tiers.end() - rung > 1 ? std::string(*std::next(rung)) : tier;
}

// Does the whole of a tier change: statistics, record, window and event. If TierAfter gives the
// same tier it returns before all of these, so a player who earns a promotion on the top rung
// keeps the window of attempts and no event is raised.
void MoveTier(Player& player, TierMove move) {
    game::Player& record = player.Record();
    // A copy, not a reference: the setter below overwrites the field.
    const std::string oldTier = record.assigned_high_cpm_itt_tier();
    const std::string newTier = TierAfter(move, oldTier);
    if (newTier == oldTier) {
        return;
    }
    const bool isPromotion = move == TierMove::Promote;
    Log.Info("Player {} moved from {} to {} due to {}", record.id(), oldTier, newTier,
             isPromotion ? "promote" : "demote");
    Stats::CountOnceSaved(StatsAction::high_cpm_itt_tier_changed,
                          {{StatsProp::old_tier, oldTier}, {StatsProp::new_tier, newTier}});
    record.set_assigned_high_cpm_itt_tier(newTier);
    // The new tier starts with an empty window. If the old attempts stayed, three successes that
    // had just moved a player from low to medium would still be counted at the next load, and
    // would promote again even if that load failed.
    record.clear_high_cpm_itt_load_attempts();
    // Raised last, so that a listener that reads the player finds the new tier and the emptied
    // window.
    HighCpmIttTierMovedModelEvent::Raise(player, isPromotion);
}

} // namespace

game::PlayerCommand RecordHighITTLoadResultCommand::Create(const Args& args) {
    game::RecordHighITTLoadResultCommand command;
    command.set_tier(args.Tier);
    command.set_success(args.Success);
    command.set_can_ratchet_down(args.CanRatchetDown);
    return InEnvelope(std::move(command));
}

// Adds one load result to the window, then compares the counts of successes and failures with the
// thresholds. The counts take in every attempt in the window, whatever tier it names.
static CommandResult Execute(const game::RecordHighITTLoadResultCommand& command, CommandContext& context) {
    game::Player& record = context.Player.Record();
    // A player without a tier starts on the high one. From there a demotion changes nothing, so
    // the first move can only be up to the highest.
    if (record.assigned_high_cpm_itt_tier().empty()) {
        record.set_assigned_high_cpm_itt_tier(AdMediationManager::HighCpmRTTTierHigh);
    }
    const int windowSize = RemoteInt("highITTTierWindowSize", DefaultTierWindowSize);
    const int upThreshold = RemoteInt("highITTTierUpThreshold", DefaultTierUpThreshold);
    const int downThreshold = RemoteInt("highITTTierDownThreshold", DefaultTierDownThreshold);

    // A reference into the record, so MoveTier empties this same list. The counts below are taken
    // before it is called.
    auto& attempts = *record.mutable_high_cpm_itt_load_attempts();
    game::ITTLoadAttempt& attempt = *attempts.Add();
    attempt.set_success(command.success());
    attempt.set_itt_tier(command.tier());
    // A negative window size is treated as 0. Trimming comes after the add, so the newest result
    // takes part in the count and pushes out the oldest one.
    TrimOldest(attempts, std::max(windowSize, 0));

    const auto successes = std::ranges::count_if(attempts, &game::ITTLoadAttempt::success);
    const auto failures = attempts.size() - successes;
    Log.Info("Recording high cpm itt load result. Success: {} tier: {} player: {} windowSize: {} upCount: {} "
             "downCount: {} recentSuccess: {} recentFails: {} assignedTier: {}",
             GetAnalyticsValueString(command.success()), command.tier(), record.id(), windowSize, upThreshold,
             downThreshold, successes, failures, record.assigned_high_cpm_itt_tier());

    // Successes are tested first and win when both thresholds are met. With a window of 10 and the
    // default thresholds, 4 successes and 6 failures promote. Failures demote only if the command
    // also allows it through can_ratchet_down; otherwise the window is kept and the tier stays.
    if (successes >= upThreshold) {
        MoveTier(context.Player, TierMove::Promote);
    } else if (failures >= downThreshold && command.can_ratchet_down()) {
        MoveTier(context.Player, TierMove::Demote);
    } else {
        Log.Info("Inconclusive observations to move player to a new tier");
    }
    return Ok();
}
GLIMMER_COMMAND(RecordHighITTLoadResultCommand);

game::PlayerCommand LogHighCPMCommand::Create(const Args& args) {
    game::LogHighCPMCommand command;
    command.set_is_rv(args.IsRv);
    return InEnvelope(std::move(command));
}

// Counts one load, for rewarded video or for interstitials, never both. WrappingAdd stands in for
// a plain +, whose overflow on a signed integer is undefined in C++.
static CommandResult Execute(const game::LogHighCPMCommand& command, CommandContext& context) {
    game::Player& record = context.Player.Record();
    if (command.is_rv()) {
        record.set_high_cpm_rv_load_count(WrappingAdd(record.high_cpm_rv_load_count(), 1));
    } else {
        record.set_high_cpm_itt_load_count(WrappingAdd(record.high_cpm_itt_load_count(), 1));
    }
    return Ok();
}
GLIMMER_COMMAND(LogHighCPMCommand);

game::PlayerCommand LogIttQualityCommand::Create(const Args& args) {
    game::LogIttQualityCommand command;
    command.set_load_success(args.LoadSuccess);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::LogIttQualityCommand& command, CommandContext& context) {
    context.Player.LogIttFeedback(command.load_success());
    return Ok();
}
GLIMMER_COMMAND(LogIttQualityCommand);

game::PlayerCommand LogAdRevenueCommand::Create(const Args& args) {
    game::LogAdRevenueCommand command;
    command.set_category_name(args.CategoryName);
    command.set_is_high_cpm(args.IsHighCpm);
    command.set_observed_cpm(args.ObservedCpm);
    return InEnvelope(std::move(command));
}

// Checks for a player first, then whether commands can be enqueued; if either fails, the sample is
// dropped without a word to the caller. The caller gets no result either way, so ad callbacks can
// use it without waiting.
void LogAdRevenueCommand::Record(const Args& args) {
    if (GameState::Player && CanEnqueue()) {
        WrapErrors(Enqueue(Create(args)));
    }
}

// The sample is dated with the command's own time, not with a clock read here.
static CommandResult Execute(const game::LogAdRevenueCommand& command, CommandContext& context) {
    context.Player.RecordAdRevenue(command.category_name(), command.observed_cpm(), context.CommandTime,
                                   command.is_high_cpm());
    return Ok();
}
GLIMMER_COMMAND(LogAdRevenueCommand);

game::PlayerCommand TrackAdsRevenueCommand::Create(const Args& args) {
    game::TrackAdsRevenueCommand command;
    command.set_revenue(args.Revenue);
    command.set_currency(args.Currency);
    return InEnvelope(std::move(command));
}

// Follows the same rule as LogAdRevenueCommand::Record: no player or no queue, no command.
void TrackAdsRevenueCommand::Record(const Args& args) {
    if (GameState::Player && CanEnqueue()) {
        WrapErrors(Enqueue(Create(args)));
    }
}

static CommandResult Execute(const game::TrackAdsRevenueCommand& command, CommandContext& context) {
    context.Player.TrackAdsRevenue(command.revenue(), command.currency());
    return Ok();
}
GLIMMER_COMMAND(TrackAdsRevenueCommand);

game::PlayerCommand LogRewardedVideoSeenCommand::Create(const std::string& source) {
    game::LogRewardedVideoSeenCommand command;
    command.set_source(source);
    return InEnvelope(std::move(command));
}

// Adds one to the videos seen. The source travels in the command, but the count does not depend on
// it.
static CommandResult Execute(const game::LogRewardedVideoSeenCommand&, CommandContext& context) {
    // Asked before the mutable accessor is used, because that accessor would create an empty
    // history. A player without a history gets none here, and the view is not counted.
    if (game::Player& record = context.Player.Record(); record.has_player_history()) {
        record.mutable_player_history()->set_rvs_seen(WrappingAdd(record.player_history().rvs_seen(), 1));
    }
    return Ok();
}
GLIMMER_COMMAND(LogRewardedVideoSeenCommand);

game::PlayerCommand MarkAdIdRecordedCommand::Create() {
    return InEnvelope(game::MarkAdIdRecordedCommand());
}

static CommandResult Execute(const game::MarkAdIdRecordedCommand&, CommandContext& context) {
    // Sets the counter to 1 instead of adding, so running the command again leaves the same value.
    context.Player.SetCounter(MarkAdIdRecordedCommand::Counter, 1);
    return Ok();
}
GLIMMER_COMMAND(MarkAdIdRecordedCommand);

game::PlayerCommand UpdateAdjustLabelCommand::Create(const std::string& adjustLabel) {
    game::UpdateAdjustLabelCommand command;
    command.set_adjust_label(adjustLabel);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::UpdateAdjustLabelCommand& command, CommandContext& context) {
    context.Player.Record().set_adjust_attribution_label(command.adjust_label());
    return Ok();
}
GLIMMER_COMMAND(UpdateAdjustLabelCommand);

game::PlayerCommand RecordXPromoImpressionCommand::Create(const Args& args) {
    game::RecordXPromoImpressionCommand command;
    command.set_xpromo_id(args.XpromoId);
    return InEnvelope(std::move(command));
}

// Stores the command's time in Unix seconds under the promotion's id. A later impression of the
// same promotion overwrites it, so the cool-down is measured from the latest one.
static CommandResult Execute(const game::RecordXPromoImpressionCommand& command, CommandContext& context) {
    Log.Info("Recording player viewed an xpromo {}", command.xpromo_id());
    (*context.Player.Record().mutable_xpromo_cooldown())[command.xpromo_id()] = ToUnixSeconds(context.CommandTime);
    return Ok();
}
GLIMMER_COMMAND(RecordXPromoImpressionCommand);

} // namespace glimmer
