/*
 * Carries out two reward claims: the next tier of an ad ladder, and the watch-to-earn prompt.
 * Create only packs the arguments into a command; Execute checks it against the player's state,
 * pays through GrantManager and then writes the record. Time is taken from the command's context
 * and not from a clock, so the result depends on when the command was issued.
 */
#include "monetization/adladder/AdLadderCommands.h"
#include "monetization/adladder/AdLadderManager.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "monetization/ads/AdTuningComponent.h"
#include "player/GrantContext.h"

#include <limits>

namespace glimmer {
namespace {

constexpr Logger Log{"AdLadderCommands"};

CommandResult Execute(const game::ClaimAdLadderRewardCommand& command, CommandContext& context) {
    Player& player = context.Player;
    const int etid = command.entity_template_id();
    const game::EntityTemplate& ladderTemplate = player.RequireEntityTemplate(etid);
    // Checked first, since protobuf would return an empty default ladder for a template that has
    // none.
    if (!ladderTemplate.components().has_ad_ladder()) {
        return Fail("Provided entity template had no ladder");
    }
    const game::AdLadderComponent& ladder = ladderTemplate.components().ad_ladder();
    const DateTime now = context.CommandTime.ToUniversalTime();

    // The run that the views show decides: a ladder that they show at its first rung again, its time up, starts anew,
    // so a claim that they offer is never refused.
    game::AdLadderState state;
    if (const game::AdLadderState* stored = player.GetAdLadderState(etid);
        stored && AdLadder::IsRunLive(player, etid, ladder, now)) {
        // A copy, changed here and stored after the payment, so that no reference into the
        // player's map is held while grants are processed.
        state = *stored;
    } else {
        *state.mutable_begin_claim_time() = ToTimestamp(now);
    }
    // Reached when a live run is fully claimed, and also for a ladder without tiers.
    if (state.current_tier() >= ladder.tiers_size()) {
        return Fail("Tried claim  ad, but we were out of rewards");
    }
    GrantManager::ProcessGrants(ladder.tiers(state.current_tier()).grants(), player, context.CommandTime,
                                GrantContextType::AdLadder);
    // The begin time stays that of the first claim, so later claims do not prolong the run. With
    // three tiers, a state at 2 pays the last tier and is stored as 3; further claims then fail
    // until the run's time is up.
    state.set_current_tier(state.current_tier() + 1);
    (*player.Record().mutable_ad_ladders())[etid] = state;
    return Ok();
}

CommandResult Execute(const game::ClaimW2EPromptReward& command, CommandContext& context) {
    Player& player = context.Player;
    const game::ComponentSet& prompt = player.RequireEntityTemplate(KnownETs::FeatureW2EPrompt).components();
    auto& pacing = *player.Record().mutable_forced_presentations();
    // A player who meets the prompt for the first time gets an entry with zero counts and no last
    // time, before the check below is made.
    if (!pacing.contains(KnownETs::FeatureW2EPrompt)) {
        game::ForcedPresentationState fresh;
        fresh.set_levels_since_last_forced_interstitial(0);
        fresh.set_turns_since_last_forced_interstitial(0);
        pacing[KnownETs::FeatureW2EPrompt] = fresh;
    }

    // A declined prompt skips the check and the payment, but its pacing still starts again below.
    if (command.didclaim()) {
        const AdPromptResult due =
            AdTuningComponent::ShouldShow(prompt.ad_tuning(), player, KnownETs::FeatureW2EPrompt,
                                          std::numeric_limits<float>::max(), context.CommandTime);
        // Returns before the time and the counts are reset, so a claim made too soon does not push
        // the next one further away.
        if (!due.ShouldShow) {
            Log.Error("Player couldn't be granted rewards successfully - they claimed too soon");
            return Fail("Couldn't process ad rewards");
        }
        GrantManager::ProcessGrant(prompt.w2e_prompt().grant(), player, context.CommandTime, nullptr,
                                   GrantContextType::W2E);
    }

    // Paying may have written the player's maps, so the entry is looked up again.
    game::ForcedPresentationState& entry =
        (*player.Record().mutable_forced_presentations())[KnownETs::FeatureW2EPrompt];
    *entry.mutable_last_forced_interstitial() = ToTimestamp(context.CommandTime);
    // Both counts restart together with the time above, so that all three are measured from the
    // same prompt.
    entry.set_levels_since_last_forced_interstitial(0);
    entry.set_turns_since_last_forced_interstitial(0);
    return Ok();
}

GLIMMER_COMMAND(ClaimAdLadderRewardCommand);
GLIMMER_COMMAND(ClaimW2EPromptReward);

} // namespace

game::PlayerCommand ClaimAdLadderRewardCommand::Create(const Args& args) {
    game::ClaimAdLadderRewardCommand command;
    command.set_entity_template_id(args.LadderEtid);
    return InEnvelope(std::move(command));
}

game::PlayerCommand ClaimW2EPromptReward::Create(const Args& args) {
    game::ClaimW2EPromptReward command;
    command.set_didclaim(args.DidClaim);
    return InEnvelope(std::move(command));
}

} // namespace glimmer
