/*
 * Runs the commands that hand out rewards: plain grants, rewards claimed once, scratch cards and
 * the queued rewards of level-ups. All of them pay through `GrantManager`, and they differ in what
 * guards the payment and what they answer. Rewards given once are guarded by marks on the player's
 * record, where a repeated claim succeeds but pays nothing. Level-up rewards wait in the level
 * state until they are acknowledged. The `Create` functions only pack the arguments that the
 * matching `Execute` reads.
 */
#include "commands/economy/RewardCommands.h"

#include "commands/Command.h"
#include "common/Containers.h"
#include "content/requirements/RequirementManager.h"
#include "meta/scratchcard/ScratchCards.h"

#include <array>

namespace glimmer {
namespace {

constexpr Logger Log{"RewardCommands"};

CommandResult Execute(const game::RewardGrantsCommand& command, CommandContext& context) {
    Log.Info("Executing RewardGrants command.");
    // The reason travels as a plain number, written by `RewardGrantsCommand::Create` with the
    // opposite cast.
    const GrantResult result = GrantManager::ProcessGrants(command.rewards(), context.Player, context.CommandTime,
                                                           static_cast<GrantContextType>(command.grant_context_type()));
    return OkWithGrants(GrantManager::GetFlattenedAndOtherGrants(result.AllGrants));
}

CommandResult Execute(const game::ClaimSingleTimeRewardCommand& command, CommandContext& context) {
    Player& player = context.Player;
    const int etid = command.entity_template_id();
    const game::EntityTemplate* entityTemplate = player.GetEntityTemplateById(etid);
    if (!entityTemplate) {
        return Fail("Unknown entity template - {}", etid);
    }
    if (!entityTemplate->components().has_single_time_grant()) {
        return Fail("Entity template didn't have a single time grant attached to it {}", etid);
    }
    const game::SingleTimeRewardComponent& reward = entityTemplate->components().single_time_grant();
    // This is tested before the claimed mark, so a claim fails whenever the requirements do not
    // hold, even if the reward was paid earlier.
    if (!RequirementManager::CheckVisibleAndUnlocked(reward.claim_requirements(), player, context.CommandTime)) {
        return Fail("Grant could not be claimed {}", etid);
    }

    // A second claim skips the payment and still answers with success, so sending the command
    // again does no harm.
    if (!player.HasClaimedSingleTimeReward(etid)) {
        GrantManager::ProcessGrants(reward.grants(), player, context.CommandTime, GrantContextType::SingleTimeReward);
        player.MarkSingleRewardClaimed(etid);
    }
    return Ok();
}

// Pays the grants unless the id is already in `paidIds`, and answers with success either way. The
// list belongs to the player's record and is changed in place. Each caller passes its own list, so
// the same number can be used once as a message and once as a cross-promotion.
CommandResult PayOnce(std::int64_t id, google::protobuf::RepeatedField<std::int64_t>& paidIds,
                      const GrantSequence& grants, GrantContextType reason, CommandContext& context) {
    if (!Contains(paidIds, id)) {
        GrantManager::ProcessGrants(grants, context.Player, context.CommandTime, reason);
        paidIds.Add(id);
    }
    return Ok();
}

CommandResult Execute(const game::MarkMOTDRewardedCommand& command, CommandContext& context) {
    return PayOnce(command.motd_id(), *context.Player.Record().mutable_rewarded_motds(), command.grants(),
                   GrantContextType::MOTD, context);
}

CommandResult Execute(const game::ClaimXPromoRewardCommand& command, CommandContext& context) {
    return PayOnce(command.xpromo_id(), *context.Player.Record().mutable_claimed_xpromos(), command.grants(),
                   GrantContextType::Xpromo, context);
}

/// Answers with what was applied: a grant whose requirements fail gives nothing, and is not reported as given.
CommandResult Execute(const game::FreecashGrantCommand& command, CommandContext& context) {
    GrantResult applied;
    GrantManager::ProcessGrant(command.grant(), context.Player, context.CommandTime, &applied,
                               GrantContextType::Freecash);
    return OkWithGrants(applied.AllGrants);
}

// It answers with what the prize came to, not with the prize as sent: one whose requirements fail gives nothing, and a
// random amount or a loot table gives what it rolled.
CommandResult Execute(const game::ClaimScratchCardCommand& command, CommandContext& context) {
    // Points to the prize that the command carries, or, once a card has been drawn, to one in the
    // card's content. A card id of 0 means that the command brings its own prize.
    const game::Grant* prize = &command.prize();
    std::optional<int> drawn;
    if (command.card_etid() != 0) {
        const game::ScratchCardComponent& card =
            context.Player.RequireEntityTemplate(command.card_etid()).components().scratch_card();
        drawn = ScratchCards::ChooseWinningPrize(context.Player, card);
        // With nothing to draw the command fails here, before any grant is processed.
        if (!drawn) {
            return Fail("scratch card {} has no prize to draw", command.card_etid());
        }
        // The drawn number is an index into the card's rewards, and the same number is sent back
        // in the result.
        prize = &At(card.rewards(), *drawn).grant();
    }
    GrantResult granted;
    GrantManager::ProcessGrant(*prize, context.Player, context.CommandTime, &granted,
                               GrantContextType::ScratchCardClaim);
    // The flattened resource grants come first in the answer, followed by the grants of other
    // kinds.
    granted.Flatten();
    std::vector<game::Grant> shown = granted.FlattenedResourceGrants;
    shown.insert(shown.end(), granted.OtherGrants.begin(), granted.OtherGrants.end());
    // The answer has two forms. A prize sent with the command is answered with grants alone; a
    // drawn one also needs its index, since the sender cannot know which reward was chosen.
    if (!drawn) {
        return OkWithGrants(shown);
    }
    game::ScratchCardClaimResult result;
    result.set_prize_index(*drawn);
    result.mutable_grants()->Add(shown.begin(), shown.end());
    return Ok(result);
}

// Marks the reached level of one track as seen and pays all the rewards queued for it.
CommandResult Execute(const game::AcknowledgeLevelUpCommand& command, CommandContext& context) {
    const int etid = command.level_config_id();
    const game::EntityTemplate* config = context.Player.GetEntityTemplateById(etid);
    if (!config || !config->components().has_level_config()) {
        return Fail("no level config for etid {}", etid);
    }
    // Points into the player's record, so the changes below are made on the player directly.
    game::LevelState* state = FindOrNull(*context.Player.Record().mutable_level_state(), etid);
    if (!state) {
        return Fail("no level state for etid {}", etid);
    }
    // There must be a level that the player has not seen. After an acknowledgement the two indexes
    // are equal, so sending the command again fails here and pays nothing.
    if (state->seen_level_index() >= state->level_index()) {
        return Fail("seen level index must be less than actual level index to acknowledge level up for etid {}", etid);
    }

    // Goes straight to the level reached: with level 5 reached and level 2 seen, one command
    // acknowledges all three levels.
    state->set_seen_level_index(state->level_index());
    // Emptied first: a reward of experience can reach a further level, whose own rewards must stay queued.
    const GrantSequence rewards = state->unseen_grants();
    // `rewards` is a copy, so emptying the queue does not touch what is paid on the next line.
    state->clear_unseen_grants();
    GrantManager::ProcessGrants(rewards, context.Player, context.CommandTime, GrantContextType::LevelUp);
    return Ok();
}

GLIMMER_COMMAND(RewardGrantsCommand);
GLIMMER_COMMAND(ClaimSingleTimeRewardCommand);
GLIMMER_COMMAND(MarkMOTDRewardedCommand);
GLIMMER_COMMAND(ClaimXPromoRewardCommand);
GLIMMER_COMMAND(FreecashGrantCommand, Booked);
GLIMMER_COMMAND(ClaimScratchCardCommand);
GLIMMER_COMMAND(AcknowledgeLevelUpCommand);

} // namespace

game::PlayerCommand RewardGrantsCommand::Create(const Args& args) {
    game::RewardGrantsCommand command;
    command.mutable_rewards()->Add(args.Rewards.begin(), args.Rewards.end());
    command.set_grant_context_type(static_cast<int>(args.GrantContextType));
    return InEnvelope(std::move(command));
}

game::PlayerCommand ClaimSingleTimeRewardCommand::Create(const Args& args) {
    game::ClaimSingleTimeRewardCommand command;
    command.set_entity_template_id(args.EntityTemplateId);
    return InEnvelope(std::move(command));
}

game::PlayerCommand MarkMOTDRewardedCommand::Create(const Args& args) {
    game::MarkMOTDRewardedCommand command;
    command.set_motd_id(args.MotdId);
    command.mutable_grants()->Add(args.Grants.begin(), args.Grants.end());
    return InEnvelope(std::move(command));
}

game::PlayerCommand FreecashGrantCommand::Create(const Args& args) {
    game::FreecashGrantCommand command;
    *command.mutable_grant() = args.Grant;
    return InEnvelope(std::move(command));
}

game::PlayerCommand ClaimXPromoRewardCommand::Create(const Args& args) {
    game::ClaimXPromoRewardCommand command;
    command.set_xpromo_id(args.XpromoId);
    command.mutable_grants()->Add(args.Grants.begin(), args.Grants.end());
    return InEnvelope(std::move(command));
}

// Leaves the card id at 0, which makes `Execute` pay this prize without a draw.
game::PlayerCommand ClaimScratchCardCommand::Create(const game::Grant& prize) {
    game::ClaimScratchCardCommand command;
    *command.mutable_prize() = prize;
    return InEnvelope(std::move(command));
}

// Sends only the card. The prize is chosen when the command is executed, so it is not known yet
// here.
game::PlayerCommand ClaimScratchCardCommand::FromCard(int cardEtid) {
    game::ClaimScratchCardCommand command;
    command.set_card_etid(cardEtid);
    return InEnvelope(std::move(command));
}

// Carries no level and no rewards: `Execute` takes both from the player's record as it stands when
// the command runs.
game::PlayerCommand AcknowledgeLevelUpCommand::Create(const Args& args) {
    game::AcknowledgeLevelUpCommand command;
    command.set_level_config_id(args.LevelConfigId);
    return InEnvelope(std::move(command));
}

} // namespace glimmer
