/*
 * Two commands that change the player's league record: one starts a timed booster, the other pays
 * a season's rewards. Each `Create` packs its arguments into a command message, and the matching
 * `Execute` later applies that message to the player at the command's time. The booster rule sits
 * in `ApplyBooster`, apart from its `Execute`, so that other callers can apply it without a
 * command. Both paths settle their refusals or repeats first, then move resources, and write the
 * league state last.
 */
#include "commands/leagues/LeagueCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "events/ModelEvents.h"
#include "player/Player.h"

namespace glimmer {

// Overrides are packed as given. `ApplyBooster` decides which count: a duration from 1 and a tier
// from 1; the default tier of -1 therefore means none.
game::PlayerCommand ActivateLeagueBoosterCommand::Create(const Args& args) {
    game::ActivateLeagueBoosterCommand command;
    command.set_did_w2e(args.DidW2e);
    command.set_force_free(args.ForceFree);
    command.set_override_duration(args.OverrideDuration);
    command.set_override_tier(args.OverrideTier);
    return InEnvelope(std::move(command));
}

// Picks a tier index, charges for it, then overwrites the booster state. Each failure returns
// before the coins are taken, so a new check belongs above the payment.
game::PlayerCommandResult ActivateLeagueBoosterCommand::ApplyBooster(Player& player, bool didW2E, bool forceFree,
                                                                     DateTime time, int overrideDuration,
                                                                     int overrideTier) {
    const game::EntityTemplate* feature = player.GetEntityTemplateById(KnownETs::FeatureLeaguesBooster);
    if (!feature || !feature->components().has_feature()) {
        return Fail("cannot activate league booster, not a feature");
    }
    if (!feature->components().has_league_booster()) {
        return Fail("cannot activate league booster, no tuning");
    }
    const auto& tiers = feature->components().league_booster().tiers();
    if (tiers.empty()) {
        return Fail("cannot activate league booster, no tuning");
    }
    const game::Player& record = player.Record();
    // The expiration must lie after `time`: a booster that ends exactly now has ended, and the
    // next one starts at the first tier.
    const bool isRunning = record.has_league_booster() && ToDateTime(record.league_booster().expiration()) > time;
    const int runningIndex = isRunning ? record.league_booster().active_tier_index() : -1;
    // With three tiers, a running index 0 gives 1, a running index 2 gives min(3, 2) = 2, and no
    // running booster gives 0.
    int n = isRunning ? std::min(runningIndex + 1, tiers.size() - 1) : 0;
    // Checked for free and overridden activations too.
    if (!RequirementManager::CheckRequirements(feature->components().feature().requirements().unlock(), player, time)
             .Successful) {
        return Fail("cannot activate league booster, feature not unlocked");
    }
    // The override counts from 1 and the index from 0. Override 2 means index 1; a running index 2
    // is at least 2 and is kept, while a running index 0 or 1 gives 1.
    if (overrideTier >= 1) {
        n = isRunning && runningIndex >= overrideTier ? runningIndex : overrideTier - 1;
    }
    // An override can point past the content: 5 with three tiers gives index 4, which is refused
    // here before `Get` reads it.
    if (n < 0 || n >= tiers.size()) {
        return Fail("cannot activate league booster, tier index out of bounds");
    }
    const game::LeagueBooster& tier = tiers.Get(n);
    // A watched video helps only on a tier with `can_activate_rv`; on another tier the coins are
    // still charged.
    const bool isFree = forceFree || (didW2E && tier.can_activate_rv());
    if (!isFree) {
        // A balance equal to the cost is enough.
        if (player.GetResourceValue(KnownETs::Coins, time) < tier.coin_cost()) {
            return Fail("cannot activate league booster tier {} not enough coins", n);
        }
        // A price below zero in the content charges nothing, rather than paying the player.
        if (tier.coin_cost() > 0) {
            player.GrantResource(KnownETs::Coins, -tier.coin_cost(), time,
                                 GrantContext(GrantContextType::LeagueBooster));
        }
    }
    // Creates the state on the first activation. The expiration counts from `time`: 600 seconds
    // bought with 200 left end 600 seconds from now, not 800.
    game::LeagueBoosterState& state = *player.Record().mutable_league_booster();
    const int duration = overrideDuration > 0 ? overrideDuration : tier.duration_seconds();
    state.set_active_tier_index(n);
    state.set_multiplier_percent(tier.multiplier_percent());
    *state.mutable_expiration() = ToTimestamp(time.AddSeconds(duration));
    return Ok();
}

static CommandResult Execute(const game::ActivateLeagueBoosterCommand& command, CommandContext& context) {
    return ActivateLeagueBoosterCommand::ApplyBooster(context.Player, command.did_w2e(), command.force_free(),
                                                      context.CommandTime, command.override_duration(),
                                                      command.override_tier());
}
GLIMMER_COMMAND(ActivateLeagueBoosterCommand);

// The grants travel inside the command, so `Execute` pays what is listed here and looks up no
// season content.
game::PlayerCommand ClaimLeagueRewardsCommand::Create(const Args& args) {
    game::ClaimLeagueRewardsCommand command;
    command.set_season(args.SeasonId);
    command.set_position(args.Position);
    command.set_note(args.Note);
    command.mutable_grants()->Add(args.BaseGrants.begin(), args.BaseGrants.end());
    return InEnvelope(std::move(command));
}

// The season's entry in `league_rewards` is what marks it as paid. It is looked up before anything
// is granted and added after the grants are processed.
static CommandResult Execute(const game::ClaimLeagueRewardsCommand& command, CommandContext& context) {
    game::ClaimLeagueRewardsResult result;
    auto& claims = *context.Player.Record().mutable_league_rewards();
    if (claims.contains(command.season())) {
        // Paid once: a repeated claim grants nothing and says so, rather than showing the first claim's grants again.
        result.set_already_claimed(true);
        return Ok(result);
    }
    game::ClaimedLeagueReward claim;
    claim.set_note(command.note());
    claim.set_position(command.position());
    claim.set_season(command.season());
    // A claim without grants is still recorded, so a second one for that season also answers
    // `already_claimed`.
    if (!command.grants().empty()) {
        GrantResult granted = GrantManager::ProcessGrants(command.grants(), context.Player, context.CommandTime,
                                                          GrantContext(GrantContextType::League));
        // Must come before the flattened list is read: that list becomes both the stored claim and
        // the answer.
        granted.Flatten();
        claim.mutable_resource_grants()->Add(granted.FlattenedResourceGrants.begin(),
                                             granted.FlattenedResourceGrants.end());
    }
    *result.mutable_grants() = claim.resource_grants();
    // The move empties `claim`, so the result has to take its copy of the grants first.
    claims[command.season()] = std::move(claim);
    // The league service hears of the claim from the save that holds the payment, and again after a crash.
    LeagueRewardClaimedModelEvent::Raise(context.Player, command.season());
    return Ok(result);
}
GLIMMER_COMMAND(ClaimLeagueRewardsCommand, Booked);

} // namespace glimmer
