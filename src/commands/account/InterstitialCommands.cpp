/*
 * Keeps the pacing record of forced interstitials and prompts in the player's save. Each `Create`
 * packs its arguments into a message and wraps it in an envelope, and the `Execute` overload for
 * that message later applies it to the record. The three commands meet in one entry per entity
 * template: a viewing restarts its counters, an answer moves its reject streak, and tracking only
 * makes sure that it exists. Viewings of the two known ad templates also update fields that belong
 * to the player as a whole.
 */
#include "commands/account/InterstitialCommands.h"

#include "base/GameState.h"
#include "commands/Command.h"
#include "common/Timestamps.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "monetization/ads/AdFrequency.h"

namespace glimmer {

constexpr Logger Log{"InterstitialCommands"};

// Indexing a protobuf map inserts a default entry when the key is absent, so even a lookup through
// here changes the save.
static game::ForcedPresentationState& PresentationState(Player& player, int entityTemplateId) {
    return (*player.Record().mutable_forced_presentations())[entityTemplateId];
}

static void CountForcedAd(game::Player& record) {
    game::PlayerHistory& history = *record.mutable_player_history();
    history.set_forced_interstitials_seen(history.forced_interstitials_seen() + 1);
}

game::PlayerCommand RecordForcedInterstitialViewedCommand::Create(const Args& args) {
    game::RecordForcedInterstitialViewedCommand command;
    command.set_placement_id(args.PlacementId);
    command.set_entity_template_id(args.EntityTemplateId);
    // The step count is read when the command is built, so the record gets the steps as of the
    // request, even if the command runs later.
    command.set_ads_step_count(GameAdTuning::GetSteps(*GameState::Player));
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::RecordForcedInterstitialViewedCommand& command, CommandContext& context) {
    Log.Info("Recording player viewed a forced interstitial {}", command.placement_id());
    const auto now = ToTimestamp(context.CommandTime);
    game::Player& record = context.Player.Record();
    // Both ad templates raise the count in the history, but each has a last step count and
    // timestamp of its own, and only this one raises the daily count. Any other template skips
    // both branches and changes just its own entry below.
    if (command.entity_template_id() == KnownETs::InterstitialAdEtid) {
        CountForcedAd(record);
        record.set_ads_last_forced_step_count(command.ads_step_count());
        *record.mutable_ads_last_forced_timestamp() = now;
        record.set_ads_daily_interstitial_count(record.ads_daily_interstitial_count() + 1);
    } else if (command.entity_template_id() == KnownETs::HighCpmInterstitialAdEtid) {
        CountForcedAd(record);
        record.set_highcpm_ads_last_forced_step_count(command.ads_step_count());
        *record.mutable_highcpm_ads_last_forced_timestamp() = now;
    }

    game::ForcedPresentationState& state = PresentationState(context.Player, command.entity_template_id());
    state.set_levels_since_last_forced_interstitial(0);
    state.set_turns_since_last_forced_interstitial(0);
    *state.mutable_last_forced_interstitial() = now;
    return Ok();
}
GLIMMER_COMMAND(RecordForcedInterstitialViewedCommand);

game::PlayerCommand RecordForcedInterstitialResultCommand::Create(const Args& args) {
    game::RecordForcedInterstitialResultCommand command;
    command.set_entity_template_id(args.EntityTemplateId);
    command.set_result(args.Result);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::RecordForcedInterstitialResultCommand& command, CommandContext& context) {
    Log.Info("Executing RecordForcedInterstitialResult command.");
    game::ForcedPresentationState& state = PresentationState(context.Player, command.entity_template_id());
    // Two refusals in a row bring the streak to 2, an acceptance takes it to 0, and the next
    // refusal makes it 1.
    if (command.result()) {
        state.set_reject_streak(0);
    } else {
        state.set_reject_streak(state.reject_streak() + 1);
        Log.Debug("{} RejectStreak: {}", ET::GetName(command.entity_template_id()), state.reject_streak());
    }
    return Ok();
}
GLIMMER_COMMAND(RecordForcedInterstitialResultCommand);

game::PlayerCommand TrackForcedPresentationCommand::Create(int entityTemplateId) {
    game::TrackForcedPresentationCommand command;
    command.set_entity_template_id(entityTemplateId);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::TrackForcedPresentationCommand& command, CommandContext& context) {
    // Called for the insertion alone; the returned reference isn't needed.
    PresentationState(context.Player, command.entity_template_id());
    return Ok();
}
GLIMMER_COMMAND(TrackForcedPresentationCommand);

} // namespace glimmer
